/*
 * Checks how a server reply is sorted into an outcome, which message box it raises, and whether
 * the busy overlay goes away. Most tests script one reply, send it through the fixture's exchange
 * and look at the result, the message boxes and the overlay; a few call the screen's handler with
 * no response at all. The screen's rules change the treatment between exchanges and stay set until
 * the test changes them. Message boxes pile up as well, so a test clears them before it compares
 * the whole list.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreTest.h"
#include "core/ApiRequest.h"
#include "support/Replies.h"

namespace coretest {
namespace {

using testkit::refusal;

using Outcome = ulvet::ApiReply::Outcome;

// Gives each test a running screen that records the replies it opens.
class ReplyEnvelope : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        screen = runTestScreen();
    }

    // Sends one request whose reply is `reply`, with the busy overlay up, and returns what the
    // envelope made of it.
    const ulvet::ApiReply& exchange(testkit::Reply reply, const std::string& tag = "5") {
        // The returned reference points into the screen's list of replies, so read it before the
        // next exchange adds to that list.
        server.script("echo", std::move(reply));
        // Put up anew for each exchange, so an overlay found missing afterwards was taken down by
        // this reply.
        shared().Loading(screen, true, 9999, 9999);
        // The form body carries a password, which the log test later looks for.
        ulvet::sendApiRequest(screen, &TestScreen::HttpRequestCompleted, "echo", tag, "userpw=%s",
                              {"hunter2"});
        frames(2);
        // Removes the script so that it cannot answer a later request.
        server.clearScripts();
        EXPECT_FALSE(screen->replies.empty());
        return screen->replies.back();
    }
    // The overlay counts as shown while either of its two children, tagged 9999 and 10000, is on
    // the screen.
    bool overlayShown() const { return screen->getChildByTag(9999) || screen->getChildByTag(10000); }

    TestScreen* screen = nullptr;
};

TEST_F(ReplyEnvelope, SuccessMustBeTheLiteralTrue) {
    // `ok` is read to the end before the loop below sends again.
    const ulvet::ApiReply& ok = exchange(testkit::Reply::json(R"({"success":true,"payload":{}})"));
    EXPECT_EQ(ok.outcome(), Outcome::Succeeded);
    EXPECT_EQ(ok.tag(), 5);
    EXPECT_TRUE(ok.payload().IsObject());
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(shownMessages().empty());

    // The text "true" and the number 1 both count as a refusal, so the server's message is shown;
    // a loose truth test would let them pass.
    for (const char* body : {R"({"success":"true","error":{"message":"nope"}})",
                             R"({"success":1,"error":{"message":"nope"}})"}) {
        engine::clearShownMessageBoxes();
        EXPECT_EQ(exchange(testkit::Reply::json(body)).outcome(), Outcome::Refused) << body;
        EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|nope"}) << body;
        EXPECT_FALSE(overlayShown());
    }
}

TEST_F(ReplyEnvelope, RefusalWithoutAMessageShowsTheCheckTextInTheLanguage) {
    struct Case {
        int language;
        const char* shown;
    };
    // Language 7 is none of the three and falls back to the Korean text.
    for (const Case& c :
         {Case{UiLanguage::Korean, "확인|정보를 확인해주세요"},
          Case{UiLanguage::English, "OK|Please check the information."},
          Case{UiLanguage::Chinese, "确定|请检查信息"}, Case{7, "확인|정보를 확인해주세요"}}) {
        shared().language = c.language;
        // Four ways to have no usable message: no error, a message that is a number, an empty
        // message, and an error that is not an object.
        for (const char* body :
             {R"({"success":false})", R"({"success":false,"error":{"message":3}})",
              R"({"success":false,"error":{"message":""}})", R"({"success":false,"error":"x"})"}) {
            engine::clearShownMessageBoxes();
            exchange(testkit::Reply::json(body));
            EXPECT_EQ(shownMessages(), std::vector<std::string>{c.shown}) << body;
        }
    }
}

TEST_F(ReplyEnvelope, UnreadableBodiesShowParseError) {
    shared().language = UiLanguage::English;
    // Seventy nested arrays are well-formed JSON, yet the reply must count as unreadable: the
    // depth accepted is below 70.
    std::string deep(70, '[');
    deep += std::string(70, ']');
    for (testkit::Reply reply :
         {testkit::Reply::emptyBody(), testkit::Reply::invalidJson(), testkit::Reply::json(deep),
          testkit::Reply::dropped(), testkit::Reply::withStatus(502, "Bad gateway")}) {
        engine::clearShownMessageBoxes();
        EXPECT_EQ(exchange(reply).outcome(), Outcome::Unreadable);
        EXPECT_EQ(shownMessages(), std::vector<std::string>{"OK|Parse error"});
        EXPECT_FALSE(overlayShown());
    }
    // The rule silences the message only: the outcome stays the same and the overlay still goes.
    screen->rules.messageWhenUnreadable = false;
    engine::clearShownMessageBoxes();
    EXPECT_EQ(exchange(testkit::Reply::emptyBody()).outcome(), Outcome::Unreadable);
    EXPECT_TRUE(shownMessages().empty());
    EXPECT_FALSE(overlayShown());
}

TEST_F(ReplyEnvelope, AMissingOrUnreadableReplyToARequestThatMovesTokensSaysTheOutcomeIsNotKnown) {
    // Replaces the parse error and the plain check text by one that warns against a blind second
    // try.
    screen->rules.outcomeMayBeUnknown = true;
    struct Case {
        int language;
        const char* shown;
    };
    for (const Case& c : {
             Case{UiLanguage::Korean,
                  "확인|처리 결과를 알 수 없습니다. 다시 시도하기 전에 거래 내역을 확인해주세요."},
             Case{UiLanguage::English,
                  "OK|The outcome is not known. Please check the history before trying again."},
             Case{UiLanguage::Chinese, "确定|无法确认处理结果。请先查看交易记录，再重试。"},
         }) {
        SCOPED_TRACE(c.language);
        shared().language = c.language;
        for (testkit::Reply reply : {testkit::Reply::invalidJson(), testkit::Reply::dropped(),
                                     testkit::Reply::withStatus(502, "Bad gateway")}) {
            engine::clearShownMessageBoxes();
            EXPECT_EQ(exchange(reply).outcome(), Outcome::Unreadable);
            EXPECT_EQ(shownMessages(), std::vector<std::string>{c.shown});
            EXPECT_FALSE(overlayShown());
        }
        engine::clearShownMessageBoxes();
        // No response at all is given the same warning as a damaged one.
        screen->HttpRequestCompleted(nullptr, nullptr);
        EXPECT_EQ(shownMessages(), std::vector<std::string>{c.shown});
    }
    // A refusal that can be read is the server's answer, as before.
    engine::clearShownMessageBoxes();
    // The rule is still on and the language still Chinese from the last round, so the ordinary
    // check text appears in Chinese.
    exchange(testkit::Reply::json(R"({"success":false})"));
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"确定|请检查信息"});
}

TEST_F(ReplyEnvelope, AByteOrderMarkIsSkipped) {
    EXPECT_EQ(exchange(testkit::Reply::jsonWithBom(R"({"success":true,"payload":[1]})")).outcome(),
              Outcome::Succeeded);
    // Two bytes, EF BF, stand before the brace here, not the full three-byte UTF-8 mark EF BB BF,
    // and the body must still be read. The brace is no hex digit, so it ends the escape.
    EXPECT_EQ(exchange(testkit::Reply::bytes("\xEF\xBF{\"success\":true}", "application/json")).outcome(),
              Outcome::Succeeded);
}

TEST_F(ReplyEnvelope, NeitherTransferNorStatusIsConsulted) {
    // Status 500 with a body that reports success is a success: the body decides.
    EXPECT_EQ(exchange(testkit::Reply::json(R"({"success":true})", 500)).outcome(), Outcome::Succeeded);
}

TEST_F(ReplyEnvelope, TagsAreLoggedButBodiesAreNot) {
    // The refusal repeats the password, so the search below covers the reply's body as well as the
    // request's.
    exchange(testkit::Reply::json(refusal("hunter2 wrong")), "1117");
    EXPECT_TRUE(logged("1117 completed"));
    const ulvet::ApiReply& untagged = exchange(testkit::Reply::json(R"({"success":true})"), "");
    // An empty tag reads as 0, the same number a request tagged "0" gives.
    EXPECT_EQ(untagged.tag(), 0);
    EXPECT_EQ(untagged.tagText(), "");
    for (const engine::LogLine& line : logLines()) {
        EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
        // Without a tag the completion line would be just " completed", so it must not be written.
        EXPECT_NE(line.text, " completed");
    }
}

// With the rule on, code 99 replaces the server's own message by a fixed one and sends the host to
// the download page.
TEST_F(ReplyEnvelope, VersionCodeNinetyNineAsTextOrNumber) {
    screen->rules.versionRule = true;
    for (const char* body : {R"({"success":false,"error":{"code":"99","message":"old"}})",
                             R"({"success":false,"error":{"code":99,"message":"old"}})"}) {
        engine::clearShownMessageBoxes();
        // The host's records are cleared each round, so the comparison proves one call per reply
        // and not a sum.
        host().clearRecords();
        EXPECT_EQ(exchange(testkit::Reply::json(body)).outcome(), Outcome::VersionMismatch) << body;
        EXPECT_EQ(shownMessages(), std::vector<std::string>{"Failed|No Match Version"});
        EXPECT_EQ(host().callsTo("CallURL"),
                  (std::vector<std::vector<std::string>>{{server.urlFor("/download")}}));
    }
    engine::clearShownMessageBoxes();
    // 98 is an ordinary refusal even with the rule on, and the server's message is shown.
    EXPECT_EQ(exchange(testkit::Reply::json(R"({"success":false,"error":{"code":98,"message":"other"}})"))
                  .outcome(),
              Outcome::Refused);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|other"});

    // Without the rule 99 has no special meaning.
    screen->rules.versionRule = false;
    engine::clearShownMessageBoxes();
    EXPECT_EQ(
        exchange(testkit::Reply::json(R"({"success":false,"error":{"code":99,"message":"old"}})")).outcome(),
        Outcome::Refused);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|old"});
}

TEST_F(ReplyEnvelope, ChainsKeepTheOverlayOnSuccessOnly) {
    // Lets a chain of requests keep one overlay up between its steps; a refusal ends the chain and
    // must still take it down.
    screen->rules.hideOverlayOnSuccess = false;
    exchange(testkit::Reply::json(R"({"success":true})"));
    EXPECT_TRUE(overlayShown());
    exchange(testkit::Reply::json(R"({"success":false})"));
    EXPECT_FALSE(overlayShown());
}

TEST_F(ReplyEnvelope, TheContactSyncKeepsItsOwnOverlay) {
    // Stronger than the rule for chains: the overlay stays even after an unreadable reply or none.
    screen->rules.hideOverlay = false;
    exchange(testkit::Reply::emptyBody());
    EXPECT_TRUE(overlayShown());
    screen->HttpRequestCompleted(nullptr, nullptr);
    EXPECT_TRUE(overlayShown());
}

TEST_F(ReplyEnvelope, AScreenMayAnswerARefusalItself) {
    // A filter that returns true takes over the message only; the overlay is still removed. Any
    // other refusal text goes the usual way, as the second exchange shows.
    screen->refusalFilter = [](const ulvet::ApiReply& reply) {
        return reply.errorMessage() == "로그인 해주세요.";
    };
    EXPECT_EQ(exchange(testkit::Reply::json(refusal("로그인 해주세요."))).outcome(), Outcome::Refused);
    EXPECT_TRUE(shownMessages().empty());
    EXPECT_FALSE(overlayShown());
    exchange(testkit::Reply::json(refusal("다른")));
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|다른"});
}

TEST_F(ReplyEnvelope, PartnerScreensShowAFailedTransferBodyInKorean) {
    // English is set to prove that a partner screen ignores it and shows Korean.
    shared().language = UiLanguage::English;
    screen->rules.partnerScreen = true;
    // Under this rule a failed transfer is an outcome of its own and its body is shown as it came,
    // where other screens would report a parse error.
    EXPECT_EQ(exchange(testkit::Reply::withStatus(404, "no such partner")).outcome(),
              Outcome::TransferFailed);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|no such partner"});
    EXPECT_FALSE(overlayShown());

    engine::clearShownMessageBoxes();
    exchange(testkit::Reply::json(R"({"success":false})"));
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|정보를 확인해주세요"});
}

TEST_F(ReplyEnvelope, NoResponseHidesTheOverlayAndAsksToCheck) {
    shared().language = UiLanguage::Chinese;
    // The handler is called directly here, without exchange, so the test puts up the overlay
    // itself.
    shared().Loading(screen, true, 9999, 9999);
    screen->HttpRequestCompleted(nullptr, nullptr);
    // Stops the test before replies[0] is read from an empty list.
    ASSERT_EQ(screen->replies.size(), 1u);
    EXPECT_EQ(screen->replies[0].outcome(), Outcome::NoResponse);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"确定|请检查信息"});
}

}  // namespace
}  // namespace coretest
