// The ID-photo screen (security level 3): two photo buttons that open the host's picture picker and
// an Apply button. The picker gives nothing back and the screen sends nothing: the level counts as
// done only once the account record carries an ID-photo address. Back returns to the security menu.
#pragma once

#include <string_view>

#include "engine/Scene.h"
#include "engine/ScrollView.h"

class MyCard : public engine::Scene, public engine::ScrollViewDelegate {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    ENGINE_TYPE_NAME(MyCard, Scene);

    // Tag 0: the security menu; 1 and 2: the picture picker.
    void menuCallback(engine::Ref* sender, int tag);
    // The Apply button: does nothing.
    void menuCloseCallback(engine::Ref* sender);

    static constexpr int kBackTag = 0;
    static constexpr int kIdCardPhotoTag = 1;
    static constexpr int kSelfWithIdPhotoTag = 2;

    MyCard() = default;

protected:
    ~MyCard() override = default;
};
