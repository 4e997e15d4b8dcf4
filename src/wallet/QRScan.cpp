#include "wallet/QRScan.h"

#include "core/BackKey.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "wallet/Main.h"
#include "wallet/TabBar.h"

engine::Scene* QRScan::createScene() {
    return engine::createNode<QRScan>();
}

bool QRScan::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const auto onButton = [this](engine::Ref* sender) { menuCallback(sender); };
    auto* content =
        engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, visible.width, visible.height);
    addChild(content, 0, ScreenTag::ContentLayer);
    ulvet::addPowerButton(content, onButton);
    ulvet::addTabBar(this, ulvet::kQrScanTabBar, content, 0, 0, onButton);
    // This tab has no back button: the back key goes home.
    ulvet::listenForBackKey(this, [] {
        if (engine::Scene* home = Main::createScene()) engine::Director::getInstance()->replaceScene(home);
    });
    return true;
}

void QRScan::menuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    ulvet::handleTabBarTag(this, ulvet::kQrScanTabBar, item->getTag(),
                           [this](engine::Ref* button) { menuCallback(button); });
}
