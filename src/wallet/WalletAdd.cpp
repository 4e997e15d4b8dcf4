/*
 * Builds the page that lists the shared coin catalogue and turns its ticks into a chain of server
 * requests. init lays out the scroll view first and then the rows, because addCheckBox finds the
 * view again through list(). Ticks live in the shared coin records, not in the screen:
 * menuCallback flips one and rebuilds its check box. AddWallet takes the first ticked coin, clears
 * it and sends its request, and HttpRequestCompleted calls AddWallet again after a success, so the
 * chain walks the catalogue with one request out at a time. requestOut_ and leaving_ hold back the
 * Add button while that chain or the change of screen is under way.
 */
#include "wallet/WalletAdd.h"

#include <algorithm>
#include <string>

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/BackKey.h"
#include "core/CoinIcons.h"
#include "core/Delays.h"
#include "core/HeaderBar.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/ScrollMenu.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "wallet/Main.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addText;
using ulvet::byLanguage;

namespace {

using ulvet::kLeftMiddle;
using ulvet::palette::kGrey;
using ulvet::palette::kOffWhite;

// Rows are 144 high, one every 160 units; the list's window lies between the Add button and the
// header.
constexpr float kRowPitch = 160;
constexpr float kListBottom = 270;
// The window is h - 446 high and starts at 270, so its top lies 176 below the page's top: for h =
// 1600 it spans 270 to 1424.
constexpr float kListMargin = 446;
// Height, in the row's own coordinates, shared by the icon, both texts and the check box.
constexpr float kRowY = 132;

// The coin of the won has no wallet of its own.
constexpr std::string_view kWonSymbol = "KRW";

const char* checkBoxImage(bool ticked) {
    return ticked ? "res/agree/chk-btn-on.png" : "res/agree/chk-btn.png";
}

// The stored count is clamped before it bounds a loop over the coins array: -1 gives 0, and a
// count above kMaxCoins gives kMaxCoins.
int coinCount() {
    return std::clamp(QV_Header::g()->coinCount, 0, QV_Header::kMaxCoins);
}

void goHome() {
    ulvet::replaceRunningScreen(Main::createScene());
}

}  // namespace

engine::Scene* WalletAdd::createScene() {
    return engine::createNode<WalletAdd>();
}

bool WalletAdd::init() {
    if (!Scene::init()) return false;
    const QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const auto onButton = [this](engine::Ref* sender) { menuCallback(sender); };

    auto* page = engine::LayerColor::create(kOffWhite, w, h);
    // The page must hang in the scene under this tag before the rows are built, since list()
    // starts its search here.
    addChild(page, 0, ScreenTag::ContentLayer);
    ulvet::addHeaderBar(
        page,
        {.backTag = kBackTag,
         .title = ulvet::HeaderTitle{.text = std::string(
                                         byLanguage(language, "지갑 추가하기", "Add wallet", "添加钱包")),
                                     .colour = ulvet::palette::kInk,
                                     .position = Vec2(w / 2, 70)}},
        onButton);
    // The button is skipped when its picture cannot be made; the caption below is a label of its
    // own at the same point.
    if (engine::MenuItemSprite* add =
            ulvet::pictureButton("res/btn.png", [this](engine::Ref* sender) { menuCloseCallback(sender); })) {
        add->setPosition(Vec2(w / 2, 78));
        page->addChild(ulvet::menuAtOrigin(add));
    }
    addText(page, std::string(byLanguage(language, "추가 하기", "Add", "追加")), "fonts/3.ttf", 32,
            ulvet::palette::kWhite, Vec2(w / 2, 78));

    int rows = 0;
    // Counts the coins with the same test the row loop uses, so the height fits the rows: three
    // rows give 160 * 3 - 16 = 464, the last gap left out.
    for (int i = 0; i < coinCount(); ++i) rows += shared->coins[i].symbol != kWonSymbol;
    // An empty list is no list at all, not one of negative height.
    const float listHeight = std::max(0.0f, kRowPitch * static_cast<float>(rows) - 16);
    const float viewHeight = h - kListMargin;
    auto* content = engine::LayerColor::create(ulvet::palette::kClear, w, listHeight);
    // The view comes first: the check boxes take taps only inside its window.
    engine::ScrollView* view = engine::ScrollView::create(engine::Size(w, viewHeight), content);
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setContentSize(engine::Size(w, listHeight));
    // Puts the content's top edge at the window's top. With a window of 1154 and a content of 464
    // the offset is 690; with 3184 it is -2030, and the first rows still show first.
    view->setContentOffset(Vec2(0, viewHeight - listHeight), false);
    view->setPosition(Vec2(0, kListBottom));
    view->setDelegate(this);
    // From here on list() finds the view; before this line addCheckBox would return without adding
    // a box.
    page->addChild(view, 0, kListTag);

    int r = 0;
    for (int i = 0; i < coinCount(); ++i) {
        const _J_COIN& coin = shared->coins[i];
        if (coin.symbol == kWonSymbol) continue;
        // r counts shown rows while i counts records, so the skipped won leaves no gap. With
        // listHeight 464 the centres are 392, 232 and 72, and the last row's lower edge is at 0.
        const float y = listHeight - (kRowPitch * static_cast<float>(r++) + 72);
        engine::Sprite* row = engine::Sprite::create("res/addwdel_bg.png");
        if (!row) continue;
        row->setPosition(Vec2(w / 2, y));
        // The tag comes from the record's index, not the row's place, so menuCallback gets from a
        // tag to both the row and the record.
        content->addChild(row, 0, i + 1);
        if (engine::Sprite* icon = ulvet::coinIconSprite(coin.symbol)) {
            icon->setScale(0.7f);
            icon->setPosition(Vec2(96, kRowY));
            row->addChild(icon);
        }
        const engine::Label* name =
            addText(row, coin.name, "fonts/2.ttf", 32, kGrey, Vec2(144, kRowY), kLeftMiddle);
        // Without a name label the width counts as 0 and the symbol starts at 154; a name 100 wide
        // puts it at 254.
        const float nameWidth = name ? name->getContentSize().width : 0;
        addText(row, coin.symbol, "fonts/3.ttf", 48, ulvet::palette::kInk, Vec2(144 + nameWidth + 10, kRowY),
                kLeftMiddle);
        if (coin.addable) addCheckBox(row, i);
    }

    ulvet::listenForBackKey(this, [] { goHome(); });
    return true;
}

engine::ScrollView* WalletAdd::list() const {
    engine::Node* page = getChildByTag(ScreenTag::ContentLayer);
    return page ? dynamic_cast<engine::ScrollView*>(page->getChildByTag(kListTag)) : nullptr;
}

// Makes a check box whose picture matches the record's present state. `coin` indexes the array
// directly, so callers pass a checked index. The box carries the record's tag, coin + 1, while the
// menu around it carries kCheckBoxTag, by which it is removed later.
void WalletAdd::addCheckBox(engine::Node* row, int coin) {
    engine::ScrollView* view = list();
    engine::MenuItemSprite* box = ulvet::pictureButton(checkBoxImage(QV_Header::g()->coins[coin].addSelected),
                                                       [this](engine::Ref* sender) { menuCallback(sender); });
    if (!view || !box) return;
    box->setTag(coin + 1);
    box->setPosition(Vec2(628, kRowY));
    row->addChild(ScrollMenu::forRow(box, view), 0, kCheckBoxTag);
}

void WalletAdd::scrollViewDidScroll(engine::ScrollView*) {}
void WalletAdd::scrollViewDidZoom(engine::ScrollView*) {}

void WalletAdd::menuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    if (tag == kBackTag) {
        goHome();
        return;
    }
    // The bounds keep tag - 1 inside the coins array. A tag in range can still lack a row, and
    // then nothing is toggled.
    if (tag < 1 || tag > QV_Header::kMaxCoins) return;
    engine::ScrollView* view = list();
    engine::Node* row = view ? view->getContainer()->getChildByTag(tag) : nullptr;
    if (!row) return;
    // The old menu leaves the row with the tapped box in it, so the steps below use the copied tag
    // and not the sender. It goes first, so that the row holds one child with kCheckBoxTag.
    row->removeChildByTag(kCheckBoxTag);
    _J_COIN& coin = QV_Header::g()->coins[tag - 1];
    coin.addSelected = !coin.addSelected;
    addCheckBox(row, tag - 1);
}

void WalletAdd::menuCloseCallback(engine::Ref*) {
    // The guard sits here and not in AddWallet, because the reply handler must be able to continue
    // the chain by calling AddWallet itself.
    if (requestOut_ || leaving_) return;
    AddWallet();
}

// With records 2 and 5 ticked, the tap sends 2, its success sends 5, and the next success finds no
// tick and leaves. A tap with nothing ticked leaves straight away.
void WalletAdd::AddWallet() {
    QV_Header* shared = QV_Header::g();
    for (int i = 0; i < coinCount(); ++i) {
        _J_COIN& coin = shared->coins[i];
        if (!coin.addSelected) continue;
        // Cleared before it is sent: a coin whose request fails is not sent again by the next Add.
        coin.addSelected = false;
        // Takes the call's result, so a request that was not sent does not block the Add button.
        requestOut_ = ulvet::sendApiRequest(this, &WalletAdd::HttpRequestCompleted, "createNewAddress", "0",
                                            "token=%s&symbol=%s", {shared->token, coin.symbol});
        return;
    }
    // Set before the delay starts, so a tap within the 0.1 s cannot start a second change of
    // screen.
    leaving_ = true;
    ulvet::runAfter(this, 0.1f, [this] { AddOkCallback(); });
}

void WalletAdd::AddOkCallback() {
    goHome();
}

void WalletAdd::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // Must come before AddWallet, which may set the flag again for the next request; cleared
    // afterwards, it would let a tap send in parallel.
    requestOut_ = false;
    ulvet::ReplyRules rules;
    // Makes a missing or unreadable reply say that the outcome is not known, since the address may
    // have been created all the same.
    rules.outcomeMayBeUnknown = true;
    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response, rules);
    // Tag 0 is the "0" given with the request. After a failure the coins not yet reached keep
    // their ticks, and the next Add goes on with them.
    if (reply.succeeded() && reply.tag() == 0) AddWallet();
}
