#include "support/SideBySide.h"

#include <rapidjson/document.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ulvet::bench {

namespace {

struct Comparison {
    std::string name;
    std::string floor;  // "" when set against a frame
    double goal = 0;    // a ratio to the floor, or a share of a frame; 0 for none
    // Beside a floor: a share of a frame for the time itself; 0 for none.
    double frameGoal = 0;
};

std::vector<Comparison>& comparisons() {
    static std::vector<Comparison> all;
    return all;
}

void parseFloor(benchmark::State& state, const std::string& body) {
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(body.data(), body.size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(body.size()));
}

// The console output as usual, and each benchmark's real time per iteration (the mean of its
// repetitions) kept for the summary.
class RecordingReporter final : public benchmark::ConsoleReporter {
public:
    explicit RecordingReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double nanoseconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            if (run.run_type == Run::RT_Iteration) {
                Sum& sum = times_[run.run_name.function_name];
                sum.total += nanoseconds;
                ++sum.count;
            } else if (run.aggregate_name == "mean") {
                // All there is when only the aggregates of repetitions are reported.
                means_[run.run_name.function_name] = nanoseconds;
            }
        }
    }

    std::optional<double> nanoseconds(const std::string& name) const {
        if (auto mean = means_.find(name); mean != means_.end()) return mean->second;
        auto found = times_.find(name);
        if (found == times_.end() || found->second.count == 0) return std::nullopt;
        return found->second.total / found->second.count;
    }

private:
    struct Sum {
        double total = 0;
        int count = 0;
    };
    std::map<std::string, Sum> times_;
    std::map<std::string, double> means_;
};

std::string microseconds(double nanoseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f us", nanoseconds / 1000);
    return text;
}

// One line a comparison; true when a goal was missed.
bool printSummary(const RecordingReporter& times) {
    if (comparisons().empty()) return false;
    bool missed = false;
    std::printf("\nSide by side (real time per call):\n");
    for (const Comparison& c : comparisons()) {
        const std::optional<double> own = times.nanoseconds(c.name);
        if (!own) continue;  // filtered out or failed
        char measure[96];
        double value = 0;
        if (c.floor.empty()) {
            value = *own / kFrameNanoseconds;
            std::snprintf(measure, sizeof measure, "%.3f %% of a 16.7 ms frame", value * 100);
        } else {
            const std::optional<double> floor = times.nanoseconds(c.floor);
            if (!floor) {
                std::printf("  %-28s %12s   (its floor did not run)\n", c.name.c_str(),
                            microseconds(*own).c_str());
                continue;
            }
            value = *own / *floor;
            std::snprintf(measure, sizeof measure, "%6.2f x its floor (%s)", value,
                          microseconds(*floor).c_str());
        }
        std::string verdict;
        if (!c.floor.empty() && c.frameGoal > 0) {
            const double share = *own / kFrameNanoseconds;
            const bool met = share <= c.frameGoal;
            missed = missed || !met;
            char goal[64];
            std::snprintf(goal, sizeof goal, "%.2f %% of a frame, goal %g %%", share * 100,
                          c.frameGoal * 100);
            verdict = std::string(goal) + (met ? ": met " : ": MISSED ");
        }
        if (c.goal > 0) {
            const bool met = value <= c.goal;
            missed = missed || !met;
            char goal[48];
            if (c.floor.empty()) {
                std::snprintf(goal, sizeof goal, "goal %g %%", c.goal * 100);
            } else {
                std::snprintf(goal, sizeof goal, "goal %g x", c.goal);
            }
            verdict = std::string(goal) + (met ? ": met" : ": MISSED");
        }
        std::printf("  %-28s %12s   %-36s %s\n", c.name.c_str(), microseconds(*own).c_str(), measure,
                    verdict.c_str());
    }
#ifndef NDEBUG
    std::printf("  (not an optimised build: the goals hold for the release preset)\n");
#endif
    return missed;
}

}  // namespace

namespace {

bool registerAgainstFloor(const std::string& name, std::string body, double goalRatio, BodyBenchmark run,
                          double goalShare, bool manualTime) {
    auto shared = std::make_shared<const std::string>(std::move(body));
    const std::string floor = name + "/floor";
    benchmark::RegisterBenchmark(floor.c_str(),
                                 [shared](benchmark::State& state) { parseFloor(state, *shared); });
    auto* registered =
        benchmark::RegisterBenchmark(name.c_str(), [shared, run = std::move(run)](benchmark::State& state) {
            run(state, *shared);
            state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                    static_cast<std::int64_t>(shared->size()));
        });
    if (manualTime) registered->UseManualTime();
    comparisons().push_back({name, floor, goalRatio, goalShare});
    return true;
}

}  // namespace

bool againstFloor(const std::string& name, std::string body, double goalRatio, BodyBenchmark run,
                  double goalShare) {
    return registerAgainstFloor(name, std::move(body), goalRatio, std::move(run), goalShare, false);
}

bool worstFrameAgainstFloor(const std::string& name, std::string body, double goalShare, BodyBenchmark run) {
    return registerAgainstFloor(name, std::move(body), 0, std::move(run), goalShare, true);
}

bool againstFrame(const std::string& name, double goalShare, PlainBenchmark run) {
    benchmark::RegisterBenchmark(name.c_str(), std::move(run));
    comparisons().push_back({name, "", goalShare});
    return true;
}

int runAll(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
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
    return missed && optimised ? 1 : 0;
}

}  // namespace ulvet::bench
