#include "wallet/Exchange.h"

#include "core/BackKey.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "wallet/Main.h"
#include "wallet/TabBar.h"

engine::Scene* Exchange::createScene() {
    return engine::createNode<Exchange>();
}

bool Exchange::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const auto onButton = [this](engine::Ref* sender) { menuCallback(sender); };
    auto* content =
        engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, visible.width, visible.height);
    addChild(content, 0, ScreenTag::ContentLayer);
    ulvet::addPowerButton(content, onButton);
    ulvet::addTabBar(this, ulvet::kExchangeTabBar, content, 0, 0, onButton);
    // This tab has no back button: the back key goes home.
    ulvet::listenForBackKey(this, [] {
        if (engine::Scene* home = Main::createScene()) engine::Director::getInstance()->replaceScene(home);
    });
    return true;
}

void Exchange::menuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    ulvet::handleTabBarTag(this, ulvet::kExchangeTabBar, item->getTag(),
                           [this](engine::Ref* button) { menuCallback(button); });
}
