// The partnership-inquiry form: a subject and a text box, an attach button that has the host open
// its picture picker, the 10 Mb note and an explanatory image. It sends and stores nothing: the
// submit button has no action and the texts go with the page. Back to the transaction history page.
#pragma once

#include <string_view>

#include "engine/EditBox.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

class Alliance : public engine::Scene, public engine::EditBoxDelegate, public engine::ScrollViewDelegate {
public:
    static engine::Scene* createScene();

    bool init() override;

    ENGINE_TYPE_NAME(Alliance, Scene);

    // The return key of a filled subject box moves the keyboard to the text box.
    void editBoxReturn(engine::EditBox* box) override;

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // Tag 0 (back button, back key): the history page; tag 1 (attach): the host's picture picker.
    void menuCallback(engine::Ref* sender, int tag);
    // The submit button: nothing.
    void menuCloseCallback(engine::Ref* sender);

    static constexpr int kSubjectLength = 50;

    engine::WeakPtr<engine::EditBox> subjectBox;
    engine::WeakPtr<engine::EditBox> bodyBox;

    Alliance() = default;

protected:
    ~Alliance() override = default;
};
