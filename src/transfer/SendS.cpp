/*
 * Lets the user name a recipient by member ID, by address or QR code, or from the contacts, then
 * opens the amount screen. init() chooses the mode but builds no page; SetSend22 must follow to
 * build the content layer, and each mode change rebuilds it. The recipient travels in the shared
 * qrParts, with the address or ID in part 0, so these are cleared before another source fills
 * them. A half-second tick polls the host for logout, NFC and scanned codes.
 */
#include "transfer/SendS.h"

#include <string>

#include "core/BackKey.h"
#include "core/HeaderBar.h"
#include "core/HostLogout.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/ServiceConfig.h"
#include "core/SmsText.h"
#include "core/StringTools.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "core/WalletQr.h"
#include "engine/Menu.h"
#include "transfer/SendS1.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addText;
using ulvet::byLanguage;
using ulvet::replaceRunningScreen;
using ulvet::palette::kInk;
using ulvet::palette::kWhite;

namespace {

using ulvet::palette::kBlue;
using ulvet::palette::kGrey;
using ulvet::palette::kSoftInk;
// The contacts tab lies outside the visible width: only code opens that mode.
constexpr float kOutOfSight = -500;
// The title is formatted into a 255-byte buffer.
constexpr std::size_t kTitleLimit = 254;
// An ID of this many bytes or fewer is refused.
constexpr std::size_t kShortestRefusedId = 2;
constexpr int kMaxIdCharacters = 50;
constexpr const char* kDeepLinkScheme = "wenro://";

// The fixed page for an NFC tag or a deep link, neither of which supplies an address of its own.
std::string shopStartPage() {
    return ulvet::ServiceConfig::instance().shopPage() + "/?branch_code=1";
}

// A shop link begins with the configured shop address itself, so no scanned code can choose
// the page that receives the member's login token.
bool isShopLink(const std::string& text) {
    const std::string shop = ulvet::ServiceConfig::instance().shopPage();
    // Without the empty test, a missing shop address would let any text starting with
    // "/?branch_code=" count as a shop link.
    return !shop.empty() && text.starts_with(shop + "/?branch_code=");
}

// Matches the link anywhere in the text, unlike isShopLink. That is enough here because the
// scanned text is not opened; the caller opens the fixed start page.
bool holdsDeepLink(const std::string& text) {
    const std::string link =
        std::string(kDeepLinkScheme) + ulvet::ServiceConfig::instance().deepLinkHost() + "?start=1";
    return text.find(link) != std::string::npos;
}

void goHome() {
    replaceRunningScreen(ulvet::screens::kMain);
}

// Empties every part, because a new source may fill just some of them and the rest would belong to
// the previous recipient.
void clearRecipient() {
    for (std::string& part : QV_Header::g()->qrParts) part.clear();
}

}  // namespace

SendS* SendS::createScene() {
    return engine::createNode<SendS>();
}

// Sets the starting state without building a page, as the wallet is not known until SetSend22.
bool SendS::init() {
    if (!Scene::init()) return false;
    QV_Header* shared = QV_Header::g();
    std::snprintf(callingCode, sizeof callingCode, "%s", "82");
    mode = RecipientMode::MemberId;
    searchActive = 0;
    // Chinese starts on the address tab; the other languages keep the member ID tab set above.
    if (shared->language == UiLanguage::Chinese) mode = RecipientMode::Address;
    shared->GetSendList();
    ulvet::listenForBackKey(this, [] { goHome(); });
    // buildAddressContent shows part 0, so a recipient left from an earlier transfer would appear
    // on the new page.
    clearRecipient();
    schedule(&SendS::myTick, 0.5f);
    return true;
}

// Builds the page for a wallet, and rebuilds it when the mode changes. An index outside 0 to
// kMaxWallets - 1 leaves the present page as it is; a valid one is kept for the title, the shop
// and the amount screen.
void SendS::SetSend22(int walletIndex) {
    if (walletIndex < 0 || walletIndex >= QV_Header::kMaxWallets) return;
    removeChildByTag(ScreenTag::ContentLayer);
    wallet = walletIndex;
    // These point into the layer just removed and are not all set again by every mode, so a stale
    // one could otherwise be used, for example by menuCloseCallback.
    callingCodeLabel = nullptr;
    searchBox = nullptr;
    idBox = nullptr;

    const engine::Size visible = ulvet::visibleSize();
    auto* content = engine::LayerColor::create(kWhite, visible.width, visible.height);
    buildCommonPart(content);
    if (mode == RecipientMode::MemberId) {
        buildMemberIdContent(content);
    } else if (mode == RecipientMode::Address) {
        buildAddressContent(content);
    } else {
        buildContactsContent(content);
    }
    // myTick and showAddress find the page by this tag; until it is attached no scan is taken.
    addChild(content, 0, ScreenTag::ContentLayer);
}

void SendS::buildCommonPart(engine::Node* content) {
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    const engine::MenuItem::Callback onButton = buttonCallback();

    // Symbol, a space and the text: "ABC" gives "ABC Send Token" in English.
    const std::string title = shared->walletSymbols[wallet] + " " +
                              std::string(byLanguage(language, "토큰 보내기", "Send Token", "发送代币"));
    ulvet::addHeaderBar(
        content,
        {.backTag = kBackTag,
         .backMenuZ = 10,
         .title = ulvet::HeaderTitle{.text = std::string(ulvet::cutAtCharacterBoundary(title, kTitleLimit)),
                                     .colour = kInk,
                                     .position = Vec2(w / 2, 70)}},
        onButton);
    addText(
        content,
        std::string(byLanguage(language, "어디로 돈을 보낼까요?", "Who will you send to?", "您要发送给谁？")),
        "fonts/3.ttf", 48, kInk, Vec2(40, h - 207), Vec2(0, 0.5f));

    // At a width of 720 the marker stands at 540 for the address and 180 for the member ID; in
    // contacts mode it leaves the view together with its tab.
    const float indicatorX = mode == RecipientMode::Address    ? 0.75f * w
                             : mode == RecipientMode::MemberId ? 0.25f * w
                                                               : kOutOfSight;
    ulvet::addPicture(content, "res/tab.png", Vec2(indicatorX, h - 370));

    struct Tab {
        std::int32_t mode;
        int tag;
        float x;
        std::string_view label;
    };
    const Tab tabs[] = {
        {RecipientMode::Contacts, kContactsTab, kOutOfSight,
         byLanguage(language, "연락처", "Send to Contacts", "发送给联系人")},
        {RecipientMode::Address, kAddressTab, 0.75f * w,
         byLanguage(language, "주소/QR코드", "Coin Address/QR Code", "硬币地址/二维码")},
        {RecipientMode::MemberId, kMemberIdTab, 0.25f * w,
         byLanguage(language, "아이디", "Member ID", "会员ID")},
    };
    for (const Tab& tab : tabs) {
        addText(content, std::string(tab.label), "fonts/2.ttf", 32, tab.mode == mode ? kSoftInk : kGrey,
                Vec2(tab.x, h - 330));
    }
    // At a width of 720 each area is 240 wide, so the two visible ones span 60 to 300 and 420 to
    // 660 and do not overlap.
    for (const Tab& tab : tabs) {
        ulvet::addInvisibleButton(content, engine::Size(w / 3, 83), tab.tag, Vec2(tab.x, h - 330), onButton,
                                  10);
    }
}

void SendS::buildMemberIdContent(engine::Node* content) {
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const int language = QV_Header::g()->language;

    ulvet::addPicture(content, "res/edit.png", Vec2(w / 2, h - 481));
    // Lies on the frame picture drawn just before at the same centre.
    idBox = engine::EditBox::create(engine::Size(614, 77), "res/editfont.png");
    idBox->setPosition(Vec2(w / 2, h - 481));
    idBox->setFont("Arial", 32);
    idBox->setFontColor(kInk);
    idBox->setPlaceHolder(
        std::string(byLanguage(language, "아이디를 입력하세요", "Enter the member ID", "请输入会员ID")));
    idBox->setPlaceholderFontSize(30);
    idBox->setPlaceholderFontColor(ulvet::palette::kMidGrey);
    idBox->setMaxLength(kMaxIdCharacters);
    idBox->setReturnType(engine::EditBox::ReturnType::Done);
    idBox->setInputMode(engine::EditBox::InputMode::SingleLine);
    idBox->setDelegate(this);
    content->addChild(idBox);

    // Calls menuCloseCallback directly instead of going through the tags of menuCallback.
    if (engine::MenuItemSprite* next =
            ulvet::pictureButton("res/btn.png", [this](engine::Ref* sender) { menuCloseCallback(sender); })) {
        next->setPosition(Vec2(w / 2, 141));
        content->addChild(ulvet::menuAtOrigin(next));
    }
    addText(content, std::string(byLanguage(language, "다음", "Send", "发送")), "fonts/2.ttf", 43, kWhite,
            Vec2(w / 2, 141));
}

void SendS::buildAddressContent(engine::Node* content) {
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const int language = QV_Header::g()->language;
    const engine::MenuItem::Callback onButton = buttonCallback();

    ulvet::addPicture(content, "res/send/bg.png", Vec2(w / 2, h - 573));
    // The label has a fixed box of 635 by 150 in which the text is centred. It takes part 0 as it
    // is now; later changes reach it through showAddress, which finds it by tag.
    if (engine::Label* address = engine::Label::createWithTTF(
            QV_Header::g()->qrParts[0], "fonts/2.ttf", 32, engine::Size(635, 150),
            engine::TextHAlignment::Center, engine::TextVAlignment::Center)) {
        address->setTextColor(kSoftInk);
        address->setPosition(Vec2(w / 2, h - 573));
        content->addChild(address, 0, kAddressLabel);
    }
    ulvet::addPictureButton(content, "res/clip1.png", kPasteTag, Vec2(w / 2, h - 756), onButton);
    ulvet::addPictureButton(content, "res/send/qr-scan.png", kScanTag, Vec2(w / 2, h - 1060), onButton);
    addText(content, std::string(byLanguage(language, "QR 코드 스캔하기", "Scan QR code", "扫描二维码。")),
            "fonts/2.ttf", 32, kBlue, Vec2(w / 2, h - 1286));
}

// Handles the tags shared by the modes and passes every other tag to contactsMenuCallback, so a
// new button's tag must not collide with those listed here.
void SendS::menuCallback(engine::Ref* sender, int tag) {
    QV_Header* shared = QV_Header::g();
    switch (tag) {
        case kBackTag:
            goHome();
            break;
        case kContactsTab:
            switchMode(RecipientMode::Contacts);
            break;
        case kAddressTab:
            // Pressing the tab that is already open must not discard a scan or clear the address
            // shown.
            if (mode != RecipientMode::Address) {
                // The old scan is dropped first, or the next tick would take it as soon as the
                // address mode is on. The recipient is cleared before the switch because the
                // rebuilt page shows part 0.
                shared->GetQR(true);
                clearRecipient();
                switchMode(RecipientMode::Address);
            }
            break;
        case kMemberIdTab:
            switchMode(RecipientMode::MemberId);
            break;
        case kScanTag:
            // Nothing is returned here; the result is picked up by myTick.
            shared->QRView();
            break;
        case kPasteTag:
            paste();
            break;
        default:
            contactsMenuCallback(sender, tag);
            break;
    }
}

// One callback serves all tagged buttons. It holds `this`, so the buttons must not outlive the
// screen; a sender that is not a node is ignored.
engine::MenuItem::Callback SendS::buttonCallback() {
    return [this](engine::Ref* sender) {
        if (auto* node = dynamic_cast<engine::Node*>(sender)) menuCallback(sender, node->getTag());
    };
}

void SendS::switchMode(std::int32_t next) {
    // Returning early keeps an ID already typed, which a rebuild would lose with its edit box.
    if (mode == next) return;
    // Must be set before SetSend22, which builds by the current mode.
    mode = next;
    SetSend22(wallet);
}

void SendS::menuCloseCallback(engine::Ref*) {
    // Without an edit box the ID counts as empty and is refused below.
    const std::string id = idBox ? idBox->getText() : std::string();
    // The length is in bytes: "ab" is refused and "abc" passes, as does a single Korean letter,
    // which takes three bytes in UTF-8.
    if (ulvet::byteLengthWithin(id, 0, kShortestRefusedId)) {
        const int language = QV_Header::g()->language;
        ulvet::showMessage(
            byLanguage(language, "아이디를 확인해주세요", "Please check the information.", "请检查信息"));
        return;
    }
    // Taken as typed: the server looks the ID up as the receiver address. The pieces of a code
    // scanned before (one without an address leaves its phone) are not this recipient's.
    clearRecipient();
    QV_Header::g()->qrParts[0] = id;
    openAmountScreen();
}

void SendS::paste() {
    QV_Header* shared = QV_Header::g();
    // A pasted text is an address whatever it holds; only a scan is tested for links.
    shared->qrParts[0] = shared->GetClipBoard();
    // Done before the empty test, so an empty clipboard also empties the label and the screen
    // stays.
    showAddress();
    if (shared->qrParts[0].empty()) return;
    // The phone and symbol of an earlier scan do not belong to the pasted address.
    shared->qrParts[1].clear();
    shared->qrParts[2].clear();
    openAmountScreen();
}

// Runs every half second from init() on. Logout and NFC are watched in every mode, scans just in
// address mode.
void SendS::myTick(float) {
    QV_Header* shared = QV_Header::g();
    // Comes first, so that nothing more is started for a member whom the host has logged out.
    if (ulvet::leaveOnHostLogout()) return;
    if (!shared->GetNFC().empty()) openShop(shopStartPage());
    // A tick can arrive before SetSend22 has built the page, hence the test for the content layer.
    if (mode != RecipientMode::Address || !getChildByTag(ScreenTag::ContentLayer)) return;
    // Reads the scan without dropping it; takeScan decides whether it is used up.
    const std::string scanned = shared->GetQR(false);
    if (!scanned.empty()) takeScan(scanned);
}

void SendS::takeScan(const std::string& scanned) {
    QV_Header* shared = QV_Header::g();
    // The strictest form is tested first, then the deep link; any other text is read as a wallet
    // code.
    if (isShopLink(scanned)) {
        // Drops the scan, as the next tick would otherwise open the shop again.
        shared->GetQR(true);
        clearRecipient();
        // Opens the scanned address itself, so its own branch code is kept; a deep link leads to
        // the start page instead.
        openShop(scanned);
        return;
    }
    clearRecipient();
    if (holdsDeepLink(scanned)) {
        shared->GetQR(true);
        openShop(shopStartPage());
        return;
    }
    // A wallet code: address, phone and symbol. The symbol is not compared with the wallet's: the
    // transfer goes from the wallet chosen on the home screen. The scan stays pending, so a code
    // without an address is read again at the next tick.
    ulvet::splitQrText(scanned, shared->qrParts);
    showAddress();
    // Without an address the screen stays open with an empty label.
    if (!shared->qrParts[0].empty()) openAmountScreen();
}

void SendS::showAddress() {
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    // The label exists only in address mode; in the others this does nothing.
    auto* label = content ? dynamic_cast<engine::Label*>(content->getChildByTag(kAddressLabel)) : nullptr;
    if (label) label->setString(QV_Header::g()->qrParts[0]);
}

// The common way out for a typed ID, a pasted address and a wallet code, so part 0 must be filled
// before the call. If the next screen cannot be created, this one stays.
void SendS::openAmountScreen() {
    if (SendS1* next = SendS1::createScene()) {
        // The wallet is handed over before the switch, so the new screen has its page when it
        // starts to run.
        next->SetSend22(wallet, RecipientRef::Address);
        replaceRunningScreen(next);
    }
}

// The member's token goes to the page with the address, so callers must pass shopStartPage() or a
// text that isShopLink accepted.
void SendS::openShop(const std::string& address) {
    QV_Header* shared = QV_Header::g();
    shared->ShopView(address.c_str(), shared->token, shared->walletSymbols[wallet].c_str());
}

// The ID is read from the box when the button is pressed, so its editing events need no work here.
void SendS::editBoxEditingDidBegin(engine::EditBox*) {}
void SendS::editBoxEditingDidEnd(engine::EditBox*) {}
void SendS::scrollViewDidScroll(engine::ScrollView*) {}
void SendS::scrollViewDidZoom(engine::ScrollView*) {}
