#include "transfer/SendS1.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/AmountText.h"
#include "core/ApiReply.h"
#include "core/BackKey.h"
#include "core/ContactNumber.h"
#include "core/Delays.h"
#include "core/HeaderBar.h"
#include "core/HostLogout.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/SmsText.h"
#include "core/StringTools.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "transfer/ContactBook.h"
#include "transfer/TransferFee.h"
#include "transfer/TransferReceipt.h"
#include "transfer/TransferRequest.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addText;
using ulvet::byLanguage;
using ulvet::replaceRunningScreen;
using ulvet::palette::kBlack;
using ulvet::palette::kInk;
using ulvet::palette::kWhite;

using ulvet::contacts::contactField;
using ulvet::contacts::recentSlotInUse;

namespace {

using ulvet::kLeftMiddle;
using ulvet::kRightMiddle;
using ulvet::palette::kBlue;
using ulvet::palette::kDim;
using ulvet::palette::kGrey;
using ulvet::palette::kPaleInk;
// Display texts are formatted into 255-byte buffers.
constexpr std::size_t kDisplayLimit = 254;
// A normalised phone number holds at most this many characters.
constexpr std::size_t kNumberLimit = 49;
// From this many bytes on a recipient's name is written smaller on the question, past it on the receipt.
constexpr std::size_t kLongNameBytes = 36;

// The limit counts bytes, not characters: a Hangul syllable takes three bytes in UTF-8, so 254
// bytes hold at most 84 of them.
std::string displayText(const std::string& text) {
    return std::string(ulvet::cutAtCharacterBoundary(text, kDisplayLimit));
}

// Korean marks the recipient after the name, English and Chinese before it, so the name sits
// between two pieces of which one is empty. "Kim" gives "To Kim" in English and "Kim 님에게" in
// Korean.
std::string recipientLineText(int language, const std::string& name) {
    return displayText(std::string(byLanguage(language, "", "To ", "发送给 ")) + name +
                       std::string(byLanguage(language, " 님에게", "", "")));
}

std::string questionText(int language, const std::string& name, const std::string& amount,
                         const std::string& symbol) {
    const std::string figure = amount + " " + symbol;
    const std::string text =
        language == UiLanguage::Chinese   ? "发送给 " + name + "\n\n确定发送 " + figure + " 吗？"
        : language == UiLanguage::English ? "To " + name + "\n\nSend " + figure + "?"
                                          : name + " 님에게\n\n" + figure + " 보내는게 맞나요?";
    return displayText(text);
}

std::string partiesText(int language, const std::string& sender, const std::string& name) {
    const std::string text = language == UiLanguage::Chinese   ? "来自 " + sender + "\n发送给 " + name
                             : language == UiLanguage::English ? "From " + sender + "\nTo " + name
                                                               : sender + " 님으로 부터\n" + name + " 님에게";
    return displayText(text);
}

}  // namespace

// The new scene has no page yet: SetSend22 or SetSend23 must follow before there is anything to
// see.
SendS1* SendS1::createScene() {
    return engine::createNode<SendS1>();
}

bool SendS1::init() {
    if (!Scene::init()) return false;
    fromQRScan = false;
    // While this is false, a listed recipient is sent a share link instead of a direct transfer. A
    // caller that knows the recipient to be a member must set it after creation, because init
    // clears it.
    recipientIsMember = false;
    ulvet::listenForBackKey(this, [this] { menuCallback(nullptr, kBackTag); });
    // The tick is what carries a transfer past the PIN pad; without it neither the question nor
    // the request would ever follow.
    schedule(&SendS1::myTick, 0.5f);
    return true;
}

// The flag only changes where leaving leads, back to the scanner instead of the main screen. The
// recipient itself is chosen by the reference, as in SetSend22.
void SendS1::SetSend23(int walletIndex, int recipient) {
    fromQRScan = true;
    SetSend22(walletIndex, recipient);
}

void SendS1::SetSend22(int walletIndex, int recipient) {
    // The index goes straight into the shared wallet arrays, so one outside them is refused before
    // any member changes, and no page is built.
    if (walletIndex < 0 || walletIndex >= QV_Header::kMaxWallets) return;
    wallet = walletIndex;
    coinIndex = ulvet::coinIndexOf(QV_Header::g()->walletSymbols[wallet]);
    recipientRef = recipient;
    // This must come before the page, which shows the recipient's name; the coin index set above
    // is likewise needed by the fee line.
    resolveRecipient();
    buildPage();
}

// One integer covers three sources: below zero the recipient in qrParts[0], from zero up to
// RecentBase a row of the contact list, and from RecentBase on a recent recipient. RecentBase + 2,
// for example, means recent slot 2.
void SendS1::resolveRecipient() {
    QV_Header* shared = QV_Header::g();
    if (recipientRef < 0) {
        recipientName = shared->qrParts[0];
        recipientPhone = shared->qrParts[0];
    } else if (recipientRef < RecipientRef::RecentBase) {
        // The parsed list stays in the member because recipientPhoneOf reads the same row from it
        // again when the transfer is sent.
        contactsDoc = engine::json::parse(ulvet::withoutByteOrderMark(shared->contactsJson));
        recipientName = contactField(contactsDoc, recipientRef, "name");
        recipientPhone = contactField(contactsDoc, recipientRef, "phone");
    } else if (const int slot = recipientRef - RecipientRef::RecentBase; recentSlotInUse(slot)) {
        recipientName = shared->recentNames[slot];
        recipientPhone = shared->recentPhones[slot];
    } else {
        // A recent slot that is not in use leaves both fields empty, so nothing remains from an
        // earlier recipient.
        recipientName.clear();
        recipientPhone.clear();
    }
}

// Expects a reference of zero or more; the caller handles qrParts[0] itself. It reads the source
// afresh because sending strips characters from recipientPhone, and a second attempt should start
// from the number as stored.
std::string SendS1::recipientPhoneOf(std::int32_t ref) const {
    if (ref < RecipientRef::RecentBase) return contactField(contactsDoc, ref, "phone");
    const int slot = ref - RecipientRef::RecentBase;
    return recentSlotInUse(slot) ? QV_Header::g()->recentPhones[slot] : std::string();
}

void SendS1::buildPage() {
    removeChildByTag(ScreenTag::ContentLayer);
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    const std::string& symbol = shared->walletSymbols[wallet];

    auto* page = engine::LayerColor::create(kWhite, w, h);
    const std::string title =
        symbol + " " + std::string(byLanguage(language, "토큰 보내기", "Send Token", "发送代币"));
    ulvet::addHeaderBar(
        page,
        {.backTag = kBackTag,
         .title =
             ulvet::HeaderTitle{
                 .text = displayText(title), .size = 42.5f, .colour = kBlack, .position = Vec2(w / 2, 70)}},
        [this](engine::Ref* sender) { menuCallback(sender, kBackTag); });

    if (engine::Label* line = engine::Label::createWithTTF(
            recipientLineText(language, recipientName), "fonts/2.ttf", recipientRef < 0 ? 22.0f : 28.0f,
            engine::Size(640, 80), engine::TextHAlignment::Left, engine::TextVAlignment::Bottom)) {
        line->setTextColor(kPaleInk);
        line->setAnchorPoint(kLeftMiddle);
        line->setPosition(Vec2(40, h - 165));
        page->addChild(line);
    }
    addText(
        page,
        std::string(byLanguage(language, "얼마를 보낼까요?", "How much will you send?", "您要发送多少？")),
        "fonts/3.ttf", 48, kInk, Vec2(40, h - 249), kLeftMiddle);
    const std::string balance = std::string(byLanguage(language, "잔액:", "Balance:", "余额:")) + " " +
                                ulvet::amountText(std::atof(shared->walletBalances[wallet].c_str())) + " " +
                                symbol;
    addText(page, displayText(balance), "fonts/2.ttf", 32, kBlue, Vec2(40, h - 357), kLeftMiddle);

    if (engine::Sprite* field = ulvet::addPicture(page, "res/edit.png", Vec2(w / 2, h - 507))) {
        addText(field, symbol, "fonts/2.ttf", 32, kInk, Vec2(616, 53), kRightMiddle);
    }
    amountEntry_.build(page,
                       {.boxSize = engine::Size(534, 77),
                        .boxPosition = Vec2(w / 2 - 40, h - 507),
                        .mirrorPosition = Vec2(70, h - 507),
                        .mirrorTag = kAmountMirrorTag},
                       this);
    amountBox = amountEntry_.box();
    addText(page, feeLine(), "fonts/2.ttf", 24, kGrey, Vec2(w - 62, h - 590), kRightMiddle);

    if (engine::MenuItemSprite* send =
            ulvet::pictureButton("res/btn.png", [this](engine::Ref* sender) { menuCloseCallback(sender); })) {
        send->setPosition(Vec2(w / 2, 141));
        page->addChild(ulvet::menuAtOrigin(send));
    }
    addText(page, std::string(byLanguage(language, "보내기", "Send", "发送")), "fonts/2.ttf", 43, kWhite,
            Vec2(w / 2, 141));
    addChild(page, 0, ScreenTag::ContentLayer);
}

// The wording depends on the coin alone: one without a fee gets the "free" text, any other its fee
// with the wallet's symbol.
std::string SendS1::feeLine() const {
    const int language = QV_Header::g()->language;
    const ulvet::TransferFee fee = ulvet::feeOfCoin(coinIndex);
    if (!ulvet::chargesFee(fee)) {
        return std::string(byLanguage(language, "수수료 무료(회원간 송금 면제)", "Free (member)",
                                      "免费（会员间汇款免除手续费）"));
    }
    return std::string(byLanguage(language, "수수료", "fees", "手续费")) + " " +
           ulvet::feeText(fee, QV_Header::g()->walletSymbols[wallet], "");
}

void SendS1::scrollViewDidScroll(engine::ScrollView*) {}
void SendS1::scrollViewDidZoom(engine::ScrollView*) {}

void SendS1::menuCallback(engine::Ref*, int tag) {
    QV_Header* shared = QV_Header::g();
    switch (tag) {
        case kBackTag:
        // No on the question takes the same way out as Back: it leaves the whole screen rather
        // than returning to the amount.
        case kNoTag:
            leave();
            break;
        case kYesTag:
            // Only this screen's open question: a second tap finds it gone.
            if (engine::Node* question = confirmation_.get()) {
                question->removeFromParentAndCleanup(true);
                confirmation_.reset();
                // Yes does not send by itself. It leaves the mark that the next tick, at most
                // about half a second later, picks up to send the request.
                shared->pinResult = PinResult::Confirmed;
                // The PIN result is shared between screens, so this private flag tells the tick
                // that the confirmation came from this screen's own question.
                confirmedHere_ = true;
            }
            break;
        default:
            break;
    }
}

void SendS1::leave() {
    replaceRunningScreen(fromQRScan ? ulvet::screens::kQRScan : ulvet::screens::kMain);
}

// The Send button. It is ignored while a PIN pad is outstanding too, so repeated taps do not stack
// pads.
void SendS1::menuCloseCallback(engine::Ref*) {
    // One transfer at a time: Send waits for the reply of the one that is out.
    if (transferOut_ || pinWait_.outstanding()) return;
    openPinPadForAmount();
}

void SendS1::openPinPadForAmount() {
    if (!checkAmount()) return;
    // The amount has just been checked, so the tick must not check it again after the PIN and
    // overwrite checkedAmount_ with a later text of the box.
    amountToCheck_ = false;
    pinWait_.open(this);
}

// A refused amount leaves checkedAmount_ as it was; it changes only after the entry has passed for
// this wallet.
bool SendS1::checkAmount() {
    if (!amountEntry_.passesSend(wallet)) return false;
    // The amount checked here is the one asked about and sent, whatever the box holds later.
    checkedAmount_ = ulvet::typedAmount(amountEntry_.text()).value_or(0);
    return true;
}

void SendS1::myTick(float) {
    QV_Header* shared = QV_Header::g();
    if (ulvet::leaveOnHostLogout()) return;
    if (shared->phoneVerifyResult == PhoneVerifyResult::Verified) {
        shared->phoneVerifyResult = PhoneVerifyResult::None;
        // The pad opens at once; the amount is checked once the PIN is, before the question.
        amountToCheck_ = true;
        pinWait_.open(this);
        return;
    }
    if (pinWait_.takeVerified()) {
        if (std::exchange(amountToCheck_, false) && !checkAmount()) {
            shared->pinResult = PinResult::None;
            return;
        }
        shared->pinResult = PinResult::Confirming;
        showConfirmation();
        return;
    }
    if (shared->pinResult == PinResult::Confirmed && confirmedHere_) {
        confirmedHere_ = false;
        shared->pinResult = PinResult::None;
        sendTransferRequest();
    }
}

void SendS1::showConfirmation() {
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    // One handler serves both buttons: the tag each was given, kYesTag or kNoTag, is read back
    // from the sender and decides the case in menuCallback.
    const auto onButton = [this](engine::Ref* sender) {
        if (auto* node = dynamic_cast<engine::Node*>(sender)) menuCallback(sender, node->getTag());
    };

    auto* dim = engine::LayerColor::create(kDim, w, h);
    if (engine::Sprite* panel = ulvet::addPicture(dim, "res/coinbg.png", Vec2(w / 2, h / 2))) {
        const std::string question = questionText(language, recipientName, ulvet::amountText(checkedAmount_),
                                                  shared->walletSymbols[wallet]);
        // The size follows bytes: twelve Hangul syllables make 36 and drop the text to 22, while a
        // 35-byte name stays at 32.
        if (engine::Label* text = addText(
                panel, question, "fonts/2.ttf", recipientName.size() >= kLongNameBytes ? 22.0f : 32.0f, kInk,
                Vec2(w / 2, 176), Vec2(0.5f, 0.5f), engine::TextHAlignment::Center)) {
            text->setVerticalAlignment(engine::TextVAlignment::Center);
        }
        addText(panel, "보내기", "fonts/3.ttf", 38, kWhite, Vec2(w / 2, 342));
        ulvet::addPictureButton(panel, "res/btn_pop.png", kYesTag, Vec2(w / 2 + 150, -35), onButton);
        addText(panel, std::string(byLanguage(language, "예", "OK", "예")), "fonts/2.ttf", 32, kWhite,
                Vec2(w / 2 + 150, -35));
        ulvet::addPictureButton(panel, "res/btn_pop.png", kNoTag, Vec2(w / 2 - 150, -35), onButton);
        addText(panel, std::string(byLanguage(language, "아니요", "No", "아니요")), "fonts/2.ttf", 32, kWhite,
                Vec2(w / 2 - 150, -35));
    }
    // The question hangs on the scene, not on the content layer. The handle kept here is what
    // menuCallback uses to tell whether it is still open.
    confirmation_ = ulvet::addPageOver(this, dim, kConfirmationZ, kConfirmationTag);
}

void SendS1::sendTransferRequest() {
    QV_Header* shared = QV_Header::g();
    const std::string& symbol = shared->walletSymbols[wallet];
    const double amount = checkedAmount_;
    bool sent = false;
    if (recipientRef < 0) {
        sent = ulvet::sendTransfer(this, &SendS1::HttpRequestCompleted, symbol, shared->qrParts[0], amount);
        // The phone piece of the code this address was scanned from, as it is now: the reply may
        // come after another screen changed the shared pieces.
        if (sent) scannedPhone_ = shared->qrParts[1];
    } else {
        recipientPhone = recipientPhoneOf(recipientRef);
        ReplaceString(recipientPhone, "-", "");
        const std::string number = ulvet::normaliseContactNumber(recipientPhone, shared->countryCode);
        if (number.size() > kNumberLimit || !ulvet::isOnePhoneNumber(recipientPhone)) {
            // No phone number is that long, and one without a digit would be the calling code alone
            // (two numbers in one would reach both): nobody that the member chose.
            ulvet::showMessage("");
        } else if (recipientIsMember) {
            sent = ulvet::sendTransfer(this, &SendS1::HttpRequestCompleted, symbol, number, amount);
        } else {
            sent = ulvet::sendShareLink(this, &SendS1::HttpRequestCompleted, symbol, number, "", amount);
        }
    }
    if (!sent) return;
    transferOut_ = true;

    // The SMS and the recent list take the number as a Korean device texts it.
    if (ulvet::onKoreanDevice()) ulvet::cutBeforeKoreanCode(recipientPhone);
    sentAmount = amount;
}

void SendS1::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // The screen sends nothing else, so this is the reply of the transfer that is out.
    transferOut_ = false;
    ulvet::ReplyRules rules;
    rules.versionRule = true;
    rules.outcomeMayBeUnknown = true;
    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response, rules);
    if (!reply.succeeded() || reply.tag() != ulvet::kTransferTag) return;

    QV_Header* shared = QV_Header::g();
    if (recipientRef >= 0) {
        ulvet::textShareLink(recipientPhone, ulvet::shareLinkOf(reply.payload()), sentAmount,
                             shared->walletSymbols[wallet]);
    }
    rememberRecipient();
    // The page is laid out at the next frame, so the handler itself only reads its reply.
    ulvet::runAfter(this, 0, [this] { showReceipt(); });
}

// Runs after the reply handler has returned, so it works from members alone: the name, the coin
// and sentAmount as the request left them.
void SendS1::showReceipt() {
    QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    ulvet::addTransferReceipt(
        this,
        {.parties = partiesText(language, shared->myInfo.userid, recipientName),
         .partiesSize = recipientName.size() >= kLongNameBytes ? 22.0f : 32.0f,
         .freeText = byLanguage(language, "무료(회원간 송금 면제)", "Free (Kiv member)",
                                "免费（会员间汇款免除手续费）")},
        {.amount = sentAmount, .fee = ulvet::feeOfCoin(coinIndex), .symbol = shared->walletSymbols[wallet]},
        [this](engine::Ref* sender) { menuCallback(sender, ulvet::kReceiptOkTag); });
}

void SendS1::rememberRecipient() {
    QV_Header* shared = QV_Header::g();
    if (recipientRef >= 0) {
        // A contact without a number leaves nothing to remember it by.
        if (!recipientPhone.empty()) shared->SetSendList(recipientPhone, recipientName);
    } else if (!scannedPhone_.empty()) {
        // A scanned code's phone piece stands for the recipient, as its name too.
        shared->SetSendList(scannedPhone_, scannedPhone_);
    }
}
