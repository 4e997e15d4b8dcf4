// The partner choice screen: its version check, the membership check of the own number and the
// hand-offs it makes, played on the loopback server with the host stand-in as the phone.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Label.h"
#include "signin/PartnerTest.h"
#include "support/Replies.h"

namespace signin_test {
namespace {

using testkit::refusal;
using testkit::Reply;

// Scene paths: the node tagged 99, then a label found by its exact text. The texts are the Korean
// ones, so a test that uses these paths must leave the language Korean.
constexpr const char* kGeneral = "99/\"일반회원 가입\"";
constexpr const char* kPartnerId = "99/\"Pemo ID로 가입\"";

// The payload is spliced in as raw JSON and must be valid by itself: "[]" gives {"success": true,
// "payload": []}.
std::string membersReply(std::string_view payload) {
    return R"({"success": true, "payload": )" + std::string(payload) + "}";
}

// Tests go through openChoice, which scripts the server before the screen opens. Tests with a
// table call TearDown and SetUp for each case, so that no request, message or screen of one case
// counts in the next.
class JoinCheckTest : public PartnerTest {
protected:
    // The choice screen with `versionReply` for its own version check and `checkJoin` answering.
    void openChoice(Reply versionReply, Reply checkJoin) {
        // The replies are used in order. The accepted version stands first for the request made
        // before this screen, so versionReply answers the screen's own check.
        server().script("getVersion", {Reply::json(std::string(kVersionOk)), versionReply});
        server().script("checkJoin", checkJoin);
        openScreen("JoinCheck");
    }
    // True only with both labels there, in Korean; a false result already follows from one of them
    // missing.
    bool showsButtons() const { return exists(kGeneral) && exists(kPartnerId); }
};

TEST_F(JoinCheckTest, MatchingVersionAsksAboutTheOwnNumberAndAnEmptyAnswerShowsTheChoice) {
    openChoice(Reply::json(std::string(kVersionOk)), Reply::json(membersReply("[]")));
    EXPECT_TRUE(shared().versionCheckOn);
    const auto version = server().requestsTo("getVersion");
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0].body, "device=android");
    EXPECT_FALSE(showsButtons());

    // 0.05 s lies before the 0.1 s delay, and the further 0.1 s, 0.15 s in all, lies past it, so
    // the two waits enclose the moment of the request.
    wait(0.05);
    EXPECT_EQ(requestsTo("checkJoin"), 0u) << "the membership check follows 0.1 s after the version";
    wait(0.1);
    const auto check = server().requestsTo("checkJoin");
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check[0].body, "media=mobile&ids=8201012345678") << "no token goes with it";

    EXPECT_TRUE(showsButtons());
    EXPECT_TRUE(shownMessages().empty());
    auto* slogan = findAs<engine::Label>("99/\"세상에서 가장 쉽고 안전한 거래\"");
    ASSERT_NE(slogan, nullptr);
    EXPECT_TRUE(slogan->isItalic());
    EXPECT_TRUE(exists("\"ver1.02.7\""));
    EXPECT_FALSE(exists("\"ver1.02.7\"[2]")) << "a rebuild keeps one version label";
}

TEST_F(JoinCheckTest, AnyOtherVersionOpensTheDownloadPageAndAsksNothingMore) {
    // 1.02.70 begins with the accepted 1.02.7 and 1.02.6 is lower, so neither a prefix match nor a
    // comparison that lets newer versions through would pass: the text must be equal.
    for (const char* version : {"1.02.70", "1.02.6"}) {
        SCOPED_TRACE(version);
        TearDown();
        SetUp();
        openChoice(
            Reply::json(R"({"success": true, "payload": {"version": ")" + std::string(version) + "\"}}"),
            Reply::json(membersReply("[]")));
        // Ten times the delay before a membership check, so the zero count below means that none
        // was due.
        wait(1);
        EXPECT_EQ(shownMessages(), std::vector<std::string>{"Failed|No Match Version"});
        EXPECT_EQ(host().callsTo("CallURL"),
                  std::vector<std::vector<std::string>>{{server().urlFor("/download")}});
        EXPECT_EQ(requestsTo("checkJoin"), 0u);
        EXPECT_FALSE(showsButtons());
    }
}

TEST_F(JoinCheckTest, AFailedVersionCheckStopsTheScreenWithItsMessage) {
    struct Case {
        const char* name;
        Reply reply;
        std::vector<std::string> shown;
    };
    // A refusal shows the server's message, or a fixed text when it sends none; a body that cannot
    // be parsed shows its own message. The title is the same in the three cases.
    const Case cases[] = {
        {"refused", Reply::json(refusal("점검 중")), {"확인|점검 중"}},
        {"refused without a message", Reply::json(R"({"success": false})"), {"확인|정보를 확인해주세요"}},
        {"unreadable", Reply::invalidJson(), {"확인|Parse error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        openChoice(c.reply, Reply::json(membersReply("[]")));
        wait(0.5);
        EXPECT_EQ(shownMessages(), c.shown);
        EXPECT_EQ(requestsTo("checkJoin"), 0u);
        EXPECT_TRUE(host().callsTo("CallURL").empty());
        EXPECT_FALSE(showsButtons());
        EXPECT_EQ(runningScreen(), "JoinCheck");
    }
}

TEST_F(JoinCheckTest, MembershipAnswersDecideBetweenLoginChoiceAndNothing) {
    struct Case {
        const char* name;
        Reply reply;
        const char* screenAfter;
        std::vector<std::string> shown;
    };
    // What counts is whether the payload is an array and whether it is empty. The element itself
    // is not looked at, so [{}] leads to the login just as a number does. Payloads that are no
    // array leave the screen without buttons and without a message.
    const Case cases[] = {
        {"a member's number", Reply::json(membersReply(R"(["8201012345678"])")), "HelloWorld", {}},
        {"one empty object", Reply::json(membersReply("[{}]")), "HelloWorld", {}},
        {"an object", Reply::json(membersReply("{}")), "JoinCheck", {}},
        {"true", Reply::json(membersReply("true")), "JoinCheck", {}},
        {"no payload", Reply::json(R"({"success": true})"), "JoinCheck", {}},
        {"refused", Reply::json(refusal("점검 중")), "JoinCheck", {"확인|점검 중"}},
        {"unreadable", Reply::invalidJson(), "JoinCheck", {"확인|Parse error"}},
        {"dropped connection", Reply::dropped(), "JoinCheck", {"확인|Parse error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        openChoice(Reply::json(std::string(kVersionOk)), c.reply);
        wait(0.5);
        EXPECT_EQ(requestsTo("checkJoin"), 1u);
        EXPECT_EQ(runningScreen(), c.screenAfter);
        if (runningScreen() == "JoinCheck") {
            EXPECT_FALSE(showsButtons());
        }
        EXPECT_EQ(shownMessages(), c.shown);
    }
}

TEST_F(JoinCheckTest, ButtonsOpenTheSignUpFormAndThePartnerLogin) {
    openChoice(Reply::json(std::string(kVersionOk)), Reply::json(membersReply("[]")));
    wait(0.2);
    tap(kGeneral);
    frames(1);
    EXPECT_EQ(runningScreen(), "Reg3");

    // The first tap has left the choice screen, so the second button needs a fresh start.
    TearDown();
    SetUp();
    openChoice(Reply::json(std::string(kVersionOk)), Reply::json(membersReply("[]")));
    wait(0.2);
    tap(kPartnerId);
    frames(1);
    EXPECT_EQ(runningScreen(), "Reg2");
}

TEST_F(JoinCheckTest, OwnNumberIsSentLedByItsCallingCode) {
    struct Case {
        const char* hostNumber;
        const char* country;
        const char* sent;
    };
    // A plus sign is dropped, as in the first row. 1012345678 has no code and gets 82 in front;
    // 8282101234 has it twice and loses one. An empty number stays empty instead of becoming a
    // bare 82, and the request still goes out.
    const Case cases[] = {
        {"+8613912345678", "cn", "8613912345678"},
        {"8282101234", "kr", "82101234"},
        {"1012345678", "kr", "821012345678"},
        {"8631234", "cn", "631234"},
        // The screen drops a doubled code once more after the own-number rule has dropped one.
        {"828282101234", "kr", "82101234"},
        {"", "kr", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostNumber);
        TearDown();
        SetUp();
        // Set between SetUp and openChoice: the screen must find the values when it asks for its
        // number.
        host().setValue("GetMyPhoneNum", c.hostNumber);
        host().setValue("GetCountry", c.country);
        openChoice(Reply::json(std::string(kVersionOk)), Reply::json(membersReply("[]")));
        wait(0.2);
        EXPECT_EQ(lastField("checkJoin", "ids"), c.sent);
        EXPECT_EQ(server().requestsTo("checkJoin").at(0).body, "media=mobile&ids=" + std::string(c.sent));
    }
}

TEST_F(JoinCheckTest, OnlyTheButtonLabelsFollowTheLanguage) {
    struct Case {
        const char* language;
        const char* general;
        const char* partnerId;
    };
    const Case cases[] = {
        {"ko", "일반회원 가입", "Pemo ID로 가입"},
        {"en", "Sign up as a member", "Sign up with Pemo ID"},
        {"zh", "普通会员注册", "使用Pemo ID注册"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TearDown();
        SetUp();
        host().setValue("GetLang", c.language);
        openChoice(Reply::json(std::string(kVersionOk)), Reply::json(membersReply("[]")));
        wait(0.2);
        EXPECT_TRUE(exists("99/\"" + std::string(c.general) + "\""));
        EXPECT_TRUE(exists("99/\"" + std::string(c.partnerId) + "\""));
        // The slogan keeps its Korean text in the three languages.
        EXPECT_TRUE(exists("99/\"세상에서 가장 쉽고 안전한 거래\""));
    }
}

TEST_F(JoinCheckTest, BackKeyShowsTheToastAndASecondPressEndsTheApp) {
    openChoice(Reply::json(std::string(kVersionOk)), Reply::json(membersReply("[]")));
    // Pressed before the 0.1 s delay has passed, so the toast does not wait for the membership
    // answer.
    back();
    engine::Node* toast = find("33");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getLocalZOrder(), 100);
    // The toast is gone after 2.1 s, and the first press with it: the next one counts as a first
    // press again, and the one after that, with no wait between, ends the app.
    wait(2.1);
    EXPECT_FALSE(exists("33"));
    back();
    EXPECT_FALSE(appEnded());
    back();
    EXPECT_TRUE(appEnded());
}

}  // namespace
}  // namespace signin_test
