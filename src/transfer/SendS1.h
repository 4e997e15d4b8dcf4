// The amount screen of a transfer whose recipient is chosen: the member types the amount, which is
// checked against the wallet's balance, confirms with the PIN pad and a yes/no question, and the
// transfer goes out ("send", or "createShareLink" for a phone number outside the service). Its
// reply shows the receipt, texts a share link to a phone recipient and remembers the recipient.
//
// Open it with createScene, set recipientIsMember for a member's number, then SetSend22 (from the
// recipient screen) or SetSend23 (from the QR tab), and replace the running screen with it. For
// RecipientRef::Address the member ID or address is in QV_Header::qrParts[0] (and a scanned phone
// piece in qrParts[1]); a phone-book recipient is its index in QV_Header::contactsJson's
// "payload", a recent one RecipientRef::RecentBase + its slot.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/EditBox.h"
#include "engine/Json.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "transfer/AmountEntry.h"
#include "transfer/PinWait.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class SendS1 : public engine::Scene, public ulvet::AmountEntryDelegate, public engine::ScrollViewDelegate {
public:
    // A new screen, or null when its initialisation fails; nothing is drawn until the set-up call.
    static SendS1* createScene();

    bool init() override;

    ENGINE_TYPE_NAME(SendS1, Scene);

    // The edit-box callbacks act for the amount box only (AmountEntryDelegate).
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // The wallet (an index into the shared wallet arrays) and the recipient (RecipientRef); builds
    // the page. SetSend23 is the QR tab's: back, No and OK then return to it.
    void SetSend22(int wallet, int recipient);
    void SetSend23(int wallet, int recipient);

    // 0 back (also the back key), 777 No and the receipt's OK, 778 Yes, 12345 nothing.
    void menuCallback(engine::Ref* sender, int tag);
    // The Send button.
    void menuCloseCallback(engine::Ref* sender);
    // Every 0.5 s: the host's logout, then the next step of the send sequence.
    void myTick(float dt);
    // The reply of "send" and "createShareLink" (tag 1).
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    static constexpr int kBackTag = 0;
    static constexpr int kNoTag = 777;
    static constexpr int kYesTag = 778;
    static constexpr int kAmountMirrorTag = 10;
    static constexpr int kConfirmationTag = 9999;
    static constexpr int kConfirmationZ = 99;

    bool fromQRScan = false;
    bool recipientIsMember = false;
    std::int32_t wallet = 0;
    std::int32_t coinIndex = 0;
    std::int32_t recipientRef = 0;
    engine::json::ParseResult contactsDoc;
    // After a request: the number the SMS goes to and the recipient is remembered under.
    std::string recipientPhone;
    std::string recipientName;
    // Kept whole for the receipt; only the SMS takes it as a 32-bit float.
    double sentAmount = 0;
    // A child of the page.
    engine::EditBox* amountBox = nullptr;

    SendS1() = default;

protected:
    ~SendS1() override = default;

private:
    // The recipient's name and phone as the RecipientRef table gives them.
    void resolveRecipient();
    std::string recipientPhoneOf(std::int32_t ref) const;
    void buildPage();
    std::string feeLine() const;
    // The Send button's check of the amount, then the PIN pad; the check-information text otherwise.
    void openPinPadForAmount();
    bool checkAmount();
    void showConfirmation();
    void sendTransferRequest();
    void rememberRecipient();

public:
    // The receipt of the last transfer over the page (after a successful reply, at the next frame).
    void showReceipt();

private:
    void leave();

    ulvet::PinWait pinWait_;
    engine::WeakPtr<engine::Node> confirmation_;
    // The amount Send checked against the balance: the one asked about and sent.
    double checkedAmount_ = 0;
    // The pad was opened after a phone verification, before any check of the amount.
    bool amountToCheck_ = false;
    // Yes on this screen's own question; only it lets a Confirmed result send.
    bool confirmedHere_ = false;
    // A transfer request is out: Send waits for its reply.
    bool transferOut_ = false;
    // The scanned phone piece that went with the last transfer to an address ("" for none).
    std::string scannedPhone_;
};
