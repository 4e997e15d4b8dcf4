// The home screen's wallet history: the request of one wallet's last month and the overlay that
// its reply opens over the home screen (the wallet's header, a refresh control and three lines per
// transaction in a scrolling list).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/AmountText.h"
#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/CoinIcons.h"
#include "core/Delays.h"
#include "core/HeaderBar.h"
#include "core/HistoryText.h"
#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/RecordFill.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "wallet/Main.h"
#include "wallet/WalletAmounts.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addText;
using ulvet::byLanguage;

namespace {

constexpr int kHistoryRows = 100;
using ulvet::palette::kBrightBlue;
using ulvet::palette::kDimGrey;
using ulvet::palette::kGrey;
constexpr Color4B kTimeGrey{183, 183, 183, 255};
using ulvet::kLeftMiddle;
using ulvet::palette::kEmptyListGrey;

// Each transaction takes 152 units: three lines 35 apart around its centre and a separator.
constexpr float kRowPitch = 152;
constexpr float kRowHalf = 76;
constexpr float kLineGap = 35;
// The list's window ends 628 units below the top, under the header and the section title.
constexpr float kListTop = 628;

// Child tags of the overlay: the empty-history lines and the label between them; the list.
constexpr int kEmptyTop = 31;
constexpr int kEmptyText = 32;
constexpr int kEmptyBottom = 33;
constexpr int kHistoryList = 32;

// Rows made in each frame after the reply's; a delay shorter than a frame ends in the next one.
constexpr int kRowsPerFrame = 24;
constexpr float kNextFrame = 0.01f;

// The three lines of one transaction around the centre line `centre` of the list layer, and the
// separator under them.
void addTransactionRow(engine::Node* list, const _J_TLIST& record, const std::string& symbol, float centre,
                       int language, float width) {
    std::string first = ulvet::amountText(std::atof(record.amount.c_str()));
    first.append(" ").append(symbol).append(" ").append(record.txnTypeStr);
    // A cancelled transaction says so in Korean in every language.
    if (record.status == "C") first.append(" 취소");
    addText(list, ulvet::historyLine(std::move(first)), "fonts/2.ttf", 29.5f, kBrightBlue,
            Vec2(50, centre + kLineGap), kLeftMiddle);
    addText(list, ulvet::partiesLine(language, record), "fonts/2.ttf", 24.5f, kDimGrey, Vec2(50, centre),
            kLeftMiddle);
    addText(list, ulvet::historyTime(record.regtime), "fonts/2.ttf", 24.5f, kTimeGrey,
            Vec2(50, centre - kLineGap), kLeftMiddle);

    auto* separator = engine::LayerColor::create(ulvet::palette::kWhite, width, 2);
    separator->setPosition(Vec2(0, centre - kRowHalf));
    list->addChild(separator);
}

}  // namespace

engine::ScrollView* Main::walletList() const {
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    return content ? dynamic_cast<engine::ScrollView*>(content->getChildByTag(kWalletList)) : nullptr;
}

void Main::requestHistory(int wallet) {
    // One tap, one request: the row and the refresh of a wallet wait for its reply that is out;
    // another wallet's row asks at once, and the last reply to arrive is shown.
    const std::string tag = std::to_string(kRowBase + wallet);
    if (ulvet::requestOut(this, "getTransactionList", tag)) return;
    QV_Header* shared = QV_Header::g();
    const ulvet::HistoryDates dates = ulvet::lastMonthDates();
    ulvet::sendApiRequest(this, &Main::HttpRequestCompleted, "getTransactionList", tag,
                          "token=%s&symbol=%s&address=%s&page=1&rows=%d&sdate=%s&edate=%s&order=newest",
                          {shared->token, shared->walletSymbols[wallet], shared->walletAddresses[wallet],
                           kHistoryRows, dates.from, dates.to});
}

void Main::refreshHistory(int wallet) {
    if (ulvet::requestOut(this, "getTransactionList", std::to_string(kRowBase + wallet))) return;
    QV_Header::g()->Loading(this, true, ScreenTag::BusyBlocker, ScreenTag::BusyBlocker);
    runAfter(1.0f, [this, wallet] { requestHistory(wallet); });
}

void Main::onHistoryReply(int wallet, const engine::json::Value& payload) {
    if (wallet >= QV_Header::kMaxWallets) return;
    if (engine::ScrollView* list = walletList()) savedListOffset = list->getContentOffset();
    ulvet::fillTransactions(*QV_Header::g(), payload);
    showHistory(wallet);
}

void Main::showHistory(int wallet) {
    if (wallet < 0 || wallet >= QV_Header::kMaxWallets) return;
    removeChildByTag(kHistoryOverlay);
    const QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    const std::string& symbol = shared->walletSymbols[wallet];
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const auto onButton = [this](engine::Ref* sender) { menuCallback(sender); };

    auto* overlay = engine::LayerColor::create(ulvet::palette::kWhite, w, h);
    ulvet::addHeaderBar(overlay, {.backTag = kHistoryBack, .backMenuZ = 10}, onButton);
    addText(overlay, shared->walletNames[wallet], "fonts/2.ttf", 40, kGrey, Vec2(40, h - 220), kLeftMiddle);
    if (engine::Sprite* icon = ulvet::coinIconSprite(symbol)) {
        icon->setPosition(Vec2(87, h - 325));
        overlay->addChild(icon);
    }
    ulvet::addWalletAmounts(overlay, wallet, Vec2(166, h - 300), Vec2(166, h - 362));
    addText(overlay, std::string(byLanguage(language, "거래내역", "View Info", "查看信息")), "fonts/3.ttf",
            40, ulvet::palette::kInk, Vec2(40, h - 540), kLeftMiddle);
    addText(overlay, std::string(byLanguage(language, "새로고침", "Refresh", "刷新")), "fonts/2.ttf", 32,
            kGrey, Vec2(512, h - 540), kLeftMiddle);
    const int refreshTag = kRefreshBase + wallet;
    ulvet::addPictureButton(overlay, "res/refresh.png", refreshTag, Vec2(656, h - 540), onButton);
    engine::MenuItem* refreshArea = engine::MenuItem::create(engine::Size(150, 70), onButton);
    refreshArea->setTag(refreshTag);
    refreshArea->setPosition(Vec2(587, h - 540));
    overlay->addChild(ulvet::menuAtOrigin(refreshArea), 10);

    const int count = std::clamp(shared->transactionCount, 0, QV_Header::kMaxTransactions);
    const float listHeight = kRowPitch * static_cast<float>(count);
    auto* list = engine::LayerColor::create(ulvet::palette::kClear, w, listHeight);
    if (count == 0) {
        auto* top = engine::LayerColor::create(ulvet::palette::kWhite, w, 2);
        top->setPosition(Vec2(0, h - kListTop));
        overlay->addChild(top, 0, kEmptyTop);
        if (engine::Label* none = addText(
                overlay,
                std::string(byLanguage(language, "내역이 없습니다.", "There is no history", "没有交易记录")),
                "fonts/2.ttf", 35, kEmptyListGrey, Vec2(42, h - 706), kLeftMiddle)) {
            none->setTag(kEmptyText);
        }
        auto* bottom = engine::LayerColor::create(ulvet::palette::kWhite, w, 2);
        bottom->setPosition(Vec2(0, h - 782));
        overlay->addChild(bottom, 0, kEmptyBottom);
    }

    const float viewHeight = h - kListTop;
    engine::ScrollView* scroll = engine::ScrollView::create(engine::Size(w, viewHeight), list);
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setContentSize(engine::Size(w, listHeight));
    scroll->setContentOffset(Vec2(0, viewHeight - listHeight), false);
    scroll->setDelegate(this);
    overlay->addChild(scroll, 0, kHistoryList);

    // The rows in the window come now, the others in the next frames, a share each: the reply's
    // frame stays short however long the month was, and the rows below are made long before a
    // finger can bring them up.
    historyRows_ = list;
    historyWallet_ = wallet;
    historyRowsBuilt_ = 0;
    addHistoryRows(static_cast<int>(std::ceil(viewHeight / kRowPitch)));
    if (historyRowsBuilt_ < count) addHistoryRowsNextFrame();

    ulvet::addPageOver(this, overlay, 99, kHistoryOverlay);
}

void Main::addHistoryRows(int rows) {
    engine::Node* list = historyRows_.get();
    if (!list) return;
    const QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    const float listHeight = list->getContentSize().height;
    const int count = std::min(std::clamp(shared->transactionCount, 0, QV_Header::kMaxTransactions),
                               static_cast<int>(listHeight / kRowPitch));
    const float w = list->getContentSize().width;
    const int end = std::min(count, historyRowsBuilt_ + rows);
    for (int k = historyRowsBuilt_; k < end; ++k) {
        addTransactionRow(list, shared->transactions[k], shared->walletSymbols[historyWallet_],
                          listHeight - kRowPitch * static_cast<float>(k) - kRowHalf, language, w);
    }
    historyRowsBuilt_ = end;
}

void Main::addHistoryRowsNextFrame() {
    // An action of the list: it ends with the overlay, and one started now first runs next frame.
    engine::Node* list = historyRows_.get();
    ulvet::runAfter(list, kNextFrame, [this, list] {
        if (historyRows_.get() != list) return;
        addHistoryRows(kRowsPerFrame);
        if (historyRowsBuilt_ < static_cast<int>(list->getContentSize().height / kRowPitch))
            addHistoryRowsNextFrame();
    });
}

void Main::finishHistoryRows() {
    addHistoryRows(QV_Header::kMaxTransactions);
}

void Main::closeHistory() {
    if (engine::ScrollView* list = walletList()) list->setContentOffset(savedListOffset, false);
    removeChildByTag(kHistoryOverlay);
}
