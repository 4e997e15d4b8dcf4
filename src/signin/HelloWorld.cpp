#include "signin/HelloWorld.h"

#include "core/ValueSets.h"

engine::Scene* HelloWorld::createScene() {
    return engine::createNode<HelloWorld>();
}

bool HelloWorld::init() {
    if (!Scene::init()) return false;
    auto* content = engine::Layer::create();
    if (!content) return false;
    addChild(content, 0, ScreenTag::ContentLayer);
    return true;
}

