// The partner login: a member of the partner membership proves a partner ID and password to the
// server; a verified ID is kept for the run and the member goes on to the phone-number login.
#pragma once

#include <string_view>

#include "engine/EditBox.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class Reg2 : public engine::Scene, public engine::ScrollViewDelegate, public engine::EditBoxDelegate {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    // Lays the page out and listens for the back key.
    bool init() override;

    ENGINE_TYPE_NAME(Reg2, Scene);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    // Return in a filled ID box moves on to the password box.
    void editBoxReturn(engine::EditBox* box) override;

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // 0: back to the partner choice screen; 99: the login.
    void menuCallback(engine::Ref* sender, int tag);
    // Checks the two boxes and sends the partner login.
    void menuCloseCallback(engine::Ref* sender);
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // This screen shows no exit toast; EndBMsg only takes away one that is there.
    void StartBMsg();
    void EndBMsg(engine::Node* node);

    static constexpr int kLoginTag = 1;

    // Owned by the screen's tree.
    engine::WeakPtr<engine::EditBox> idBox;
    engine::WeakPtr<engine::EditBox> passwordBox;

    Reg2() = default;

protected:
    ~Reg2() override = default;
};
