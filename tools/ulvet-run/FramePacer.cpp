#include "FramePacer.h"

#include <thread>

namespace ulvet::run {

void FramePacer::awaitNextFrame() {
    const auto now = std::chrono::steady_clock::now();
    // Within the lag a late frame runs at once and the next keeps its moment, so the time lost to
    // waking up late does not add up.
    if (!next_ || now - *next_ > kMostLag) {
        next_ = now;
    } else {
        std::this_thread::sleep_until(*next_);
    }
    *next_ += interval_;
}

}  // namespace ulvet::run
