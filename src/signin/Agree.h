// The terms check-list that the phone-number login shows before the terms are accepted.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Scene.h"

class Agree : public engine::Scene {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    std::string_view typeName() const override { return "Agree"; }
    bool isType(std::string_view name) const override { return name == "Agree" || Scene::isType(name); }

    Agree() = default;

protected:
    ~Agree() override = default;
};
