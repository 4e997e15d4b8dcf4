#include "core/OpenScreen.h"

#include "engine/Director.h"

namespace ulvet {

namespace {

ScreenMaker installedMaker = nullptr;

}  // namespace

void setScreenMaker(ScreenMaker maker) {
    installedMaker = maker;
}

engine::Scene* createScreen(ScreenName name) {
    return installedMaker ? installedMaker(name.text()) : nullptr;
}

bool replaceRunningScreen(engine::Scene* next) {
    if (!next) return false;
    engine::Director::getInstance()->replaceScene(next);
    return true;
}

bool replaceRunningScreen(ScreenName name) {
    return replaceRunningScreen(createScreen(name));
}

}  // namespace ulvet
