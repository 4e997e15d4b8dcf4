// The swap screen: swaps an amount of one wallet's token for another. For now: its tab bar, power
// button and exit pop-up, and the back key to the home screen.
#pragma once

#include <string_view>

#include "engine/Scene.h"

class Exchange : public engine::Scene {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    std::string_view typeName() const override { return "Exchange"; }
    bool isType(std::string_view name) const override { return name == "Exchange" || Scene::isType(name); }

    // Every button of the screen, dispatched on the sender's tag.
    void menuCallback(engine::Ref* sender);

    Exchange() = default;

protected:
    ~Exchange() override = default;
};
