#include "signin/MyName.h"

#include "core/ValueSets.h"

MyName* MyName::createScene() {
    return engine::createNode<MyName>();
}

bool MyName::init() {
    if (!Scene::init()) return false;
    auto* content = engine::Layer::create();
    if (!content) return false;
    addChild(content, 0, ScreenTag::ContentLayer);
    return true;
}

void MyName::SetType(int newType) {
    type = newType;
}
