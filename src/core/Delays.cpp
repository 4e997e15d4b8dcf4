#include "core/Delays.h"

#include <utility>

#include "engine/Action.h"

namespace ulvet {

void runAfter(engine::Node* screen, float seconds, std::function<void()> step) {
    if (!screen) return;
    // An empty step still waits out its delay, as an action of the screen.
    if (!step) step = [] {};
    screen->runAction(engine::DelayedCall<std::function<void()>>::create(seconds, std::move(step)));
}

}  // namespace ulvet
