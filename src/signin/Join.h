// The sign-up form opened from the login page: ID, password, display name and 6-digit PIN, checked
// in a fixed order and sent with the phone's own number; a successful sign-up, the back button, the
// back key and the host's logout request all lead back to a new first screen.
#pragma once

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

class Join : public engine::Scene, public engine::EditBoxDelegate, public engine::ScrollViewDelegate {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    // Builds the form, starts the logout poll and the back key. Sends nothing.
    bool init() override;

    ENGINE_TYPE_NAME(Join, Scene);

    // The boxes need no notification of their own: the return key only ends editing.
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // Tag 0, the back button and the back key: back to a new first screen.
    void menuCallback(engine::Ref* sender, int tag);
    // The sign-up button: checks the entries and sends the sign-up.
    void menuCloseCallback(engine::Ref* sender);
    // Every 0.5 s: the host's logout request leads back to the first screen.
    void myTick(float dt);
    // The sign-up reply.
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    static constexpr int kBackTag = 0;
    static constexpr int kJoinTag = 999;

    // The form's boxes in row order; children of the content layer, not owned.
    engine::WeakPtr<engine::EditBox> idBox;
    engine::WeakPtr<engine::EditBox> passwordBox;
    engine::WeakPtr<engine::EditBox> nameBox;
    engine::WeakPtr<engine::EditBox> pinBox;

    Join() = default;

protected:
    ~Join() override = default;

private:
    // The message of the first entry that fails its check, or "" when all pass.
    std::string_view firstFailedCheck() const;
    void sendJoin();
    void toFirstScreen();
};
