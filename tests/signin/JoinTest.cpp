// The sign-up form opened as the login page's link opens it: its layout, the checks of its four
// entries, the request it sends and the screens it hands over to, on the loopback server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EditBox.h"
#include "engine/Label.h"
#include "signin/FirstScreenTest.h"
#include "signin/Join.h"
#include "support/Replies.h"

namespace signin_test {
namespace {

using testkit::refusal;
using testkit::Reply;

// The default answer to a sign-up. A refusal keeps the form open, so tests can look at its entries
// after sending.
const std::string kRefusal = refusal("이미 가입된 아이디");

// SetUp prepares the host values and replies, openForm starts the app, then fill and pressJoin
// work on the open form. A test that needs other values or replies must set them before openForm,
// or before the press that uses them.
class JoinForm : public FirstScreenTest {
protected:
    void SetUp() override {
        FirstScreenTest::SetUp();
        // The sign-up is expected to carry this number as 8201012345678: dashes dropped, 82 in
        // front, the leading zero kept.
        host().setValue("GetMyPhoneNum", "010-1234-5678");
        host().setValue("GetCountry", "kr");
        host().setValue("GetUUID", "device-7");
        host().setValue("GetFCM", "push-9");
        server().script("getVersion", Reply::json(std::string(kAcceptedVersion)));
        server().script("socialJoin", Reply::json(kRefusal));
    }

    // Starts the app and opens the form over the first screen.
    void openForm(const char* language = "ko") {
        host().setValue("GetLang", language);
        // A failed ASSERT in a helper leaves the helper, not the test, so the calling test would
        // go on with h still 0.
        ASSERT_TRUE(boot());
        engine::Director::getInstance()->replaceScene(Join::createScene());
        frames(1);
        ASSERT_EQ(runningScreen(), "Join");
        h = engine::Director::getInstance()->getVisibleSize().height;
    }
    engine::EditBox* box(int row) {
        // Rows count from 0 and path indexes from 1: row 3, the PIN, is 99/@EditBox[4].
        return findAs<engine::EditBox>("99/@EditBox[" + std::to_string(row + 1) + "]");
    }
    void fill(const std::string& id, const std::string& password, const std::string& name,
              const std::string& pin) {
        const std::string* texts[] = {&id, &password, &name, &pin};
        for (int row = 0; row < 4; ++row) {
            // Cleared first, so the entry ends with exactly the given text; an empty one is not
            // typed at all and stays cleared.
            box(row)->setText("");
            if (!texts[row]->empty()) type("99/@EditBox[" + std::to_string(row + 1) + "]", *texts[row]);
        }
    }
    // Taps a point instead of a label, so it does not depend on the language of the form.
    void pressJoin() { tapAt(360, 141); }

    // Set by openForm. Positions count from the bottom edge, so a distance from the top is written
    // as h minus it.
    float h = 0;
};

TEST_F(JoinForm, TheFormIsBuiltInTheLanguageOfTheDeviceAndSendsNothing) {
    openForm("en");
    EXPECT_TRUE(exists("99/\"Sign Up\""));
    EXPECT_TRUE(exists("99/\"Complete\""));
    const char* labels[] = {"ID", "Password", "Name", "PIN"};
    // With the device set to English the labels are English while the placeholders stay Korean.
    const char* placeholders[] = {"이메일을 입력하세요.", "비밀번호를 입력하세요.", "이름을 입력하세요.",
                                  "PIN 번호(숫자 6글자)를 입력하세요"};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // Rows are 140 apart: row 0 lies 215 below the top and row 3 lies 215 + 420 = 635 below
        // it, which puts the note at 735 another 100 lower.
        const float y = h - 215 - 140 * static_cast<float>(row);
        engine::Node* label = find(std::string("99/\"") + labels[row] + "\"");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getPosition(), engine::Vec2(40, y));
        engine::EditBox* entry = box(row);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getPosition(), engine::Vec2(435, y));
        EXPECT_EQ(entry->getContentSize(), engine::Size(464, 77));
        EXPECT_EQ(entry->getPlaceHolder(), placeholders[row]);
        // The box takes 50 characters, more than the 20 bytes the check allows for an ID, so a
        // longer entry can be typed and is refused on sending.
        EXPECT_EQ(entry->getMaxLength(), 50);
        EXPECT_EQ(entry->getInputFlag() == engine::EditBox::InputFlag::Password, row == 1);
        EXPECT_EQ(entry->isSecret(), row == 1 || row == 3) << "the PIN shows but is kept from the runner";
        EXPECT_EQ(entry->getInputMode(),
                  row == 3 ? engine::EditBox::InputMode::Numeric : engine::EditBox::InputMode::SingleLine);
        EXPECT_EQ(entry->getReturnType(),
                  row == 3 ? engine::EditBox::ReturnType::Done : engine::EditBox::ReturnType::Next);
    }
    ASSERT_TRUE(exists("99/\"* The number used for sending and settings.\""));
    EXPECT_EQ(find("99/\"* The number used for sending and settings.\"")->getPosition(),
              engine::Vec2(435, h - 735));
    wait(1);
    EXPECT_TRUE(server().requestsTo("socialJoin").empty());
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(JoinForm, EntriesAreCheckedInOrderByTheirBytes) {
    struct Case {
        const char* id;
        const char* password;
        const char* name;
        const char* pin;
        const char* shown;  // the message of the failed check, or the server's refusal once sent
    };
    const std::string twenty(20, 'a');
    const std::string kRefused = "이미 가입된 아이디";
    // Limits traced in bytes: IDs of 5 and 21 fail, 6 and 20 pass, and the password has the same
    // limits. A Korean syllable takes three bytes in UTF-8, so seven make 21 and fail as a name
    // while six make 18 and pass; one syllable passes where the single byte K fails. The PIN is
    // checked for its length of six before its digits. With all four empty, the ID's message is
    // the one shown.
    for (const Case& c : {
             Case{"", "", "", "", "아이디를 확인해 주세요"},
             Case{"abcde", "secret1", "Kim", "123456", "아이디를 확인해 주세요"},
             Case{"abcdefghijklmnopqrstu", "secret1", "Kim", "123456", "아이디를 확인해 주세요"},
             Case{"abcdef", "12345", "Kim", "123456", "비밀번호를 확인해 주세요"},
             Case{"abcdef", "123456789012345678901", "Kim", "123456", "비밀번호를 확인해 주세요"},
             Case{"abcdef", "secret1", "K", "123456", "이름을 확인해 주세요"},
             Case{"abcdef", "secret1", "김민수김민수김", "123456", "이름을 확인해 주세요"},
             Case{"abcdef", "secret1", "김", "12345", "PIN번호를 확인해 주세요"},
             Case{"abcdef", "secret1", "김", "1234567", "PIN번호를 확인해 주세요"},
             Case{"abcdef", "secret1", "김", "12a456", "PIN번호는 숫자6자를 입력해 주세요"},
             Case{"abcdef", "secret", "김", "123456", nullptr},
             Case{"abcdefghijklmnopqrst", "12345678901234567890", "김민수김민수", "000000", nullptr},
         }) {
        SCOPED_TRACE(std::string(c.id) + " " + c.password + " " + c.name + " " + c.pin);
        TearDown();
        SetUp();
        openForm();
        fill(c.id, c.password, c.name, c.pin);
        pressJoin();
        wait(0.1);
        // A null message marks a sign-up that goes out. The conditional below must pick its branch
        // by this flag, because a std::string may not be built from a null pointer.
        const bool sent = c.shown == nullptr;
        EXPECT_EQ(server().requestsTo("socialJoin").size(), sent ? 1u : 0u);
        EXPECT_EQ(shownMessages(),
                  std::vector<std::string>{"확인|" + (sent ? kRefused : std::string(c.shown))});
        // Either way the form stays with what was typed.
        EXPECT_EQ(runningScreen(), "Join");
        EXPECT_EQ(box(3)->getText(), c.pin);
        EXPECT_FALSE(exists("9999"));
    }
}

TEST_F(JoinForm, TheSignUpCarriesTheEntriesAndTheOwnNumber) {
    openForm();
    // Space, &, = and % have a meaning in a form body, and the server must read back the same
    // text. The leading 0 shows that the PIN travels as text, not as a number.
    fill("kim&co=1@mail.kr", "pass word%", "김민수", "024680");
    pressJoin();
    // No frame has run since the press, so the overlay is there at once; the reply comes with the
    // next frame.
    EXPECT_TRUE(exists("9999")) << "the busy overlay while the sign-up is in flight";
    EXPECT_TRUE(exists("10000"));
    frames(1);
    const auto sent = server().requestsTo("socialJoin");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form, (testkit::FormFields{{"social_id", "kim&co=1@mail.kr"},
                                                 {"userpw", "pass word%"},
                                                 {"name", "김민수"},
                                                 {"pin", "024680"},
                                                 {"mobile", "8201012345678"},
                                                 {"mobile_calling_code", "82"},
                                                 {"mobile_country_code", "KR"},
                                                 {"uuid", "device-7"},
                                                 {"os", "Android"},
                                                 {"fcm_tokenid", "push-9"}}));
    // Holds the calling code, 82, and not the country KR.
    EXPECT_EQ(shared().countryCode, "82");
    EXPECT_FALSE(exists("9999"));

    // Without a known number the field goes empty; the form does not check it.
    host().setValue("GetMyPhoneNum", "");
    // Works without a new fill because the refusal left the entries in place.
    pressJoin();
    frames(1);
    ASSERT_EQ(server().requestsTo("socialJoin").size(), 2u);
    EXPECT_EQ(server().requestsTo("socialJoin")[1].field("mobile"), "");
}

TEST_F(JoinForm, ASuccessfulSignUpLeadsToANewFirstScreen) {
    // Removes the refusal set in SetUp, and the version reply with it, so both are scripted again
    // before the app starts.
    server().clearScripts();
    server().script("getVersion", Reply::json(std::string(kAcceptedVersion)));
    server().script("socialJoin", Reply::json(R"({"success": true, "payload": {}})"));
    openForm("zh");
    fill("abcdef", "secret", "Kim", "123456");
    pressJoin();
    // One frame brings the reply, the other lets the first screen take over.
    frames(2);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"确定|注册成功。\n正在前往登录页面。"});
    EXPECT_EQ(runningScreen(), "HelloWorld2");
    EXPECT_EQ(server().requestsTo("getVersion").size(), 2u)
        << "the new first screen checks the version again";
}

TEST_F(JoinForm, FailedRepliesLeaveTheFormAsItWas) {
    struct Case {
        const char* name;
        Reply reply;
        const char* shown;
    };
    // The value of success must be the JSON value true: the text "true" counts as a refusal
    // without a message and shows the general one.
    for (const Case& c : {Case{"dropped connection", Reply::dropped(), "OK|Parse error"},
                          Case{"unreadable", Reply::invalidJson(), "OK|Parse error"},
                          Case{"success as text", Reply::json(R"({"success": "true"})"),
                               "OK|Please check the information."}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        server().clearScripts();
        server().script("getVersion", Reply::json(std::string(kAcceptedVersion)));
        server().script("socialJoin", c.reply);
        openForm("en");
        fill("abcdef", "secret", "Kim", "123456");
        pressJoin();
        wait(0.1);
        EXPECT_EQ(shownMessages(), std::vector<std::string>{c.shown});
        EXPECT_EQ(runningScreen(), "Join");
        EXPECT_FALSE(exists("9999"));
        EXPECT_EQ(box(0)->getText(), "abcdef");
    }
}

TEST_F(JoinForm, ABodyPastItsLimitIsNotSent) {
    // The entries pass their checks, so the message comes from the size of the body, which a
    // 400-character token takes past its limit.
    host().setValue("GetFCM", std::string(400, 'f'));
    openForm();
    fill("abcdefghijklmnopqrst", "12345678901234567890", "name", "123456");
    pressJoin();
    wait(0.1);
    EXPECT_TRUE(server().requestsTo("socialJoin").empty());
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|정보를 확인해주세요"});
    EXPECT_FALSE(exists("9999"));
    EXPECT_EQ(runningScreen(), "Join");
}

TEST_F(JoinForm, BackButtonBackKeyAndLogoutReturnToTheFirstScreen) {
    openForm();
    tapAt(50, h - 70);
    frames(1);
    EXPECT_EQ(runningScreen(), "HelloWorld2");

    engine::Director::getInstance()->replaceScene(Join::createScene());
    frames(1);
    back();
    // Checked before the frame in which the first screen takes over, so the result speaks of this
    // form.
    EXPECT_FALSE(exists("33")) << "no exit toast on this form";
    frames(1);
    EXPECT_EQ(runningScreen(), "HelloWorld2");
    back();  // the first screen's toast, not an exit
    EXPECT_FALSE(appEnded());

    engine::Director::getInstance()->replaceScene(Join::createScene());
    frames(1);
    // The form must stay for a second without a logout, so that the change after the next wait can
    // be put down to CallLogout.
    wait(1);
    EXPECT_EQ(runningScreen(), "Join");
    // The screen picks the value up by itself, without a touch; half a second and a frame are
    // enough here.
    host().setValue("CallLogout", "1");
    wait(0.5);
    frames(1);
    EXPECT_EQ(runningScreen(), "HelloWorld2");
}

}  // namespace
}  // namespace signin_test
