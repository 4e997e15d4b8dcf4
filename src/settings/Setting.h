// The settings tab: menu rows, exit button, bottom tab bar.
#pragma once

#include <string_view>

#include "engine/Scene.h"

class Setting : public engine::Scene {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    std::string_view typeName() const override { return "Setting"; }
    bool isType(std::string_view name) const override { return name == "Setting" || Scene::isType(name); }

    Setting() = default;

protected:
    ~Setting() override = default;
};
