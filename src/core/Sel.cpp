#include "core/Sel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "core/CoinIcons.h"
#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/ScrollMenu.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;
using ulvet::addPicture;
using ulvet::addText;
using ulvet::visibleSize;
using ulvet::palette::kBlack;
using ulvet::palette::kInk;

namespace {

constexpr const char* kFont = "fonts/2.ttf";
using ulvet::palette::kClear;
using ulvet::palette::kDarkInk;

constexpr const char* kCheckOn = "res/check-abled.png";
constexpr const char* kCheckOff = "res/chkeck-disable.png";

constexpr float kListWidth = 641;
// Shows five rows of 70 points and a sliver of a sixth. addWallets repeats 70 and 356 as plain
// integers, so change them together.
constexpr float kListBand = 356;
constexpr float kRowPitch = 70;

// In this table and the next the position is the value: row i is compared with the shared language
// or displayCurrency and reported as i, so reordering changes what a number means.
constexpr std::array<std::string_view, 3> kLanguageNames = {"한국어", "English", "中文"};
constexpr std::array<std::string_view, 7> kCurrencyCodes = {"ZEL", "BTC", "ETH", "LTC", "BCH", "ETC", "QTUM"};

// An invisible button of `size` at `position`, alone in a menu of the given kind at (0, 0).
template <typename MenuKind>
void addRowItem(engine::Node* parent, Size size, Vec2 position, engine::MenuItem::Callback callback) {
    auto* item = engine::MenuItem::create(size, std::move(callback));
    item->setPosition(position);
    MenuKind* menu = MenuKind::create(item, nullptr);
    // At the parent's origin, so that the item's position counts in the parent's coordinates.
    menu->setPosition(Vec2(0, 0));
    parent->addChild(menu);
}

// An invisible row button of a list: taps count only inside the list's window.
void addListRow(engine::ScrollView* list, Size size, Vec2 position, engine::MenuItem::Callback callback) {
    auto* item = engine::MenuItem::create(size, std::move(callback));
    item->setPosition(position);
    // The menu goes into the container, not the list itself, so the button scrolls with its text.
    list->getContainer()->addChild(ScrollMenu::forRow(item, list));
}

// Wallets past the arrays' end, or a negative count, never become rows.
int boundedWalletCount(const QV_Header& shared) {
    return std::clamp(shared.walletCoinCount, 0, QV_Header::kMaxWallets);
}

// Mode values the picker treats alike.
bool isLanguageMode(int mode) {
    return mode >= 2 && mode <= 9;
}

}  // namespace

Sel* Sel::createScene() {
    return engine::createNode<Sel>();
}

bool Sel::init() {
    if (!Scene::init()) return false;
    mode = 0;
    const Size visible = visibleSize();
    addChild(engine::LayerColor::create(ulvet::palette::kDimmer, visible.width, visible.height), 0,
             ScreenTag::ContentLayer);

    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    addOwnListener(touches);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode, engine::Event* event) {
        if (keyCode != BackKeyCode) return;
        // The press belongs to the pop-up: the screen behind it must not also go back or end.
        event->stopPropagation();
        reportBackKey();
    };
    addOwnListener(keys);
    return true;
}

void Sel::SetType(int newMode) {
    // Stored first, because the builders and the later reports read it. The order of the tests
    // matters: the pop-up and calling-code modes come before the open-ended `mode >= WalletList`,
    // which would take any of them at or above it, and the two display-currency modes are reached
    // only if they lie below it. A mode that matches no branch adds no list.
    mode = newMode;
    if (mode == SelMode::AmountShare) {
        addPopup(static_cast<int>(SharePreset.size()));
    } else if (mode == SelMode::Token) {
        addPopup(boundedWalletCount(*QV_Header::g()));
    } else if (mode == SelMode::CallingCode) {
        addCallingCodes();
    } else if (isLanguageMode(mode)) {
        addLanguages();
    } else if (mode >= SelMode::WalletList) {
        addWallets();
    } else if (mode == SelMode::DisplayCurrency || mode == SelMode::DisplayCurrencyIcons) {
        addDisplayCurrencies(mode == SelMode::DisplayCurrencyIcons);
    }
}

void Sel::addPopup(int rows) {
    const QV_Header& shared = *QV_Header::g();
    const float w = visibleSize().width;
    engine::Sprite* panel = engine::Sprite::create("res/exchange/pop.png");
    if (!panel) return;
    // The panel rises 100 points for each row: 3 rows put it at y = 120, 5 rows at 320.
    panel->setPosition(Vec2(w / 2, 100.0f * static_cast<float>(rows) - 180));

    if (engine::MenuItemSprite* close = ulvet::pictureButton(
            "res/back2.png", [this](engine::Ref* sender) { menuCallback(sender, SelDismissed); })) {
        close->setPosition(Vec2(w - 50, 770));
        engine::Menu* menu = ulvet::menuAtOrigin(close);
        panel->addChild(menu);
    }
    addText(panel, mode == SelMode::AmountShare ? "교환수량" : "토큰선택", "fonts/3.ttf", 40, kInk,
            Vec2(56, 770), Vec2(0, 0.5f));

    // Row 0 is at y = 600 in the panel and each next one 100 lower. In token mode i also indexes
    // walletNames, so `rows` must not exceed kMaxWallets; the bounded count passed by SetType
    // ensures that.
    for (int i = 0; i < rows; ++i) {
        const float y = 600.0f - 100.0f * static_cast<float>(i);
        // A token row stands for wallet i, so it shows that wallet's name.
        const std::string text = mode == SelMode::AmountShare
                                     ? std::string(SharePreset[static_cast<std::size_t>(i)])
                                     : shared.walletNames[i];
        addText(panel, text, kFont, 36, kInk, Vec2(56, y), Vec2(0, 0.5f));
        addRowItem<engine::Menu>(panel, Size(200, 90), Vec2(156, y),
                                 [this, i](engine::Ref* sender) { menuCallback(sender, i); });
    }
    addChild(panel);
}

void Sel::addCallingCodes() {
    const float h = visibleSize().height;
    const auto rows = static_cast<float>(CallingCodeTable.size());
    auto* container = engine::LayerColor::create(kClear, kListWidth, rows * kRowPitch);
    engine::ScrollView* list = engine::ScrollView::create(Size(kListWidth, kListBand), container);
    list->setDirection(engine::ScrollView::Direction::Vertical);
    // With six rows the content is 420 high and the offset set next is 356 - 420 = -64, which
    // brings the content's top edge level with the window's.
    list->setContentSize(Size(kListWidth, rows * kRowPitch));
    // The first row at the top of the window.
    list->setContentOffset(Vec2(0, kListBand - rows * kRowPitch));
    list->setPosition(Vec2(40, h - 918));
    list->setDelegate(this);
    addChild(list, 0, ScreenTag::ContentLayer);
    for (std::size_t i = 0; i < CallingCodeTable.size(); ++i) {
        const CallingCodeRow& row = CallingCodeTable[i];
        char text[64];
        // The length is passed along because a string_view need not end in a null; a text longer
        // than 63 bytes is cut.
        std::snprintf(text, sizeof text, "%.*s +%d", static_cast<int>(row.country.size()), row.country.data(),
                      row.code);
        // 385 is 6 * 70 - 35, the middle of the top row in a content six rows high, and row 5 then
        // lands at 35. This start is tied to the length of the table.
        const Vec2 at(320, 385.0f - kRowPitch * static_cast<float>(i));
        addText(container, text, kFont, 36, kBlack, at);
        const int index = static_cast<int>(i);
        addListRow(list, Size(480, 65), at,
                   [this, index](engine::Ref* sender) { menuCallback3(sender, 0, index); });
    }
}

void Sel::addLanguages() {
    const Size visible = visibleSize();
    const int current = QV_Header::g()->language;
    const auto rowY = [&](int i) { return visible.height - 640.0f - 90.0f * static_cast<float>(i); };
    for (int i = 0; i < 3; ++i) {
        addText(this, std::string(kLanguageNames[static_cast<std::size_t>(i)]), kFont, 40, kDarkInk,
                Vec2(92, rowY(i)), Vec2(0, 0.5f));
    }
    for (int i = 0; i < 3; ++i) {
        const Vec2 check(620, rowY(i));
        addPicture(this, i == current ? kCheckOn : kCheckOff, check);
        const auto choose = [this, i](engine::Ref* sender) { menuCallback(sender, i); };
        // The tick and the wide row share one callback. Both sit in plain menus, which swallow the
        // touch they take, so one tap reports once.
        addRowItem<engine::Menu>(this, Size(100, 100), check, choose);
        addRowItem<engine::Menu>(this, Size(641, 100), Vec2(visible.width / 2, rowY(i)), choose);
    }
}

void Sel::addWallets() {
    const QV_Header& shared = *QV_Header::g();
    const float h = visibleSize().height;
    const int n = boundedWalletCount(shared);
    const float contentHeight = kRowPitch * static_cast<float>(n);
    auto* container = engine::LayerColor::create(kClear, kListWidth, contentHeight);
    // Up to five wallets shrink the window to fit: 3 wallets give 210, and the list is then raised
    // by (356 - 210) / 2 = 73. From six wallets on it stays at 356 and scrolls.
    const int bandHeight = std::min(70 * n, 356);
    const float viewHeight = static_cast<float>(bandHeight);
    engine::ScrollView* list = engine::ScrollView::create(Size(kListWidth, viewHeight), container);
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setContentSize(Size(kListWidth, contentHeight));
    // Centred in the same band as a full list; the halving rounds toward zero.
    list->setPosition(Vec2(40, h - 918 + static_cast<float>((356 - bandHeight) / 2)));
    list->setDelegate(this);
    addChild(list, 0, ScreenTag::ContentLayer);
    for (int i = 0; i < n; ++i) {
        // Rows run from the bottom up, unlike the calling codes: wallet 0 lies at y = 35, wallet 1
        // at 105.
        const float y = 35.0f + kRowPitch * static_cast<float>(i);
        engine::Label* name =
            addText(container, shared.walletNames[i], kFont, 36, kBlack, Vec2(220, y), Vec2(0, 0.5f));
        if (name) {
            if (engine::Sprite* icon =
                    ulvet::coinIconSprite(shared.walletSymbols[i], ulvet::kHouseCoinIcon)) {
                // Measured from the label's own corner, so the icon sits left of the name and
                // moves with it. Without an icon the row still shows its name and takes taps.
                icon->setPosition(Vec2(-30, 18));
                name->addChild(icon);
            }
        }
        addListRow(list, Size(480, 65), Vec2(320, y),
                   [this, i](engine::Ref* sender) { menuCallback3(sender, 0, i); });
    }
}

void Sel::addDisplayCurrencies(bool withIcons) {
    const float h = visibleSize().height;
    const auto rowY = [h](int k) { return h - 430.0f - 114.0f * static_cast<float>(k); };
    if (withIcons) {
        for (int k = 0; k < static_cast<int>(kCurrencyCodes.size()); ++k) {
            const std::string code(kCurrencyCodes[static_cast<std::size_t>(k)]);
            // The file name is made from the code, as in res/BTC.png for BTC, so a code added to
            // the table needs a picture of that name.
            const std::string image = "res/" + code + ".png";
            if (engine::Sprite* icon = addPicture(this, image.c_str(), Vec2(264, rowY(k))))
                icon->setScale(0.65f);
            addText(this, code, kFont, 50, kDarkInk, Vec2(308, rowY(k) + 1), Vec2(0, 0.5f));
        }
    } else {
        addText(this, "KRW", kFont, 50, kDarkInk, Vec2(350, h - 429));
        addText(this, "TAV", kFont, 50, kDarkInk, Vec2(350, h - 545));
    }
    const int current = QV_Header::g()->displayCurrency;
    for (int k = 0; k < static_cast<int>(kCurrencyCodes.size()); ++k) {
        const Vec2 check(763, rowY(k));
        addPicture(this, k == current ? kCheckOn : kCheckOff, check);
        addRowItem<engine::Menu>(this, Size(100, 100), check,
                                 [this, k](engine::Ref* sender) { menuCallback(sender, k); });
    }
}

void Sel::SetText(const char* text, int line) {
    mode = SelMode::AmountShare;
    removeChildByTag(ScreenTag::ContentLayer, true);
    const Size visible = visibleSize();
    auto* cover = engine::LayerColor::create(kClear, visible.width, visible.height);
    auto* band = engine::LayerColor::create(ulvet::palette::kDimmest, visible.width, 140);
    band->setPosition(Vec2(0, visible.height - (140.0f * static_cast<float>(line) + 690)));
    addText(band, text ? text : "", kFont, 36, ulvet::palette::kWhite, Vec2(visible.width / 2, 70));
    cover->addChild(band, 0, ScreenTag::ContentLayer);
    addChild(cover, 0, ScreenTag::ContentLayer);
}

void Sel::menuCallback(engine::Ref*, int v) {
    report(v);
}

void Sel::menuCallback3(engine::Ref*, int, int row) {
    if (!delegate) return;
    // Keeps the picker alive until closeM2 returns, even if the receiver removes it.
    engine::RefPtr<Sel> keep(this);
    delegate->closeM2(mode, row);
}

bool Sel::onTouchBegan(engine::Touch*, engine::Event*) {
    // Claiming the touch is what brings its end to this listener, and the end is what dismisses.
    return true;
}

void Sel::onTouchMoved(engine::Touch*, engine::Event*) {}

void Sel::onTouchCancelled(engine::Touch*, engine::Event*) {}

void Sel::onTouchEnded(engine::Touch*, engine::Event*) {
    reportOutsideTouch();
}

// Picks a value that stands for "nothing chosen". The wallet lists send their own mode number,
// which cannot be mistaken for a row because their rows go through closeM2; the language modes
// send the language already set. A mode that matches no branch ignores the touch.
void Sel::reportOutsideTouch() {
    if (mode == SelMode::AmountShare) {
        report(SelDismissed);
    } else if (mode >= SelMode::WalletList) {
        report(mode);
    } else if (isLanguageMode(mode)) {
        report(QV_Header::g()->language);
    }
}

void Sel::reportBackKey() {
    // Below the language modes the back key reports the display currency already set, so it can
    // close a list that ignores outside touches. The other modes report what an outside touch
    // would.
    if (mode < SelMode::Language) {
        report(QV_Header::g()->displayCurrency);
    } else {
        reportOutsideTouch();
    }
}

void Sel::report(int v) {
    if (!delegate) return;
    // The receiver removes the picker from inside the call.
    engine::RefPtr<Sel> keep(this);
    delegate->closeM(v);
}

void Sel::scrollViewDidScroll(engine::ScrollView*) {}
void Sel::scrollViewDidZoom(engine::ScrollView*) {}
