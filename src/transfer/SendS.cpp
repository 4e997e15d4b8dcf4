#include "transfer/SendS.h"

#include "core/ValueSets.h"
#include "engine/Director.h"

SendS* SendS::createScene() {
    return engine::createNode<SendS>();
}

bool SendS::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, visible.width, visible.height),
             0, ScreenTag::ContentLayer);
    return true;
}

void SendS::SetSend22(int wallet) {
    walletIndex = wallet;
}
