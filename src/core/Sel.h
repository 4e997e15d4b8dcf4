// The app's one picker pop-up: the opener chooses the list with SetType, names itself as the
// delegate and adds it as child 100; the picker reports through the delegate and never removes itself.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/QVSelDelegate.h"
#include "engine/Scene.h"

class Sel : public engine::Scene {
public:
    // A new Sel, or null when its initialisation fails. It does not show itself.
    static Sel* createScene();

    bool init() override;

    // Stores the mode (SelMode) and adds that mode's list.
    void SetType(int mode);
    void setDelegate(QVSelDelegate* receiver) { delegate = receiver; }

    std::int32_t mode = 0;
    // Not owned.
    QVSelDelegate* delegate = nullptr;

    std::string_view typeName() const override { return "Sel"; }
    bool isType(std::string_view name) const override { return name == "Sel" || Scene::isType(name); }

    Sel() = default;

protected:
    ~Sel() override = default;
};
