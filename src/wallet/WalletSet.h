// The wallet-settings screen: deletes wallets other than the house token's. For now: an empty
// page that the settings tab opens.
#pragma once

#include <string_view>

#include "engine/Scene.h"

class WalletSet : public engine::Scene {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    std::string_view typeName() const override { return "WalletSet"; }
    bool isType(std::string_view name) const override { return name == "WalletSet" || Scene::isType(name); }

    WalletSet() = default;

protected:
    ~WalletSet() override = default;
};
