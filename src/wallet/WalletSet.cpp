/*
 * Shows the shared wallet arrays as a scrolling list and sends a deletion for a tapped row.
 * Control runs from a button's tag through menuCallback to sendDelete, and from the reply through
 * onDeleteReply to HttpRequestCompleted. deletePending_ holds one bit per wallet, so different
 * wallets can have deletions out together while none is asked for twice at once. The first
 * confirmed deletion sets homeDue_, which stops further sends and keeps the change to the home
 * screen to a single one.
 */
#include "wallet/WalletSet.h"

#include <algorithm>
#include <string>

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/BackKey.h"
#include "core/CoinIcons.h"
#include "core/Delays.h"
#include "core/HeaderBar.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/ScrollMenu.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "wallet/Main.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::palette::kInk;
using ulvet::palette::kWhite;

namespace {

using ulvet::kLeftMiddle;
using ulvet::palette::kGrey;
using ulvet::palette::kOffWhite;

// Rows are 144 high, one every 160 units; the list sits between the header and the page's foot.
constexpr float kRowPitch = 160;
constexpr float kListBottom = 270;
// The window's height is the page's height less this: h = 1600 gives 1154, from 270 up to 1424.
constexpr float kListMargin = 446;
// The house token's wallet cannot be deleted; only this exact symbol is it.
constexpr std::string_view kHouseSymbol = "MXR";

// Bounds both the rows and the accepted tags, so a stored count outside 0 to kMaxWallets never
// leads past the shared arrays.
int walletCount() {
    return std::clamp(QV_Header::g()->walletCoinCount, 0, QV_Header::kMaxWallets);
}

float widthOf(const engine::Label* label) {
    return label ? label->getContentSize().width : 0;
}

}  // namespace

engine::Scene* WalletSet::createScene() {
    return engine::createNode<WalletSet>();
}

bool WalletSet::init() {
    if (!Scene::init()) return false;
    buildPage();
    // The back key passes the back button's tag, so both take the same path.
    ulvet::listenForBackKey(this, [this] { menuCallback(kBackTag); });
    return true;
}

void WalletSet::scrollViewDidScroll(engine::ScrollView*) {}
void WalletSet::scrollViewDidZoom(engine::ScrollView*) {}

void WalletSet::buildPage() {
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const int language = QV_Header::g()->language;
    const auto onButton = [this](engine::Ref* sender) { menuCallback(sender); };

    auto* page = engine::LayerColor::create(kOffWhite, w, h);
    const std::string title(ulvet::byLanguage(language, "지갑 설정", "Delete wallet", "删除钱包"));
    ulvet::addHeaderBar(
        page,
        {.colour = kWhite,
         .backTag = kBackTag,
         .title = ulvet::HeaderTitle{.text = title, .colour = kInk, .position = Vec2(w / 2, 70)}},
        onButton);

    const int n = walletCount();
    // Without wallets the formula's -16 would make a content of negative height.
    const float listHeight = std::max(kRowPitch * static_cast<float>(n) - 16, 0.0f);
    const engine::Size window(w, h - kListMargin);
    auto* list = engine::LayerColor::create(ulvet::palette::kClear, w, listHeight);
    // The scroll view's rectangle on the page, as position and size. The rows are built before the
    // view exists, so their menus get this rectangle instead of the view.
    const engine::Rect windowRect(0, kListBottom, window.width, window.height);
    for (int i = 0; i < n; ++i) addRow(list, i, listHeight, windowRect);

    engine::ScrollView* scroll = engine::ScrollView::create(window, list);
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setContentSize(engine::Size(w, listHeight));
    // Aligns the first row with the window's top: two wallets make a content of 304, and in a
    // window of 1154 the offset is 850.
    scroll->setContentOffset(Vec2(0, window.height - listHeight), false);
    scroll->setPosition(Vec2(0, kListBottom));
    scroll->setDelegate(this);
    page->addChild(scroll, 0, kWalletList);

    addChild(page, 0, ScreenTag::ContentLayer);
}

void WalletSet::addRow(engine::Node* list, int wallet, float listHeight, const engine::Rect& window) {
    const QV_Header* shared = QV_Header::g();
    const std::string& symbol = shared->walletSymbols[wallet];
    // Row 0 is at the top: with two wallets the centres are 232 and 72, 160 apart, the last row's
    // lower edge at 0.
    const float y = listHeight - (kRowPitch * static_cast<float>(wallet) + 72);
    engine::Sprite* row =
        ulvet::addPicture(list, "res/addwdel_bg.png", Vec2(ulvet::visibleSize().width / 2, y));
    // The other rows keep their places when a picture is missing, since y follows from the
    // wallet's index.
    if (!row) return;
    row->setTag(wallet + 1);

    if (engine::Sprite* icon = ulvet::coinIconSprite(symbol)) {
        icon->setScale(0.7f);
        icon->setPosition(Vec2(96, 132));
        row->addChild(icon);
    }
    const engine::Label* name = ulvet::addText(row, shared->walletNames[wallet], "fonts/2.ttf", 32, kGrey,
                                               Vec2(144, 132), kLeftMiddle);
    // The symbol follows the name's measured width; a name 60 wide puts it at 144 + 60 + 10 = 214.
    ulvet::addText(row, symbol, "fonts/3.ttf", 48, kInk, Vec2(144 + widthOf(name) + 10, 132), kLeftMiddle);

    // Leaves after the icon and texts are in place, so this row looks like the others but has no
    // delete button.
    if (symbol == kHouseSymbol) return;
    engine::MenuItemSprite* remove =
        ulvet::pictureButton("res/back2.png", [this](engine::Ref* sender) { menuCallback(sender); });
    if (!remove) return;
    // One more than the index, because 0 is the back button's tag.
    remove->setTag(wallet + 1);
    remove->setPosition(Vec2(628, 132));
    // A button scrolled out of the list's window presses nothing; a drag that starts on it scrolls.
    ScrollMenu* menu = ScrollMenu::create(remove, nullptr);
    // With the menu at the row's origin, the button's position counts in the row's coordinates.
    menu->setPosition(Vec2(0, 0));
    menu->setActiveArea(window);
    row->addChild(menu, 0, kDeleteMenu);
}

void WalletSet::menuCallback(engine::Ref* sender) {
    if (auto* item = dynamic_cast<engine::Node*>(sender)) menuCallback(item->getTag());
}

// Takes a bare tag so that the back key, which has no sender, can use it too. Tag 3 means wallet
// 2; a tag beyond the present wallet count is ignored.
void WalletSet::menuCallback(int tag) {
    if (tag == kBackTag) {
        ulvet::replaceRunningScreen(ulvet::screens::kSetting);
        return;
    }
    const int wallet = tag - 1;
    if (wallet >= 0 && wallet < walletCount()) sendDelete(wallet);
}

// `wallet` has passed menuCallback's range check, which keeps it within the bitset and the symbol
// array.
void WalletSet::sendDelete(int wallet) {
    // After a confirmed deletion the screen is leaving: no button deletes anything more, and the
    // confirmed wallet is not asked for again.
    if (homeDue_ || deletePending_.test(static_cast<std::size_t>(wallet))) return;
    const QV_Header* shared = QV_Header::g();
    const std::optional<std::string> body = ulvet::formatFormBody(
        "token=%s&symbol=%s", {shared->token, shared->walletSymbols[wallet]}, ulvet::kRequestBodyLimit);
    const bool sent = ulvet::sendApiRequest(
        this,
        [this, wallet](engine::HttpClient*, engine::HttpResponse* response) {
            // The reply itself is not asked which wallet it belongs to; the index captured with
            // the request tells onDeleteReply which bit to clear.
            onDeleteReply(wallet, response);
        },
        "deleteAddress", "0", body);
    // Set only for a request that went out, as the bit is cleared by a reply and would otherwise
    // lock the button for good.
    if (sent) deletePending_.set(static_cast<std::size_t>(wallet));
}

void WalletSet::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    ulvet::ReplyRules rules;
    // A lost or unreadable reply then says that the outcome is not known, because the wallet may
    // already be deleted.
    rules.outcomeMayBeUnknown = true;
    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response, rules);
    // Anything but a success with the request's tag 0 leaves the screen as it is; ApiReply::open
    // has dealt with the message by then.
    if (!reply.succeeded() || reply.tag() != 0) return;
    ulvet::showMessage(ulvet::uiText("삭제 완료", "Deletion complete", "删除完成"));
    // A second deletion confirmed meanwhile leads to the same home screen, not to another one.
    if (homeDue_) return;
    // Set at once and not when the delay ends, so a tap or a second reply within the 0.1 s finds
    // it.
    homeDue_ = true;
    ulvet::runAfter(this, 0.1f, [this] { DeleteOkCallback(); });
}

void WalletSet::onDeleteReply(int wallet, engine::HttpResponse* response) {
    // Cleared whatever the reply says, so that a refused deletion can be tried again.
    deletePending_.reset(static_cast<std::size_t>(wallet));
    HttpRequestCompleted(nullptr, response);
}

void WalletSet::DeleteOkCallback() {
    ulvet::replaceRunningScreen(Main::createScene());
}
