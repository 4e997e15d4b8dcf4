#include "signin/Agree.h"

#include "core/ValueSets.h"

engine::Scene* Agree::createScene() {
    return engine::createNode<Agree>();
}

bool Agree::init() {
    if (!Scene::init()) return false;
    auto* content = engine::Layer::create();
    if (!content) return false;
    addChild(content, 0, ScreenTag::ContentLayer);
    return true;
}

