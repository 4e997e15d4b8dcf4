#include "core/OpenScreen.h"

#include "engine/Director.h"

namespace ulvet {

bool replaceWithScreen(std::string_view name) {
    engine::Scene* next = createScreen(name);
    if (!next) return false;
    engine::Director::getInstance()->replaceScene(next);
    return true;
}

}  // namespace ulvet
