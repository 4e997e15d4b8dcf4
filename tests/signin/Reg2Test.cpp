// The partner login: the length checks, the login request with its body limit, every form of its
// reply, the return key and the way back, on the loopback server with the host stand-in.
#include <gtest/gtest.h>

#include "engine/EditBox.h"
#include "engine/Label.h"
#include "signin/PartnerTest.h"
#include "support/Replies.h"

namespace signin_test {
namespace {

using testkit::refusal;
using testkit::Reply;

// The index counts the edit boxes inside the page from one, so these paths depend on the order in
// which the screen adds its boxes.
constexpr const char* kIdBox = "99/@EditBox[1]";
constexpr const char* kPasswordBox = "99/@EditBox[2]";
constexpr const char* kRegistered = "확인|가입되셨습니다.로그인 후 이용하세요";
constexpr const char* kCheckInformation = "확인|정보를 확인해주세요";

// Adds one step to the partner fixture: fill both boxes and press the login button. It runs no
// frame afterwards, which lets a test look at the busy overlay before the reply has been handled.
class Reg2Test : public PartnerTest {
protected:
    void login(std::string_view id, std::string_view password) {
        if (!id.empty()) type(kIdBox, id);
        if (!password.empty()) type(kPasswordBox, password);
        // The login button is the page's second menu item. The first one is the way back, as the
        // last test uses it.
        tap("99/@MenuItem[2]");
    }
};

// Only the button's label changes with the language; titles and placeholders must be Korean in all
// three runs. The length limits checked here, 30 for the ID and 20 for the password, are also the
// sizes used by the body-limit test.
TEST_F(Reg2Test, PageIsKoreanButForTheLoginLabel) {
    struct Case {
        const char* language;
        const char* label;
    };
    for (const Case& c : {Case{"ko", "완료"}, Case{"en", "OK"}, Case{"zh", "确定"}}) {
        SCOPED_TRACE(c.language);
        TearDown();
        SetUp();
        host().setValue("GetLang", c.language);
        openScreen("Reg2");
        EXPECT_TRUE(exists("99/\"" + std::string(c.label) + "\""));
        for (const char* text : {"\"Pemo 회원 ID 확인\"", "\"Pemo 회원 ID\"", "\"비밀번호\""})
            EXPECT_TRUE(exists(std::string("99/") + text)) << text;
        auto* id = findAs<engine::EditBox>(kIdBox);
        auto* password = findAs<engine::EditBox>(kPasswordBox);
        ASSERT_TRUE(id && password);
        EXPECT_EQ(id->getPlaceHolder(), "Pemo 회원 ID를 입력하세요");
        EXPECT_EQ(id->getMaxLength(), 30);
        EXPECT_EQ(id->getInputMode(), engine::EditBox::InputMode::EmailAddress);
        EXPECT_EQ(password->getPlaceHolder(), "비밀번호를 입력하세요");
        EXPECT_EQ(password->getMaxLength(), 20);
        EXPECT_TRUE(password->isSecret());
    }
}

TEST_F(Reg2Test, IdAndPasswordLengthsAreCountedInBytes) {
    struct Case {
        const char* id;
        const char* password;
        bool sent;
    };
    const Case cases[] = {
        {"abcd", "abcdefgh", true}, {"abc", "abcdefgh", false}, {"abcd", "abcdefg", false}, {"", "", false},
        {"가나", "abcdefgh", true},  // two syllables are six bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + "/" + c.password);
        TearDown();
        SetUp();
        server().script("loginPemo", Reply::json(R"({"success": true, "payload": false})"));
        openScreen("Reg2");
        login(c.id, c.password);
        EXPECT_EQ(busyOverlayShown(), c.sent);
        frames(1);
        ASSERT_EQ(requestsTo("loginPemo"), c.sent ? 1u : 0u);
        if (!c.sent) {
            EXPECT_EQ(shownMessages(), std::vector<std::string>{kCheckInformation});
            continue;
        }
        const testkit::RecordedRequest sent = server().requestsTo("loginPemo")[0];
        const testkit::FormFields expected = {{"userid", c.id},
                                              {"userpw", c.password},
                                              {"uuid", "desktop-device-0001"},
                                              {"os", "Android"},
                                              {"fcm_tokenid", "desktop-push-0001"}};
        EXPECT_EQ(sent.form, expected);
        EXPECT_FALSE(busyOverlayShown());
    }
}

TEST_F(Reg2Test, EveryReplyFormIsAnsweredInKorean) {
    struct Case {
        const char* name;
        Reply reply;
        std::string shown;
        bool verified;
    };
    const Case cases[] = {
        {"verified", Reply::json(R"({"success": true, "payload": true})"), kRegistered, true},
        {"not verified", Reply::json(R"({"success": true, "payload": false})"),
         "확인|아이디/비밀번호를 확인해주세요", false},
        {"no payload", Reply::json(R"({"success": true})"), "확인|아이디/비밀번호를 확인해주세요", false},
        {"refused", Reply::json(refusal("잠긴 계정")), "확인|잠긴 계정", false},
        {"refused without a message", Reply::json(R"({"success": false})"), kCheckInformation, false},
        {"unreadable", Reply::invalidJson(), "확인|Parse error", false},
        {"server error", Reply::withStatus(500, "Server down"), "확인|Server down", false},
        {"dropped connection", Reply::dropped(), "확인|", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        host().setValue("GetLang", "en");
        server().script("loginPemo", c.reply);
        openScreen("Reg2");
        login("partner1", "password1");
        frames(2);
        EXPECT_EQ(shownMessages(), std::vector<std::string>{c.shown});
        EXPECT_EQ(shared().partnerVerified, c.verified);
        EXPECT_EQ(shared().partnerUserId, c.verified ? "partner1" : "");
        EXPECT_EQ(runningScreen(), c.verified ? "HelloWorld" : "Reg2");
        if (!c.verified) {
            EXPECT_FALSE(busyOverlayShown());
        }
    }
}

TEST_F(Reg2Test, LoginWithARealPushTokenFitsAndAnOversizedBodyIsNotSent) {
    // A push token as the platform issues them: about 160 characters, its ":" sent as "%3A".
    const std::string token = std::string(22, 'f') + ":APA91b" + std::string(134, 'x');
    const std::string id(30, 'i');
    const std::string password(20, 'p');
    host().setValue("GetLang", "en");
    host().setValue("GetFCM", token);
    server().script("loginPemo", Reply::json(R"({"success": true, "payload": true})"));
    openScreen("Reg2");
    login(id, password);
    frames(2);
    const auto sent = server().requestsTo("loginPemo");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_GT(sent[0].body.size(), 254u);
    EXPECT_EQ(sent[0].field("fcm_tokenid"), token);
    EXPECT_EQ(runningScreen(), "HelloWorld");

    TearDown();
    SetUp();
    host().setValue("GetLang", "en");
    host().setValue("GetFCM", std::string(500, 'x'));
    openScreen("Reg2");
    login("partner1", "password1");
    EXPECT_FALSE(busyOverlayShown());
    frames(1);
    EXPECT_EQ(requestsTo("loginPemo"), 0u);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{kCheckInformation});
}

// The return key moves on only from an ID box that has text. In the password box it just ends the
// editing and does not log in, which the final request count confirms.
TEST_F(Reg2Test, ReturnInAFilledIdBoxMovesToThePassword) {
    openScreen("Reg2");
    auto* id = findAs<engine::EditBox>(kIdBox);
    auto* password = findAs<engine::EditBox>(kPasswordBox);
    ASSERT_TRUE(id && password);
    pressReturn(kIdBox);
    EXPECT_EQ(engine::EditBox::getEditingBox(), nullptr) << "an empty ID box goes nowhere";
    type(kIdBox, "partner1");
    pressReturn(kIdBox);
    EXPECT_EQ(engine::EditBox::getEditingBox(), password);
    type(kPasswordBox, "password1");
    pressReturn(kPasswordBox);
    EXPECT_EQ(engine::EditBox::getEditingBox(), nullptr);
    EXPECT_EQ(requestsTo("loginPemo"), 0u);
}

TEST_F(Reg2Test, BackLeavesForTheChoiceScreenAndALateSuccessStillHandsOff) {
    openScreen("Reg2");
    tap("99/@MenuItem[1]");
    frames(1);
    EXPECT_EQ(runningScreen(), "JoinCheck");

    TearDown();
    SetUp();
    server().script("loginPemo", Reply::json(R"({"success": true, "payload": true})"));
    openScreen("Reg2");
    login("partner1", "password1");
    // Leaving does not cancel the request that is under way. Its success still arrives in the next
    // frame, sets the shared partner state and, one frame later, brings up the login screen in
    // place of the choice screen.
    back();  // before the reply arrives
    frames(1);
    EXPECT_TRUE(shared().partnerVerified);
    frames(1);
    EXPECT_EQ(runningScreen(), "HelloWorld");
}

}  // namespace
}  // namespace signin_test
