/*
 * Builds a screen by name and passes it to the director, unless building gave null, reported as
 * false.
 */
#include "core/OpenScreen.h"

#include "engine/Director.h"

namespace ulvet {

void replaceRunningScreen(engine::Scene* next) {
    if (next) engine::Director::getInstance()->replaceScene(next);
}

bool replaceWithScreen(std::string_view name) {
    engine::Scene* next = createScreen(name);
    replaceRunningScreen(next);
    return next != nullptr;
}

}  // namespace ulvet
