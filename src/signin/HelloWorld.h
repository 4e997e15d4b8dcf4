// The phone-number login that follows the host's logout request.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Scene.h"

class HelloWorld : public engine::Scene {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    std::string_view typeName() const override { return "HelloWorld"; }
    bool isType(std::string_view name) const override { return name == "HelloWorld" || Scene::isType(name); }

    HelloWorld() = default;

protected:
    ~HelloWorld() override = default;
};
