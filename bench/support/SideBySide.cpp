/*
 * Registers benchmarks together with what each is measured against, runs them and judges their
 * medians. The registering functions fill two lists, the comparisons for the summary and the runs
 * that need a fresh process, so they must be called before runAll, as registrations at namespace
 * scope are. runAll hands the library a reporter that keeps the times by benchmark name, and
 * printSummary looks each comparison up there. For a fresh-process run the program starts itself
 * again with an environment variable set; runAll in that child does only the named run and prints
 * its seconds, which the parent reads from a pipe.
 */
#include "support/SideBySide.h"

// The floor reads JSON as the engine does: with the engine's rapidjson configuration.
#include "engine/JsonConfig.h"
// (the configuration first)
#include <rapidjson/document.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// POSIX leaves it to the program to declare this; runInFreshProcess copies it for the child.
extern char** environ;

namespace ulvet::bench {

namespace {

// An odd count, so that the median of a full set is a time that was measured, the fourth of seven,
// and not a mean of two.
constexpr int kDefaultRepetitions = 7;
// Names the fresh-process run a program started by `worstFrameInFreshProcess` is to do.
constexpr const char* kFreshRunVariable = "ULVET_BENCH_FRESH_RUN";
// The line of the child's output that carries its result.
constexpr std::string_view kFreshRunResult = "ulvet-fresh-run-seconds=";

// What printSummary needs to judge one benchmark. Whether `floor` is empty decides how `goal` is
// read: 0.01 without a floor means 1 % of a frame, 3 with one means three times the floor.
struct Comparison {
    std::string name;
    std::string floor;  // "" when set against a frame
    double goal = 0;    // a ratio to the floor, or a share of a frame; 0 for none
    // Beside a floor: a share of a frame for the time itself; 0 for none.
    double frameGoal = 0;
};

// A static inside the function, because registrations in other source files run during static
// initialisation, in no fixed order between files; a plain global might not be constructed yet
// when the first of them adds to it.
std::vector<Comparison>& comparisons() {
    static std::vector<Comparison> all;
    return all;
}

struct FreshRun {
    std::shared_ptr<const std::string> body;
    FreshProcessRun once;
};

// Keyed by benchmark name. The child is the same program and makes the same registrations, so it
// finds the body and the function here from the name alone.
std::map<std::string, FreshRun>& freshRuns() {
    static std::map<std::string, FreshRun> all;
    return all;
}

void parseFloor(benchmark::State& state, const std::string& body) {
    for (auto _ : state) {
        // Made anew in each iteration, so that the floor also pays for the document's memory and
        // for its release.
        rapidjson::Document document;
        document.Parse(body.data(), body.size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(body.size()));
}

// The lowest, the median and the highest of a set of figures.
struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

// Takes a copy, since it sorts. The values must not be empty; printSummary checks that before each
// call. An even count takes the mean of the middle two: 1, 2, 3, 4 gives 2.5.
Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

// The console output as usual, and each benchmark's real time per iteration in every repetition
// kept for the summary.
class RecordingReporter final : public benchmark::ConsoleReporter {
public:
    explicit RecordingReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A run that ended in SkipWithError has no time worth keeping. When no run of a
            // benchmark succeeds, its name gets no figures and the summary treats it as not run.
            if (run.error_occurred) continue;
            // The adjusted time is per iteration and in the run's own unit; the division brings it
            // to seconds. 2.5 ms gives 2.5 / 1e3 * 1e9 = 2500000 ns.
            const double nanoseconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            if (run.run_type == Run::RT_Iteration) {
                // The function name is the name as registered, without what the library appends
                // for fixed iterations or manual time, so the names in the comparisons match it.
                repetitions_[run.run_name.function_name].push_back(nanoseconds);
            } else if (run.aggregate_name == "median") {
                // All there is when only the aggregates of repetitions are reported.
                medians_[run.run_name.function_name] = nanoseconds;
            }
        }
    }

    // Every repetition's time, in the order they ran; empty when the benchmark did not run.
    std::vector<double> nanoseconds(const std::string& name) const {
        if (auto found = repetitions_.find(name); found != repetitions_.end()) return found->second;
        // With the median alone the spread shows the same figure three times.
        if (auto median = medians_.find(name); median != medians_.end()) return {median->second};
        return {};
    }

private:
    std::map<std::string, std::vector<double>> repetitions_;
    std::map<std::string, double> medians_;
};

std::string microseconds(double nanoseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f us", nanoseconds / 1000);
    return text;
}

// "median (min - max)", each figure times `scale` with `decimals` digits after the point.
std::string spreadText(const Spread& spread, int decimals, double scale = 1) {
    char text[96];
    std::snprintf(text, sizeof text, "%.*f (%.*f - %.*f)", decimals, spread.median * scale, decimals,
                  spread.min * scale, decimals, spread.max * scale);
    return text;
}

// One line a comparison; true when a goal was missed. Goals are judged on the medians.
bool printSummary(const RecordingReporter& times) {
    if (comparisons().empty()) return false;
    bool missed = false;
    std::printf("\nSide by side (real time per call: median of the repetitions, their lowest - highest):\n");
    for (const Comparison& c : comparisons()) {
        const std::vector<double> own = times.nanoseconds(c.name);
        if (own.empty()) continue;  // filtered out or failed
        const Spread ownSpread = spreadOf(own);
        std::string measure;
        std::string verdict;
        // Adds one goal to the verdict, as a benchmark with a floor can have two. A miss stays
        // recorded whatever later goals or benchmarks give.
        const auto judge = [&](bool met, const std::string& what) {
            missed = missed || !met;
            if (!verdict.empty()) verdict += "; ";
            verdict += what + (met ? ": met" : ": MISSED");
        };
        char goal[64];
        if (c.floor.empty()) {
            // The scale turns nanoseconds into per cent of a frame: 1 ms is 1e6 * 100 / 16666667,
            // or 6.000 %.
            measure = spreadText(ownSpread, 3, 100 / kFrameNanoseconds) + " % of a 16.7 ms frame";
            if (c.goal > 0) {
                std::snprintf(goal, sizeof goal, "goal %g %%", c.goal * 100);
                judge(ownSpread.median / kFrameNanoseconds <= c.goal, goal);
            }
        } else {
            const std::vector<double> floor = times.nanoseconds(c.floor);
            // Happens for instance when a command-line filter selects the handler but not its
            // floor. The time is printed, no goal is judged, and so nothing counts as missed.
            if (floor.empty()) {
                std::printf("  %-26s %s   (its floor did not run)\n", c.name.c_str(),
                            microseconds(ownSpread.median).c_str());
                continue;
            }
            // The medians side by side; the spread is the handler's, beside the floor's median.
            const Spread floorSpread = spreadOf(floor);
            // All three are divided by the same floor median, so noise in the floor does not widen
            // the spread. A handler at 280, 300 and 360 us beside a floor median of 100 us gives
            // 3.00 (2.80 - 3.60).
            const Spread ratio{ownSpread.min / floorSpread.median, ownSpread.median / floorSpread.median,
                               ownSpread.max / floorSpread.median};
            measure = spreadText(ratio, 2) + " x its floor (" + microseconds(floorSpread.median) + ")";
            if (c.frameGoal > 0) {
                std::snprintf(goal, sizeof goal, "%.2f %% of a frame, goal %g %%",
                              ownSpread.median / kFrameNanoseconds * 100, c.frameGoal * 100);
                judge(ownSpread.median / kFrameNanoseconds <= c.frameGoal, goal);
            }
            if (c.goal > 0) {
                std::snprintf(goal, sizeof goal, "goal %g x", c.goal);
                judge(ratio.median <= c.goal, goal);
            }
        }
        std::printf("  %-26s %11s   %-48s %s\n", c.name.c_str(), microseconds(ownSpread.median).c_str(),
                    measure.c_str(), verdict.c_str());
    }
#ifndef NDEBUG
    std::printf("  (not an optimised build: the goals hold for the release preset)\n");
#endif
    return missed;
}

// Both benchmarks hold the one body through the shared pointer, so it lives as long as either
// registration and is not copied. The returned benchmark belongs to the library; the caller may
// still configure it before the run.
benchmark::internal::Benchmark* registerAgainstFloor(const std::string& name,
                                                     std::shared_ptr<const std::string> shared,
                                                     double goalRatio, BodyBenchmark run, double goalShare,
                                                     bool manualTime) {
    const std::string floor = name + "/floor";
    benchmark::RegisterBenchmark(floor.c_str(),
                                 [shared](benchmark::State& state) { parseFloor(state, *shared); });
    auto* registered =
        benchmark::RegisterBenchmark(name.c_str(), [shared, run = std::move(run)](benchmark::State& state) {
            run(state, *shared);
            // Set after `run` has finished its loop, when the iteration count is final; the
            // throughput then stands beside the floor's, counted over the same bytes.
            state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                    static_cast<std::int64_t>(shared->size()));
        });
    // The time then comes from the SetIterationTime calls in `run`. The floor is still timed by
    // the clock.
    if (manualTime) registered->UseManualTime();
    comparisons().push_back({name, floor, goalRatio, goalShare});
    return registered;
}

// Starts this program again to do the fresh-process run `name`; its worst frame in seconds, or
// nothing when the run failed.
std::optional<double> runInFreshProcess(const std::string& name) {
    int output[2];
    if (::pipe(output) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in this order: the pipe's write end must become standard output
    // before the original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        // An inherited value is left out, so that the entry added below is the only one of that
        // name the child can find.
        if (!std::string_view(*variable).starts_with(std::string(kFreshRunVariable) + "="))
            environment.emplace_back(*variable);
    }
    environment.push_back(std::string(kFreshRunVariable) + "=" + name);
    // Pointers into the strings above, taken only once the list is complete: adding another string
    // could move them all. posix_spawn wants the closing null.
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    // On Linux this names the running executable, wherever it was started from. The child gets no
    // options, as runAll looks at the variable before it reads any.
    char program[] = "/proc/self/exe";
    char* argv[] = {program, nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    std::string text;
    char buffer[4096];
    // Reads until the child's end closes, which is seen only because the parent has closed its own
    // write end. Reading comes before waiting: a child with more output than the pipe holds would
    // otherwise block, and the parent with it.
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(output[0]);
    // Checked only here, after both pipe ends are closed; without a child there is nothing to wait
    // for.
    if (spawned != 0) return std::nullopt;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The last match counts, since the run itself may have printed other text before the result.
    const std::size_t at = text.rfind(kFreshRunResult);
    // Both are needed, a normal exit with status 0 and the result line; a crash, a failed run or
    // an unknown name gives no result.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return std::nullopt;
    return std::strtod(text.c_str() + at + kFreshRunResult.size(), nullptr);
}

// In a program started for a fresh-process run: does it and prints its result.
int doFreshRun(const std::string& name) {
    auto found = freshRuns().find(name);
    if (found == freshRuns().end()) return 2;
    const double seconds = found->second.once(*found->second.body);
    // A negative time is how `once` reports failure; the exit status passes it on to the parent.
    if (seconds < 0) return 1;
    std::fflush(stdout);
    // The leading newline puts the result on a line of its own even after unfinished output. Nine
    // decimals keep whole nanoseconds.
    std::printf("\n%.*s%.9f\n", static_cast<int>(kFreshRunResult.size()), kFreshRunResult.data(), seconds);
    return 0;
}

}  // namespace

bool againstFloor(const std::string& name, std::string body, double goalRatio, BodyBenchmark run,
                  double goalShare) {
    registerAgainstFloor(name, std::make_shared<const std::string>(std::move(body)), goalRatio,
                         std::move(run), goalShare, false);
    return true;
}

bool againstFloorAfterSetUp(const std::string& name, std::string body, double goalShare, int iterations,
                            BodyBenchmark run) {
    // The ratio goal is 0, so only the time is judged. The fixed count replaces the library's own
    // choice, which would go on until enough timed work had added up.
    registerAgainstFloor(name, std::make_shared<const std::string>(std::move(body)), 0, std::move(run),
                         goalShare, false)
        ->Iterations(iterations);
    return true;
}

bool worstFrameAgainstFloor(const std::string& name, std::string body, double goalShare, BodyBenchmark run) {
    registerAgainstFloor(name, std::make_shared<const std::string>(std::move(body)), 0, std::move(run),
                         goalShare, true);
    return true;
}

bool worstFrameInFreshProcess(const std::string& name, std::string body, double goalShare,
                              FreshProcessRun once) {
    auto shared = std::make_shared<const std::string>(std::move(body));
    // The child looks the run up under this name, so names must differ: a second registration of
    // the same name would replace the first.
    freshRuns()[name] = {shared, std::move(once)};
    const std::string floor = name + "/floor";
    benchmark::RegisterBenchmark(floor.c_str(),
                                 [shared](benchmark::State& state) { parseFloor(state, *shared); });
    benchmark::RegisterBenchmark(name.c_str(),
                                 [name](benchmark::State& state) {
                                     // One iteration per repetition, so each repetition starts one
                                     // process. The loop measures nothing itself; the time is the
                                     // one the child reported, in seconds.
                                     for (auto _ : state) {
                                         const std::optional<double> worst = runInFreshProcess(name);
                                         if (!worst) {
                                             state.SkipWithError("the fresh-process run failed");
                                             break;
                                         }
                                         state.SetIterationTime(*worst);
                                     }
                                 })
        ->UseManualTime()
        ->Iterations(1);
    comparisons().push_back({name, floor, 0, goalShare});
    return true;
}

bool againstFrame(const std::string& name, double goalShare, PlainBenchmark run) {
    benchmark::RegisterBenchmark(name.c_str(), std::move(run));
    // The empty floor marks this as a comparison with the frame.
    comparisons().push_back({name, "", goalShare});
    return true;
}

int runAll(int argc, char** argv) {
    // Comes first, so that a child never starts the benchmarks, which would start children in
    // turn.
    if (const char* fresh = std::getenv(kFreshRunVariable)) return doFreshRun(fresh);
    std::vector<char*> arguments(argv, argv + argc);
    const bool repetitionsGiven = std::any_of(arguments.begin(), arguments.end(), [](const char* argument) {
        return std::string_view(argument).starts_with("--benchmark_repetitions");
    });
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(kDefaultRepetitions);
    // Goes in right after the program name; the minimum keeps the position valid when argc is 0.
    // The list holds only a pointer, so the string must outlive Initialize.
    if (!repetitionsGiven) arguments.insert(arguments.begin() + std::min(argc, 1), repetitions.data());
    // The repetitions of a handler and of its floor take turns, so that a busy moment of the
    // machine weighs on both alike.
    const bool orderGiven = std::any_of(arguments.begin(), arguments.end(), [](const char* argument) {
        return std::string_view(argument).starts_with("--benchmark_enable_random_interleaving");
    });
    std::string interleaved = "--benchmark_enable_random_interleaving=true";
    if (!orderGiven) arguments.insert(arguments.begin() + std::min(argc, 1), interleaved.data());
    // Counted before the closing null is added, which is not an argument. Initialize takes out the
    // options it knows and lowers the count, so what remains is unrecognised.
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    RecordingReporter reporter(::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                       : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    const bool missed = printSummary(reporter);
    benchmark::Shutdown();
#ifdef NDEBUG
    const bool optimised = true;
#else
    const bool optimised = false;
#endif
    // A build that is not optimised still prints its misses but exits with 0, as its times say
    // little about the goals.
    return missed && optimised ? 1 : 0;
}

}  // namespace ulvet::bench
