// The six-digit PIN pad: setting and confirming the transfer PIN, checking it with the server
// before the personal-details page or a transfer, taking it before a phone-number change, and
// taking an OTP. The digits and results live in QV_Header. As the running screen it hands over by
// replacing itself; added to an amount screen (transfer and OTP modes) it removes itself and
// leaves its result in `pinResult`.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/ValueSets.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class MyPass : public engine::Scene, public engine::ScrollViewDelegate {
public:
    // A new MyPass, or null when its initialisation fails. It does not show itself.
    static MyPass* createScene();

    // A white page and the back key; SetType builds the real page.
    bool init() override;

    ENGINE_TYPE_NAME(MyPass, Scene);

    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    // Stores the mode (PassMode), resets that mode's entry and builds its page.
    void SetType(int mode);

    // Tag 0: the back action; tags 4000 to 4011: the keypad keys, row by row from the top left.
    void menuCallback(engine::Ref* sender, int tag);
    // The reply handler of "checkPin" (tag 0) and "putMyInfo" (tag 1).
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // The PIN is set: the home screen replaces the running screen.
    void myInfoCallback6();
    // The OTP is taken: `pinResult` = Confirming and the pad removes itself.
    void myInfoCallback10();

    // The back key runs the back action; EndBMsg removes a toast (child 33).
    void StartBMsg();
    void EndBMsg(engine::Node* node);

    static constexpr int kBackTag = 0;
    static constexpr int kFirstKeyTag = 4000;
    static constexpr int kFirstStarTag = 4000;
    static constexpr int kCheckPinTag = 0;
    static constexpr int kPutMyInfoTag = 1;

    std::int32_t mode = PassMode::SetPin;
    // The second entry of ConfirmPin.
    char confirmDigits[7] = {};
    std::int32_t confirmCount = 0;

    MyPass() = default;

protected:
    ~MyPass() override = default;

private:
    bool isBlueTheme() const { return mode != PassMode::SetPin && mode != PassMode::ConfirmPin; }
    // The entry buffer and count of the current mode.
    char* entryDigits();
    std::int32_t& entryCount();

    void buildPage();
    void pressKey(int tag);
    void runSixthDigitAction();
    void confirmAndSend();
    void refreshStars();
    void backAction();
    // Removes the pad from the amount screen that added it.
    void leave();

    // A transfer pad that was left or whose PIN was verified: later replies change nothing.
    bool transferSettled_ = false;
    // Six digits are held and their action runs: further digit keys wait for its outcome.
    bool awaitingOutcome_ = false;
};
