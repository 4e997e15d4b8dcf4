// Covers: HelloWorld (src/signin/HelloWorld.cpp).
// The phone-number login's reply chain: the sign-up of a new number, every next step of the sign-in
// reply, the chain of a complete account with its delays, its failures, and the attendance check on
// a fixed date. The loopback server answers; time moves by frames.
#include <gtest/gtest.h>

#include <ctime>

#include "core/MyPass.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/LocalClock.h"
#include "signin/MyName.h"
#include "signin/PhoneLoginTest.h"
#include "support/Replies.h"

namespace signin_test {
namespace {

using testkit::refusal;
using testkit::Reply;
using Strings = std::vector<std::string>;

// The key here differs from the one in the getOTP reply, so a test can tell which of the two was
// kept.
const std::string kMyInfo = accepted(
    R"({"userno": "7", "userid": "member7", "name": "김철수", "mobile": "01012345678", "bool_push": "1",
        "otpkey": "from-my-info"})");

class PhoneLoginChain : public PhoneLoginTest {
protected:
    // The server accepts every request of a complete account's chain, but `endpoint` gets `reply`.
    void scriptCompleteAccount(std::string_view endpoint = {}, const Reply& reply = {}) {
        // The usual reply for each step, in the order the chain asks for them; getBalance belongs
        // to the home screen that follows.
        const std::pair<const char*, Reply> replies[] = {
            {"socialLogin", Reply::json(signInReply("tok-5", "5"))},
            {"setLanguage", Reply::json(accepted())},
            {"getMyInfo", Reply::json(kMyInfo)},
            {"getOTP", Reply::json(accepted(R"({"otpkey": "otp-key-2"})"))},
            {"getAttendanceList", Reply::json(accepted("[]"))},
            {"getBalance", Reply::json(accepted("[]"))},
        };
        // The comparison is by text. With the default empty `endpoint` no name matches and every
        // step gets its usual reply; a name outside the table changes nothing.
        for (const auto& [name, standard] : replies)
            server().script(name, name == endpoint ? reply : standard);
    }
    // The app time at which each request of the screen went out and each reply was handed to it.
    void watchTheNetwork() {
        // Both callbacks hold `this` and append to the fixture's lists, so the observer must not
        // be called after the fixture is gone. Requests sent before it is set are not recorded.
        engine::HttpObserver observer;
        observer.requestSent = [this](const engine::HttpRequest& request) {
            sentAt.push_back({request.getTag(), now()});
        };
        observer.responseDelivered = [this](const engine::HttpResponse& response) {
            if (const engine::HttpRequest* request = response.getRequest())
                repliedAt.push_back({request->getTag(), now()});
        };
        engine::HttpClient::getInstance()->setObserver(std::move(observer));
    }
    // 2026-03-31 23:30 in Seoul (14:30 UTC): the local date is the one that counts.
    void fixTheClock() {
        engine::clock::setTimeZone("Asia/Seoul");
        engine::clock::setFixedNow(std::time_t{1774967400});
    }
    // App time, which moves with the frames, so the measured gaps do not depend on how fast the
    // machine runs.
    static double now() { return engine::Director::getInstance()->getTotalTime(); }

    std::vector<std::pair<std::string, double>> sentAt;
    std::vector<std::pair<std::string, double>> repliedAt;
};

// Endpoints of a complete account's sign-in in sending order; the tags in the test below stand at
// the same positions.
const Strings kCompleteChain = {"socialLogin", "setLanguage", "getMyInfo", "getOTP", "getAttendanceList"};

TEST_F(PhoneLoginChain, CompleteAccountLoadsRecordOtpAndAttendanceThenOpensHome) {
    fixTheClock();
    scriptCompleteAccount(
        "getAttendanceList",
        Reply::json(accepted(R"([{"regdate": "2026-03-30 10:00:00"}, {"regdate": "2026-03-31 08:15:00"}])")));
    // A leftover from an earlier member, which the getMyInfo reply must replace.
    shared().myInfo.name = "previous member";
    setSetting("MYPHONENUM", "821012345678");
    openLogin();
    // Set after the login page has opened, so the lists start with the sign-in request and their
    // positions match the tags.
    watchTheNetwork();
    pressStart();
    // Runs until the fifth request is out. The limit of 60 frames lets a stuck chain fail at the
    // size check below instead of looping forever.
    for (int i = 0; i < 60 && sentAt.size() < kCompleteChain.size(); ++i) {
        frames(1);
        EXPECT_TRUE(busyOverlayShown()) << "the overlay stays up through the chain";
    }

    // Each step goes out 0.1 s after the reply before it: a delay started while a reply is handed
    // over takes its first step in that same frame.
    const Strings tags = {"999", "1117", "1111", "2222", "1112"};
    // These two asserts guard the indexing in the loop. The last request may still be unanswered
    // here, so one reply fewer is enough.
    ASSERT_EQ(sentAt.size(), tags.size());
    ASSERT_GE(repliedAt.size(), tags.size() - 1);
    for (std::size_t i = 0; i < tags.size(); ++i) {
        SCOPED_TRACE(tags[i]);
        EXPECT_EQ(sentAt[i].first, tags[i]);
        // The sign-in follows the button press, not a reply, so it has no gap to measure.
        if (i == 0) continue;
        EXPECT_EQ(repliedAt[i - 1].first, tags[i - 1]);
        const double gap = sentAt[i].second - repliedAt[i - 1].second;
        // The frame that delivers the reply already counts towards the delay, so the gap may be
        // one frame short: 0.1 - 1/60 is about 0.083 s. The 1e-6 allows for rounding in the summed
        // frame times.
        EXPECT_GE(gap, 0.1 - 1.0 / 60 - 1e-6);
        EXPECT_LT(gap, 0.1 + 1e-6);
    }
    while (repliedAt.size() < tags.size()) frames(1);
    EXPECT_EQ(apiCalls(), kCompleteChain);
    // The two waits enclose the last 0.1 s delay: at 0.06 s the login page must still be running,
    // at 0.11 s the home screen must have opened.
    wait(0.06);
    EXPECT_EQ(runningScreen(), "HelloWorld");
    wait(0.05);
    EXPECT_EQ(runningScreen(), "Main");
    Strings withBalances = kCompleteChain;
    withBalances.push_back("getBalance");
    EXPECT_EQ(apiCalls(), withBalances) << "the home screen asks for its balances, nothing more is sent";
    EXPECT_TRUE(messageBoxes().empty());

    EXPECT_STREQ(shared().token, "tok-5");
    EXPECT_EQ(shared().myInfo.userid, "member7");
    EXPECT_EQ(shared().myInfo.name, "김철수");
    EXPECT_TRUE(shared().pushEnabled);
    EXPECT_EQ(shared().myInfo.otpkey, "otp-key-2") << "the OTP reply's key replaces the record's";
    EXPECT_TRUE(shared().attendedToday);

    // Returns a copy of the first request, so its body can be read after the server's list has
    // gone. at(0) throws when there is no such request, which fails the test instead of reading
    // past the end.
    const auto find = [this](std::string_view endpoint) { return server().requestsTo(endpoint).at(0); };
    EXPECT_EQ(find("setLanguage").body, "token=tok-5&code=ko");
    EXPECT_EQ(find("getMyInfo").body, "token=tok-5");
    EXPECT_EQ(find("getOTP").body, "token=tok-5&userid=member7");
    // Year and month come from the fixed local clock; the month goes out without a leading zero.
    EXPECT_EQ(find("getAttendanceList").body, "token=tok-5&year=2026&month=3");
}

TEST_F(PhoneLoginChain, LanguageCodeFollowsTheUiLanguage) {
    struct Case {
        const char* language;
        const char* code;
    };
    // "zh" is sent as "cn", and so is "fr", which stands for a phone language the app has no texts
    // of its own for.
    for (const Case& c : {Case{"ko", "ko"}, Case{"en", "en"}, Case{"zh", "cn"}, Case{"fr", "cn"}}) {
        SCOPED_TRACE(c.language);
        // Starts the app afresh for each case, so that no token, request or script of the previous
        // language is left over.
        TearDown();
        SetUp();
        host().setValue("GetLang", c.language);
        scriptCompleteAccount();
        pressStartWithStoredNumber();
        // Long enough for the sign-in reply and the 0.1 s delay before setLanguage.
        wait(0.3);
        ASSERT_EQ(server().requestsTo("setLanguage").size(), 1u);
        EXPECT_EQ(server().requestsTo("setLanguage")[0].body, std::string("token=tok-5&code=") + c.code);
    }
    // A language value outside the three (set after start-up) sends "ko".
    TearDown();
    SetUp();
    scriptCompleteAccount();
    // The steps are written out here because the language has to change between opening the page
    // and pressing the button.
    setSetting("MYPHONENUM", "821012345678");
    openLogin();
    shared().language = 9;
    pressStart();
    wait(0.3);
    ASSERT_EQ(server().requestsTo("setLanguage").size(), 1u);
    EXPECT_EQ(server().requestsTo("setLanguage")[0].body, "token=tok-5&code=ko");
}

TEST_F(PhoneLoginChain, AttendanceCountsOnlyTodaysLocalDate) {
    struct Case {
        const char* name;
        std::string reply;
        bool before;
        bool after;
    };
    // Today is 2026-03-31 by the fixed clock. Rows that hold an entry start from false, so a true
    // can only come from the reply; the two rows without entries start from true, to show that
    // such a reply does not clear the flag. "2026-03-3" is one character short of a date and must
    // not match as a beginning of today's.
    const Case cases[] = {
        {"today with a time", accepted(R"([{"regdate": "2026-03-31 23:01:00"}])"), false, true},
        {"today, bare", accepted(R"([{"regdate": "2026-03-31"}])"), false, true},
        {"the UTC date is not today here", accepted(R"([{"regdate": "2026-04-01 00:10:00"}])"), false, false},
        {"another day", accepted(R"([{"regdate": "2026-03-30 23:59:59"}])"), false, false},
        {"shorter than a date", accepted(R"([{"regdate": "2026-03-3"}])"), false, false},
        {"not a text", accepted(R"([{"regdate": 20260331}])"), false, false},
        {"an empty list leaves it as it was", accepted("[]"), true, true},
        {"no payload at all", R"({"success": true})", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        fixTheClock();
        scriptCompleteAccount("getAttendanceList", Reply::json(c.reply));
        setSetting("MYPHONENUM", "821012345678");
        openLogin();
        // Set just before the press, so it is the value the chain finds when the attendance reply
        // arrives.
        shared().attendedToday = c.before;
        pressStart();
        wait(1);
        EXPECT_EQ(shared().attendedToday, c.after);
        EXPECT_EQ(runningScreen(), "Main") << "the chain goes on in every case";
        // The login page has been replaced, so the fixture no longer finds it.
        EXPECT_EQ(screen(), nullptr);
    }
}

TEST_F(PhoneLoginChain, ARefusedSignInSignsTheNumberUpAndSignsInAgain) {
    host().setValue("GetLoginEmail", "me@example.com");
    // The first sign-in is refused and the second, sent after the sign-up, is accepted with next
    // step 1, which leads to the name screen.
    server().script("socialLogin",
                    {Reply::json(refusal("no such member")), Reply::json(signInReply("tok-new", "1"))});
    server().script("socialJoin", Reply::json(accepted()));
    pressStartWithStoredNumber();
    frames(1);
    // One frame for the reply and a little over 0.1 s for the delayed step, so exactly one more
    // request is out at the check.
    wait(0.12);
    ASSERT_EQ(apiCalls(), (Strings{"socialLogin", "socialJoin"}));
    EXPECT_TRUE(busyOverlayShown()) << "the overlay stays through the sign-up";
    EXPECT_TRUE(messageBoxes().empty());
    const auto join = server().requestsTo("socialJoin")[0];
    // The whole body is compared, so the order of the fields matters too; the @ of the address
    // must arrive as %40.
    EXPECT_EQ(
        join.body,
        "social_id=821012345678&social_name=mobile&mobile=821012345678&email=me%40example.com&uuid=desktop-"
        "device-0001&os=Android&fcm_tokenid=desktop-push-0001");
    frames(1);
    wait(0.12);
    ASSERT_EQ(apiCalls(), (Strings{"socialLogin", "socialJoin", "socialLogin"}));
    // The second sign-in repeats the first unchanged; the sign-up adds nothing to it.
    EXPECT_EQ(server().requestsTo("socialLogin")[1].body, server().requestsTo("socialLogin")[0].body);
    frames(2);
    EXPECT_EQ(runningScreen(), "MyName");
    EXPECT_STREQ(shared().token, "tok-new");
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(PhoneLoginChain, OneSignUpPerPressThenTheRefusalIsShown) {
    // Every sign-in is refused though the sign-up succeeds. Without a limit of one sign-up per
    // press, the two requests would follow each other endlessly.
    server().script("socialLogin", Reply::json(refusal("가입 처리 중")));
    server().script("socialJoin", Reply::json(accepted()));
    pressStartWithStoredNumber();
    wait(1);
    EXPECT_EQ(apiCalls(), (Strings{"socialLogin", "socialJoin", "socialLogin"}));
    // One message only: the first refusal leads to the sign-up silently, and the second is the one
    // shown.
    EXPECT_EQ(shownMessages(), Strings{"확인|가입 처리 중"});
    EXPECT_FALSE(busyOverlayShown());

    // The next press starts over with its own sign-up.
    pressStart();
    wait(1);
    // The second press repeats all three requests, so the limit applies to a press and not to the
    // life of the screen.
    EXPECT_EQ(apiCalls(), (Strings{"socialLogin", "socialJoin", "socialLogin", "socialLogin", "socialJoin",
                                   "socialLogin"}));
    EXPECT_EQ(shownMessages(), (Strings{"확인|가입 처리 중", "확인|가입 처리 중"}));
    EXPECT_EQ(runningScreen(), "HelloWorld");
}

TEST_F(PhoneLoginChain, ARefusedSignUpShowsTheServersTextAndTheButtonWorksAgain) {
    host().setValue("GetLang", "en");
    server().script("socialLogin", Reply::json(refusal("unknown")));
    server().script("socialJoin", Reply::json(refusal("Number in use")));
    pressStartWithStoredNumber();
    wait(1);
    EXPECT_EQ(apiCalls(), (Strings{"socialLogin", "socialJoin"}));
    // The sign-up's own text is shown, not the "unknown" of the sign-in before it, and the title
    // follows the English UI.
    EXPECT_EQ(shownMessages(), Strings{"OK|Number in use"});
    EXPECT_FALSE(busyOverlayShown());
    pressStart();
    // Shorter than the 0.1 s delay before a sign-up, so only the new sign-in is added: 2 + 1 = 3
    // requests.
    wait(0.05);
    EXPECT_EQ(apiCalls().size(), 3u);
}

TEST_F(PhoneLoginChain, EveryNextStep) {
    struct Case {
        const char* step;
        const char* screen;  // the screen that follows; HelloWorld: the sign-in stops here
    };
    // Steps 1 and 2 lead to the name screen, 3 and 4 to the PIN pad, and 5 goes on with the chain.
    // "chain" is a marker for the branch below, not a screen name. Other numbers, texts that are
    // no number and a missing step all stop the sign-in.
    const Case cases[] = {
        {"1", "MyName"},  {"2", "MyName"}, {"3", "MyPass"},    {"4", "MyPass"},
        {"5", "chain"},   {"0", nullptr},  {"6", nullptr},     {"", nullptr},
        {"abc", nullptr}, {"-3", nullptr}, {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step ? c.step : "missing");
        TearDown();
        SetUp();
        server().script("socialLogin", Reply::json(signInReply("tok-step", c.step)));
        server().script("setLanguage", Reply::json(accepted()));
        // Ends the chain of step 5 at its third request, so that case has a fixed list of calls
        // and one known message.
        server().script("getMyInfo", Reply::json(refusal("stop here")));
        // Traces of an earlier member; they must be gone in every case, even where the next step
        // stops the sign-in.
        shared().myInfo.userid = "previous";
        shared().pushEnabled = true;
        pressStartWithStoredNumber();
        // Two frames, about 0.03 s, bring the sign-in reply but none of the 0.1 s steps after it,
        // so the cleared record is seen before the chain goes on.
        frames(2);
        EXPECT_STREQ(shared().token, "tok-step");
        EXPECT_EQ(shared().myInfo.userid, "") << "the previous member's record goes with the new token";
        EXPECT_FALSE(shared().pushEnabled);
        // Covers the two delays of the step 5 case; in the others it gives an unwanted extra
        // request time to appear.
        wait(0.5);
        const std::string expected = c.screen ? c.screen : "HelloWorld";
        if (expected == "MyName") {
            EXPECT_EQ(runningScreen(), "MyName");
            EXPECT_TRUE(exists("\"이름입력\"")) << "opened in its name layout";
            EXPECT_EQ(apiCalls(), Strings{"socialLogin"});
        } else if (expected == "MyPass") {
            EXPECT_EQ(runningScreen(), "MyPass");
            auto* pad = dynamic_cast<MyPass*>(engine::Director::getInstance()->getRunningScene());
            ASSERT_NE(pad, nullptr);
            // The pad opens for choosing a PIN after both step 3 and step 4.
            EXPECT_EQ(pad->mode, PassMode::SetPin);
            EXPECT_EQ(apiCalls(), Strings{"socialLogin"});
        } else if (expected == "chain") {
            EXPECT_EQ(apiCalls(), (Strings{"socialLogin", "setLanguage", "getMyInfo"}));
            EXPECT_EQ(shownMessages(), Strings{"확인|stop here"});
        } else {
            EXPECT_EQ(runningScreen(), "HelloWorld");
            EXPECT_EQ(apiCalls(), Strings{"socialLogin"});
            EXPECT_EQ(shownMessages(), Strings{"확인|정보를 확인해주세요"});
            EXPECT_FALSE(busyOverlayShown());
        }
    }
}

TEST_F(PhoneLoginChain, AnOverLongTokenIsRefusedAndTheSignInStops) {
    // 100 characters need 101 bytes with the closing zero. The step is 5, so a token that was cut
    // short and accepted would show up as further requests.
    server().script("socialLogin", Reply::json(signInReply(std::string(100, 't'), "5")));
    std::snprintf(shared().token, sizeof shared().token, "%s", "old-token");
    shared().myInfo.userid = "previous";
    pressStartWithStoredNumber();
    wait(0.5);
    EXPECT_STREQ(shared().token, "old-token");
    // The record stays with the old token: the new one is checked before anything of the previous
    // member is cleared.
    EXPECT_EQ(shared().myInfo.userid, "previous");
    EXPECT_EQ(apiCalls(), Strings{"socialLogin"});
    EXPECT_EQ(shownMessages(), Strings{"확인|정보를 확인해주세요"});
    EXPECT_FALSE(busyOverlayShown());

    // 99 characters still fit.
    server().clearScripts();
    // The long token's script is cleared first, so this press gets the 99-character one, which
    // fills 100 bytes with its closing zero.
    server().script("socialLogin", Reply::json(signInReply(std::string(99, 't'), "1")));
    pressStart();
    wait(0.2);
    EXPECT_EQ(std::string(shared().token), std::string(99, 't'));
    EXPECT_EQ(runningScreen(), "MyName");
}

TEST_F(PhoneLoginChain, ASignInReplyWithoutATextTokenIsRefusedAndTheSignInStops) {
    // No token, an empty one, and a list in place of a text. Each reply carries a valid next step,
    // so only the token can be the reason for stopping.
    const std::string noTokens[] = {
        accepted(R"({"next_step": "5"})"),
        signInReply("", "1"),
        accepted(R"({"token": ["t"], "next_step": "3"})"),
    };
    for (const std::string& reply : noTokens) {
        SCOPED_TRACE(reply);
        TearDown();
        SetUp();
        server().script("socialLogin", Reply::json(reply));
        std::snprintf(shared().token, sizeof shared().token, "%s", "old-token");
        pressStartWithStoredNumber();
        wait(0.5);
        // The earlier token must survive, as a refused reply may not overwrite it even with an
        // empty text.
        EXPECT_STREQ(shared().token, "old-token");
        EXPECT_EQ(apiCalls(), Strings{"socialLogin"});
        EXPECT_EQ(shownMessages(), Strings{"확인|정보를 확인해주세요"});
        EXPECT_FALSE(busyOverlayShown());
    }
}

TEST_F(PhoneLoginChain, AFailureLaterInTheChainStopsItWithItsMessage) {
    struct Case {
        const char* endpoint;
        Reply reply;
        Strings shown;
    };
    // One failure for each step of the chain. A refusal shows the server's text or the standard
    // one, while a dropped connection or an unreadable reply shows nothing, hence the empty lists.
    const Case cases[] = {
        {"setLanguage", Reply::json(refusal("언어 오류")), {"확인|언어 오류"}},
        {"getMyInfo", Reply::json(R"({"success": false})"), {"확인|정보를 확인해주세요"}},
        {"getOTP", Reply::json(refusal("OTP 없음")), {"확인|OTP 없음"}},
        {"getAttendanceList", Reply::json(refusal("출석 오류")), {"확인|출석 오류"}},
        {"getOTP", Reply::dropped(), {}},
        {"getMyInfo", Reply::invalidJson(), {}},
        {"socialLogin", Reply::invalidJson(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endpoint + (": " + (c.shown.empty() ? std::string("unreadable") : c.shown[0])));
        TearDown();
        SetUp();
        scriptCompleteAccount(c.endpoint, c.reply);
        pressStartWithStoredNumber();
        // Longer than the whole chain takes, so a step wrongly sent after the failure would be the
        // last call recorded below.
        wait(1.5);
        EXPECT_EQ(runningScreen(), "HelloWorld");
        EXPECT_EQ(shownMessages(), c.shown);
        EXPECT_FALSE(busyOverlayShown());
        EXPECT_EQ(apiCalls().back(), c.endpoint) << "nothing after the failed step";
        // Compared as text, not as pointers. When the sign-in itself is unreadable, no token has
        // arrived to be kept.
        if (std::string_view(c.endpoint) != "socialLogin") {
            EXPECT_STREQ(shared().token, "tok-5") << "the token stays";
        }
        // Only a refused sign-in starts a sign-up; an unreadable one must not, or a passing
        // network fault would register the number again.
        EXPECT_EQ(server().requestsTo("socialJoin").size(), 0u);
    }
}

TEST_F(PhoneLoginChain, AMissingReplyHidesTheOverlayAndAsksToCheck) {
    // The reply is held back for 500 ms, so the request is still out and the overlay still up when
    // the handler is called by hand.
    server().script("socialLogin",
                    Reply::json(signInReply("tok-5", "0")).after(std::chrono::milliseconds(500)));
    pressStartWithStoredNumber();
    ASSERT_TRUE(busyOverlayShown());
    ASSERT_NE(screen(), nullptr);
    // What the engine hands over when a request ends without any response object.
    screen()->HttpRequestCompleted(nullptr, nullptr);
    EXPECT_FALSE(busyOverlayShown());
    EXPECT_EQ(shownMessages(), Strings{"확인|정보를 확인해주세요"});
}

TEST_F(PhoneLoginChain, AStepStillWaitingWhenTheScreenGoesDoesNotRun) {
    scriptCompleteAccount();
    pressStartWithStoredNumber();
    // The sign-in reply arrives in this frame and starts the 0.1 s delay before setLanguage; the
    // screen is then replaced while that step is waiting.
    frames(1);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // Ten times the delay, so a step that outlived its screen would have sent its request by now.
    wait(1);
    EXPECT_EQ(apiCalls(), Strings{"socialLogin"});
}

}  // namespace
}  // namespace signin_test
