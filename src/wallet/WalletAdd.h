// The add-wallet screen: the catalogue's coins that are not yet wallets, to be ticked and created.
// For now: an empty page that the home screen opens after reloading the catalogue.
#pragma once

#include <string_view>

#include "engine/Scene.h"

class WalletAdd : public engine::Scene {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    std::string_view typeName() const override { return "WalletAdd"; }
    bool isType(std::string_view name) const override { return name == "WalletAdd" || Scene::isType(name); }

    WalletAdd() = default;

protected:
    ~WalletAdd() override = default;
};
