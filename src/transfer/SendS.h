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
#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace RecipientMode {
inline constexpr std::int32_t Contacts = 0;
inline constexpr std::int32_t Address = 1;
inline constexpr std::int32_t MemberId = 2;
}  // namespace RecipientMode

class SendS : public engine::Scene,
              public engine::EditBoxDelegate,
              public engine::ScrollViewDelegate,
              public QVSelDelegate {
public:
    // A new screen, or null when its initialisation fails; SetSend22 builds its page.
    static SendS* createScene();

    bool init() override;

    std::string_view typeName() const override { return "SendS"; }
    bool isType(std::string_view name) const override { return name == "SendS" || Scene::isType(name); }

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

    static constexpr int kBackTag = 0;
    static constexpr int kContactsTab = 40;
    static constexpr int kAddressTab = 41;
    static constexpr int kMemberIdTab = 42;
    static constexpr int kScanTag = 45;
    static constexpr int kPasteTag = 49;
    // The address label, a child of the content layer.
    static constexpr int kAddressLabel = 9999;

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

    void switchMode(std::int32_t next);
    void paste();
    // A scanned text: a shop link, the app's deep link or a wallet code.
    void takeScan(const std::string& scanned);
    void showAddress();
    // The amount screen for the recipient in qrParts[0] replaces this one.
    void openAmountScreen();
    void openShop(const std::string& address);
};
