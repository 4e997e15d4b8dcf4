// The terms check-list that the phone-number login shows before the terms are accepted: terms of
// service, privacy policy, age of 14 or more, optional notices, and a select-all row. Accepting stores
// "MYCHECK" and starts the app again from the first screen.
#pragma once

#include <string_view>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

class Agree : public engine::Scene, public engine::ScrollViewDelegate {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    // Builds the header and the OK button; the list follows 0.1 s later, every item ticked.
    bool init() override;

    // The screen has no scroll view.
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    ENGINE_TYPE_NAME(Agree, Scene);

    // 0 back to the first screen, 1 to 5 a row after 0.1 s, 11 and 12 the two terms pages, 99 OK.
    void menuCallback(engine::Ref* sender, int tag);
    void menuCloseCallback(engine::Ref* sender);
    // Changes the flags for `item` (1 to 4 a row, 5 select-all, anything else: tick all) and rebuilds
    // the list's check images and labels.
    void MyCallback1(int item);

    void StartBMsg();
    void EndBMsg(engine::Node* node);

    // Tags of the buttons and of the list's children on the content layer.
    static constexpr int kBackTag = 0;
    static constexpr int kSelectAllTag = 5;
    static constexpr int kTermsPageTag = 11;
    static constexpr int kPrivacyPageTag = 12;
    static constexpr int kOkTag = 99;
    static constexpr int kFirstBuild = 99;

    Agree() = default;

protected:
    ~Agree() override = default;

private:
    void accept();
};
