// Covers: Main's wallet history (src/wallet/MainHistory.cpp).
// The wallet history overlay against the loopback server: the request's dates, the header and the
// three lines of each transaction, the empty history, the 100-row cap, refresh, failures, and that
// one tap sends one request and the home screen under the overlay takes no tap.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "core/NodeBuilders.h"
#include "core/ValueSets.h"
#include "engine/Label.h"
#include "engine/LocalClock.h"
#include "engine/MenuItem.h"
#include "support/Replies.h"
#include "wallet/HomeTest.h"

namespace wallet_test {
namespace {

using testkit::refusal;
using testkit::Reply;

// The order fixes the row numbers used below: openHistory(0) opens MXR and openHistory(1) opens
// ETH.
const std::string kTwoWallets = balanceReply(walletItem("MXR", "house-addr", "1500", "37500") + "," +
                                             walletItem("ETH", "eth-addr", "0.5", "1750000.25"));

// The defaults make a complete record, so a test sets only the fields it is about. The default
// time is 2024-03-31 00:00:00 UTC.
struct Txn {
    std::string amount = "12.5";
    std::string type = "출금";
    std::string status = "S";
    std::string fromName = "Kim";
    std::string fromAddress = "0xfrom";
    std::string toName = "Lee";
    std::string toAddress = "0xto";
    std::string regtime = "1711843200";
};

std::string txnItem(const Txn& t) {
    // All values are sent as JSON texts, unescaped. The symbol "OTHER" belongs to no wallet here,
    // so a list that took its symbol from the record instead of the wallet would fail the text
    // checks.
    return R"({"txnid":"t1","time":"x","regtime":")" + t.regtime + R"(","from_address":")" + t.fromAddress +
           R"(","from_name":")" + t.fromName + R"(","to_address":")" + t.toAddress + R"(","to_name":")" +
           t.toName + R"(","amount":")" + t.amount + R"(","fee":"0","symbol":"OTHER","txn_type_str":")" +
           t.type + R"(","txn_type":"1","status":")" + t.status +
           R"(","direction":"out","key_relative":"k"})";
}

std::string historyReply(const std::vector<Txn>& items) {
    std::string joined;
    for (const Txn& t : items) joined += (joined.empty() ? "" : ",") + txnItem(t);
    return R"({"success": true, "payload": [)" + joined + "]}";
}

class HistoryOverlay : public HomeTest {
protected:
    // With the zone fixed, the expected dates do not depend on the machine the tests run on.
    void SetUp() override {
        HomeTest::SetUp();
        engine::clock::setTimeZone("UTC");
    }
    // The fixed time and the zone are global and would leak into later tests. Undoing them here
    // also covers a test that stops at a failed ASSERT, because gtest still runs TearDown then.
    void TearDown() override {
        engine::clock::setFixedNow(std::nullopt);
        engine::clock::setTimeZone("");
        HomeTest::TearDown();
    }

    // Taps wallet `wallet`'s row and lets the reply arrive and the rows be made.
    void openHistory(int wallet) {
        tapNode(withTag(Main::kRowBase + wallet));
        wait(0.1);
    }
    // The overlay's page: the face of its full-screen button.
    engine::Node* page() const {
        // Null when the home screen, the overlay or its full-screen button is missing, so the
        // tests also use page() to ask whether the overlay is open.
        engine::Node* menu = home() ? home()->getChildByTag(Main::kHistoryOverlay) : nullptr;
        auto* item = menu
                         ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(ScreenTag::TapSwallower))
                         : nullptr;
        return item ? item->getNormalImage() : nullptr;
    }
    engine::ScrollView* list() const {
        engine::Node* shown = page();
        if (!shown) return nullptr;
        for (engine::Node* child : shown->getChildren()) {
            if (auto* view = dynamic_cast<engine::ScrollView*>(child)) return view;
        }
        return nullptr;
    }
    // Needs an open overlay, since list() is null without one. A transaction gives three labels,
    // so transaction i has its amount at index 3i, its parties at 3i + 1 and its time at 3i + 2.
    std::vector<std::string> listTexts() const { return labelTexts(list()->getContainer()); }
};

// The start date is today with the month reduced by one and then normalised. From 31 March 2023
// that is 31 February; the month has 28 days, so the 3 days left over give 3 March.
TEST_F(HistoryOverlay, TheRequestAsksForOneCalendarMonthBackAsMktimeNormalisesIt) {
    struct Case {
        std::time_t now;
        const char* sdate;
        const char* edate;
    };
    const Case cases[] = {
        {1680220800, "2023-03-03", "2023-03-31"},  // 31 March of a short year rolls into March
        {1705276800, "2023-12-15", "2024-01-15"},  // January goes back into last year
    };
    server().script("getTransactionList", Reply::json(historyReply({})));
    openHome(kTwoWallets);
    for (const Case& c : cases) {
        engine::clock::setFixedNow(c.now);
        // Drops the requests of the round before, so that exactly one is expected in each round.
        // The back() at the end closes the overlay, which would otherwise take the next tap on the
        // row.
        server().clearRequests();
        openHistory(0);
        const auto sent = server().requestsTo("getTransactionList");
        ASSERT_EQ(sent.size(), 1u) << c.edate;
        EXPECT_EQ(sent[0].field("sdate"), c.sdate);
        EXPECT_EQ(sent[0].field("edate"), c.edate);
        EXPECT_EQ(sent[0].field("symbol"), "MXR");
        EXPECT_EQ(sent[0].field("rows"), "100");
        back();
    }
}

TEST_F(HistoryOverlay, DatesAndTimesAreTheMembersLocalOnesInAnyTimeZone) {
    struct Case {
        const char* zone;
        std::time_t now;
        const char* sdate;
        const char* edate;
        const char* first;   // 2024-03-31 00:00:00 UTC
        const char* second;  // 2024-03-31 23:59:59 UTC
    };
    // The request's dates follow the local day of "now", while each transaction uses the offset in
    // force at its own time. New York is 5 hours behind UTC at the January "now" but 4 hours
    // behind on 31 March, so 00:00 UTC shows as 20:00 the day before.
    const Case cases[] = {
        // 20:00 UTC on 31 March is already 1 April in Seoul.
        {"Asia/Seoul", 1680292800, "2023-03-01", "2023-04-01", "2024-03-31 09:00:00", "2024-04-01 08:59:59"},
        // 03:00 UTC on 15 January is still the 14th in New York, whose summer time began on 10 March.
        {"America/New_York", 1705287600, "2023-12-14", "2024-01-14", "2024-03-30 20:00:00",
         "2024-03-31 19:59:59"},
    };
    Txn second;
    second.regtime = "1711929599";
    server().script("getTransactionList", Reply::json(historyReply({Txn{}, second})));
    openHome(kTwoWallets);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        engine::clock::setTimeZone(c.zone);
        engine::clock::setFixedNow(c.now);
        server().clearRequests();
        openHistory(0);
        const auto sent = server().requestsTo("getTransactionList");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].field("sdate"), c.sdate);
        EXPECT_EQ(sent[0].field("edate"), c.edate);
        const std::vector<std::string> texts = listTexts();
        ASSERT_EQ(texts.size(), 6u);
        EXPECT_EQ(texts[2], c.first);
        EXPECT_EQ(texts[5], c.second);
        back();
    }
}

TEST_F(HistoryOverlay, ShowsTheWalletAndThreeLinesPerTransactionTopFirst) {
    Txn cancelled;
    cancelled.amount = "1234.5";
    cancelled.status = "C";
    Txn second;
    second.regtime = "1711929599";  // 2024-03-31 23:59:59 UTC
    // The second record is the later one, yet it is expected below the first: the rows keep the
    // order of the reply and are not sorted by time.
    server().script("getTransactionList", Reply::json(historyReply({cancelled, second})));
    openHome(kTwoWallets);
    openHistory(1);

    ASSERT_NE(page(), nullptr);
    const std::vector<std::string> header = labelTexts(page());
    EXPECT_EQ(header,
              (std::vector<std::string>{"ETH", "0.5", "ETH", "1,750,000.25", "KRW", "거래내역", "새로고침"}));
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"1,234.5 ETH 출금 취소", "보낸 사람:Kim  받은 사람:Lee",
                                                     "2024-03-31 00:00:00", "12.5 ETH 출금",
                                                     "보낸 사람:Kim  받은 사람:Lee", "2024-03-31 23:59:59"}))
        << "the wallet's symbol, not the record's";

    const float h = ulvet::visibleSize().height;
    engine::ScrollView* view = list();
    // The list gets the screen height less 628. A row is 152 high, so two rows make a content
    // height of 304.
    EXPECT_EQ(view->getViewSize(), engine::Size(720, h - 628));
    EXPECT_EQ(view->getContentSize(), engine::Size(720, 304));
    EXPECT_EQ(view->getContentOffset(), engine::Vec2(0, h - 628 - 304)) << "the first row at the top";
    const auto* firstLine = dynamic_cast<engine::Label*>(view->getContainer()->getChildren()[0]);
    // With y pointing up, the first row spans 152 to 304 and its middle is at 304 - 76 = 228. The
    // amount line sits 35 above that, at 263.
    EXPECT_EQ(firstLine->getPosition(), engine::Vec2(50, 304 - 76 + 35));
    EXPECT_EQ(page()->getChildByTag(31), nullptr) << "no empty-history lines";
}

TEST_F(HistoryOverlay, APartyWithoutANameShowsNineBytesOfItsAddressAndOnlyCapitalCCancels) {
    Txn longAddress;
    longAddress.fromName = "";
    longAddress.fromAddress = "0x52908400098527886E0F7030069857D2E4169EE7";
    longAddress.status = "c";
    Txn shortAddress;
    shortAddress.toName = "";
    shortAddress.toAddress = "0xabc";
    Txn nothing;
    nothing.fromName = "";
    nothing.fromAddress = "";
    Txn wide;  // the ninth byte lies inside "다": the address is cut before it
    wide.toName = "";
    wide.toAddress = "0가나다라";
    // An unnamed party shows the address up to nine bytes, followed by dots even when nothing was
    // cut: "0xabc" gives "0xabc..." and an empty address gives "...". In "0가나다라" the digit takes
    // one byte and each Korean letter three, so only the 7 bytes of "0가나" fit whole.
    server().script("getTransactionList",
                    Reply::json(historyReply({longAddress, shortAddress, nothing, wide})));
    openHome(kTwoWallets);
    // The language changes the labels but not the transaction type, which is the server's own text
    // and stays "출금".
    shared().language = UiLanguage::English;
    openHistory(0);
    const std::vector<std::string> texts = listTexts();
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[0], "12.5 MXR 출금");
    EXPECT_EQ(texts[1], "Sender:0x5290840...  Recipient:Lee");
    EXPECT_EQ(texts[4], "Sender:Kim  Recipient:0xabc...");
    EXPECT_EQ(texts[7], "Sender:...  Recipient:Lee");
    EXPECT_EQ(texts[10], "Sender:Kim  Recipient:0가나...");
    EXPECT_EQ(labelTexts(page())[5], "View Info");
}

TEST_F(HistoryOverlay, ATimeTheCalendarCannotHoldShowsNoDateAndTheWidestYearShowsWhole) {
    // Unreadable times must not drop the row: all four records keep their three labels, with an
    // empty text for the time. The last accepted second lies in year 2147485547, which is 1900
    // more than the largest 32-bit int, the limit of a year counted from 1900.
    std::vector<Txn> items(4);
    items[0].regtime = "99999999999999999999";   // past the range of the epoch count
    items[1].regtime = "-99999999999999999999";  // before it
    items[2].regtime = "67768036191676800";      // a year past what the calendar counts
    items[3].regtime = "67768036191676799";      // the last second it counts
    server().script("getTransactionList", Reply::json(historyReply(items)));
    openHome(kTwoWallets);
    openHistory(0);
    const std::vector<std::string> texts = listTexts();
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[2], "");
    EXPECT_EQ(texts[5], "");
    EXPECT_EQ(texts[8], "");
    EXPECT_EQ(texts[11], "2147485547-12-31 23:59:59");
}

TEST_F(HistoryOverlay, AnEmptyMonthShowsTheNoHistoryLinesAndAFullOneStopsAtAHundredRows) {
    // The first reply has no payload at all and counts as an empty month, not as a failure. The
    // second sends 150 records, more than the overlay takes.
    server().script("getTransactionList",
                    {Reply::json(R"({"success": true})"), Reply::json(historyReply(std::vector<Txn>(150)))});
    openHome(kTwoWallets);
    shared().language = UiLanguage::Chinese;
    openHistory(0);
    ASSERT_NE(page(), nullptr);
    const float h = ulvet::visibleSize().height;
    ASSERT_NE(page()->getChildByTag(31), nullptr);
    EXPECT_EQ(page()->getChildByTag(31)->getPosition(), engine::Vec2(0, h - 628));
    const auto* none = dynamic_cast<engine::Label*>(page()->getChildByTag(32));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getString(), "没有交易记录");
    EXPECT_EQ(page()->getChildByTag(33)->getPosition(), engine::Vec2(0, h - 782));
    EXPECT_EQ(list()->getContentSize().height, 0);
    EXPECT_TRUE(listTexts().empty());

    // The rows in the window come with the reply; the others follow within a few frames.
    back();
    tapNode(withTag(Main::kRowBase));
    frames(1);
    // Rows needed to fill the window, with a partly visible one counted whole. At a screen height
    // of 1280 that is 652 / 152 = 4.29, so 5 rows and 15 labels after the first frame.
    const auto inWindow = static_cast<std::size_t>(std::ceil((h - 628) / 152));
    EXPECT_EQ(listTexts().size(), 3 * inWindow);
    wait(0.1);
    EXPECT_EQ(shared().transactionCount, 100);
    // 100 rows of 152. The height follows from the 100 records kept, not the 150 received, and
    // each kept row has its three labels.
    EXPECT_EQ(list()->getContentSize().height, 15200);
    EXPECT_EQ(listTexts().size(), 300u);
}

TEST_F(HistoryOverlay, RefreshWaitsASecondUnderTheBusyOverlayAndAFailureKeepsTheOldList) {
    // In order: the reply that opens the overlay, the refused refresh, and the refresh that brings
    // two records.
    server().script("getTransactionList",
                    {Reply::json(historyReply({Txn{}})), Reply::json(refusal("잠시 후 다시")),
                     Reply::json(historyReply({Txn{}, Txn{}}))});
    openHome(kTwoWallets);
    openHistory(1);
    ASSERT_EQ(listTexts().size(), 3u);

    tapNode(withTag(Main::kRefreshBase + 1));
    EXPECT_TRUE(busyShown());
    // 0.9 s and then 0.2 s put the request between 0.9 and 1.1 s after the tap, which pins the
    // one-second delay from both sides.
    wait(0.9);
    EXPECT_EQ(requestsTo("getTransactionList"), 1u) << "not before the second is up";
    wait(0.2);
    EXPECT_EQ(requestsTo("getTransactionList"), 2u);
    EXPECT_FALSE(busyShown());
    EXPECT_EQ(messageTexts(messageBoxes()), (std::vector<std::string>{"확인|잠시 후 다시"}));
    EXPECT_EQ(listTexts().size(), 3u) << "the refused refresh left the overlay as it was";
    EXPECT_EQ(shared().transactionCount, 1);

    // The refresh area beside the label does the same; this time the list grows.
    const engine::Rect label = find("\"새로고침\"")->getWorldBoundingBox();
    // The tap goes to a point near the label's left edge instead of the refresh button's own node,
    // to show that the surrounding area reacts too.
    tapAt(label.minX() + 10, label.midY());
    wait(1.1);
    EXPECT_EQ(requestsTo("getTransactionList"), 3u);
    EXPECT_EQ(listTexts().size(), 6u);
    int overlays = 0;
    // getChildByTag returns a single child and would not reveal a second overlay left under the
    // new one, so the children are counted.
    for (const engine::Node* child : home()->getChildren())
        overlays += child->getTag() == Main::kHistoryOverlay;
    EXPECT_EQ(overlays, 1) << "the new overlay replaced the old one";
}

TEST_F(HistoryOverlay, ARefusedHistoryOpensNothingAndOneTapSendsOneRequest) {
    server().script("getTransactionList",
                    {Reply::json(refusal("내역 오류")), Reply::json(historyReply({Txn{}}))});
    openHome(kTwoWallets);
    const engine::Node* row = withTag(Main::kRowBase);
    // Both taps land before a frame runs, with the first request still unanswered. Had the second
    // one been sent, it would have received the successful reply and opened the overlay.
    tapNode(row);
    tapNode(row);
    frames(3);
    EXPECT_EQ(requestsTo("getTransactionList"), 1u) << "the second tap came while the first was out";
    EXPECT_EQ(home()->getChildByTag(Main::kHistoryOverlay), nullptr);
    EXPECT_EQ(messageTexts(messageBoxes()), (std::vector<std::string>{"확인|내역 오류"}));

    openHistory(0);
    EXPECT_EQ(requestsTo("getTransactionList"), 2u) << "after the reply the row sends again";
    ASSERT_NE(page(), nullptr);
}

TEST_F(HistoryOverlay, TwoRowsTappedBeforeTheirRepliesBothAskAndTheLastReplyIsShown) {
    using namespace std::chrono_literals;
    // The lock against a repeated tap belongs to the row, so two rows can have requests out
    // together. The delays make ETH's reply the later one, and its overlay takes the place of
    // MXR's.
    server().script("getTransactionList", {Reply::json(historyReply({Txn{.amount = "1"}})).after(100ms),
                                           Reply::json(historyReply({Txn{.amount = "2"}})).after(200ms)});
    openHome(kTwoWallets);
    tapNode(withTag(Main::kRowBase));
    tapNode(withTag(Main::kRowBase + 1));
    wait(0.5);
    const auto sent = server().requestsTo("getTransactionList");
    ASSERT_EQ(sent.size(), 2u) << "a tap on another row is another button";
    EXPECT_EQ(sent[0].field("symbol"), "MXR");
    EXPECT_EQ(sent[1].field("symbol"), "ETH");
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(listTexts()[0], "2 ETH 출금");
}

TEST_F(HistoryOverlay, TheHomeScreenUnderTheOverlayTakesNoTapAndTheBackButtonClosesIt) {
    server().script("getTransactionList", Reply::json(historyReply({Txn{}})));
    openHome(kTwoWallets);
    // Measured before the overlay covers the button, so that the tap below hits the exact spot
    // where the send button would otherwise react.
    const engine::Rect send = withTag(Main::kSendBase)->getWorldBoundingBox();
    openHistory(0);
    tapAt(send.midX(), send.midY());
    frames(2);
    EXPECT_EQ(runningScreen(), "Main");
    ASSERT_NE(page(), nullptr);

    tapAt(50, ulvet::visibleSize().height - 70);  // the back button
    EXPECT_EQ(home()->getChildByTag(Main::kHistoryOverlay), nullptr);
}

}  // namespace
}  // namespace wallet_test
