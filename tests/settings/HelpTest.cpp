// The transaction history page: its request, the rows it builds from the reply, the detail overlay,
// and how it answers failures (it shows nothing for a refused history).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/QV_Header.h"
#include "core/RecordFill.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LocalClock.h"
#include "engine/ScrollView.h"
#include "settings/Help.h"
#include "support/AppTest.h"
#include "support/Replies.h"

namespace {

using testkit::refusal;
using testkit::Reply;

constexpr float kHeight = 1560;  // the visible height of the test screen

// The caller's fields are spliced in raw after a comma, so they must be non-empty, well-formed
// JSON members. The fixed regtime 1711843200 is 2024-03-31 00:00:00 in UTC, the date the row tests
// expect.
std::string item(const std::string& fields, const std::string& type = "송금") {
    return R"({"txnid":"t","regtime":"1711843200","amount":"1234.5","symbol":"MXR","txn_type_str":")" + type +
           R"(",)" + fields + "}";
}

// Whether every multi-byte sequence of the UTF-8 text is whole.
bool wholeCharacters(const std::string& text) {
    // Walks from lead byte to lead byte. The Hangul syllable "가" starts with 0xEA, so its length
    // is 3. If a cut left just two of its bytes, i + 3 would pass the end and the text would count
    // as broken.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            // UTF-8 continuation bytes have 10 as their top two bits, so a new character starting
            // too early is caught here.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

std::string reply(const std::vector<std::string>& items) {
    std::string body = R"({"success": true, "payload": [)";
    // A comma goes before each item but the first, so an empty vector gives a valid empty payload.
    // The parentheses matter because + binds tighter than ?:.
    for (std::size_t i = 0; i < items.size(); ++i) body += (i ? "," : "") + items[i];
    return body + "]}";
}

class HistoryPage : public testkit::AppTest {
protected:
    void TearDown() override {
        engine::clock::setFixedNow(std::nullopt);
        AppTest::TearDown();
    }
    Help* open(const Reply& answer, int language = UiLanguage::Korean) {
        server().script("getTransactionList", answer);
        if (!boot()) return nullptr;
        engine::clock::setTimeZone("UTC");
        QV_Header::g()->mainStartPending = false;
        QV_Header::g()->language = language;
        ulvet::storeToken(*QV_Header::g(), "tok");
        QV_Header::g()->houseTokenAddress = "mxr-addr";
        engine::Director::getInstance()->replaceScene(Help::createScene());
        frames(3);
        return dynamic_cast<Help*>(engine::Director::getInstance()->getRunningScene());
    }
    engine::ScrollView* list(Help* page) {
        return dynamic_cast<engine::ScrollView*>(
            page->getChildByTag(ScreenTag::ContentLayer)->getChildByTag(Help::kList));
    }
    // The texts of the labels in the row band of record i (of n), in the order the row adds them.
    std::vector<std::string> rowTexts(Help* page, int i, int n) {
        std::vector<std::string> texts;
        const float bottom = Help::kRowHeight * static_cast<float>(n - 1 - i);
        for (engine::Node* child : list(page)->getContainer()->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            const float y = child->getPosition().y;
            if (label && y > bottom && y < bottom + Help::kRowHeight) texts.push_back(label->getString());
        }
        return texts;
    }
    engine::Vec2 centreOf(int tag) {
        engine::Node* node = withTag(tag);
        EXPECT_NE(node, nullptr) << tag;
        if (!node) return {};
        const engine::Rect box = node->getWorldBoundingBox();
        return engine::Vec2(box.midX(), box.midY());
    }
    bool detailOpen(Help* page) {
        return page->getChildByTag(ScreenTag::ContentLayer)->getChildByTag(Help::kDetailCloser) != nullptr;
    }
};

// Direction and status are compared exactly. "out" with "C" is a cancelled withdrawal, while
// "OUT", "out " with a trailing space, "c" and "CC" all fall back to an ordinary deposit. The
// parties cover a name, an address in place of an empty name, and neither.
const std::vector<std::string> kThree = {
    item(
        R"("direction":"out","status":"C","from_name":"","from_address":"0x12345678901234567","to_name":"Bob","to_address":"x")"),
    item(R"("direction":"OUT","status":"c","from_name":"Ann","to_name":"","to_address":"abc")"),
    item(R"("direction":"out ","status":"CC","from_name":"","from_address":"","to_name":"","to_address":"")"),
};

TEST_F(HistoryPage, AsksForTheHouseTokensLastMonthWithoutSymbol) {
    // Has to come before open, since the request's date range is taken from the clock at that
    // moment. Mid-January makes the start date cross the year: one month back is 2024-12-15.
    engine::clock::setFixedNow(1736899200);  // 2025-01-15 00:00 UTC
    ASSERT_NE(open(Reply::json(reply({}))), nullptr);
    const auto sent = server().requestsTo("getTransactionList");
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, so field order counts, and an added symbol field would fail the
    // test.
    EXPECT_EQ(sent[0].body,
              "token=tok&address=mxr-addr&page=1&rows=100&sdate=2024-12-15&edate=2025-01-15&order=newest");
    EXPECT_TRUE(exists("\"내역이 없습니다.\"")) << "an empty payload keeps the empty page";
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(HistoryPage, RowsShowDirectionCancelTypeDateAndPartiesTopFirstInEachLanguage) {
    struct Case {
        int language;
        std::vector<std::vector<std::string>> rows;
    };
    // A name is shown whole. An address standing in for one is cut to nine characters plus dots:
    // 0x12345678901234567 becomes "0x1234567...". The dots are added even to "abc" and to an empty
    // address. The third record is checked in Korean alone.
    const Case cases[] = {
        {UiLanguage::Korean,
         {{"1,234.5 MXR 출금 취소", "송금 취소", "(2024-03-31 00:00:00)",
           "보낸 사람:0x1234567...  받은 사람:Bob"},
          {"1,234.5 MXR 입금", "송금", "(2024-03-31 00:00:00)", "보낸 사람:Ann  받은 사람:abc..."},
          {"1,234.5 MXR 입금", "송금", "(2024-03-31 00:00:00)", "보낸 사람:...  받은 사람:..."}}},
        {UiLanguage::English,
         {{"1,234.5 MXR Withdraw", "송금 Cancel", "(2024-03-31 00:00:00)",
           "Sender:0x1234567...  Recipient:Bob"},
          {"1,234.5 MXR Deposit", "송금", "(2024-03-31 00:00:00)", "Sender:Ann  Recipient:abc..."}}},
        {UiLanguage::Chinese,
         {{"1,234.5 MXR 提款", "송금 取消", "(2024-03-31 00:00:00)", "发送人:0x1234567...  收取人:Bob"},
          {"1,234.5 MXR 存款", "송금", "(2024-03-31 00:00:00)", "发送人:Ann  收取人:abc..."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Each language gets a freshly started app. The pair is balanced because the framework has
        // already run SetUp and will run the last TearDown.
        TearDown();
        SetUp();
        Help* page = open(Reply::json(reply(kThree)), c.language);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(QV_Header::g()->transactionCount, 3);
        // The row count passed stays 3 even where two rows are expected, because the bands are
        // measured from the bottom of the full list.
        for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(rowTexts(page, int(i), 3), c.rows[i]) << i;
        engine::ScrollView* view = list(page);
        EXPECT_EQ(view->getViewSize().height, kHeight - 298);
        EXPECT_EQ(view->getContentSize().height, 3 * Help::kRowHeight);
        // Three rows take 456 of the window's 1262, so the offset is a positive 806, which lifts
        // the short content to the top. A long list gives a negative offset by the same formula.
        EXPECT_EQ(view->getContentOffset().y, kHeight - 298 - 3 * Help::kRowHeight) << "the first row on top";
        EXPECT_FALSE(exists("\"내역이 없습니다.\""));
        EXPECT_EQ(page->getChildByTag(ScreenTag::ContentLayer)->getChildByTag(Help::kSeparatorBottom),
                  nullptr);
    }
}

TEST_F(HistoryPage, TheDetailShowsWholeAddressesAndAnyTapClosesItButTheBackKeyLeaves) {
    Help* page = open(Reply::json(reply(kThree)));
    ASSERT_NE(page, nullptr);
    tapTag(Help::kDetailBase + 0);
    ASSERT_TRUE(detailOpen(page));
    engine::LayerColor* overlay = page->detailOverlay.get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), list(page)->getContainer()) << "it scrolls with its row";
    // Record 0 of 3 has its lower edge two row heights up, and the overlay is placed on that edge.
    EXPECT_EQ(overlay->getPosition().y, 2 * Help::kRowHeight);
    EXPECT_NE(find("\"보낸 사람:0x12345678901234567\n\n받은 사람:Bob\""), nullptr);

    // While a detail is open, its closer takes taps over the whole page, so this one must not
    // leave the screen.
    tapAt(50, kHeight - 70);  // the back button's place
    frames(1);
    EXPECT_EQ(runningScreen(), "Help");
    EXPECT_FALSE(detailOpen(page));
    EXPECT_EQ(page->detailOverlay.get(), nullptr);

    // The third record has neither names nor addresses. The detail shows them empty, without the
    // dots the row adds.
    tapTag(Help::kDetailBase + 2);
    EXPECT_NE(find("\"보낸 사람:\n\n받은 사람:\""), nullptr);
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
}

TEST_F(HistoryPage, AHundredRowsAtMostAndOnlyTapsInsideTheListsWindowOpenADetail) {
    std::vector<std::string> many;
    // The reply holds more records than the 100 the request asks for, so the page itself has to
    // enforce the limit.
    for (int i = 0; i < 150; ++i) {
        many.push_back(item(R"("direction":"in","status":"","from_name":"A)" + std::to_string(i) +
                            R"(","to_name":"B")"));
    }
    Help* page = open(Reply::json(reply(many)));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(QV_Header::g()->transactionCount, 100);
    engine::ScrollView* view = list(page);
    EXPECT_EQ(view->getContentSize().height, 15200);

    // Row 0 scrolled up behind the sub-header: its parties text lies above the window.
    view->setContentOffset(engine::Vec2(0, view->getContentOffset().y + 140), false);
    const engine::Vec2 hidden = centreOf(Help::kDetailBase + 0);
    // Guards the test's own setup: if the row were still inside the window, the tap below would
    // prove nothing about clipping.
    ASSERT_GT(hidden.y, kHeight - 298);
    tapAt(hidden.x, hidden.y);
    EXPECT_FALSE(detailOpen(page));

    const engine::Vec2 row = centreOf(Help::kDetailBase + 3);
    const engine::Vec2 before = view->getContentOffset();
    drag(row, engine::Vec2(row.x, row.y + 60));
    EXPECT_FALSE(detailOpen(page)) << "a drag scrolls";
    EXPECT_NE(view->getContentOffset(), before);
    tapTag(Help::kDetailBase + 5);
    EXPECT_TRUE(detailOpen(page));
}

TEST_F(HistoryPage, ARefusedHistoryShowsNothingAndUnreadableOneShowsParseError) {
    struct Case {
        const char* name;
        Reply answer;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"refused", Reply::json(refusal("no")), {}},
        {"refused without a message", Reply::json(R"({"success": false})"), {}},
        {"success as text", Reply::json(R"({"success": "true", "payload": [{"amount": "1"}]})"), {}},
        {"unreadable", Reply::invalidJson(), {"확인|Parse error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_NE(open(c.answer), nullptr);
        EXPECT_EQ(shownMessages(), c.shown);
        EXPECT_TRUE(exists("\"내역이 없습니다.\""));
    }
}

TEST_F(HistoryPage, ATimeTheCalendarCannotHoldShowsNoDateAndAWideAddressIsCutBeforeACharacter) {
    const auto record = [](const std::string& regtime, const std::string& fromAddress) {
        return R"({"regtime":")" + regtime + R"(","amount":"1","symbol":"MXR","txn_type_str":"송금",)" +
               R"("direction":"in","from_name":"","from_address":")" + fromAddress + R"(","to_name":"B"})";
    };
    Help* page = open(Reply::json(
        reply({record("99999999999999999999", "0가나다라"), record("67768036191676799", "가나다라")})));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(rowTexts(page, 0, 2),
              (std::vector<std::string>{"1 MXR 입금", "송금", "", "보낸 사람:0가나...  받은 사람:B"}));
    EXPECT_EQ(rowTexts(page, 1, 2),
              (std::vector<std::string>{"1 MXR 입금", "송금", "(2147485547-12-31 23:59:59)",
                                        "보낸 사람:가나다...  받은 사람:B"}));
}

TEST_F(HistoryPage, ADetailTapPastTheRecordsNowHeldOpensNothing) {
    Help* page = open(Reply::json(reply(kThree)));
    ASSERT_NE(page, nullptr);
    // Another history reply (the home screen's, late) has since left fewer records than rows.
    QV_Header::g()->transactionCount = 2;
    tapTag(Help::kDetailBase + 2);
    EXPECT_FALSE(detailOpen(page));
    EXPECT_EQ(page->detailOverlay.get(), nullptr);
    tapTag(Help::kDetailBase + 1);
    EXPECT_TRUE(detailOpen(page));
}

TEST_F(HistoryPage, LongLinesAreCutAtACharacterBoundary) {
    std::string longText;
    // At three bytes a character the byte limit rarely falls on a boundary, so a plain byte cut
    // would split one.
    for (int i = 0; i < 100; ++i) longText += "가";  // 300 bytes
    Help* page = open(Reply::json(
        reply({item(R"("status":"C","from_name":")" + longText + R"(","to_name":"B")", longText)})));
    ASSERT_NE(page, nullptr);
    const std::vector<std::string> texts = rowTexts(page, 0, 1);
    ASSERT_EQ(texts.size(), 4u);
    for (const std::string& text : texts) {
        EXPECT_LE(text.size(), 254u);
        EXPECT_TRUE(wholeCharacters(text)) << text;
    }
    // 84 characters take 252 bytes and an 85th would reach 255, past the limit of 254. The cut
    // falls inside the type text, before the cancel word is reached.
    EXPECT_EQ(texts[1], longText.substr(0, 252)) << "the cancel word no longer fits";
    // The label "보낸 사람:" takes 14 bytes, so 80 characters of the name fill the limit exactly: 14 +
    // 240 = 254.
    EXPECT_EQ(texts[3], "보낸 사람:" + longText.substr(0, 240));
    page->menuCallback(nullptr, Help::kDetailBase + 0);  // its text runs far past the screen's edge
    ASSERT_NE(page->detailOverlay.get(), nullptr);
    auto* detail = dynamic_cast<engine::Label*>(page->detailOverlay->getChildren().at(0));
    ASSERT_NE(detail, nullptr);
    EXPECT_LE(detail->getString().size(), 254u);
    EXPECT_TRUE(wholeCharacters(detail->getString()));
}

}  // namespace
