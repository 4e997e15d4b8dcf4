#include "wallet/Main.h"

#include "core/ValueSets.h"
#include "engine/Scene.h"

engine::Scene* Main::createScene() {
    return engine::createNode<Main>();
}

bool Main::init() {
    if (!Scene::init()) return false;
    auto* content = engine::Layer::create();
    if (!content) return false;
    addChild(content, 0, ScreenTag::ContentLayer);
    return true;
}
