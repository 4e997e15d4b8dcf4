#include "wallet/WalletSet.h"

#include "core/ValueSets.h"
#include "engine/Director.h"

engine::Scene* WalletSet::createScene() {
    return engine::createNode<WalletSet>();
}

bool WalletSet::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, visible.width, visible.height),
             0, ScreenTag::ContentLayer);
    return true;
}
