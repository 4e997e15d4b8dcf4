#include "core/MyPass.h"

#include "core/ValueSets.h"

MyPass* MyPass::createScene() {
    return engine::createNode<MyPass>();
}

bool MyPass::init() {
    if (!Scene::init()) return false;
    auto* content = engine::Layer::create();
    if (!content) return false;
    addChild(content, 0, ScreenTag::ContentLayer);
    return true;
}

void MyPass::SetType(int newMode) {
    mode = newMode;
}
