// The phone-number send screen: tokens of one wallet go to a typed phone number. The member enters
// the amount, confirms with the PIN pad, and the server makes a share link ("createShareLink")
// that the recipient gets by SMS with a transfer notice; a receipt follows and the number joins
// the recent recipients. Back, the back key and the receipt's OK lead to the home screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/EditBox.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "transfer/AmountEntry.h"
#include "transfer/PinWait.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class SendS2 : public engine::Scene, public ulvet::AmountEntryDelegate, public engine::ScrollViewDelegate {
public:
    // A new screen, or null when its initialisation fails; SetSend22 builds its page.
    static SendS2* createScene();

    bool init() override;

    ENGINE_TYPE_NAME(SendS2, Scene);

    // The edit-box callbacks act for the amount box only (AmountEntryDelegate).
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // The wallet (an index into the shared wallet arrays), the typed number and the calling code
    // that goes before it; builds the page.
    void SetSend22(int wallet, const std::string& number, const std::string& callingCode);

    // 0 back (also the back key) and 777 the receipt's OK: the home screen.
    void menuCallback(engine::Ref* sender, int tag);
    // The Send button.
    void menuCloseCallback(engine::Ref* sender);
    // Every 0.5 s: the host's logout, then the share link once the PIN pad verified the PIN.
    void myTick(float dt);
    // The reply of "createShareLink" (tag 1).
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // The receipt of the last transfer over the page (after a successful reply, at the next frame).
    void showReceipt();

    static constexpr int kBackTag = 0;
    static constexpr int kAmountPanelTag = 10;
    static constexpr int kAmountMirrorTag = 10;

    std::int32_t wallet = 0;
    // Set from the typed number; after a request the number the SMS goes to and the recent entry.
    std::string recipientPhone;
    std::string callingCode;
    std::string recipientName;
    // Kept whole for the receipt; only the SMS takes it as a 32-bit float.
    double sentAmount = 0;
    // Children of the amount panel.
    engine::EditBox* amountBox = nullptr;
    engine::EditBox* memoBox = nullptr;

    SendS2() = default;

protected:
    ~SendS2() override = default;

private:
    void buildPage();
    void buildAmountPanel(engine::Node* panel);
    void sendShareLink();

    ulvet::PinWait pinWait_;
    // A share-link request is out: Send waits for its reply.
    bool requestOut_ = false;
};
