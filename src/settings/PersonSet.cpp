#include "settings/PersonSet.h"

#include "core/ValueSets.h"
#include "engine/Scene.h"

engine::Scene* PersonSet::createScene() {
    return engine::createNode<PersonSet>();
}

bool PersonSet::init() {
    if (!Scene::init()) return false;
    auto* content = engine::Layer::create();
    if (!content) return false;
    addChild(content, 0, ScreenTag::ContentLayer);
    return true;
}
