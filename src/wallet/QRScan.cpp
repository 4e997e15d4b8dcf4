#include "wallet/QRScan.h"

#include "wallet/TabBar.h"

engine::Scene* QRScan::createScene() {
    return engine::createNode<QRScan>();
}

bool QRScan::init() {
    if (!Scene::init()) return false;
    ulvet::addTabScreenFrame(this, ulvet::kQrScanTabBar,
                             [this](engine::Ref* sender) { menuCallback(sender); });
    return true;
}

void QRScan::menuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    ulvet::handleTabBarTag(this, ulvet::kQrScanTabBar, item->getTag(),
                           [this](engine::Ref* button) { menuCallback(button); });
}
