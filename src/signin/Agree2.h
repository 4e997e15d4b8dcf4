// The terms-of-service page of the terms check-list, shown in an embedded web view in the UI language.
#pragma once

#include <string_view>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

class Agree2 : public engine::Scene, public engine::ScrollViewDelegate {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    // The screen has no scroll view.
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    ENGINE_TYPE_NAME(Agree2, Scene);

    // 0: back to the check-list; other tags: nothing.
    void menuCallback(engine::Ref* sender, int tag);
    void menuCloseCallback(engine::Ref* sender);

    void StartBMsg();
    void EndBMsg(engine::Node* node);

    Agree2() = default;

protected:
    ~Agree2() override = default;
};
