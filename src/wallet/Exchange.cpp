#include "wallet/Exchange.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/AmountText.h"
#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/AppVersion.h"
#include "core/CoinIcons.h"
#include "core/Delays.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Sel.h"
#include "core/TabBar.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "wallet/Main.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addText;
using ulvet::byLanguage;
using ulvet::palette::kInk;

namespace {

using ulvet::palette::kBlue;
constexpr Color4B kValueGrey{209, 214, 219, 255};
using ulvet::kLeftMiddle;
using ulvet::kRightMiddle;
constexpr Vec2 kTopRight{1, 1};
// Used by both the edit box and the entry overlay, which share one position and anchor, so the
// overlay covers the box exactly.
constexpr engine::Size kAmountBoxSize{234, 55};
constexpr engine::Size kArrowArea{100, 100};

// The shares of the picker's rows, in percent.
constexpr double kSharePercent[] = {5, 10, 25, 50, 75};

// The last wallet of this symbol is swapped from first.
constexpr std::string_view kHouseSymbol = "QU";

// Clamped so that a loop over the count stays inside the wallet arrays even when the stored number
// is negative or too large.
int walletCount() {
    return std::clamp(QV_Header::g()->walletCoinCount, 0, QV_Header::kMaxWallets);
}

// A text that does not start with a number gives 0, so an empty balance or price counts as nothing
// rather than failing.
double numberOf(const std::string& text) {
    return std::atof(text.c_str());
}

// Leading digits, an optional point and its decimals, as a typed amount reads; 0 without digits.
double typedNumber(const std::string& text) {
    // The accepted part is cut out before strtod sees it, which would otherwise also take signs,
    // exponents and words such as "inf". So "12.5x" gives 12.5, ".5" gives 0.5, "1e5" gives 1, and
    // "." or "-3" gives 0.
    std::size_t end = 0;
    bool digits = false;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
        ++end;
        digits = true;
    }
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
            ++end;
            digits = true;
        }
    }
    return digits ? std::strtod(text.substr(0, end).c_str(), nullptr) : 0;
}

// A preset mode shows its ready text, and the range test also guards the index. For a typed amount
// the share is computed: 30 typed against a balance of 120 reads "25.0%".
std::string shareText(std::int32_t mode, double typed, double balance) {
    if (mode >= 0 && mode < static_cast<std::int32_t>(SharePreset.size()))
        return std::string(SharePreset[mode]);
    // A From balance of 0 leaves nothing to take a share of.
    const double percent = balance > 0 ? typed / balance * 100 : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f%%", percent);
    return text;
}

void goHome() {
    ulvet::replaceRunningScreen(Main::createScene());
}

// An image with an invisible 100 x 100 button over it, at `at`, in `parent`.
void addArrow(engine::Node* parent, const char* image, int tag, Vec2 at,
              const engine::MenuItem::Callback& onButton) {
    ulvet::addPicture(parent, image, at);
    ulvet::addInvisibleButton(parent, kArrowArea, tag, at, onButton);
}

}  // namespace

engine::Scene* Exchange::createScene() {
    return engine::createNode<Exchange>();
}

bool Exchange::init() {
    if (!Scene::init()) return false;
    typedAmount = 0;
    const QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const auto onButton = [this](engine::Ref* sender) { menuCallback(sender); };

    // The frame comes before the first VV(), which draws nothing unless it finds a child tagged
    // ContentLayer.
    engine::LayerColor* content = ulvet::addTabScreenFrame(
        this, ulvet::kExchangeTabBar, onButton, byLanguage(language, "토큰 스왑", "Token Swap", "代币兑换"));
    addText(content, "Swap", "fonts/3.ttf", 48, kInk, Vec2(40, h - 227), kLeftMiddle);
    ulvet::addPicture(content, "res/exchange/bg1.png", Vec2(w / 2, h - 430));
    ulvet::addPicture(content, "res/exchange/bg2.png", Vec2(w / 2, h - 655));
    ulvet::addPicture(content, "res/exchange/bg3.png", Vec2(w / 2, h - 880));
    addText(content, "From.", "fonts/2.ttf", 28, kBlue, Vec2(78, h - 358), kLeftMiddle);
    addText(content, "To.", "fonts/2.ttf", 28, kBlue, Vec2(78, h - 806), kLeftMiddle);
    if (engine::MenuItemSprite* swap =
            ulvet::pictureButton("res/btn.png", [this](engine::Ref* sender) { menuCloseCallback(sender); })) {
        swap->setPosition(Vec2(w / 2, 200));
        content->addChild(ulvet::menuAtOrigin(swap), 10);
    }
    if (engine::Label* label =
            addText(content, std::string(byLanguage(language, "교환하기", "Exchange", "兑换")), "fonts/3.ttf",
                    32, ulvet::palette::kWhite, Vec2(w / 2, 200))) {
        label->setLocalZOrder(10);
    }

    // Wallet 0 stands when no symbol matches. The loop has no break, so a later match replaces an
    // earlier one.
    fromWallet = 0;
    for (int i = 0; i < walletCount(); ++i) {
        if (shared->walletSymbols[i] == kHouseSymbol) fromWallet = i;
    }
    amountMode = 0;
    // Picks the lowest index that is not the From wallet, so the two sides start out different:
    // From 0 gives To 1, From 3 gives To 0. Both must be set before VV(), because amounts()
    // indexes the wallet arrays with them.
    toWallet = fromWallet == 0 ? 1 : 0;
    VV();

    // Touches that no control takes end here.
    auto* anyTouch = engine::EventListenerTouchOneByOne::create();
    anyTouch->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(anyTouch,
                                                                                                  this);
    caretShown = 0;
    // Ticks for as long as the screen runs, but has no effect until an entry overlay is there.
    schedule(&Exchange::myTick2, 0.5f);
    return true;
}

// Works from the From side to the To side. With a balance of 200, mode 2 takes 25 percent, which
// is 50; at prices of 3000 and 1500 that is worth 150000 and buys 100. A negative mode takes the
// typed amount instead, and a mode past the end of kSharePercent takes the whole balance.
Exchange::Amounts Exchange::amounts() const {
    const QV_Header* shared = QV_Header::g();
    Amounts a;
    a.balance = numberOf(shared->walletBalances[fromWallet]);
    if (amountMode < 0) {
        a.amount = typedAmount;
    } else if (amountMode < static_cast<std::int32_t>(std::size(kSharePercent))) {
        a.amount = a.balance / 100 * kSharePercent[amountMode];
    } else {
        a.amount = a.balance;
    }
    a.priceFrom = numberOf(shared->walletPrices[fromWallet]);
    a.priceTo = numberOf(shared->walletPrices[toWallet]);
    a.fromValue = a.amount * a.priceFrom;
    // A price text that reads as 0 would make this a division by zero, so the To side then shows
    // 0.
    a.toAmount = a.priceTo == 0 ? 0 : a.fromValue / a.priceTo;
    a.toValue = a.priceTo * a.toAmount;
    return a;
}

// Null before the first VV() or without a content layer, so callers have to check.
engine::Node* Exchange::panel() const {
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    return content ? content->getChildByTag(kPanelTag) : nullptr;
}

void Exchange::VV() {
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    if (!content) return;
    content->removeChildByTag(kPanelTag);
    // The entry overlay belongs to the box that goes with the old panel.
    removeChildByTag(kEntryOverlay);
    amountBox = nullptr;
    const QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const auto onButton = [this](engine::Ref* sender) { menuCallback(sender); };
    const Amounts a = amounts();

    auto* layer = engine::LayerColor::create(Color4B{230, 243, 253, 0}, w, h);
    amountBox = engine::EditBox::create(kAmountBoxSize, "res/editfont2.png");
    amountBox->setAnchorPoint(kTopRight);
    amountBox->setPosition(Vec2(640, h - 412));
    amountBox->setFont("Arial", 32);
    // The typed text is not drawn: the From amount shows it.
    amountBox->setFontColor(ulvet::palette::kClearWhite);
    amountBox->setTextHorizontalAlignment(engine::TextHAlignment::Right);
    amountBox->setInputMode(engine::EditBox::InputMode::Decimal);
    amountBox->setMaxLength(50);
    amountBox->setReturnType(engine::EditBox::ReturnType::Next);
    amountBox->setDelegate(this);
    layer->addChild(amountBox);

    struct Side {
        int wallet;
        float y;  // the symbol's line
        int arrowTag;
        double amount;
        double value;
    };
    const Side sides[] = {{fromWallet, h - 461, kFromArrow, a.amount, a.fromValue},
                          {toWallet, h - 909, kToArrow, a.toAmount, a.toValue}};
    for (const Side& side : sides) {
        const std::string& symbol = shared->walletSymbols[side.wallet];
        if (engine::Sprite* icon = ulvet::coinIconSprite(symbol)) {
            icon->setPosition(Vec2(122, side.y));
            layer->addChild(icon);
        }
        const engine::Label* shown =
            addText(layer, symbol, "fonts/3.ttf", 48, kInk, Vec2(192, side.y), kLeftMiddle);
        const float width = shown ? shown->getContentSize().width : 0;
        addArrow(layer, "res/exchange/sel.png", side.arrowTag, Vec2(192 + width + 10 + 14, side.y), onButton);
        if (engine::Label* amount = addText(layer, ulvet::amountText(side.amount), "fonts/3.ttf", 48, kInk,
                                            Vec2(w - 78, side.y + 19), kRightMiddle)) {
            if (side.arrowTag == kFromArrow) amount->setTag(kAmountTag);
        }
        addText(layer, ulvet::amountText(side.value) + " KRW", "fonts/2.ttf", 32, kValueGrey,
                Vec2(w - 78, side.y - 29), kRightMiddle);
    }

    addText(layer, std::string(byLanguage(language, "교환 수량", "Amount", "兑换数量")), "fonts/2.ttf", 28,
            kInk, Vec2(82, h - 621), kLeftMiddle);
    const engine::Label* share = addText(layer, shareText(amountMode, typedAmount, a.balance), "fonts/3.ttf",
                                         48, kInk, Vec2(82, h - 675), kLeftMiddle);
    const float shareWidth = share ? share->getContentSize().width : 0;
    addArrow(layer, "res/exchange/sel.png", kShareArrow, Vec2(82 + shareWidth + 10 + 14, h - 675), onButton);
    addArrow(layer, "res/exchange/change.png", kChangeButton, Vec2(w / 2, h - 750), onButton);

    content->addChild(layer, 0, kPanelTag);
}

void Exchange::menuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    if (ulvet::handleTabBarTag(this, ulvet::kExchangeTabBar, tag,
                               [this](engine::Ref* button) { menuCallback(button); })) {
        return;
    }
    const int language = QV_Header::g()->language;
    switch (tag) {
        case kFromArrow:
        case kToArrow:
            ulvet::showMessage(byLanguage(language, "변경할 코인이 없습니다.", "There is no coin to change.",
                                          "没有可更换的币种。"),
                               ulvet::confirmTitle(language));
            break;
        case kShareArrow:
            if (Sel* picker = Sel::createScene()) {
                picker->SetType(SelMode::AmountShare);
                picker->setDelegate(this);
                addChild(picker, ScreenTag::PickerPopup, ScreenTag::PickerPopup);
            }
            break;
        case kChangeButton:
            amountMode = 0;
            std::swap(fromWallet, toWallet);
            VV();
            break;
        default:
            break;
    }
}

// The picked row becomes amountMode directly, so SharePreset and kSharePercent must keep the same
// order. A value outside the presets closes the picker and leaves the amount as it was.
void Exchange::closeM(int value) {
    removeChildByTag(ScreenTag::PickerPopup);
    if (value < 0 || value >= static_cast<int>(SharePreset.size())) return;
    amountMode = value;
    VV();
}

void Exchange::closeM2(int, int) {
    removeChildByTag(ScreenTag::PickerPopup);
}

void Exchange::editBoxEditingDidBegin(engine::EditBox* box) {
    if (box != amountBox) return;
    caretShown = 0;
    // Clears an overlay left from an earlier entry, so that only one carries the tag.
    removeChildByTag(kEntryOverlay);
    const float h = ulvet::visibleSize().height;
    engine::Scale9Sprite* entry = engine::Scale9Sprite::create("res/editfont2.png");
    if (!entry) return;
    entry->setContentSize(kAmountBoxSize);
    entry->setAnchorPoint(kTopRight);
    entry->setPosition(Vec2(640, h - 412));
    if (engine::Label* typed = addText(entry, "", "fonts/3.ttf", 48, kInk, Vec2(234, 55), kTopRight))
        typed->setTag(kAmountTag);
    if (engine::Label* caret = addText(entry, "|", "fonts/1.ttf", 38, kInk, Vec2(239, 50), kTopRight))
        caret->setTag(kCaretTag);
    // Hangs on the screen and not on the panel, which is why VV() has to remove it separately.
    addChild(entry, 999, kEntryOverlay);
}

void Exchange::editBoxTextChanged(engine::EditBox* box, const std::string& text) {
    if (box != amountBox) return;
    typedAmount = text.empty() ? 0 : typedNumber(text);
    // Switching the mode makes amounts() use typedAmount from here on. The value, To amount and
    // share on the panel wait for the rebuild in editBoxReturn, as a VV() now would remove the box
    // being typed into.
    amountMode = kTypedMode;
    engine::Node* layer = panel();
    engine::Node* entry = getChildByTag(kEntryOverlay);
    // Either parent may be missing. Both labels get the raw text, so "12." stays visible as typed
    // while typedAmount holds 12.
    for (engine::Node* parent : {layer, entry}) {
        if (auto* label = parent ? dynamic_cast<engine::Label*>(parent->getChildByTag(kAmountTag)) : nullptr)
            label->setString(text);
    }
}

void Exchange::editBoxEditingDidEnd(engine::EditBox* box) {
    if (box != amountBox) return;
    removeChildByTag(kEntryOverlay);
}

bool Exchange::limitTypedAmount() {
    if (amountMode >= 0) return false;
    const double balance = numberOf(QV_Header::g()->walletBalances[fromWallet]);
    if (!(typedAmount > balance)) return false;
    typedAmount = balance;
    return true;
}

void Exchange::editBoxReturn(engine::EditBox* box) {
    if (box != amountBox || amountMode >= 0) return;
    limitTypedAmount();
    ulvet::runAfter(this, 0.1f, [this] { VV(); });
}

void Exchange::myTick2(float) {
    engine::Node* entry = getChildByTag(kEntryOverlay);
    if (!entry) return;
    // Applies the state first and flips it afterwards. As the start of editing resets it to 0, the
    // first tick keeps the caret visible and the next one hides it.
    if (engine::Node* caret = entry->getChildByTag(kCaretTag)) caret->setVisible(caretShown == 0);
    caretShown = caretShown == 0 ? 1 : 0;
}

void Exchange::menuCloseCallback(engine::Ref*) {
    if (exchangeOut_) return;
    // A typed amount goes out within the balance also when the return key was never pressed, and
    // the panel shows the amount that is sent.
    if (limitTypedAmount()) VV();
    const Amounts a = amounts();
    QV_Header* shared = QV_Header::g();
    // A balance or price from the server can make the amount negative, infinite or not a number;
    // none of them is an amount to swap.
    if (!std::isfinite(a.amount) || a.amount <= 0) {
        ulvet::showMessage({});
        return;
    }
    // Without a To price the To amount is undefined: nothing can be exchanged.
    if (a.priceTo > 0 && a.amount * a.priceFrom / a.priceTo >= 1) {
        exchangeOut_ = ulvet::sendApiRequest(this, &Exchange::HttpRequestCompleted, "exchange", "0",
                                             "token=%s&symbol=%s&amount=%f&version=%s&exchange=%s",
                                             {shared->token, shared->walletSymbols[fromWallet], a.amount,
                                              ulvet::kAppVersion, shared->walletSymbols[toWallet]});
        return;
    }
    ulvet::showMessage(
        byLanguage(shared->language, "교환 할수 없습니다", "It cannot be exchanged", "无法兑换"), "OK");
}

void Exchange::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    ulvet::ReplyRules rules;
    rules.versionRule = true;
    rules.outcomeMayBeUnknown = true;
    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response, rules);
    if (!reply.succeeded()) {
        exchangeOut_ = false;
        return;
    }
    const int language = QV_Header::g()->language;
    ulvet::showMessage(byLanguage(language, "교환 완료", "Exchange complete", "兑换完成"));
    // Still out: the screen is leaving, and a second swap must not follow the first.
    ulvet::runAfter(this, 0.1f, [this] { ExchangeOkCallback(); });
}

void Exchange::ExchangeOkCallback() {
    goHome();
}
