// The first screen every member passes: the splash with the app-version check, the permission page
// while the host does not report the permissions, the coin catalogue with the download of missing
// coin icons, and then the ID and password login page.
#pragma once

#include <cstdint>

#include "engine/EditBox.h"
#include "engine/Json.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class HelloWorld2 : public engine::Scene, public engine::EditBoxDelegate {
public:
    // A new first screen, or null when its initialisation fails.
    static engine::Scene* createScene();

    // The splash: builds the page and sends the version check.
    bool init() override;

    ENGINE_TYPE_NAME(HelloWorld2, Scene);

    // The login page's boxes need no notification of their own.
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    // The reply handler of every request of this screen, dispatched on the request's tag.
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // The permission phase, 0.7 s after a matching version.
    void MyCallback1();
    // The permission poll, every 0.1 s after the allow button.
    void onCheckPer(float dt);
    // Sends the catalogue request.
    void MyCallback2();
    // The icon poll, every 0.5 s while icon downloads are in flight.
    void myTick2(float dt);
    // Builds the login page in place of the splash, with the saved ID and password in its boxes.
    void MyCallback3();
    // The chain of a complete account: "setLanguage", then "getMyInfo", then the home screen.
    void LoginCallback();
    void MyCallback4();
    // Saves the typed password and opens the home screen.
    void MyCallback5();

    // Every button of the screen, dispatched on the sender's tag.
    void menuCallback(engine::Ref* sender);

    // The back-key toast: a first press shows it for 2 s, a second press while it shows ends the app.
    void StartBMsg();
    void EndBMsg(engine::Node* node);

    // Tags of this screen's requests and buttons.
    static constexpr int kVersionTag = 1;
    static constexpr int kCurrencyTag = 11;
    static constexpr int kAllowButtonTag = 67;
    static constexpr int kSignInTag = 999;
    static constexpr int kSetLanguageTag = 1117;
    static constexpr int kMyInfoTag = 1111;
    static constexpr int kPasswordResetTag = 22;
    static constexpr int kLoginButtonTag = 99;
    static constexpr int kSignUpLinkTag = 155;
    static constexpr int kFindPasswordLinkTag = 156;
    static constexpr int kFindPasswordBackTag = 500;
    static constexpr int kFindPasswordOkTag = 501;
    static constexpr int kFindPasswordPageTag = 199;

    // Icon downloads that the catalogue reply started; 0 again once the icon poll ends.
    std::int32_t pendingIconDownloads = 0;
    // The login page's ID and password boxes and the find-password page's e-mail box; not owned.
    engine::WeakPtr<engine::EditBox> editBoxes[3];

    HelloWorld2() = default;

protected:
    ~HelloWorld2() override = default;

private:
    void onVersionReply(const engine::json::Value& payload);
    void onCurrencyReply(const engine::json::Value& payload);
    void showPermissionPage();
    void signIn();
    void showFindPasswordPage();
    void requestPasswordReset();
    // A button of one picture with `tag`, in a menu of its own at (0, 0) of `parent`.
    void addButton(engine::Node* parent, const char* image, int tag, engine::Vec2 position);
    // An invisible button of `size` with `tag`, in a menu of its own at (0, 0) of `parent`.
    void addLink(engine::Node* parent, engine::Size size, int tag, engine::Vec2 position);
    // Runs `step` on this screen after `seconds`, as an action that ends with the screen.
    void runAfter(float seconds, void (HelloWorld2::*step)());
};
