// The personal-details page: name, mobile number, e-mail and PIN with verification codes.
#pragma once

#include <string_view>

#include "engine/Scene.h"

class PersonSet : public engine::Scene {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    std::string_view typeName() const override { return "PersonSet"; }
    bool isType(std::string_view name) const override { return name == "PersonSet" || Scene::isType(name); }

    PersonSet() = default;

protected:
    ~PersonSet() override = default;
};
