// Hot paths measured beside what bounds them, in the same run. A handler of a reply body runs next to
// its floor, a bare rapidjson parse of the same bytes: no handler can be faster than reading its
// body, so the ratio says how much the handler adds, whatever the machine. Work that comes back with
// the frames (timers, a screen's construction) is set against the 16.7 ms of one frame. Each
// benchmark runs in repetitions (seven unless the command line says otherwise), taking turns with
// the others; the program ends with a summary, one line each: the median of the repetitions with
// their lowest and highest, and the goal where there is one.
//
// A benchmark file registers its pairs at namespace scope:
//
//     const bool registered = ulvet::bench::againstFloor(
//         "walletList", walletListBody(50), 3.0, [](benchmark::State& state, const std::string& body) {
//             for (auto _ : state) { ... hand `body` to the handler ... }
//         });
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace ulvet::bench {

inline constexpr double kFrameNanoseconds = 1e9 / 60;
// A millisecond, as a share of one frame: the goal of work a member waits for.
inline constexpr double kOneMillisecond = 1e6 / kFrameNanoseconds;

using BodyBenchmark = std::function<void(benchmark::State&, const std::string& body)>;
using PlainBenchmark = std::function<void(benchmark::State&)>;

// Registers "<name>/floor" (rapidjson parses `body`) and "<name>" (`run`, given the same body), in
// that order. The summary gives their ratio; `goalRatio` 0 sets no goal. A `goalShare` of a frame
// (0 for none) is a goal for the time itself, for work bounded by the frame rather than by its body.
// Returns true.
bool againstFloor(const std::string& name, std::string body, double goalRatio, BodyBenchmark run,
                  double goalShare = 0);
// As `againstFloor` with a goal for the time only, for work that each iteration must first set up,
// untimed, at a cost far above its own (a screen shown so that its tear-down can be timed): each
// repetition runs `iterations` times, so that the set-up does not stretch the run.
bool againstFloorAfterSetUp(const std::string& name, std::string body, double goalShare, int iterations,
                            BodyBenchmark run);
// As `againstFloor` with a goal for the time only, for work spread over several frames: `run` sets
// each iteration's time itself (state.SetIterationTime), to the worst of its frames.
bool worstFrameAgainstFloor(const std::string& name, std::string body, double goalShare, BodyBenchmark run);
// Registers "<name>"; the summary gives its time as a share of one frame. `goalShare` (0.01 for 1 %)
// 0 sets no goal. Returns true.
bool againstFrame(const std::string& name, double goalShare, PlainBenchmark run);

// Work whose worst moment only a process that has done nothing yet shows (memory first grown, caches
// first filled): `once` runs in a program started afresh for each repetition, given `body`, and
// returns the seconds of its worst frame. Registered as "<name>" beside "<name>/floor", with a goal
// for the time as `worstFrameAgainstFloor` has. Returns true.
using FreshProcessRun = std::function<double(const std::string& body)>;
bool worstFrameInFreshProcess(const std::string& name, std::string body, double goalShare,
                              FreshProcessRun once);

// Runs the benchmarks the command line selects, then prints the summary. The exit status is 1 when
// an optimised build misses a goal.
int runAll(int argc, char** argv);

}  // namespace ulvet::bench
