// The short delays that chain a screen's steps: a step runs after a delay as an action of the
// screen, so a step still waiting when its screen goes never runs.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Action.h"
#include "engine/Node.h"

namespace ulvet {

// Runs `step` on `screen` after `seconds` (a delay followed by a call).
void runAfter(engine::Node* screen, float seconds, std::function<void()> step);

// The same for any callable, kept as it is in the one action (no std::function).
template <typename Step>
requires std::invocable < std::decay_t<Step>
& > void runAfter(engine::Node* screen, float seconds, Step&& step) {
    if (!screen) return;
    screen->runAction(engine::DelayedCall<std::decay_t<Step>>::create(seconds, std::forward<Step>(step)));
}

}  // namespace ulvet
