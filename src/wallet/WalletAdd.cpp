#include "wallet/WalletAdd.h"

#include "core/ValueSets.h"
#include "engine/Director.h"

engine::Scene* WalletAdd::createScene() {
    return engine::createNode<WalletAdd>();
}

bool WalletAdd::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, visible.width, visible.height),
             0, ScreenTag::ContentLayer);
    return true;
}
