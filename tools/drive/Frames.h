// App time, moved by whole frames of the director. Before every frame the driver waits (in real
// time, bounded) until the HTTP client has no request queued or in flight, so a reply is there by
// the next frame: the network is instant in app time and every run comes out the same.
#pragma once

#include <chrono>

namespace ulvet::drive {

// How long one frame waits for the network before it runs anyway.
inline constexpr std::chrono::milliseconds kNetworkWaitLimit{10000};

struct FrameRun {
    long frames = 0;           // frames that ran
    bool ended = false;        // the app has ended (the director was told to end)
    bool stopped = false;      // the frame loop is stopped (background) so nothing ran
    bool networkLate = false;  // some frame ran while a request was still in flight after the wait
};

// Runs up to `count` frames; stops early when the app ends or the loop is stopped.
FrameRun runFrames(long count, std::chrono::milliseconds networkWait = kNetworkWaitLimit);
// The frames that `seconds` of app time take (whole frames, rounded up), and runs them.
FrameRun waitSeconds(double seconds, std::chrono::milliseconds networkWait = kNetworkWaitLimit);
long framesFor(double seconds);

}  // namespace ulvet::drive
