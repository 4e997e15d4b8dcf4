#include "signin/Join.h"

#include "core/ValueSets.h"

engine::Scene* Join::createScene() {
    return engine::createNode<Join>();
}

bool Join::init() {
    if (!Scene::init()) return false;
    auto* content = engine::Layer::create();
    if (!content) return false;
    addChild(content, 0, ScreenTag::ContentLayer);
    return true;
}

