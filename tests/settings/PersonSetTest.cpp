// The personal-details page: its rows by verification state, the SMS and e-mail code requests and
// checks, the save with its checks and what it stores, the ways out, and the phone-number change
// the PIN pad hands over to it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "SettingsPageTest.h"
#include "core/MyPass.h"
#include "core/QV_Header.h"
#include "drive/Frames.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/HttpClient.h"
#include "engine/UserDefault.h"
#include "settings/PersonSet.h"
#include "settings/Setting.h"
#include "support/Replies.h"

namespace {

using engine::EditBox;
using testkit::refusal;
using testkit::Reply;

// Const and shared by the tests below; those that need a late reply build it with kOk.after(...)
// and leave this one as it is.
const Reply kOk = settings_test::okReply();

// Opens the personal-details page over an account record with known values, so that a changed,
// kept or refilled value can be told from its starting one.
class PersonalPage : public settings_test::SettingsPageTest {
protected:
    // The base SetUp runs first. The values are put into the shared QV_Header before a test
    // creates the page, which fills its boxes from them.
    void SetUp() override {
        SettingsPageTest::SetUp();
        QV_Header* shared = QV_Header::g();
        shared->myInfo.name = "홍길동";
        shared->myInfo.mobile = "821012345678";
        shared->myInfo.email = "hong@example.com";
        // Seven bytes are the six digits and the closing zero, so pinDigits can be read as a C
        // string.
        std::memcpy(shared->pinDigits, "135790", 7);
    }

    // The pointer comes from the running screen, not from createScene(), so it is null when
    // another screen is up. Tests that use the page assert on it first.
    PersonSet* open() {
        show(PersonSet::createScene());
        return page();
    }
    PersonSet* page() const { return running<PersonSet>(); }
    // Taps the button with `tag` on the page, then lets the reply come in.
    void press(int tag) {
        // The path leads from the child tagged 99 to the button's own tag. A test that must act
        // while the reply is still out uses tap() directly, because the frames run here would let
        // the reply in.
        tap("99/" + std::to_string(tag));
        frames(2);
    }
    // Positions count upward from the bottom edge, so the rows are compared as distances below
    // this height.
    static float height() { return engine::Director::getInstance()->getVisibleSize().height; }
};

// Sets the two states on the page and rebuilds it with Reflash(), which must lay the rows out from
// these fields and not fetch the stored states again.
TEST_F(PersonalPage, RowsFollowTheStoredStatesAndEachCodeRowPushesTheRowsBelowIt) {
    struct Case {
        int phone, email;
        float name, mobile, mobileCode, emailLine, emailCode, pin;  // N of h - N; 0: no such box
    };
    // A code row adds 136 to everything below it. With the SMS code sent, its row stands at 510 +
    // 136 = 646 and the e-mail row moves from 720 to 856; with both codes sent the PIN row moves
    // from 930 to 930 + 2 * 136 = 1202.
    const Case cases[] = {
        {ConfirmState::NotVerified, ConfirmState::NotVerified, 300, 510, 0, 720, 0, 930},
        {ConfirmState::CodeSent, ConfirmState::NotVerified, 300, 510, 646, 856, 0, 1066},
        {ConfirmState::NotVerified, ConfirmState::CodeSent, 300, 510, 0, 720, 856, 1066},
        {ConfirmState::CodeSent, ConfirmState::CodeSent, 300, 510, 646, 856, 992, 1202},
    };
    PersonSet* screen = open();
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        screen->phoneConfirmState = c.phone;
        screen->emailConfirmState = c.email;
        screen->Reflash();
        // Reads the box through its weak pointer after each rebuild, since Reflash() may have
        // replaced it. A box that is gone gives 0, which is what the table holds for a row that
        // must not be there.
        const auto line = [](const engine::WeakPtr<EditBox>& box) {
            return box.get() ? height() - box->getPosition().y : 0.0f;
        };
        SCOPED_TRACE(testing::Message() << "states " << c.phone << "/" << c.email);
        EXPECT_FLOAT_EQ(line(screen->nameBox), c.name);
        EXPECT_FLOAT_EQ(line(screen->mobileBox), c.mobile);
        EXPECT_FLOAT_EQ(line(screen->mobileCodeBox), c.mobileCode);
        EXPECT_FLOAT_EQ(line(screen->emailBox), c.emailLine);
        EXPECT_FLOAT_EQ(line(screen->emailCodeBox), c.emailCode);
        EXPECT_FLOAT_EQ(line(screen->pinBox), c.pin);
        EXPECT_TRUE(exists("99/\"수정\""));
    }
    // The boxes are filled from the account record (the number without its 82) and the pad's PIN.
    EXPECT_EQ(screen->nameBox->getText(), "홍길동");
    // The record holds 821012345678; the box shows it without the first two digits.
    EXPECT_EQ(screen->mobileBox->getText(), "1012345678");
    EXPECT_EQ(screen->emailBox->getText(), "hong@example.com");
    EXPECT_EQ(screen->pinBox->getText(), "135790");
    EXPECT_TRUE(screen->pinBox->isSecret());
    EXPECT_EQ(screen->pinBox->getMaxLength(), 6);
}

// The states go into the store before open(), as the page takes them from there when it is made. A
// verified row has a disabled box and no button to request a code; the name stays editable.
TEST_F(PersonalPage, StoredVerifiedStatesLockBothRows) {
    engine::UserDefault::instance().setIntegerForKey("MYPHONECON", ConfirmState::Verified);
    engine::UserDefault::instance().setIntegerForKey("MYPHONEEMAILCON", ConfirmState::Verified);
    PersonSet* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->mobileBox->isEnabled());
    EXPECT_FALSE(screen->emailBox->isEnabled());
    EXPECT_TRUE(screen->nameBox->isEnabled());
    EXPECT_EQ(lookUp("99/12345"), nullptr);
    EXPECT_EQ(lookUp("99/32345"), nullptr);
    // The index asks for a further label with the same text, so one locked row alone would not
    // satisfy this line.
    EXPECT_TRUE(exists("99/\"인증완료\"[2]"));
    EXPECT_FALSE(exists("99/\"인증하기\""));
}

// Follows the phone row through its three states: not verified, code sent, verified. Each reply
// rebuilds the rows, so the boxes are read from the page again after each press.
TEST_F(PersonalPage, SmsCodeIsRequestedForTheNumberBehind82ThenCheckedAndTheRowLocks) {
    PersonSet* screen = open();
    ASSERT_NE(screen, nullptr);
    server().script("sendConfirmCode", kOk);
    server().script("checkConfirmCode", kOk);

    // A typed leading 82 is not doubled; 82 further in stays.
    retype(screen->mobileBox, "821082828282");
    // An edit that has nothing to do with the code request; it is there to show below that the
    // rebuild discards unsaved text.
    retype(screen->nameBox, "고쳐쓴이름");
    press(PersonSet::kMobileCodeRequestTag);
    auto sent = server().requestsTo("sendConfirmCode");
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, so the order of the fields counts too. A doubled prefix would
    // have given 82821082828282.
    EXPECT_EQ(sent[0].body, "token=tok-7&media=mobile&mobile_number=821082828282&mobile_country_code=KR");
    // tags gathers the tags of the requests sent, here the one of the SMS code request.
    EXPECT_EQ(tags, std::vector<std::string>{"12345"});
    // The record takes the new number with the code request, before any save. The rebuild fills
    // the box from the record, which is why the box shows the number sent and not the old one.
    EXPECT_EQ(QV_Header::g()->myInfo.mobile, "821082828282");
    EXPECT_EQ(screen->phoneConfirmState, ConfirmState::CodeSent);
    ASSERT_NE(screen->mobileCodeBox.get(), nullptr);
    EXPECT_TRUE(screen->mobileCodeBox->isSecret()) << "a code is masked wherever the page is shown";
    // The rebuild refills the boxes: the typed name is gone, the number sent is shown.
    EXPECT_EQ(screen->nameBox->getText(), "홍길동");
    EXPECT_EQ(screen->mobileBox->getText(), "1082828282");
    EXPECT_FALSE(exists("99/9999")) << "the busy overlay went with the reply";

    retype(screen->mobileCodeBox, "123456");
    press(PersonSet::kMobileCodeCheckTag);
    sent = server().requestsTo("checkConfirmCode");
    ASSERT_EQ(sent.size(), 1u);
    // The code travels together with the number it was sent to, again in full with its 82.
    EXPECT_EQ(sent[0].body, "token=tok-7&media=mobile&confirm_number=123456&mobile_number=821082828282");
    EXPECT_EQ(screen->phoneConfirmState, ConfirmState::Verified);
    // The weak pointer is empty because the rebuild for the verified state makes no code box.
    EXPECT_EQ(screen->mobileCodeBox.get(), nullptr);
    EXPECT_FALSE(screen->mobileBox->isEnabled());
    EXPECT_EQ(lookUp("99/12345"), nullptr);
    // A successful request and a successful check are both silent; the changed rows are the only
    // sign.
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(PersonalPage, EmailCodeIsRequestedAndCheckedForTheTypedAddress) {
    PersonSet* screen = open();
    ASSERT_NE(screen, nullptr);
    server().script("sendConfirmCode", kOk);
    server().script("checkConfirmCode", kOk);

    // The address contains & and =, which separate fields in a form body. Sent unescaped, it would
    // be cut after the "a" and leave a stray field behind.
    retype(screen->emailBox, "a&b=c@x.kr");
    press(PersonSet::kEmailCodeRequestTag);
    auto sent = server().requestsTo("sendConfirmCode");
    ASSERT_EQ(sent.size(), 1u);
    // field() gives the decoded value, while the next check pins the escaped form: & as %26, = as
    // %3D and @ as %40.
    EXPECT_EQ(sent[0].field("email_address"), "a&b=c@x.kr") << sent[0].body;
    EXPECT_EQ(sent[0].body, "token=tok-7&media=email&email_address=a%26b%3Dc%40x.kr");
    EXPECT_EQ(screen->emailConfirmState, ConfirmState::CodeSent);
    // The two rows keep separate states; a code sent by e-mail must not move the phone row.
    EXPECT_EQ(screen->phoneConfirmState, ConfirmState::NotVerified);

    retype(screen->emailCodeBox, "654321");
    press(PersonSet::kEmailCodeCheckTag);
    sent = server().requestsTo("checkConfirmCode");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "token=tok-7&media=email&confirm_number=654321&email_address=a%26b%3Dc%40x.kr");
    EXPECT_EQ(tags, (std::vector<std::string>{"32345", "32346"}));
    EXPECT_EQ(screen->emailConfirmState, ConfirmState::Verified);
    EXPECT_FALSE(screen->emailBox->isEnabled());
}

// Each case puts one bad text into one box and presses the button that reads it. The texts lie on
// both sides of the accepted length for the number and the address; for the codes one is too short
// and one too long.
TEST_F(PersonalPage, CodeActionsCheckTheirBoxesFirstAndSendNothingOnAFailure) {
    PersonSet* screen = open();
    ASSERT_NE(screen, nullptr);
    // Both states are set to CodeSent so that the two code boxes and all four buttons exist at the
    // same time.
    screen->phoneConfirmState = ConfirmState::CodeSent;
    screen->emailConfirmState = ConfirmState::CodeSent;
    screen->Reflash();
    struct Case {
        // A pointer to the member, not to a box, so the box is looked up on the page at the moment
        // it is used.
        engine::WeakPtr<EditBox> PersonSet::*box;
        std::string text;
        int tag;
        std::string message;
    };
    const Case cases[] = {
        {&PersonSet::mobileBox, "12345", PersonSet::kMobileCodeRequestTag, "전화번호를 확인해 주세요"},
        {&PersonSet::mobileBox, std::string(21, '1'), PersonSet::kMobileCodeRequestTag,
         "전화번호를 확인해 주세요"},
        {&PersonSet::emailBox, "a@b.c", PersonSet::kEmailCodeRequestTag, "이메일을 확인해 주세요"},
        {&PersonSet::emailBox, std::string(18, 'a') + "@x.kr", PersonSet::kEmailCodeRequestTag,
         "이메일을 확인해 주세요"},
        {&PersonSet::mobileCodeBox, "12345", PersonSet::kMobileCodeCheckTag, "인증번호를 확인해 주세요"},
        {&PersonSet::emailCodeBox, "1234567", PersonSet::kEmailCodeCheckTag, "인증번호를 확인해 주세요"},
    };
    // A copy, not a reference: a reference would compare the record with itself and could not show
    // a change.
    const _J_MYINFO before = QV_Header::g()->myInfo;
    for (const Case& c : cases) {
        // Earlier bad texts stay in their boxes. The SMS code case therefore runs with a refused
        // number still in the mobile box and must complain about the code all the same.
        retype(screen->*c.box, c.text);
        press(c.tag);
        EXPECT_EQ(lastMessage(), c.message) << c.text;
    }
    // One message for each case, so no failure is reported twice and none is silent.
    EXPECT_EQ(messageBoxes().size(), std::size(cases));
    EXPECT_TRUE(tags.empty()) << "nothing was sent";
    EXPECT_EQ(QV_Header::g()->myInfo.mobile, before.mobile);
    EXPECT_EQ(QV_Header::g()->myInfo.email, before.email);
}

TEST_F(PersonalPage, ARefusedCodeRequestKeepsThePageAndShowsTheServerText) {
    PersonSet* screen = open();
    ASSERT_NE(screen, nullptr);
    server().script("sendConfirmCode",
                    {Reply::json(refusal("잠시 후 다시 시도")), Reply::json(R"({"success":false})")});
    press(PersonSet::kMobileCodeRequestTag);
    EXPECT_EQ(lastMessage(), "잠시 후 다시 시도");
    EXPECT_EQ(screen->phoneConfirmState, ConfirmState::NotVerified);
    EXPECT_EQ(screen->mobileCodeBox.get(), nullptr);
    press(PersonSet::kMobileCodeRequestTag);
    EXPECT_EQ(lastMessage(), "정보를 확인해주세요") << "no error message: the check-information text";
    EXPECT_FALSE(exists("9999"));
}

TEST_F(PersonalPage, ACodeRequestOrCheckThatFailsLeavesTheAccountsNumberAndAddressAsTheServerKnowsThem) {
    PersonSet* screen = open();
    ASSERT_NE(screen, nullptr);
    const Reply failures[] = {Reply::json(refusal("거절")), Reply::invalidJson(), Reply::dropped()};
    server().script("sendConfirmCode",
                    {failures[0], failures[1], failures[2], failures[0], failures[1], failures[2], kOk});
    server().script("checkConfirmCode", {failures[0], failures[1], failures[2]});
    const _J_MYINFO& info = QV_Header::g()->myInfo;

    retype(screen->mobileBox, "1099998888");
    retype(screen->emailBox, "new@example.com");
    for (int tag : {PersonSet::kMobileCodeRequestTag, PersonSet::kEmailCodeRequestTag}) {
        for (const Reply& failure : failures) {
            SCOPED_TRACE(testing::Message() << tag << " " << failure.body);
            press(tag);
            EXPECT_EQ(info.mobile, "821012345678");
            EXPECT_EQ(info.email, "hong@example.com");
            EXPECT_EQ(screen->mobileBox->getText(), "1099998888") << "the page was not rebuilt";
        }
    }
    // The address the server sent a code to is the account's; one whose check fails is not.
    press(PersonSet::kEmailCodeRequestTag);
    ASSERT_EQ(screen->emailConfirmState, ConfirmState::CodeSent);
    EXPECT_EQ(info.email, "new@example.com");
    retype(screen->emailBox, "other@example.com");
    retype(screen->emailCodeBox, "654321");
    for (int i = 0; i < 3; ++i) {
        press(PersonSet::kEmailCodeCheckTag);
        EXPECT_EQ(info.email, "new@example.com") << i;
        EXPECT_EQ(screen->emailConfirmState, ConfirmState::CodeSent);
    }
    EXPECT_EQ(server().requestsTo("checkConfirmCode").size(), 3u);

    // The settings tab's personal information shows the address the server took.
    tap("99/0");
    frames(1);
    ASSERT_EQ(runningScreen(), "Setting");
    tap(std::to_string(Setting::kMyInfoArea));
    EXPECT_TRUE(exists("123/\"new@example.com\""));
}

TEST_F(PersonalPage, ACodeCheckSendsTheBoxesTextAsItIsWhenChecked) {
    PersonSet* screen = open();
    ASSERT_NE(screen, nullptr);
    server().script("sendConfirmCode", kOk);
    server().script("checkConfirmCode", kOk);

    retype(screen->mobileBox, "1011112222");
    press(PersonSet::kMobileCodeRequestTag);
    ASSERT_EQ(screen->phoneConfirmState, ConfirmState::CodeSent);
    retype(screen->mobileBox, "821033334444");
    retype(screen->mobileCodeBox, "123456");
    press(PersonSet::kMobileCodeCheckTag);

    retype(screen->emailBox, "first@example.com");
    press(PersonSet::kEmailCodeRequestTag);
    ASSERT_EQ(screen->emailConfirmState, ConfirmState::CodeSent);
    retype(screen->emailBox, "second@example.com");
    retype(screen->emailCodeBox, "654321");
    press(PersonSet::kEmailCodeCheckTag);

    const auto checks = server().requestsTo("checkConfirmCode");
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].field("mobile_number"), "821033334444");
    EXPECT_EQ(checks[1].field("email_address"), "second@example.com");
    // The number stays the one the code was sent to; the checked address is the account's.
    const _J_MYINFO& info = QV_Header::g()->myInfo;
    EXPECT_EQ(info.mobile, "821011112222");
    EXPECT_EQ(info.email, "second@example.com");
    EXPECT_EQ(screen->phoneConfirmState, ConfirmState::Verified);
    EXPECT_EQ(screen->emailConfirmState, ConfirmState::Verified);
}

TEST_F(PersonalPage, SaveChecksRunInOrderAndTheFirstFailureIsShown) {
    struct Case {
        std::string name, mobile, email, pin;
        int phone, emailState;
        std::string message;  // "" when every check passes
    };
    constexpr int V = ConfirmState::Verified;
    constexpr int S = ConfirmState::CodeSent;
    const std::string ok = "hong@example.com";
    const Case cases[] = {
        {"n", "1012345678", ok, "135790", V, V, "이름을 확인해 주세요"},
        {std::string(21, 'n'), "1012345678", ok, "135790", V, V, "이름을 확인해 주세요"},
        {"일이삼사오육칠", "1012345678", ok, "135790", V, V, "이름을 확인해 주세요"},  // 21 bytes
        {"ab", "12345", ok, "135790", V, V, "전화번호를 확인해 주세요"},
        {"ab", "1012345678", ok, "135790", S, V, "전화번호인증을 해주세요"},
        {"ab", "1012345678", "", "135790", V, S, "이메일인증을 해주세요"},  // before the e-mail length
        {"ab", "1012345678", "a@b.c", "135790", V, V, "이메일을 확인해 주세요"},
        {"ab", "1012345678", ok, "13579", V, V, "PIN번호를 확인해 주세요"},
        {"ab", "1012345678", ok, "1357a0", V, V, "PIN번호는 숫자6자를 입력해 주세요"},
        {std::string(20, 'n'), "1012345678", ok, "135790", V, V, ""},
    };
    PersonSet* screen = open();
    ASSERT_NE(screen, nullptr);
    server().script("putMyInfo", Reply::json(refusal("보류")));
    for (const Case& c : cases) {
        screen->phoneConfirmState = c.phone;
        screen->emailConfirmState = c.emailState;
        screen->Reflash();
        // Locked boxes are set from code; the member cannot type into them.
        screen->nameBox->setText(c.name);
        screen->mobileBox->setText(c.mobile);
        screen->emailBox->setText(c.email);
        screen->pinBox->setText(c.pin);
        screen->menuCloseCallback(nullptr);
        frames(2);
        EXPECT_EQ(lastMessage(), c.message.empty() ? "보류" : c.message) << c.name << " " << c.pin;
    }
    EXPECT_EQ(server().requestsTo("putMyInfo").size(), 1u);
}

// Adds a page that is ready to save: both rows verified and each box but the PIN holding a value
// that differs from the record.
class SavedPage : public PersonalPage {
protected:
    // The store is filled before open(), so the page starts out verified. The old number under
    // MYPHONENUM differs from the new one in the box, which lets a test see whether a save has
    // stored anything. Null when the page did not open.
    PersonSet* openVerified() {
        engine::UserDefault::instance().setIntegerForKey("MYPHONECON", ConfirmState::Verified);
        engine::UserDefault::instance().setIntegerForKey("MYPHONEEMAILCON", ConfirmState::Verified);
        engine::UserDefault::instance().setStringForKey("MYPHONENUM", "821012345678");
        PersonSet* screen = open();
        if (!screen) return nullptr;
        // Verified rows are locked, so these two are set from code, while the name is typed as a
        // member would.
        screen->mobileBox->setText("821099998888");
        screen->emailBox->setText("new@example.com");
        retype(screen->nameBox, "새 이름");
        return screen;
    }
};

TEST_F(SavedPage, ASuccessfulSaveStoresTheNumberAndTheDetailsThenOpensTheSettingsTab) {
    ASSERT_NE(openVerified(), nullptr);
    server().script("putMyInfo", kOk);
    press(PersonSet::kSaveTag);
    const auto sent = server().requestsTo("putMyInfo");
    ASSERT_EQ(sent.size(), 1u);
    // The blank in the name becomes a plus sign and each Hangul syllable three escaped bytes, such
    // as %EC%83%88 for the first. The number already starts with 82 and goes out unchanged.
    EXPECT_EQ(sent[0].body,
              "token=tok-7&name=%EC%83%88+%EC%9D%B4%EB%A6%84&mobile=821099998888"
              "&email=new%40example.com&pin=135790");
    EXPECT_EQ(tags, std::vector<std::string>{"99"});
    engine::UserDefault& settings = engine::UserDefault::instance();
    EXPECT_EQ(settings.getStringForKey("MYPHONENUM"), "821099998888");
    EXPECT_EQ(settings.getIntegerForKey("MYPHONECON"), ConfirmState::Verified);
    EXPECT_EQ(settings.getIntegerForKey("MYPHONEEMAILCON"), ConfirmState::Verified);
    const _J_MYINFO& info = QV_Header::g()->myInfo;
    // The record in memory has to follow the save too, since the page fills its boxes from it the
    // next time it is opened.
    EXPECT_EQ(info.name, "새 이름");
    EXPECT_EQ(info.mobile, "821099998888");
    EXPECT_EQ(info.email, "new@example.com");
    EXPECT_EQ(lastMessage(), "변경 완료");
    EXPECT_EQ(messageBoxes().back().title, "확인");
    // The new screen takes over with the next frame, so the message is checked before it and the
    // screen after it.
    frames(1);
    EXPECT_EQ(runningScreen(), "Setting");

    // The values reached the file, not only the store's memory.
    settings.reload();
    EXPECT_EQ(settings.getStringForKey("MYPHONENUM"), "821099998888");
}

TEST_F(SavedPage, AFailedSaveLeavesTheStoredNumberAndTheAccountRecordAsTheyWere) {
    ASSERT_NE(openVerified(), nullptr);
    engine::UserDefault::instance().setIntegerForKey("MYPHONECON", 7);  // not overwritten by a failure
    server().script("putMyInfo", {Reply::json(refusal("저장 실패")), Reply::invalidJson()});
    for (const char* message : {"저장 실패", "Parse error"}) {
        press(PersonSet::kSaveTag);
        EXPECT_EQ(lastMessage(), message);
        EXPECT_EQ(runningScreen(), "PersonSet");
        EXPECT_FALSE(exists("9999")) << message;
    }
    engine::UserDefault& settings = engine::UserDefault::instance();
    EXPECT_EQ(settings.getStringForKey("MYPHONENUM"), "821012345678");
    EXPECT_EQ(settings.getIntegerForKey("MYPHONECON"), 7);
    const _J_MYINFO& info = QV_Header::g()->myInfo;
    EXPECT_EQ(info.name, "홍길동");
    EXPECT_EQ(info.mobile, "821012345678");
    EXPECT_EQ(info.email, "hong@example.com");
}

// The result of the save belongs to the account and not to the page, so handling the reply must
// not depend on the page still being there.
TEST_F(SavedPage, ASaveThatSucceedsAfterTheMemberLeftIsStoredAllTheSame) {
    ASSERT_NE(openVerified(), nullptr);
    server().script("putMyInfo", kOk.after(std::chrono::milliseconds(200)));
    // tap() and not press(), whose frames would bring the reply in before the member leaves.
    tap("99/99");
    back();  // the page is replaced at the start of the frame that delivers the reply
    frames(2);
    EXPECT_EQ(runningScreen(), "Setting");
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("MYPHONENUM"), "821099998888");
    EXPECT_EQ(QV_Header::g()->myInfo.name, "새 이름");
    EXPECT_EQ(lastMessage(), "변경 완료");
}

// The counterpart of leaving by the back key: after a logout the late success must not write into
// the store or the record, nor replace the login screen.
TEST_F(SavedPage, ASaveThatSucceedsAfterTheLogoutStoresNothingAndOpensNoScreen) {
    ASSERT_NE(openVerified(), nullptr);
    // Has to outlast the 0.6 s of frames below, so that the logout comes first and the reply
    // second.
    server().script("putMyInfo", kOk.after(std::chrono::milliseconds(1500)));
    tap("99/99");
    host().setValue("CallLogout", "bye");
    // The page's tick follows the logout while the save is still out.
    const ulvet::drive::FrameRun run =
        ulvet::drive::runFrames(ulvet::drive::framesFor(0.6), std::chrono::milliseconds(0));
    // Makes sure the order was the intended one. Had the reply come before the logout, the checks
    // below would be testing something else.
    ASSERT_TRUE(run.networkLate) << "the reply came before the logout";
    ASSERT_EQ(runningScreen(), "HelloWorld");
    // Gives the late reply time to arrive; without this the checks below would hold merely because
    // nothing had come in yet.
    wait(2);
    EXPECT_EQ(runningScreen(), "HelloWorld");
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("MYPHONENUM"), "821012345678");
    EXPECT_EQ(QV_Header::g()->myInfo.name, "홍길동");
    EXPECT_EQ(QV_Header::g()->myInfo.mobile, "821012345678");
    EXPECT_TRUE(messageBoxes().empty());
}

// No frame runs between the two taps, so the overlay must be up by the time the first tap returns,
// not a frame later.
TEST_F(SavedPage, TheSaveButtonSendsOnceWhileItsRequestIsOut) {
    ASSERT_NE(openVerified(), nullptr);
    server().script("putMyInfo", kOk.after(std::chrono::milliseconds(200)));
    tap("99/99");
    tap("99/99");
    EXPECT_TRUE(exists("9999")) << "the busy overlay takes the second tap";
    frames(2);
    EXPECT_EQ(server().requestsTo("putMyInfo").size(), 1u);
}

// Each way out starts from a newly opened page, and the frame after it lets the next screen take
// over. The logout is noticed by the page's tick, hence the half second before that frame.
TEST_F(PersonalPage, TheBackButtonAndTheBackKeyOpenTheSettingsTabAndALogoutThePhoneLogin) {
    open();
    tap("99/0");
    frames(1);
    EXPECT_EQ(runningScreen(), "Setting");

    open();
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Setting");

    open();
    host().setValue("CallLogout", "1");
    wait(0.5);
    frames(1);
    EXPECT_EQ(runningScreen(), "HelloWorld");
}

// Runs the handover from end to end: the pad takes the PIN and opens this page, and the page's
// first tick sends the change.
TEST_F(PersonalPage, PhoneChangeIsSentOnceAfterThePadTookThePin) {
    QV_Header::g()->pendingPhoneNumber = "821098765432";
    MyPass* pad = MyPass::createScene();
    pad->SetType(PassMode::VerifyForPhoneChange);
    show(pad);
    // Taps the keys by the digit they show. The PIN differs from the 135790 of SetUp, so finding
    // it in the box proves that it came from the pad.
    for (char digit : std::string("204060")) tap("\"" + std::string(1, digit) + "\"");
    frames(1);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->pinBox->getText(), "204060");
    EXPECT_TRUE(server().requestsTo("changePhoneNumber").empty()) << "the tick comes 0.5 s after creation";

    wait(0.5);
    const auto sent = server().requestsTo("changePhoneNumber");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "token=tok-7&social_name=mobile&mobile_number=821098765432&pin=204060");
    EXPECT_EQ(tags, std::vector<std::string>{"33"});
    // The flag is taken back with the sending; left set, it would make every later tick send the
    // change again.
    EXPECT_FALSE(QV_Header::g()->phoneChangePinEntered);

    // Long enough for three more ticks, none of which may send.
    wait(1.5);
    EXPECT_EQ(server().requestsTo("changePhoneNumber").size(), 1u);
    // The tick goes on looking at the flag for as long as the page lives, so setting it again
    // leads to exactly one more request.
    QV_Header::g()->phoneChangePinEntered = true;  // a further change while the page is up
    wait(0.5);
    EXPECT_EQ(server().requestsTo("changePhoneNumber").size(), 2u);
}

// A number of 500 digits does not fit. The page must report this and send nothing, because a
// shortened body would ask for a different number or lose the PIN at its end.
TEST_F(PersonalPage, APhoneChangeTooLongForItsBodyIsNotSentCut) {
    QV_Header::g()->pendingPhoneNumber = std::string(500, '1');
    QV_Header::g()->phoneChangePinEntered = true;
    open();
    wait(0.5);
    EXPECT_TRUE(tags.empty());
    EXPECT_EQ(lastMessage(), "정보를 확인해주세요");
    // The flag is cleared on this failure as well, so the same message does not come back with
    // each tick.
    EXPECT_FALSE(QV_Header::g()->phoneChangePinEntered);
}

TEST_F(PersonalPage, WithoutAPhoneChangeTheTickSendsNothing) {
    open();
    // Covers several ticks, so a request from a later one would be seen too.
    wait(2);
    EXPECT_TRUE(server().requestsTo("changePhoneNumber").empty());
    EXPECT_TRUE(tags.empty());
}

// The page has to handle both picker callbacks, but neither a dismissal nor a choice may alter its
// content.
TEST_F(PersonalPage, PickerResultsOnlyRemoveThePicker) {
    PersonSet* screen = open();
    ASSERT_NE(screen, nullptr);
    const std::string before = dump("99");
    screen->addChild(engine::Node::create(), 100, ScreenTag::PickerPopup);
    screen->closeM(SelDismissed);
    EXPECT_FALSE(exists("100"));
    screen->addChild(engine::Node::create(), 100, ScreenTag::PickerPopup);
    // Index 0 is a real choice and not a dismissal, and still nothing but the picker goes.
    screen->closeM2(SelMode::CallingCode, 0);
    EXPECT_FALSE(exists("100"));
    EXPECT_EQ(dump("99"), before);
}

}  // namespace
