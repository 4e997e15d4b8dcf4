// The recipient screen, first of a transfer from one wallet: the member types a member ID, or
// pastes or scans a wallet address, and the amount screen follows with the recipient in
// QV_Header::qrParts[0]. A third mode, the contacts and recent recipients, lives in
// SendSContacts.cpp. The screen also follows the host's logout and shop requests, and hands a
// scanned shop link or the app's own deep link to the host's shop view.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/QVSelDelegate.h"
#include "engine/EditBox.h"
#include "engine/Json.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace RecipientMode {
inline constexpr std::int32_t Contacts = 0;
inline constexpr std::int32_t Address = 1;
inline constexpr std::int32_t MemberId = 2;
}  // namespace RecipientMode

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class SendS : public engine::Scene,
              public engine::EditBoxDelegate,
              public engine::ScrollViewDelegate,
              public QVSelDelegate {
public:
    // A new screen, or null when its initialisation fails; SetSend22 builds its page.
    static SendS* createScene();

    bool init() override;

    ENGINE_TYPE_NAME(SendS, Scene);

    // The picker of the contacts mode.
    void closeM(int v) override;
    void closeM2(int mode, int row) override;

    // Editing began and ended do nothing; text changed and return serve the contacts mode.
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // Stores the wallet and builds the content layer of the current mode anew.
    void SetSend22(int wallet);

    // The buttons by tag: 0 back, 40 to 42 the mode tabs, 45 scan, 49 paste; the contacts mode's
    // own tags go on to it.
    void menuCallback(engine::Ref* sender, int tag);
    // Next in the member-ID mode.
    void menuCloseCallback(engine::Ref* sender);
    // Every 0.5 s: the host's logout and shop requests, and a scan in the address mode.
    void myTick(float dt);

    // The reply handler of the contacts mode's member checks ("checkJoin", tags 44 and 45).
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // The phone-book caption and list built anew for the current search; the argument is not used.
    void SetSend222(int unused);
    // Runs 0.1 s after the search box changed or returned: the search (tag 22).
    void myInfoCallback1();

    static constexpr int kBackTag = 0;
    static constexpr int kContactsTab = 40;
    static constexpr int kAddressTab = 41;
    static constexpr int kMemberIdTab = 42;
    static constexpr int kScanTag = 45;
    static constexpr int kPasteTag = 49;
    // The address label, a child of the content layer.
    static constexpr int kAddressLabel = 9999;
    // The contacts mode: the search (run by the search box), the search button and the area over
    // the box, the button that opens the keypad; the phone book's caption and list in the content.
    static constexpr int kSearchTag = 22;
    static constexpr int kSearchButton = 23;
    static constexpr int kSearchArea = 24;
    static constexpr int kKeypadButton = 36;
    static constexpr int kPhoneBookCaption = 1234;
    static constexpr int kPhoneBookList = 1235;
    // Request tags of the member check of a row and of a typed number.
    static constexpr int kRowCheckRequest = 44;
    static constexpr int kTypedCheckRequest = 45;

    std::int32_t mode = RecipientMode::MemberId;
    std::int32_t searchActive = 0;
    std::int32_t wallet = 0;
    // The contacts mode's state.
    std::int32_t recipientRef = 0;
    char typedNumber[12] = {};
    char callingCode[20] = {};
    std::int32_t typedLength = 0;
    engine::json::ParseResult contactsDoc;
    std::string searchText;
    bool checkPending = false;
    // Children of the content layer; they go with it when it is rebuilt.
    engine::Label* callingCodeLabel = nullptr;
    engine::EditBox* searchBox = nullptr;
    engine::EditBox* idBox = nullptr;

    SendS() = default;

protected:
    ~SendS() override = default;

private:
    void buildCommonPart(engine::Node* content);
    void buildMemberIdContent(engine::Node* content);
    void buildAddressContent(engine::Node* content);
    // The contacts mode (SendSContacts.cpp).
    void buildContactsContent(engine::Node* content);
    void contactsMenuCallback(engine::Ref* sender, int tag);
    void readContactList();
    // The caption and the list of the phone book; the rows of a search carry check buttons.
    void addPhoneBook(engine::Node* content, float captionY, engine::Vec2 origin, engine::Size viewSize,
                      bool checkButtons);
    void tapRow(int tag);
    void pressKey(int key);
    void showTypedNumber();
    void openKeypad();
    void closeKeypad();
    bool keypadOpen() const;
    void checkTypedNumber();
    // Sends "checkJoin" for `number` unless it is too long; true when it went out.
    bool sendMemberCheck(const std::string& number, int requestTag);
    void showNonMemberPopup(int requestTag);
    void openPhoneSend();
    void takeSearchText(engine::EditBox* box, const std::string& text);

    // Every button of the screen reports to menuCallback with its tag.
    engine::MenuItem::Callback buttonCallback();
    void switchMode(std::int32_t next);
    void paste();
    // A scanned text: a shop link, the app's deep link or a wallet code.
    void takeScan(const std::string& scanned);
    void showAddress();
    // The amount screen for the recipient in qrParts[0] replaces this one.
    void openAmountScreen();
    void openShop(const std::string& address);

    // A typed number's member check is out: Next waits for its reply.
    bool typedCheckPending_ = false;
};
