// The QR tab: a wallet's QR code and the scanner. For now: its tab bar, power button and exit
// pop-up, and the back key to the home screen.
#pragma once

#include <string_view>

#include "engine/Scene.h"

class QRScan : public engine::Scene {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    std::string_view typeName() const override { return "QRScan"; }
    bool isType(std::string_view name) const override { return name == "QRScan" || Scene::isType(name); }

    // Every button of the screen, dispatched on the sender's tag.
    void menuCallback(engine::Ref* sender);

    QRScan() = default;

protected:
    ~QRScan() override = default;
};
