// The home screen's wallet history: the request of one wallet's last month and the overlay that
// its reply opens over the home screen.
#include <cstdio>
#include <string>

#include "core/ApiRequest.h"
#include "core/HeaderBar.h"
#include "core/NodeBuilders.h"
#include "core/QV_Header.h"
#include "core/RecordFill.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/LocalClock.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "wallet/Main.h"

namespace {

constexpr int kHistoryRows = 100;

std::string dateText(const std::tm& date) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
    return text;
}

}  // namespace

engine::ScrollView* Main::walletList() const {
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    return content ? dynamic_cast<engine::ScrollView*>(content->getChildByTag(kWalletList)) : nullptr;
}

void Main::requestHistory(int wallet) {
    QV_Header* shared = QV_Header::g();
    const std::time_t now = engine::clock::now();
    const std::string to = dateText(engine::clock::localTime(now));
    const std::string from = dateText(engine::clock::oneMonthBack(now));
    ulvet::sendApiRequest(this, &Main::HttpRequestCompleted, "getTransactionList",
                          std::to_string(kRowBase + wallet),
                          "token=%s&symbol=%s&address=%s&page=1&rows=%d&sdate=%s&edate=%s&order=newest",
                          {shared->token, shared->walletSymbols[wallet], shared->walletAddresses[wallet],
                           kHistoryRows, from, to});
}

void Main::onHistoryReply(int wallet, const engine::json::Value& payload) {
    if (wallet >= QV_Header::kMaxWallets) return;
    if (engine::ScrollView* list = walletList()) savedListOffset = list->getContentOffset();
    ulvet::fillTransactions(*QV_Header::g(), payload);
    removeChildByTag(kHistoryOverlay);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width;
    const float h = visible.height;
    auto* overlay = engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, w, h);
    ulvet::addHeaderBar(overlay, {.backTag = kHistoryBack, .backMenuZ = 10},
                        [this](engine::Ref* sender) { menuCallback(sender); });
    ulvet::addText(overlay, QV_Header::g()->walletNames[wallet], "fonts/2.ttf", 40,
                   engine::Color4B{139, 149, 161, 255}, engine::Vec2(40, h - 220), engine::Vec2(0, 0.5f));

    // The overlay is the face of a button without action, so the home screen under it gets no tap.
    ulvet::addPageOver(this, overlay, 99, kHistoryOverlay);
}

void Main::closeHistory() {
    if (engine::ScrollView* list = walletList()) list->setContentOffset(savedListOffset, false);
    removeChildByTag(kHistoryOverlay);
}
