// Covers: HelloWorld2's sign-in (src/signin/HelloWorld2Login.cpp) and src/signin/SignInSteps.h.
// The sign-in reply of the login page and what follows it: the token with the previous member's
// record cleared, every next step, the chain of a complete account ("setLanguage", "getMyInfo",
// 0.1 s apart) to the home screen, the saved password, and the failures on the way.
#include <gtest/gtest.h>

#include "core/MyPass.h"
#include "engine/CredentialStore.h"
#include "engine/EditBox.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "signin/LoginTest.h"
#include "support/Replies.h"

namespace signin_test {
namespace {

using testkit::refusal;
using testkit::Reply;

// The values differ from those leavePreviousMember() sets, so a field that shows up after sign-in
// can only come from this reply. "bool_push" arrives as the string "1" and is expected to turn
// into pushEnabled == true.
constexpr const char* kMyInfo = R"({"success": true, "payload": {"userno": "77", "userid": "member1",
    "name": "Kim", "email": "m@x.kr", "bool_push": "1", "level_code": "L1", "permission": "user"}})";
// Title and text of a message box joined by a bar. The tests expect this text whenever the server
// gives no message of its own, for example for refusal("").
constexpr const char* kCheckInformation = "확인|정보를 확인해주세요";

// Each test scripts the server's replies first, boots to the login page, signs in and then runs
// frames until a request or a screen appears. Outcomes are read from the shared state, the
// requests the server recorded, the running screen and the message boxes.
class SignIn : public LoginTest {
protected:
    // A member of the previous sign-in, as the shared state holds them.
    void leavePreviousMember() {
        // Call this after the boot and before signing in, so that the sign-in reply is what clears
        // or keeps these values. pushEnabled is set to true because a false would look the same as
        // a cleared one.
        std::snprintf(shared().token, sizeof shared().token, "%s", "previous-token");
        shared().myInfo.name = "Previous";
        shared().myInfo.userid = "previous1";
        shared().pushEnabled = true;
    }

    // Every reply of the chain; `signIn` is the sign-in reply.
    void scriptCompleteAccount(const std::string& signIn = signInReply("new-token", R"("5")")) {
        // The step in the default reply is the raw string "5" with its quotes, because the page
        // accepts the step as a JSON string only; a bare 5 is treated as an unknown step.
        server().script("socialLogin", Reply::json(signIn));
        server().script("setLanguage", Reply::json(R"({"success": true, "payload": null})"));
        server().script("getMyInfo", Reply::json(kMyInfo));
        server().script("getBalance", Reply::json(R"({"success": true, "payload": []})"));
    }

    // Frames until the server has the `count`-th request to `endpoint` (at most two seconds).
    int framesUntilRequest(std::string_view endpoint, std::size_t count = 1) {
        // Returns 0 when the request is already there and 120 when it never comes, so a timeout
        // does not fail by itself. Callers must check the result or assert on the requests
        // afterwards.
        int run = 0;
        while (run < 120 && requestsTo(endpoint) < count) {
            frames(1);
            ++run;
        }
        return run;
    }
    int framesUntilScreen(std::string_view name) {
        // Has the same limit of 120 frames as framesUntilRequest(). A caller that ignores the
        // result has to assert runningScreen() itself, since the loop also ends when the screen
        // never appears.
        int run = 0;
        while (run < 120 && runningScreen() != name) {
            frames(1);
            ++run;
        }
        return run;
    }

    // Looks at exactly the three fields leavePreviousMember() fills, so it proves something only
    // when that was called earlier in the same run.
    bool previousMemberCleared() const {
        return shared().myInfo.name.empty() && shared().myInfo.userid.empty() && !shared().pushEnabled;
    }
};

// Walks the whole path for step "5" and measures each gap in frames, which catches both a step
// sent without its delay and one that stalls. A timeout returns 120 and fails the upper bound.
TEST_F(SignIn, ACompleteAccountChainsLanguageAndAccountRecordToTheHomeScreen) {
    scriptCompleteAccount();
    bootToLoginPage();
    signInWith("member1", "secret1");

    // Each step about 0.1 s (six frames, give or take the frame the request is seen in) after the
    // reply before it.
    const int toLanguage = framesUntilRequest("setLanguage");
    EXPECT_GE(toLanguage, 5);
    EXPECT_LE(toLanguage, 8);
    EXPECT_STREQ(shared().token, "new-token");
    EXPECT_TRUE(busyOverlayShown()) << "the overlay stays up through the chain";
    const int toMyInfo = framesUntilRequest("getMyInfo");
    EXPECT_GE(toMyInfo, 5);
    EXPECT_LE(toMyInfo, 8);
    EXPECT_TRUE(busyOverlayShown());
    // The upper bound is one frame wider than for the requests, because a replaced scene starts
    // running only at the next frame.
    const int toHome = framesUntilScreen("Main");
    EXPECT_GE(toHome, 5);
    EXPECT_LE(toHome, 9);
    ASSERT_EQ(runningScreen(), "Main");

    const auto endpoints = postedEndpoints();
    // The range below reaches begin() + 5, so fewer than five entries must stop the test here.
    // Positions 0 and 1 are requests made before the sign-in, and later ones may follow once the
    // home screen is up.
    ASSERT_GE(endpoints.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(endpoints.begin() + 2, endpoints.begin() + 5),
              (std::vector<std::string>{"socialLogin", "setLanguage", "getMyInfo"}));
    // The order check above finds each endpoint at least once, so a sum of 3 means that none of
    // them was sent twice.
    EXPECT_EQ(requestsTo("socialLogin") + requestsTo("setLanguage") + requestsTo("getMyInfo"), 3u);
    // The body carries the token from the reply just received, which shows that it was stored
    // before the chain went on.
    EXPECT_EQ(server().requestsTo("setLanguage")[0].body, "token=new-token&code=ko");
    EXPECT_EQ(server().requestsTo("getMyInfo")[0].body, "token=new-token");

    EXPECT_EQ(shared().myInfo.userno, "77");
    EXPECT_EQ(shared().myInfo.name, "Kim");
    EXPECT_EQ(shared().myInfo.permission, "user");
    EXPECT_TRUE(shared().pushEnabled);
    EXPECT_EQ(engine::CredentialStore::instance().get("password"), "secret1");
    EXPECT_TRUE(messageBoxes().empty());

    // The next login page shows the saved ID and password.
    engine::Director::getInstance()->replaceScene(HelloWorld2::createScene());
    wait(1.2);
    EXPECT_EQ(findAs<engine::EditBox>(kIdBox)->getText(), "member1");
    EXPECT_EQ(findAs<engine::EditBox>(kPasswordBox)->getText(), "secret1");
}

// Signing in must still succeed when the password cannot be saved, and the old plain entry must
// not be removed before a replacement has been written.
TEST_F(SignIn, APlainPasswordStaysWhileTheCredentialStoreCannotBeWritten) {
    engine::UserDefault::instance().setStringForKey("password", "plain-secret");
    // The flush puts the settings file on disk. The key path below needs it there as a regular
    // file, otherwise the path might be creatable.
    engine::UserDefault::instance().flush();
    // A key file under a regular file can never be created.
    engine::CredentialStore::instance().setKeyFilePath(engine::UserDefault::instance().filePath() + "/key");
    scriptCompleteAccount();
    bootToLoginPage();
    signInWith("member1", "secret1");
    framesUntilScreen("Main");
    ASSERT_EQ(runningScreen(), "Main");
    // Reading the file again makes the check cover what is on disk and not just the values held in
    // memory.
    engine::UserDefault::instance().reload();
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("password"), "plain-secret");
}

TEST_F(SignIn, TheLanguageCodeFollowsTheUiLanguage) {
    struct Case {
        int language;
        const char* body;
    };
    // The value 5 matches none of the three languages and has to fall back to "ko".
    const Case cases[] = {{UiLanguage::English, "token=new-token&code=en"},
                          {UiLanguage::Chinese, "token=new-token&code=cn"},
                          {UiLanguage::Korean, "token=new-token&code=ko"},
                          {5, "token=new-token&code=ko"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The framework has already run SetUp() for the test and will run TearDown() after it.
        // Tearing down first and then setting up keeps those calls paired and gives each case a
        // fresh app and server.
        TearDown();
        SetUp();
        scriptCompleteAccount();
        bootToLoginPage();
        // Changed after the page is open, so the code that is sent has to follow the language at
        // sign-in and not the one at start-up.
        shared().language = c.language;
        signInWith("member1", "secret1");
        framesUntilRequest("setLanguage");
        settle();
        // Stops the case before the index [0] below when no request was recorded.
        ASSERT_EQ(requestsTo("setLanguage"), 1u);
        EXPECT_EQ(server().requestsTo("setLanguage")[0].body, c.body);
    }
}

TEST_F(SignIn, NextStepsOneToFourHandOverAndSendNothingMore) {
    struct Case {
        const char* step;
        const char* screen;
    };
    // Two steps share each screen: "1" and "2" lead to MyName, "3" and "4" to MyPass. The inner
    // quotes belong to the JSON value.
    const Case cases[] = {
        {R"("1")", "MyName"}, {R"("2")", "MyName"}, {R"("3")", "MyPass"}, {R"("4")", "MyPass"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TearDown();
        SetUp();
        server().script("socialLogin", Reply::json(signInReply("new-token", c.step)));
        bootToLoginPage();
        leavePreviousMember();
        signInWith("member1", "secret1");
        EXPECT_EQ(framesUntilScreen(c.screen), 2) << "replaced at the frame after the reply";
        EXPECT_STREQ(shared().token, "new-token");
        EXPECT_TRUE(previousMemberCleared()) << "the new member never sees the previous one's record";
        // The cast gives null on the MyName screen, so the mode is checked for steps "3" and "4"
        // only. A wrong screen has already failed the check above.
        if (auto* pad = dynamic_cast<MyPass*>(engine::Director::getInstance()->getRunningScene())) {
            EXPECT_EQ(pad->mode, PassMode::SetPin);
        }
        EXPECT_FALSE(busyOverlayShown()) << "the overlay went with the login page";
        // One second is about ten times the delay between chain steps, so a chain started by
        // mistake would have sent its request by now.
        wait(1);
        // Two requests from before the sign-in plus "socialLogin" make three.
        EXPECT_EQ(postedEndpoints().size(), 3u) << "no request of the login page after the sign-in";
        EXPECT_EQ(engine::CredentialStore::instance().get("password"), "")
            << "saved after a complete sign-in only";
        EXPECT_TRUE(messageBoxes().empty());
    }
}

TEST_F(SignIn, ANextStepOutsideOneToFiveEndsTheSignInAndThePageStaysUsable) {
    // Covers both neighbours of the valid range ("0" and "6"), a negative value, text, an empty
    // string, a number instead of a string, null and a missing step.
    const std::string replies[] = {
        signInReply("new-token", R"("0")"),  signInReply("new-token", R"("6")"),
        signInReply("new-token", R"("-1")"), signInReply("new-token", R"("x")"),
        signInReply("new-token", R"("")"),   signInReply("new-token", "5"),
        signInReply("new-token", "null"),    R"({"success": true, "payload": {"token": "new-token"}})",
    };
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply);
        TearDown();
        SetUp();
        server().script("socialLogin", Reply::json(reply));
        bootToLoginPage();
        leavePreviousMember();
        signInWith("member1", "secret1");
        settle();
        // The token is stored and the old record cleared even though the step is unusable, so both
        // must happen independently of which step the reply names.
        EXPECT_STREQ(shared().token, "new-token");
        EXPECT_TRUE(previousMemberCleared());
        EXPECT_EQ(shownMessages(), std::vector<std::string>{kCheckInformation});
        EXPECT_FALSE(busyOverlayShown());
        wait(0.5);
        EXPECT_EQ(runningScreen(), "HelloWorld2");
        EXPECT_EQ(requestsTo("setLanguage"), 0u);
        pressLogin();
        settle();
        EXPECT_EQ(requestsTo("socialLogin"), 2u) << "the login button works again";
    }
}

TEST_F(SignIn, AHomeScreenThatCannotBeBuiltEndsTheChainWithTheCheckInformationText) {
    scriptCompleteAccount();
    bootToLoginPage();
    // Set before signing in, because the home screen is built at the end of the chain. By then
    // both chain requests have succeeded, and only the scene itself is missing.
    engine::Scene::failInitialisationOf("Main");
    signInWith("member1", "secret1");
    framesUntilRequest("getMyInfo");
    // Leaves time for the "getMyInfo" reply and the 0.1 s before the home screen is attempted.
    wait(0.5);
    EXPECT_EQ(runningScreen(), "HelloWorld2");
    EXPECT_EQ(shownMessages(), std::vector<std::string>{kCheckInformation});
    EXPECT_FALSE(busyOverlayShown()) << "the login page is usable again";
}

TEST_F(SignIn, ATokenOfAHundredCharactersIsRefusedAndNothingGoesOn) {
    struct Case {
        std::size_t length;
        const char* step;
        bool taken;
    };
    // The limit lies between 99 and 100 characters. The refusal has to come before the step is
    // looked at, so it is tried with "5", "1" and "3".
    const Case cases[] = {
        {100, R"("5")", false}, {100, R"("1")", false}, {150, R"("3")", false}, {99, R"("5")", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " " + c.step);
        TearDown();
        SetUp();
        const std::string token(c.length, 't');
        // The later replies are scripted for the refused tokens too, so a chain that wrongly went
        // on would get answers and show up in the request count.
        scriptCompleteAccount(signInReply(token, c.step));
        bootToLoginPage();
        leavePreviousMember();
        signInWith("member1", "secret1");
        settle();
        wait(0.5);
        if (c.taken) {
            // Comparing the full string shows that 99 characters are stored without being cut.
            EXPECT_EQ(std::string(shared().token), token);
            EXPECT_EQ(requestsTo("setLanguage"), 1u);
            continue;
        }
        // The old token must be intact, not partly overwritten: a refusal leaves both token and
        // record as they were.
        EXPECT_STREQ(shared().token, "previous-token");
        EXPECT_EQ(shared().myInfo.name, "Previous") << "the record stays with the token it belongs to";
        EXPECT_EQ(shownMessages(), std::vector<std::string>{kCheckInformation});
        EXPECT_FALSE(busyOverlayShown());
        EXPECT_EQ(runningScreen(), "HelloWorld2");
        EXPECT_EQ(postedEndpoints().size(), 3u) << "no request with the previous session's token";
    }
}

// A token the request bodies could not carry: the sign-in stops as for a refused one.
TEST_F(SignIn, ASignInReplyWithoutATextTokenIsRefusedAndNothingGoesOn) {
    const std::string noTokens[] = {
        R"({"success": true, "payload": {"next_step": "5"}})",
        R"({"success": true, "payload": {"token": "", "next_step": "5"}})",
        R"({"success": true, "payload": {"token": null, "next_step": "1"}})",
        R"({"success": true, "payload": {"token": 12345, "next_step": "3"}})",
    };
    for (const std::string& reply : noTokens) {
        SCOPED_TRACE(reply);
        TearDown();
        SetUp();
        scriptCompleteAccount(reply);
        bootToLoginPage();
        leavePreviousMember();
        signInWith("member1", "secret1");
        settle();
        wait(0.5);
        EXPECT_STREQ(shared().token, "previous-token");
        EXPECT_EQ(shared().myInfo.name, "Previous");
        EXPECT_EQ(shownMessages(), std::vector<std::string>{kCheckInformation});
        EXPECT_FALSE(busyOverlayShown());
        EXPECT_EQ(runningScreen(), "HelloWorld2");
        EXPECT_EQ(postedEndpoints().size(), 3u) << "no request without a token";
    }
}

TEST_F(SignIn, AFailedChainStepShowsItsMessageAndTheLoginPageIsUsableAgain) {
    struct Case {
        const char* endpoint;
        Reply reply;
        std::vector<std::string> shown;
    };
    // A refusal shows the server's text, or the default text when that is empty. A dropped
    // connection and unreadable JSON show no box at all, so their expected list is empty.
    const Case cases[] = {
        {"setLanguage", Reply::json(refusal("언어 설정 실패")), {"확인|언어 설정 실패"}},
        {"getMyInfo", Reply::json(refusal("")), {kCheckInformation}},
        {"getMyInfo", Reply::dropped(), {}},
        {"getMyInfo", Reply::invalidJson(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endpoint);
        TearDown();
        SetUp();
        server().script("socialLogin", Reply::json(signInReply("new-token", R"("5")")));
        // Only the "getMyInfo" cases need "setLanguage" to succeed first; in the other case it is
        // the endpoint that gets the refusal. The string_view compares characters, where two plain
        // pointers would compare addresses.
        if (std::string_view(c.endpoint) == "getMyInfo")
            server().script("setLanguage", Reply::json(R"({"success": true})"));
        server().script(c.endpoint, c.reply);
        bootToLoginPage();
        signInWith("member1", "secret1");
        framesUntilRequest(c.endpoint);
        settle();
        EXPECT_EQ(shownMessages(), c.shown);
        EXPECT_FALSE(busyOverlayShown());
        wait(0.5);
        EXPECT_EQ(runningScreen(), "HelloWorld2");
        EXPECT_STREQ(shared().token, "new-token") << "the token stays stored";
        // The token is kept from the first reply, but the password is saved only once the chain is
        // complete, so a failure in between leaves it unsaved.
        EXPECT_EQ(engine::CredentialStore::instance().get("password"), "");
        pressLogin();
        settle();
        EXPECT_EQ(requestsTo("socialLogin"), 2u);
    }
}

// Unlike an unknown step, a reply that cannot be parsed brings no message box; the user just gets
// the login page back.
TEST_F(SignIn, AnUnreadableSignInReplyOnlyHidesTheOverlay) {
    server().script("socialLogin", Reply::invalidJson());
    bootToLoginPage();
    signInWith("member1", "secret1");
    settle();
    EXPECT_FALSE(busyOverlayShown());
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_EQ(runningScreen(), "HelloWorld2");
}

}  // namespace
}  // namespace signin_test
