// The security-level menu: the three levels (transfer PIN, phone identity, ID card), each with the
// transfer limit it stands for, shown done or with a button to the screen that completes it. The
// limits are display texts only. The back button and the back key lead to the settings tab.
#pragma once

#include <string_view>

#include "engine/Scene.h"
#include "engine/ScrollView.h"

class SecuritySet : public engine::Scene, public engine::ScrollViewDelegate {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    // Brings the done flags up to date from the account record, then builds the page.
    bool init() override;

    ENGINE_TYPE_NAME(SecuritySet, Scene);

    // Tag 0: the settings tab; 2: the phone verification; 3: the ID-photo screen.
    void menuCallback(engine::Ref* sender, int tag);

    static constexpr int kBackTag = 0;
    static constexpr int kPhoneLevelTag = 2;
    static constexpr int kIdCardLevelTag = 3;

    SecuritySet() = default;

protected:
    ~SecuritySet() override = default;
};
