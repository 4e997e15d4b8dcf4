/*
 * Turns seconds into whole frames and runs them one by one through the director, letting the
 * network settle before each and reporting why a run fell short.
 */
#include "drive/Frames.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/HttpClient.h"

namespace ulvet::drive {

FrameRun runFrames(long count, std::chrono::milliseconds networkWait) {
    FrameRun run;
    engine::Director* director = engine::Director::getInstance();
    engine::HttpClient* client = engine::HttpClient::getInstance();
    for (long i = 0; i < count; ++i) {
        if (director->isEnded()) {
            run.ended = true;
            break;
        }
        if (!director->isAnimating()) {
            run.stopped = true;
            break;
        }
        if (client->getPendingCount() > 0 && !client->waitForIdle(networkWait)) run.networkLate = true;
        // A frame that mainLoop() refuses is not counted.
        if (!director->mainLoop()) break;
        ++run.frames;
    }
    // The last frame may itself have ended the app, after the check at the top of the loop.
    if (director->isEnded()) run.ended = true;
    return run;
}

long framesFor(double seconds) {
    // Written as a negation so that NaN gives 0 as well.
    if (!(seconds > 0)) return 0;
    const double interval = engine::Director::getInstance()->getAnimationInterval();
    // A hair below a whole number of frames counts as that number: 0.5 s is 30 frames, not 31.
    return static_cast<long>(std::ceil(seconds / interval - 1e-6));
}

FrameRun waitSeconds(double seconds, std::chrono::milliseconds networkWait) {
    return runFrames(framesFor(seconds), networkWait);
}

}  // namespace ulvet::drive
