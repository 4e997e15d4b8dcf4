/*
 * Takes one transfer from the typed amount to the receipt. SetSend22 has to follow createScene,
 * since it stores the wallet and number that the page and later steps read. Send checks the amount
 * and opens the PIN pad; the half-second tick picks up the verified PIN and starts the request.
 * The reply handler then sends the SMS, stores the recent recipient and queues the receipt.
 * requestOut_ and pinWait_ keep a second transfer from starting meanwhile. recipientPhone changes
 * on the way: it starts as the typed number and becomes the number for the SMS once the request is
 * out.
 */
#include "transfer/SendS2.h"

#include <cstdlib>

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
#include "transfer/TransferFee.h"
#include "transfer/TransferReceipt.h"
#include "transfer/TransferRequest.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addText;
using ulvet::byLanguage;
using ulvet::replaceRunningScreen;
using ulvet::palette::kBlack;
using ulvet::palette::kWhite;

namespace {

using ulvet::kLeftMiddle;
using ulvet::kRightMiddle;
using ulvet::palette::kAshGrey;
using ulvet::palette::kDeepBlue;
using ulvet::palette::kPaleSlate;
// The title is formatted into a 255-byte buffer.
constexpr std::size_t kTitleLimit = 254;
// The receiver is formatted into 50 bytes: a longer number is refused, never cut.
constexpr std::size_t kReceiverLimit = 49;
// The limit of the memo box; the amount box gets its settings through amountEntry_.
constexpr int kMaxCharacters = 50;

// Shared by the amount panel and the receipt, so a free transfer reads the same before and after
// sending.
std::string_view freeFeeText(int language) {
    return byLanguage(language, "무료(회원간 송금 면제)", "Free (member)", "免费（会员间汇款免除手续费）");
}

}  // namespace

SendS2* SendS2::createScene() {
    return engine::createNode<SendS2>();
}

// Draws nothing: the back key and the tick already work before SetSend22 has built a page.
bool SendS2::init() {
    if (!Scene::init()) return false;
    ulvet::listenForBackKey(this, [this] { menuCallback(nullptr, kBackTag); });
    schedule(&SendS2::myTick, 0.5f);
    return true;
}

// An index below 0 or from kMaxWallets up returns before anything is stored, so the shared wallet
// arrays are not read with it and no page appears. The number doubles as the name because a typed
// number brings none.
void SendS2::SetSend22(int walletIndex, const std::string& number, const std::string& code) {
    if (walletIndex < 0 || walletIndex >= QV_Header::kMaxWallets) return;
    wallet = walletIndex;
    recipientPhone = number;
    recipientName = number;
    callingCode = code;
    buildPage();
}

// Drops the earlier content layer first, so a second call replaces the page instead of stacking
// another on it. Heights are written as h minus a distance, which ties the parts to the top edge.
void SendS2::buildPage() {
    removeChildByTag(ScreenTag::ContentLayer);
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    const std::string& symbol = shared->walletSymbols[wallet];

    auto* page = engine::LayerColor::create(kWhite, w, h);
    ulvet::addPicture(page, "res/bg.png", Vec2(w / 2, h / 2));
    const std::string title =
        symbol + " " + std::string(byLanguage(language, "토큰 보내기", "Send Token", "发送代币"));
    // The cut falls between characters, because Korean and Chinese letters take several bytes and
    // half of one would not be valid text.
    ulvet::addHeaderBar(
        page,
        {.backTag = kBackTag,
         .title = ulvet::HeaderTitle{.text = std::string(ulvet::cutAtCharacterBoundary(title, kTitleLimit)),
                                     .size = 42.5f,
                                     .colour = kBlack,
                                     .position = Vec2(w / 2, 70)}},
        [this](engine::Ref* sender) { menuCallback(sender, kBackTag); });

    ulvet::addPicture(page, "res/send/fr.png", Vec2(77, h - 210));
    // Works on a copy, so showing the number leaves the member as typed. Code 82 with
    // 010-1234-5678 shows as 8201012345678.
    std::string bare = recipientPhone;
    ReplaceString(bare, "-", "");
    const std::string shown = callingCode + bare;
    addText(page, shown, "fonts/2.ttf", 36, kWhite, Vec2(139, h - 190), kLeftMiddle);
    addText(page, shown, "fonts/2.ttf", 24, kAshGrey, Vec2(139, h - 230), kLeftMiddle);
    engine::LayerColor* divider = engine::LayerColor::create(kWhite, w, 2);
    divider->setPosition(Vec2(0, h - 270));
    page->addChild(divider);

    // Korean is the fallback: a language that is neither Chinese nor English gets the last
    // picture.
    const char* panelImage = language == UiLanguage::Chinese   ? "res/languge/sendback_ch.png"
                             : language == UiLanguage::English ? "res/languge/sendback_en.png"
                                                               : "res/languge/sendback.png";
    // The boxes are children of this picture, so without it the whole amount panel is left out.
    if (engine::Sprite* panel = ulvet::addPicture(page, panelImage, Vec2(w / 2, h - 573))) {
        panel->setTag(kAmountPanelTag);
        buildAmountPanel(panel);
    }

    if (engine::MenuItemSprite* send =
            ulvet::pictureButton("res/b1.png", [this](engine::Ref* sender) { menuCloseCallback(sender); })) {
        send->setPosition(Vec2(w / 2, 141));
        page->addChild(ulvet::menuAtOrigin(send));
    }
    // The caption is a separate text and not part of the button, so it has to be added after the
    // button to be drawn over it.
    addText(page, std::string(byLanguage(language, "보내기", "Send", "发送")), "fonts/2.ttf", 43, kWhite,
            Vec2(w / 2, 141));
    addChild(page, 0, ScreenTag::ContentLayer);
}

// Positions are the panel's own, but the right-hand column is measured from the screen width. Its
// four rows lie 47 units apart: 543, 496, 449 and 402.
void SendS2::buildAmountPanel(engine::Node* panel) {
    const float w = ulvet::visibleSize().width;
    QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    const std::string& symbol = shared->walletSymbols[wallet];
    const ulvet::TransferFee fee = ulvet::feeOfCoin(ulvet::coinIndexOf(symbol));

    // The balance is stored as text; atof gives 0 for text that does not start with a number, so
    // an empty balance shows as zero.
    const std::string balance =
        ulvet::amountWithSymbol(std::atof(shared->walletBalances[wallet].c_str()), symbol);
    addText(panel, balance, "fonts/2.ttf", 24, kBlack, Vec2(w - 62, 543), kRightMiddle);
    addText(panel, balance, "fonts/2.ttf", 24, kBlack, Vec2(w - 62, 496), kRightMiddle);
    addText(panel, ulvet::feeText(fee, symbol, freeFeeText(language)), "fonts/2.ttf", 24, kDeepBlue,
            Vec2(w - 62, 449), kRightMiddle);
    addText(panel,
            std::string(byLanguage(language, "1일 최대 500만원", "Up to 5 million won per day",
                                   "每天最多500万元韩元")),
            "fonts/2.ttf", 24, kBlack, Vec2(w - 62, 402), kRightMiddle);
    // A longer symbol sits 4 units further right, as the panel's picture expects.
    const float symbolX = symbol.size() >= 4 ? w - 58 : w - 62;
    // A three-letter symbol ends at w - 62, a four-letter one at w - 58.
    addText(panel, symbol, "fonts/2.ttf", 27, kBlack, Vec2(symbolX, 287), kRightMiddle);

    // The box starts at x 190 and is 395 wide, so it ends at 585; the mirror text ends at 570, 15
    // units inside that edge.
    amountEntry_.build(panel,
                       {.boxSize = engine::Size(395, 94),
                        .boxBackground = "res/send/editback1.png",
                        .boxPosition = Vec2(190, 287),
                        .boxAnchor = kLeftMiddle,
                        .boxTextColour = ulvet::palette::kClearWhite,
                        .boxAlignment = engine::TextHAlignment::Right,
                        .returnType = engine::EditBox::ReturnType::Next,
                        .inputMode = engine::EditBox::InputMode::Decimal,
                        .mirrorPosition = Vec2(570, 287),
                        .mirrorAnchor = kRightMiddle,
                        .mirrorColour = kPaleSlate,
                        .mirrorTag = kAmountMirrorTag},
                       this);
    // A plain pointer to a child of the panel; rebuilding the panel sets it anew.
    amountBox = amountEntry_.box();

    memoBox = engine::EditBox::create(engine::Size(564, 260), "res/send/memoE.png");
    memoBox->setAnchorPoint(Vec2(0, 1));
    // Anchored at its top left corner, the 564 wide box starts at w - 564 and so ends at x = w.
    memoBox->setPosition(Vec2(w - 564, 71));
    memoBox->setFont("Arial", 24);
    memoBox->setFontColor(kPaleSlate);
    memoBox->setTextHorizontalAlignment(engine::TextHAlignment::Left);
    memoBox->setMaxLength(kMaxCharacters);
    memoBox->setReturnType(engine::EditBox::ReturnType::Next);
    memoBox->setInputMode(engine::EditBox::InputMode::Any);
    // Hidden but not dropped: sendShareLink still reads its text as the memo of the request.
    memoBox->setVisible(false);
    panel->addChild(memoBox);
}

void SendS2::scrollViewDidScroll(engine::ScrollView*) {}
void SendS2::scrollViewDidZoom(engine::ScrollView*) {}

// The back key, the header bar and the receipt all arrive here; a tag other than these two does
// nothing.
void SendS2::menuCallback(engine::Ref*, int tag) {
    if (tag == kBackTag || tag == ulvet::kReceiptOkTag) replaceRunningScreen(ulvet::screens::kMain);
}

void SendS2::menuCloseCallback(engine::Ref*) {
    // One transfer at a time: Send waits for the reply of the one that is out.
    if (requestOut_ || pinWait_.outstanding()) return;
    // Opening the pad does not wait for the PIN: the result is picked up later by myTick.
    if (amountEntry_.passesSend(wallet)) pinWait_.open(this);
}

void SendS2::myTick(float) {
    QV_Header* shared = QV_Header::g();
    // Tested before the PIN, so a tick that leaves for a logout does not also start a transfer.
    if (ulvet::leaveOnHostLogout()) return;
    // Only a PIN verified on a pad this screen opened, once: there is no question before the send.
    if (pinWait_.takeVerified()) {
        // The result is shared between screens, so it is cleared before the send, which may still
        // refuse the number.
        shared->pinResult = PinResult::None;
        sendShareLink();
    }
}

// Builds the receiver, refuses a bad one, starts the request and only then records what the reply
// handler will need.
void SendS2::sendShareLink() {
    QV_Header* shared = QV_Header::g();
    const double amount = ulvet::typedAmount(amountEntry_.text()).value_or(0);
    ReplaceString(recipientPhone, "-", "");
    const std::string receiver = callingCode + recipientPhone;
    if (receiver.size() > kReceiverLimit || !ulvet::isOnePhoneNumber(recipientPhone)) {
        // No phone number is that long (a cut one would reach somebody else), and one without a
        // digit would be the calling code alone.
        ulvet::showMessage("");
        return;
    }
    // The ulvet:: prefix is needed: without it the name would find this member function.
    const bool sent = ulvet::sendShareLink(this, &SendS2::HttpRequestCompleted, shared->walletSymbols[wallet],
                                           receiver, memoBox ? memoBox->getText() : std::string(), amount);
    if (!sent) return;
    // Set only for a request that has started. Nothing but the reply clears it, so setting it for
    // one that never left would block Send for good.
    requestOut_ = true;
    // A Korean phone texts a Korean number without its code; any other keeps the code in front.
    if (!(ulvet::onKoreanDevice() && callingCode == "82")) recipientPhone = receiver;
    // With code 82 and 01012345678, a Korean device keeps 01012345678 and another one
    // 8201012345678; the recent entry gets that number as its name too.
    recipientName = recipientPhone;
    // The SMS and the receipt use this copy, as the text in the box may change before the reply
    // comes.
    sentAmount = amount;
}

void SendS2::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // The screen sends nothing else, so this is the reply of the request that is out.
    requestOut_ = false;
    ulvet::ReplyRules rules;
    rules.versionRule = true;
    rules.outcomeMayBeUnknown = true;
    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response, rules);
    // A failed reply ends here, with no SMS, recent entry or receipt; Send is already free again.
    if (!reply.succeeded() || reply.tag() != ulvet::kTransferTag) return;

    QV_Header* shared = QV_Header::g();
    ulvet::textShareLink(recipientPhone, ulvet::shareLinkOf(reply.payload()), sentAmount,
                         shared->walletSymbols[wallet]);
    // Uses the same number as the SMS, in the form sendShareLink left it.
    shared->SetSendList(recipientPhone, recipientName);
    // The page is laid out at the next frame, so the handler itself only reads its reply.
    ulvet::runAfter(this, 0, [this] { showReceipt(); });
}

// Takes the amount from sentAmount and works out the fee again from the wallet's coin. The receipt
// is added to the scene itself, so the page stays beneath it.
void SendS2::showReceipt() {
    QV_Header* shared = QV_Header::g();
    const std::string& symbol = shared->walletSymbols[wallet];
    ulvet::addTransferReceipt(
        this,
        {.parties = "",
         .partiesSize = 32,
         .firstLineDepth = 222,
         .rowSize = 28,
         .okImage = "res/b1.png",
         .freeText = freeFeeText(shared->language),
         .swallowTaps = false},
        {.amount = sentAmount, .fee = ulvet::feeOfCoin(ulvet::coinIndexOf(symbol)), .symbol = symbol},
        [this](engine::Ref* sender) { menuCallback(sender, ulvet::kReceiptOkTag); });
}
