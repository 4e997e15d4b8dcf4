#include "settings/Help.h"

#include <cstdlib>
#include <string>

#include "core/AmountText.h"
#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/BackKey.h"
#include "core/HeaderBar.h"
#include "core/HistoryText.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/RecordFill.h"
#include "core/ScrollMenu.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addText;
using ulvet::palette::kBlack;
using ulvet::palette::kClear;
using ulvet::palette::kWhite;

namespace {

constexpr Color4B kDateGrey{200, 200, 200, 255};
using ulvet::kLeftMiddle;
using ulvet::kRightMiddle;
constexpr const char* kFont = "fonts/2.ttf";
constexpr int kHistoryTag = 0;
constexpr int kHistoryRows = 100;
// The list's window starts below the sub-header's line.
constexpr float kListTop = 298;

// Any direction but "out" counts as incoming, and status "C" means cancelled. The English and
// Chinese words are the same for both states; there the row shows the cancellation through
// typeLine. The leading space parts the word from the symbol before it.
std::string directionWord(int language, const _J_TLIST& record) {
    const bool out = record.direction == "out";
    if (record.status == "C") {
        return std::string(out ? ulvet::byLanguage(language, " 출금 취소", " Withdraw", " 提款")
                               : ulvet::byLanguage(language, " 입금 취소", " Deposit", " 存款"));
    }
    return std::string(out ? ulvet::byLanguage(language, " 출금", " Withdraw", " 提款")
                           : ulvet::byLanguage(language, " 입금", " Deposit", " 存款"));
}

std::string amountLine(int language, const _J_TLIST& record) {
    return ulvet::historyLine(ulvet::amountText(std::atof(record.amount.c_str())) + " " + record.symbol +
                              directionWord(language, record));
}

// A record of type "Send" with status "C" goes to historyLine as "Send Cancel" in English.
std::string typeLine(int language, const _J_TLIST& record) {
    std::string line = record.txnTypeStr;
    if (record.status == "C") line.append(" ").append(ulvet::byLanguage(language, "취소", "Cancel", "取消"));
    return ulvet::historyLine(std::move(line));
}

std::string detailText(int language, const _J_TLIST& record) {
    std::string text(ulvet::senderWord(language));
    text.append(":").append(ulvet::historyParty(record.fromName, record.fromAddress, true)).append("\n\n");
    text.append(ulvet::recipientWord(language))
        .append(":")
        .append(ulvet::historyParty(record.toName, record.toAddress, true));
    return ulvet::historyLine(std::move(text));
}

}  // namespace

engine::Scene* Help::createScene() {
    return engine::createNode<Help>();
}

bool Help::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const int language = QV_Header::g()->language;

    auto* content = engine::LayerColor::create(kWhite, w, h);
    ulvet::addPicture(content, "res/bg.png", Vec2(w / 2, h / 2));
    ulvet::addHeaderBar(
        content,
        {.title = ulvet::HeaderTitle{.text = std::string(ulvet::byLanguage(
                                         language, "거래내역", "Transaction history", "交易记录")),
                                     .size = 42.5f,
                                     .colour = kBlack,
                                     .position = Vec2(w / 2, 70)}},
        [this](engine::Ref* sender) { menuCallback(sender, 0); });
    addText(content,
            std::string(ulvet::byLanguage(language, "<거래 내역>", "<Activity History>", "<活动记录>")),
            kFont, 36, kWhite, Vec2(42, h - 247), kLeftMiddle);
    content->addChild(engine::LayerColor::create(kWhite, w, 2), 0, kSeparatorTop);
    content->getChildByTag(kSeparatorTop)->setPosition(Vec2(0, h - kListTop));
    if (engine::Label* empty =
            addText(content,
                    std::string(ulvet::byLanguage(language, "내역이 없습니다.", "There is no history.",
                                                  "没有历史记录")),
                    kFont, 35, ulvet::palette::kEmptyListGrey, Vec2(42, h - 376), kLeftMiddle)) {
        empty->setTag(kList);
    }
    auto* bottom = engine::LayerColor::create(kWhite, w, 2);
    bottom->setPosition(Vec2(0, h - 452));
    content->addChild(bottom, 0, kSeparatorBottom);
    addChild(content, 0, ScreenTag::ContentLayer);

    ulvet::listenForBackKey(this, [this] { menuCallback(nullptr, 0); });
    requestHistory();
    return true;
}

void Help::scrollViewDidScroll(engine::ScrollView*) {}
void Help::scrollViewDidZoom(engine::ScrollView*) {}

// Asks for page 1 only, at most kHistoryRows records with the newest first, so in a busier month
// the older ones do not show. The values fill the placeholders of the format in order; the two
// lists must change together.
void Help::requestHistory() {
    const QV_Header* shared = QV_Header::g();
    const ulvet::HistoryDates dates = ulvet::lastMonthDates();
    ulvet::sendApiRequest(this, &Help::HttpRequestCompleted, "getTransactionList",
                          std::to_string(kHistoryTag),
                          "token=%s&address=%s&page=1&rows=%d&sdate=%s&edate=%s&order=newest",
                          {shared->token, shared->houseTokenAddress, kHistoryRows, dates.from, dates.to});
}

void Help::menuCallback(engine::Ref*, int tag) {
    if (tag == 0) {
        ulvet::replaceRunningScreen(ulvet::screens::kMain);
    } else if (tag == kDetailClose) {
        closeDetail();
    } else if (tag >= kDetailBase && tag - kDetailBase < QV_Header::g()->transactionCount) {
        openDetail(tag - kDetailBase);
    }
}

void Help::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // This page's one request has the tag 0, and a refused tag 0 shows nothing: the page keeps its
    // "no history" label.
    const ulvet::ApiReply reply = ulvet::ApiReply::open(
        this, response, {}, [](const ulvet::ApiReply& refused) { return refused.tag() == 0; });
    if (!reply.succeeded() || reply.tag() != kHistoryTag) return;
    // The records must be stored first, since buildRows takes them from QV_Header and not from the
    // reply.
    ulvet::fillTransactions(*QV_Header::g(), reply.payload());
    buildRows();
}

void Help::buildRows() {
    const QV_Header* shared = QV_Header::g();
    const int n = shared->transactionCount;
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    if (n < 1 || !content) return;
    closeDetail();
    content->removeChildByTag(kList);
    content->removeChildByTag(kSeparatorBottom);

    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float viewHeight = visible.height - kListTop;
    const float height = kRowHeight * static_cast<float>(n);
    const int language = shared->language;
    const auto onButton = [this](engine::Ref* sender) {
        if (auto* node = dynamic_cast<engine::Node*>(sender)) menuCallback(sender, node->getTag());
    };

    auto* rows = engine::LayerColor::create(kClear, w, height);
    // The first record shows at the top.
    engine::ScrollView* view =
        ulvet::addListFromTop(content, engine::Size(w, viewHeight), Vec2(0, 0), rows, height, this, 0, kList);
    // One menu takes the taps of every row's parties text, so a rebuild removes one listener. Hit
    // tests do not clip: only a text inside the list's window opens its overlay.
    ScrollMenu* details = ScrollMenu::create(nullptr);
    details->setPosition(Vec2(0, 0));
    details->setActiveArea(view);
    const engine::RefPtr<engine::SpriteFrame> symbolIcon = ulvet::pictureFrame("res/symbol/qel.png");
    for (int i = 0; i < n; ++i) {
        const _J_TLIST& record = shared->transactions[i];
        const float y = kRowHeight * static_cast<float>(n - 1 - i);
        addText(rows, amountLine(language, record), kFont, 29.5f, kWhite, Vec2(50, y + 116), kLeftMiddle);
        if (engine::Sprite* icon = ulvet::addPicture(rows, symbolIcon.get(), Vec2(89, y + 76))) {
            addText(icon, record.symbol, kFont, 24, kWhite, Vec2(39, 15));
        }
        addText(rows, typeLine(language, record), kFont, 29.5f, kWhite, Vec2(135, y + 76), kLeftMiddle);
        const std::string date = ulvet::historyTime(record.regtime);
        addText(rows, date.empty() ? date : "(" + date + ")", kFont, 24.5f, kDateGrey, Vec2(700, y + 116),
                kRightMiddle);
        auto* separator = engine::LayerColor::create(kWhite, w, 2);
        separator->setPosition(Vec2(0, y));
        rows->addChild(separator);
        engine::Label* parties = addText(rows, ulvet::partiesLine(language, record), kFont, 24.5f, kWhite,
                                         Vec2(50, y + 36), kLeftMiddle);
        const engine::Size partiesSize = parties ? parties->getContentSize() : engine::Size();
        engine::MenuItem* detail = engine::MenuItem::create(partiesSize, onButton);
        detail->setTag(kDetailBase + i);
        detail->setPosition(Vec2(50 + partiesSize.width / 2, y + 36));
        details->addChild(detail);
    }
    rows->addChild(details);
}

// Null until the rows exist, because the tag may still belong to the "no history" label, which the
// cast rejects.
engine::ScrollView* Help::list() const {
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    return content ? dynamic_cast<engine::ScrollView*>(content->getChildByTag(kList)) : nullptr;
}

void Help::openDetail(int row) {
    engine::ScrollView* view = list();
    if (!view) return;
    closeDetail();
    const QV_Header* shared = QV_Header::g();
    const engine::Size visible = ulvet::visibleSize();
    auto* overlay = engine::LayerColor::create(ulvet::palette::kDimmest, visible.width, kRowHeight);
    overlay->setPosition(Vec2(0, kRowHeight * static_cast<float>(shared->transactionCount - 1 - row)));
    addText(overlay, detailText(shared->language, shared->transactions[row]), kFont, 24.5f, kWhite,
            Vec2(50, 76), kLeftMiddle);
    // On the scroll view, the overlay scrolls with its row.
    view->addChild(overlay);
    detailOverlay = overlay;

    engine::MenuItem* closer = engine::MenuItem::create(
        visible, [this](engine::Ref* sender) { menuCallback(sender, kDetailClose); });
    closer->setTag(kDetailClose);
    closer->setPosition(Vec2(visible.width / 2, visible.height / 2));
    getChildByTag(ScreenTag::ContentLayer)->addChild(ulvet::menuAtOrigin(closer), 99, kDetailCloser);
}

// May be called with nothing open. The overlay and its button have different parents, so each is
// removed on its own; the weak pointer is null if the overlay already went with its list.
void Help::closeDetail() {
    if (engine::LayerColor* overlay = detailOverlay.get()) overlay->removeFromParent();
    detailOverlay = nullptr;
    if (engine::Node* content = getChildByTag(ScreenTag::ContentLayer))
        content->removeChildByTag(kDetailCloser);
}
