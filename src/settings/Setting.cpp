#include "settings/Setting.h"

#include "core/ValueSets.h"
#include "engine/Scene.h"

engine::Scene* Setting::createScene() {
    return engine::createNode<Setting>();
}

bool Setting::init() {
    if (!Scene::init()) return false;
    auto* content = engine::Layer::create();
    if (!content) return false;
    addChild(content, 0, ScreenTag::ContentLayer);
    return true;
}
