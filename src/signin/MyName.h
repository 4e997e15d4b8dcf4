// The display-name screen of a first sign-in, before the PIN is set.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Scene.h"

class MyName : public engine::Scene {
public:
    // A new MyName, or null when its initialisation fails. It does not show itself.
    static MyName* createScene();

    bool init() override;

    // Stores the type; type 0 adds the name layout.
    void SetType(int type);
    std::int32_t type = 0;

    std::string_view typeName() const override { return "MyName"; }
    bool isType(std::string_view name) const override { return name == "MyName" || Scene::isType(name); }

    MyName() = default;

protected:
    ~MyName() override = default;
};
