#include "wallet/Exchange.h"

#include "wallet/TabBar.h"

engine::Scene* Exchange::createScene() {
    return engine::createNode<Exchange>();
}

bool Exchange::init() {
    if (!Scene::init()) return false;
    ulvet::addTabScreenFrame(this, ulvet::kExchangeTabBar,
                             [this](engine::Ref* sender) { menuCallback(sender); });
    return true;
}

void Exchange::menuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    ulvet::handleTabBarTag(this, ulvet::kExchangeTabBar, item->getTag(),
                           [this](engine::Ref* button) { menuCallback(button); });
}
