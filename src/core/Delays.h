// The short delays that chain a screen's steps: a step runs after a delay as an action of the
// screen, so a step still waiting when its screen goes never runs.
#pragma once

#include <functional>

#include "engine/Node.h"

namespace ulvet {

// Runs `step` on `screen` after `seconds` (a delay followed by a call).
void runAfter(engine::Node* screen, float seconds, std::function<void()> step);

}  // namespace ulvet
