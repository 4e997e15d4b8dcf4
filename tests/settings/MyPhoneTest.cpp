// The phone verification: the phone-entry and code-entry states, the code request and check with
// their checks, the three-minute countdown, the screen's ways back to the security menu, and the
// pop-up protocol through `phoneVerifyResult` over a screen that opened it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "SettingsPageTest.h"
#include "core/BackKey.h"
#include "core/NodeBuilders.h"
#include "core/ValueSets.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "settings/MyPhone.h"
#include "support/Replies.h"

namespace {

using settings_test::SettingsPageTest;
using testkit::refusal;
using testkit::Reply;

const Reply kOk = settings_test::okReply();

class PhoneVerification : public SettingsPageTest {
protected:
    MyPhone* open() {
        show(MyPhone::createScene());
        return running<MyPhone>();
    }
    // Finds the label even while it is hidden, so the starting text can be read before a request.
    // "(none)" sets a missing label apart from an empty one.
    std::string countdown() {
        auto* label = dynamic_cast<engine::Label*>(lookUp("99/70"));
        return label ? label->getString() : "(none)";
    }
    void typeCode(MyPhone* screen, const std::string& code) { retype(screen->codeBox, code); }
};

TEST_F(PhoneVerification, OpensOnTheOwnNumberAndRequestSwitchesToTheCodeEntry) {
    MyPhone* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->verifyType, MyPhoneType::Standalone);
    // The fixture's phone supplies this number. The box is disabled, so a member can't have the
    // code sent to another one.
    EXPECT_EQ(screen->phoneBox->getText(), "01012345678");
    EXPECT_FALSE(screen->phoneBox->isEnabled());
    EXPECT_TRUE(shown("99/\"+82\""));
    EXPECT_TRUE(shown("99/50/1"));
    EXPECT_FALSE(screen->codeBox->isVisible());
    EXPECT_TRUE(screen->codeBox->isSecret());
    EXPECT_FALSE(shown("99/60/2"));
    EXPECT_FALSE(shown("99/70"));
    EXPECT_EQ(countdown(), "유효시간 03:00");

    server().script("sendConfirmCode", kOk);
    tap("99/50/1");
    // These checks come before any frame has run. The switch to code entry happens in the tap
    // itself and doesn't wait for the reply.
    EXPECT_FALSE(shown("99/50")) << "the Request button is greyed";
    EXPECT_NE(dump("99").find("res/setting/b2.png"), std::string::npos);
    EXPECT_TRUE(screen->codeBox->isVisible());
    EXPECT_TRUE(shown("99/60/2"));
    EXPECT_TRUE(shown("99/61"));
    EXPECT_TRUE(shown("99/70"));
    frames(2);
    const auto sent = server().requestsTo("sendConfirmCode");
    ASSERT_EQ(sent.size(), 1u);
    // The country code is put in front of the number as it stands, leading zero included: 82 and
    // 01012345678 give 8201012345678.
    EXPECT_EQ(sent[0].body, "token=tok-7&media=mobile&mobile_number=8201012345678&mobile_country_code=KR");
    EXPECT_EQ(tags, std::vector<std::string>{"1"});
    EXPECT_FALSE(exists("9999")) << "no busy overlay";
    EXPECT_TRUE(messageBoxes().empty());

    // The calling code does nothing.
    tap("99/99");
    frames(1);
    EXPECT_EQ(tags.size(), 1u);
    EXPECT_EQ(runningScreen(), "MyPhone");
}

TEST_F(PhoneVerification, ANumberNotOfElevenCharactersStillSwitchesButSendsNothing) {
    // This has 12 characters with its dashes and 10 without, so it fails the length check either
    // way.
    host().setValue("GetMyPhoneNum", "010-123-4567");
    MyPhone* screen = open();
    ASSERT_NE(screen, nullptr);
    tap("99/50/1");
    frames(2);
    EXPECT_TRUE(tags.empty());
    EXPECT_EQ(lastMessage(), "정보를 확인해주세요");
    EXPECT_EQ(lastTitle(), "확인");
    EXPECT_TRUE(screen->codeBox->isVisible());
    // The switch and the countdown don't depend on a request having gone out.
    wait(1);
    EXPECT_EQ(countdown(), "유효시간 02:59") << "the countdown runs";
}

TEST_F(PhoneVerification, TheNumberAndTheCodeAreCountedInCharactersNotBytes) {
    // Eleven and six full-width digits: three bytes each.
    const std::string number = "０１０１２３４５６７８";
    const std::string code = "１２３４５６";
    host().setValue("GetMyPhoneNum", number);
    MyPhone* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->phoneBox->getText(), number);
    server().script("sendConfirmCode", kOk);
    server().script("checkConfirmCode", kOk);
    tap("99/50/1");
    frames(2);
    const auto requests = server().requestsTo("sendConfirmCode");
    ASSERT_EQ(requests.size(), 1u) << lastMessage();
    EXPECT_EQ(requests[0].field("mobile_number"), "82" + number);

    typeCode(screen, code);
    EXPECT_EQ(screen->codeBox->getText(), code) << "the box takes six of its eight characters";
    tap("99/60/2");
    frames(2);
    const auto checks = server().requestsTo("checkConfirmCode");
    ASSERT_EQ(checks.size(), 1u) << lastMessage();
    EXPECT_EQ(checks[0].field("confirm_number"), code);
    EXPECT_TRUE(messageBoxes().size() == 1u && lastMessage() == "인증을 완료하셨습니다.");
}

TEST_F(PhoneVerification, TheCountdownTicksEverySecondAndEndsAfterThreeMinutes) {
    QV_Header::g()->language = UiLanguage::English;
    MyPhone* screen = open();
    ASSERT_NE(screen, nullptr);
    server().script("sendConfirmCode", kOk);
    tap("99/50/1");
    frames(1);
    EXPECT_EQ(countdown(), "Effective time 03:00");
    wait(1);
    EXPECT_EQ(countdown(), "Effective time 02:59");
    wait(4);
    // A second successful request leaves the countdown where it is.
    screen->CheckCon();
    wait(1);
    EXPECT_EQ(countdown(), "Effective time 02:54");
    EXPECT_EQ(screen->secondsLeft, 174);
    // Reaching zero is not yet the end. The screen stays for one more tick, so the time-out comes
    // 181 seconds after the request.
    wait(174);
    EXPECT_EQ(countdown(), "Effective time 00:00");
    EXPECT_EQ(runningScreen(), "MyPhone");
    EXPECT_TRUE(messageBoxes().empty());
    wait(1);
    frames(1);
    EXPECT_EQ(lastMessage(), "Authentication timed out.");
    EXPECT_EQ(lastTitle(), "Confirm");
    EXPECT_EQ(runningScreen(), "SecuritySet");
    // The countdown has to stop when it ends, or further ticks would raise the message again over
    // the security menu.
    EXPECT_EQ(messageBoxes().size(), 1u);
    EXPECT_FALSE(QV_Header::g()->securityStepDone[1]);
}

TEST_F(PhoneVerification, ACodeOfSixCharactersIsCheckedOnceAndASuccessCompletesStepTwo) {
    MyPhone* screen = open();
    ASSERT_NE(screen, nullptr);
    server().script("sendConfirmCode", kOk);
    tap("99/50/1");
    frames(2);
    // The box accepts up to eight characters, so too long a code can really be typed and the
    // length has to be checked when Confirm is pressed.
    for (const char* code : {"12345", "1234567", "12345678"}) {
        typeCode(screen, code);
        tap("99/60/2");
        EXPECT_EQ(lastMessage(), "정보를 확인해주세요") << code;
    }
    EXPECT_EQ(screen->codeBox->getMaxLength(), 8);
    EXPECT_EQ(tags, std::vector<std::string>{"1"}) << "no check went out";

    // The delay keeps the first check unanswered while Confirm is tapped again. With an instant
    // reply the second tap would not test the guard against sending twice.
    server().script("checkConfirmCode", kOk.after(std::chrono::milliseconds(150)));
    typeCode(screen, "246810");
    tap("99/60/2");
    tap("99/60/2");  // the check is still out
    frames(2);
    const auto sent = server().requestsTo("checkConfirmCode");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "token=tok-7&media=mobile&confirm_number=246810&mobile_number=8201012345678");
    EXPECT_EQ(lastMessage(), "인증을 완료하셨습니다.");
    EXPECT_EQ(lastTitle(), "확인");
    EXPECT_TRUE(QV_Header::g()->securityStepDone[1]);
    // As a screen of its own it reports success through the step flag and leaves the pop-up's
    // result field alone.
    EXPECT_EQ(QV_Header::g()->phoneVerifyResult, PhoneVerifyResult::None);
    frames(1);
    EXPECT_EQ(runningScreen(), "SecuritySet");
    EXPECT_FALSE(exists("99/2")) << "the menu shows level 2 done";
}

TEST_F(PhoneVerification, ARefusedCheckKeepsTheScreenAndConfirmCanBePressedAgain) {
    MyPhone* screen = open();
    ASSERT_NE(screen, nullptr);
    server().script("sendConfirmCode", kOk);
    server().script("checkConfirmCode",
                    {Reply::json(refusal("번호 불일치")), Reply::json(R"({"success":false})"), kOk});
    tap("99/50/1");
    frames(2);
    typeCode(screen, "111111");
    for (const char* message : {"번호 불일치", "정보를 확인해주세요"}) {
        tap("99/60/2");
        frames(2);
        EXPECT_EQ(lastMessage(), message);
        EXPECT_EQ(runningScreen(), "MyPhone");
    }
    wait(1);
    EXPECT_EQ(countdown(), "유효시간 02:59");
    tap("99/60/2");
    frames(3);
    EXPECT_EQ(server().requestsTo("checkConfirmCode").size(), 3u);
    EXPECT_EQ(runningScreen(), "SecuritySet");
}

TEST_F(PhoneVerification, LeavingTheScreenBeforeOrDuringTheCountdownOpensTheSecurityMenu) {
    open();
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "SecuritySet");

    // The second round leaves by the screen's own button with the countdown running, where the
    // first used the back key before any request.
    open();
    tap("99/50/1");
    wait(3);
    tap("99/0");
    frames(1);
    EXPECT_EQ(runningScreen(), "SecuritySet");
    EXPECT_FALSE(QV_Header::g()->securityStepDone[1]);
}

// The screen that opens the pop-up, as the amount screen does: it counts its own back-key presses
// and the taps on a button that the pop-up covers.
class Opener : public engine::Scene {
public:
    std::string_view typeName() const override { return "Opener"; }
    bool init() override {
        if (!Scene::init()) return false;
        const engine::Size visible = ulvet::visibleSize();
        // The item fills the whole visible area, so a tap that gets through the pop-up at any
        // point raises the count.
        engine::MenuItem* covered = engine::MenuItem::create(visible, [this](engine::Ref*) { ++taps; });
        covered->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
        // With the menu at the origin, the item's position is also its position on the screen.
        addChild(ulvet::menuAtOrigin(covered));
        ulvet::listenForBackKey(this, [this] { ++backPresses; });
        return true;
    }
    MyPhone* openPopup() {
        // Clearing the result first means that a value found later was written during this run of
        // the pop-up.
        QV_Header::g()->phoneVerifyResult = PhoneVerifyResult::None;
        MyPhone* popup = MyPhone::createScene();
        // The type is set before the pop-up joins the scene, so it never runs there as a
        // standalone screen. The returned pointer must not be used once the pop-up has been
        // removed.
        popup->SetType(MyPhoneType::Popup);
        addChild(popup);
        return popup;
    }
    int taps = 0;
    int backPresses = 0;
};

class PhonePopup : public PhoneVerification {
protected:
    Opener* openOpener() {
        show(engine::createNode<Opener>());
        return running<Opener>();
    }
    bool popupShown() const { return exists("@MyPhone"); }
};

TEST_F(PhonePopup, ASuccessfulCheckLeavesVerifiedAndRemovesThePopupWithoutAMessage) {
    Opener* opener = openOpener();
    ASSERT_NE(opener, nullptr);
    MyPhone* popup = opener->openPopup();
    server().script("sendConfirmCode", kOk);
    server().script("checkConfirmCode", kOk);
    tap("@MyPhone/99/50/1");
    frames(2);
    // The pointer is used for the last time here, because the successful check below removes the
    // pop-up from its parent.
    typeCode(popup, "135790");
    tap("@MyPhone/99/60/2");
    frames(2);
    // The result outlives the pop-up, and that is how the screen which opened it learns the
    // outcome.
    EXPECT_EQ(QV_Header::g()->phoneVerifyResult, PhoneVerifyResult::Verified);
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_FALSE(QV_Header::g()->securityStepDone[1]) << "only the screen marks step 2";
    EXPECT_EQ(runningScreen(), "Opener");
    wait(2);
    EXPECT_TRUE(messageBoxes().empty()) << "its countdown went with it";
    EXPECT_EQ(opener->taps, 0);
}

TEST_F(PhonePopup, LeavingWritesNoneAndTheBackKeyGoesNoFurtherThanThePopup) {
    Opener* opener = openOpener();
    ASSERT_NE(opener, nullptr);
    server().script("sendConfirmCode", kOk);
    // Runs once in the phone-entry state and once with the code entry open and the countdown
    // going, as leaving must do the same from both.
    for (bool afterRequest : {false, true}) {
        opener->openPopup();
        QV_Header::g()->phoneVerifyResult = PhoneVerifyResult::Verified;  // shows that leaving writes
        if (afterRequest) tap("@MyPhone/99/50/1");
        back();
        EXPECT_FALSE(popupShown());
        EXPECT_EQ(QV_Header::g()->phoneVerifyResult, PhoneVerifyResult::None);
        EXPECT_EQ(opener->backPresses, 0) << "after request: " << afterRequest;
    }
    opener->openPopup();
    tap("@MyPhone/99/0");
    EXPECT_FALSE(popupShown());
    // The earlier presses were all taken by the pop-up, so the total of 1 comes from this press
    // alone.
    back();
    EXPECT_EQ(opener->backPresses, 1) << "without the pop-up the screen hears its key again";
    frames(2);
    EXPECT_EQ(runningScreen(), "Opener");
}

TEST_F(PhonePopup, TapsOnThePopupReachNothingBehindIt) {
    Opener* opener = openOpener();
    ASSERT_NE(opener, nullptr);
    opener->openPopup();
    const engine::Size visible = ulvet::visibleSize();
    // One tap hits the centre and the other a place near the corner, so the pop-up has to hold
    // back touches over its whole area, not just on its buttons.
    tapAt(visible.width / 2, visible.height / 2);
    tapAt(100, 100);
    EXPECT_EQ(opener->taps, 0);
    EXPECT_TRUE(popupShown());
}

TEST_F(PhonePopup, ATimeOutWritesNothingAndTheSecurityMenuReplacesTheWholeScreen) {
    Opener* opener = openOpener();
    ASSERT_NE(opener, nullptr);
    opener->openPopup();
    server().script("sendConfirmCode", kOk);
    tap("@MyPhone/99/50/1");
    // The value is neither None nor Verified, so a write of either at the time-out would show. It
    // is set after the request for the same reason.
    QV_Header::g()->phoneVerifyResult = 5;  // whatever it holds stays
    // 180 seconds bring the countdown to 00:00, and one more tick ends it.
    wait(181);
    frames(1);
    EXPECT_EQ(lastMessage(), "인증시간을 초과했습니다.");
    // Unlike the other ways out, the time-out replaces the running scene, so the opener goes too
    // and its pointer must not be used from here on.
    EXPECT_EQ(runningScreen(), "SecuritySet");
    EXPECT_EQ(QV_Header::g()->phoneVerifyResult, 5);
}

}  // namespace
