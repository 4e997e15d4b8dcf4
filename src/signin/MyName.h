// The display-name screen of a first sign-in: the member types the name other members see, it is
// sent with "putMyInfo", kept in the account record, and the PIN pad follows to set the PIN.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/EditBox.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class MyName : public engine::Scene, public engine::EditBoxDelegate, public engine::ScrollViewDelegate {
public:
    // A new MyName, or null when its initialisation fails. It does not show itself.
    static MyName* createScene();

    // Builds the creation layout and listens for the back key; sends nothing.
    bool init() override;

    ENGINE_TYPE_NAME(MyName, Scene);

    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox*) override {}
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    // Stores the type; type 0 puts the name layout in place of the creation layout.
    void SetType(int type);

    // Tag 99 (OK) sends the name; tag 0 (back) returns to the first screen.
    void menuCallback(engine::Ref* sender, int tag);
    // The reply of "putMyInfo"; `sentName` is the name that request carried.
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response,
                              const std::string& sentName);

    // The back-key toast: a second press while it shows ends the app.
    void StartBMsg();
    void EndBMsg(engine::Node* node);

    static constexpr int kBackTag = 0;
    static constexpr int kOkTag = 99;
    static constexpr int kPutMyInfoTag = 0;

    std::int32_t type = 0;
    // The box the OK button sends; a child of the content layer.
    engine::WeakPtr<engine::EditBox> nameBox;

    MyName() = default;

protected:
    ~MyName() override = default;

private:
    void buildCreationLayout();
    void buildNameLayout();
    void sendName();
};
