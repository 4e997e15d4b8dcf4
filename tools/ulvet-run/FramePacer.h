// Paces frames to the wall clock: each frame is held back until one frame interval after the one
// before, so app time runs as fast as a phone's. A run held up for longer (a script typed line by
// line, a slow machine) starts the count again instead of racing through the frames it missed.
#pragma once

#include <chrono>
#include <optional>

namespace ulvet::run {

class FramePacer {
public:
    explicit FramePacer(std::chrono::nanoseconds interval) : interval_(interval) {}

    // Sleeps until the next frame is due.
    void awaitNextFrame();

private:
    static constexpr std::chrono::milliseconds kMostLag{100};

    std::chrono::nanoseconds interval_;
    std::optional<std::chrono::steady_clock::time_point> next_;
};

}  // namespace ulvet::run
