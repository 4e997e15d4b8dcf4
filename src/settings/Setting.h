// The settings tab: the member's name, the menu rows, the power button with its exit pop-up and
// the bottom tab bar, and the three pages it lays over itself (personal information, usage guide,
// customer centre); the back key leads to the home screen. As the picker's delegate it takes the
// language the member chose and tells the server.
#pragma once

#include <string_view>

#include "core/QVSelDelegate.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class Setting : public engine::Scene, public engine::ScrollViewDelegate, public QVSelDelegate {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    ENGINE_TYPE_NAME(Setting, Scene);

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // Every button of the tab, dispatched on the sender's tag; the back key acts as tag 0.
    void menuCallback(engine::Ref* sender);
    void menuCallback(int tag);

    // The picker's choice: a new language is stored and sent to the server.
    void closeM(int v) override;

    // The reply handler of the language request.
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    static constexpr int kLanguageTag = 1117;
    // Button tags of the rows, the my-info area and an open page's back button.
    static constexpr int kPrivacyRow = 1;
    static constexpr int kWalletRow = 2;
    static constexpr int kGuideRow = 3;
    static constexpr int kCentreRow = 4;
    static constexpr int kMyInfoArea = 10;
    static constexpr int kPageBack = 67;
    // Child tags: the open page on the screen, the usage guide's scroll view in the page.
    static constexpr int kPage = 123;
    static constexpr int kGuideScroll = 32;

    Setting() = default;

protected:
    ~Setting() override = default;

private:
    void openPage(int which);
    void addGuideContent(engine::Node* page);
    void addCentreContent(engine::Node* page);
    void addMyInfoContent(engine::Node* page);
};
