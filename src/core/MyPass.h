// The six-digit PIN pad: setting, confirming and verifying the PIN, and taking an OTP.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/ValueSets.h"
#include "engine/Scene.h"

class MyPass : public engine::Scene {
public:
    // A new MyPass, or null when its initialisation fails. It does not show itself.
    static MyPass* createScene();

    bool init() override;

    // Stores the mode (PassMode) and builds its page.
    void SetType(int mode);
    std::int32_t mode = PassMode::SetPin;

    std::string_view typeName() const override { return "MyPass"; }
    bool isType(std::string_view name) const override { return name == "MyPass" || Scene::isType(name); }

    MyPass() = default;

protected:
    ~MyPass() override = default;
};
