// The home screen: total value, one row per wallet, the bottom tab bar.
#pragma once

#include <string_view>

#include "engine/Scene.h"

class Main : public engine::Scene {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    std::string_view typeName() const override { return "Main"; }
    bool isType(std::string_view name) const override { return name == "Main" || Scene::isType(name); }

    Main() = default;

protected:
    ~Main() override = default;
};
