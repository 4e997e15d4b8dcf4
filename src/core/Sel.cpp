#include "core/Sel.h"

#include "core/ValueSets.h"

Sel* Sel::createScene() {
    return engine::createNode<Sel>();
}

bool Sel::init() {
    if (!Scene::init()) return false;
    auto* content = engine::Layer::create();
    if (!content) return false;
    addChild(content, 0, ScreenTag::ContentLayer);
    return true;
}

void Sel::SetType(int newMode) {
    mode = newMode;
}
