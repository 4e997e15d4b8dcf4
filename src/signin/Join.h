// The sign-up form opened from the login page.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Scene.h"

class Join : public engine::Scene {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    std::string_view typeName() const override { return "Join"; }
    bool isType(std::string_view name) const override { return name == "Join" || Scene::isType(name); }

    Join() = default;

protected:
    ~Join() override = default;
};
