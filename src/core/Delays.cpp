#include "core/Delays.h"

#include <utility>

#include "engine/Action.h"

namespace ulvet {

void runAfter(engine::Node* screen, float seconds, std::function<void()> step) {
    if (!screen) return;
    screen->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                               engine::CallFunc::create(std::move(step))));
}

}  // namespace ulvet
