// The PIN pad in each of its modes, as the running screen and over an amount screen: keys tapped
// through touch dispatch, "checkPin" and "putMyInfo" answered by the loopback server, hand-offs
// seen as the running screen after the next frame.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "core/BackKey.h"
#include "core/MyPass.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "support/Replies.h"

namespace coretest {
namespace {

using testkit::refusal;
using testkit::Reply;

// The smallest reply that counts as a success; the calls answered with it need nothing from the
// payload.
constexpr const char* kAccepted = R"({"success": true, "payload": {}})";

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Runs a pad in two ways: as the running scene, where its outcome shows in which screen runs next,
// and as a child of an amount screen, where it shows in shared().pinResult and in whether the pad
// still has a parent.
class PinPad : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Appears again as "token=tok-1" at the head of the expected request bodies.
        std::strcpy(shared().token, "tok-1");
        // Only the sending side is observed; the second callback stays empty.
        engine::HttpClient::getInstance()->setObserver(
            {[this](const engine::HttpRequest& sent) { sentTags.push_back(sent.getTag()); }, {}});
    }

    // `screen` becomes the running screen (after a frame when another one runs).
    void show(engine::Scene* screen) {
        engine::Director* director = engine::Director::getInstance();
        const bool first = director->getRunningScene() == nullptr;
        director->replaceScene(screen);
        if (!first) frames(1);
        // A fatal failure ends this helper only; the calling test goes on.
        ASSERT_EQ(director->getRunningScene(), screen);
    }

    // A pad in `mode` as the running screen.
    MyPass* runPad(int mode) {
        // The mode has to be set before the pad is shown, since SetType builds the page with its
        // texts and colours.
        MyPass* pad = MyPass::createScene();
        pad->SetType(mode);
        show(pad);
        return pad;
    }

    // An amount screen with a pad in `mode` added over it, as the transfer screens open it. The
    // screen has a back key and a large button under the pad's free space.
    MyPass* addPadOverAmountScreen(int mode) {
        amountScreen = TestScreen::create();
        // Shown first, so the pad added later lies above it and hears touches and the back key
        // before it does.
        show(amountScreen);
        ulvet::listenForBackKey(amountScreen, [this] { ++amountScreenBacks; });
        engine::MenuItem* button =
            engine::MenuItem::create(engine::Size(720, 300), [this](engine::Ref*) { ++amountScreenTaps; });
        button->setPosition(360, 1000);
        amountScreen->addChild(engine::Menu::create(button));
        // Cleared before the pad opens, so a result left by an earlier pad cannot pass for this
        // one's.
        shared().pinResult = PinResult::None;
        MyPass* pad = MyPass::createScene();
        pad->SetType(mode);
        // Added as a child and not run as a scene: running() stays "TestScreen" throughout, and
        // getParent() tells whether the pad is still open.
        amountScreen->addChild(pad);
        return pad;
    }

    // Taps the digit keys by their labels.
    void typeDigits(std::string_view digits) {
        // The quotes make the tap look for a text: the digit 7 becomes "7" in quotes, not the tag
        // 7.
        for (char digit : digits) tap("\"" + std::string(1, digit) + "\"");
    }

    // Null when another kind of screen runs, which the tests use to tell a pad from the screens it
    // leads to.
    MyPass* runningPad() const {
        return dynamic_cast<MyPass*>(engine::Director::getInstance()->getRunningScene());
    }
    std::string running() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? std::string(scene->typeName()) : "";
    }

    // The six digit labels of `pad`, joined.
    static std::string stars(MyPass* pad) {
        // A filled place reads "*", an empty one "_" and a missing label "?", so two typed digits
        // give "**____" and a broken page cannot pass for an empty entry.
        std::string shown;
        engine::Node* content = pad->getChildByTag(ScreenTag::ContentLayer);
        for (int i = 0; i < 6; ++i) {
            auto* label = dynamic_cast<engine::Label*>(content->getChildByTag(MyPass::kFirstStarTag + i));
            shown += label ? (label->getString().empty() ? "_" : label->getString()) : "?";
        }
        return shown;
    }

    // Tags in the order the requests were sent. "0" goes with checkPin and "1" with putMyInfo.
    std::vector<std::string> sentTags;
    TestScreen* amountScreen = nullptr;
    int amountScreenBacks = 0;
    int amountScreenTaps = 0;
};

TEST_F(PinPad, PageThemeAndTextsFollowModeAndLanguage) {
    struct Case {
        int mode;
        int language;
        const char* title;
        const char* prompt;
        bool blue;
    };
    const Case cases[] = {
        {PassMode::SetPin, 0, "비밀번호 설정하기", "비밀번호 6자리를 입력해 주세요.", false},
        {PassMode::SetPin, 1, "Password setting", "Enter 6 digit password for transaction", false},
        {PassMode::SetPin, 2, "设置密码", "请输入6位数的交易密码", false},
        {PassMode::ConfirmPin, 0, "비밀번호 설정하기", "비밀번호를 한 번 더 입력해주세요.", false},
        {PassMode::ConfirmPin, 2, "设置密码", "请再次输入密码", false},
        {PassMode::VerifyForSettings, 0, "비밀번호", "개인정보 보호를 위해\n\n비밀번호를 입력해주세요.",
         true},
        {PassMode::VerifyForTransfer, 1, "Enter Password", "Enter a 6 digit password", true},
        {PassMode::VerifyForPhoneChange, 0, "비밀번호", "기존 비밀번호 숫자 6자리를 입력하세요", true},
        {PassMode::VerifyForPhoneChange, 2, "输入密码", "请输入6位数密码", true},
        {PassMode::Otp, 1, "OTP 입력", "OTP 6자리를 입력하세요", true},
        // Any other language value reads Korean.
        {PassMode::SetPin, 7, "비밀번호 설정하기", "비밀번호 6자리를 입력해 주세요.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.language));
        // Set before the pad is made, because the page takes its texts from the language when it
        // is built.
        shared().language = c.language;
        MyPass* pad = runPad(c.mode);
        const std::vector<std::string> texts = textsBelow(pad);
        EXPECT_TRUE(contains(texts, c.title));
        EXPECT_TRUE(contains(texts, c.prompt));
        ASSERT_EQ(pad->getChildrenCount(), 1u) << "the page replaces the white layer of the creation";
        // The background tells the two themes apart: white while a PIN is being set or confirmed,
        // blue in the modes that ask for an existing PIN or an OTP.
        EXPECT_EQ(find("99")->debugImage(), c.blue ? "rgba(40,80,185,255)" : "rgba(255,255,255,255)");
        auto* back = findAs<engine::MenuItemSprite>("99/@MenuItemSprite");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getNormalImage()->debugImage(), c.blue ? "res/back1.png" : "res/back.png");
        // The key picture has no fixed place in this check, so the images of the whole tree are
        // gathered and searched.
        std::vector<std::string> images;
        pad->visitInDrawingOrder([&](engine::Node* node) { images.push_back(node->debugImage()); });
        EXPECT_TRUE(contains(images, c.blue ? "res/PN1.png" : "res/PN0.png"));
    }
}

TEST_F(PinPad, KeysAndStarsLieWhereThePictureShowsThem) {
    MyPass* pad = runPad(PassMode::SetPin);
    // Stars are measured from the top and keys from the bottom, so on a taller screen the gap
    // between them grows.
    const float h = engine::Director::getInstance()->getVisibleSize().height;
    engine::Node* content = find("99");
    for (int i = 0; i < 6; ++i) {
        engine::Node* star = content->getChildByTag(MyPass::kFirstStarTag + i);
        ASSERT_NE(star, nullptr);
        // The stars run from x 180 to x 540, evenly around 360, the middle of three keys of 240
        // each.
        EXPECT_EQ(star->getPosition(), engine::Vec2(180.0f + 72 * i, h - 384));
    }
    // Read row by row. The places left and right of the 0 are keys without a label, at index 9 and
    // 11.
    const char* labels[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", ""};
    std::vector<engine::Node*> keys;
    pad->visitInDrawingOrder([&](engine::Node* node) {
        // The back button is a MenuItemSprite, which also counts as a MenuItem, so it has to be
        // left out to get the twelve keys alone.
        if (node->isType("MenuItem") && !node->isType("MenuItemSprite")) keys.push_back(node);
    });
    ASSERT_EQ(keys.size(), 12u);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(keys[k]->getTag(), 4000 + k);
        // Key 10, the 0, is in column 1 of row 3: x is 120 + 240 = 360 and y is 497 - 426 = 71.
        EXPECT_EQ(keys[k]->getPosition(), engine::Vec2(120.0f + 240 * (k % 3), 497.0f - 142 * (k / 3)));
        EXPECT_EQ(keys[k]->getContentSize(), engine::Size(240, 142));
        ASSERT_EQ(keys[k]->getChildrenCount(), 1u);
        EXPECT_EQ(dynamic_cast<engine::Label*>(keys[k]->getChildren()[0])->getString(), labels[k]);
    }
}

TEST_F(PinPad, FirstPinIsConfirmedSentAndLeadsHome) {
    server.script("putMyInfo", Reply::json(kAccepted));
    // The home screen asks for the balance when it opens, so that call needs an answer too.
    server.script("getBalance", Reply::json(R"({"success": true, "payload": []})"));
    MyPass* first = runPad(PassMode::SetPin);
    typeDigits("12");
    // The bottom row lies at y 71. These two taps hit the keys at index 9 and 11.
    tapAt(120, 497 - 3 * 142);  // blank keys add nothing
    tapAt(600, 497 - 3 * 142);
    EXPECT_EQ(stars(first), "**____");
    typeDigits("3409");
    EXPECT_EQ(std::string(shared().pinDigits), "123409");
    frames(1);
    MyPass* confirm = runningPad();
    // The confirmation is a new pad, not the first one with its mode changed.
    ASSERT_NE(confirm, first);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->mode, PassMode::ConfirmPin);
    EXPECT_EQ(stars(confirm), "______");

    typeDigits("123409");
    EXPECT_EQ(stars(confirm), "******");
    frames(1);
    const auto sent = server.requestsTo("putMyInfo");
    ASSERT_EQ(sent.size(), 1u);
    // The same six digits go out twice, as pin and as userpw.
    EXPECT_EQ(sent[0].body, "token=tok-1&pin=123409&userpw=123409");
    EXPECT_EQ(sentTags, std::vector<std::string>{"1"});
    EXPECT_EQ(running(), "MyPass") << "the home screen follows 0.1 s later";
    // Just over the 0.1 s delay, so the check before it and the one after it lie on either side of
    // the hand-off.
    wait(0.12);
    EXPECT_EQ(running(), "Main");
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(PinPad, ConfirmationThatDiffersIsTypedAgainAndNothingIsSent) {
    struct Case {
        int language;
        const char* message;
    };
    for (const Case& c : {Case{0, "확인|PIN이 일치하지 않습니다."}, Case{1, "OK|The PINs do not match."},
                          Case{2, "确定|两次输入的PIN码不一致。"}}) {
        SCOPED_TRACE(c.language);
        // Otherwise the messages of the languages before would still be in the list compared
        // below.
        engine::clearShownMessageBoxes();
        shared().language = c.language;
        // Stands in for the first pad, which leaves its entry in this buffer. ConfirmPin compares
        // the typed digits with it.
        std::memcpy(shared().pinDigits, "111111", 6);
        MyPass* pad = runPad(PassMode::ConfirmPin);
        typeDigits("111112");
        EXPECT_EQ(stars(pad), "______");
        // Back to zero, so the next six digits form a whole new entry.
        EXPECT_EQ(pad->confirmCount, 0);
        EXPECT_EQ(shownMessages(), std::vector<std::string>{c.message});
        frames(1);
        EXPECT_TRUE(server.requestsTo("putMyInfo").empty());
        EXPECT_EQ(running(), "MyPass");
    }
    // Typed on the pad left over from the last case. It is accepted, which shows that the mismatch
    // did not overwrite the first entry.
    typeDigits("111111");
    frames(1);
    ASSERT_EQ(server.requestsTo("putMyInfo").size(), 1u);
    EXPECT_EQ(server.requestsTo("putMyInfo")[0].field("pin"), "111111");
}

TEST_F(PinPad, RefusedPinIsTypedAgainWhileAnUnreadableReplyLetsTheNextKeyResend) {
    // Used up in this order: the first entry is refused, the second gets no reply and the repeat
    // is accepted.
    server.script("putMyInfo", {Reply::json(refusal("PIN 오류")), Reply::dropped(), Reply::json(kAccepted)});
    std::memcpy(shared().pinDigits, "246802", 6);
    MyPass* pad = runPad(PassMode::ConfirmPin);
    typeDigits("246802");
    frames(1);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|PIN 오류"});
    // A refusal empties the entry, so six new digits are needed before anything is sent again.
    EXPECT_EQ(stars(pad), "______");
    EXPECT_EQ(running(), "MyPass");

    typeDigits("24680");
    EXPECT_EQ(server.requestsTo("putMyInfo").size(), 1u) << "five digits send nothing";
    typeDigits("2");
    frames(1);
    EXPECT_EQ(shownMessages().back(), "확인|Parse error");
    EXPECT_EQ(stars(pad), "******") << "without a readable reply the entry stays";

    typeDigits("9");  // a seventh digit repeats the request with the same entry
    frames(1);
    const auto sent = server.requestsTo("putMyInfo");
    // One refused, one dropped and one repeated. The seventh digit started the third request and
    // is not part of its body.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].body, "token=tok-1&pin=246802&userpw=246802");
    wait(0.2);
    EXPECT_EQ(running(), "Main");
}

TEST_F(PinPad, BackLeadsWhereTheModeSays) {
    struct Case {
        int mode;
        const char* screen;
    };
    // The button on the page and the key of the device must lead to the same place.
    for (bool deviceKey : {false, true}) {
        for (const Case& c : {Case{PassMode::SetPin, "HelloWorld2"}, Case{PassMode::ConfirmPin, "MyPass"},
                              Case{PassMode::VerifyForSettings, "Setting"},
                              Case{PassMode::VerifyForPhoneChange, "PersonSet"}}) {
            SCOPED_TRACE(std::string(c.screen) + (deviceKey ? " by key" : " by button"));
            MyPass* pad = runPad(c.mode);
            if (deviceKey) {
                back();
            } else {
                tap("99/@MenuItemSprite");
            }
            frames(1);
            EXPECT_EQ(running(), c.screen);
            // For ConfirmPin the name of the screen is not enough, since one pad leads to another.
            // It has to be a different object, and the next check wants it in SetPin mode.
            EXPECT_NE(runningPad(), pad);
            if (MyPass* next = runningPad()) {
                EXPECT_EQ(next->mode, PassMode::SetPin);
            }
        }
    }
    // Leaving the phone change pad by either way back must not look like an entered PIN.
    EXPECT_FALSE(shared().phoneChangePinEntered);
}

TEST_F(PinPad, CheckedPinOpensThePersonalPageAndARefusalClearsTheEntry) {
    server.script("checkPin", {Reply::json(refusal("비밀번호가 틀립니다")), Reply::json(kAccepted)});
    MyPass* pad = runPad(PassMode::VerifyForSettings);
    typeDigits("135790");
    frames(1);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|비밀번호가 틀립니다"});
    // The counter has to go back along with the stars, or the first digit of the new entry would
    // count as the seventh.
    EXPECT_EQ(shared().pinCount, 0);
    EXPECT_EQ(stars(pad), "______");
    EXPECT_EQ(running(), "MyPass");

    typeDigits("135791");
    // One frame more than after the refusal: the reply has to arrive, and then the new scene has
    // to take over.
    frames(2);
    const auto sent = server.requestsTo("checkPin");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].body, "token=tok-1&pin=135791");
    EXPECT_EQ(sentTags, (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(running(), "PersonSet");
}

TEST_F(PinPad, PhoneChangeSendsNothingAndHandsThePinToThePersonalPage) {
    runPad(PassMode::VerifyForPhoneChange);
    typeDigits("12345");
    // The flag goes up with the sixth digit, not while the entry is incomplete.
    EXPECT_FALSE(shared().phoneChangePinEntered);
    typeDigits("6");
    EXPECT_TRUE(shared().phoneChangePinEntered);
    EXPECT_EQ(std::string(shared().pinDigits), "123456");
    frames(1);
    EXPECT_EQ(running(), "PersonSet");
    // The PIN is not checked by the pad in this mode; the digits and the flag are all that is
    // handed on.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PinPad, TransferPinVerifiedLeavesItsResultAndRemovesThePad) {
    server.script("checkPin", Reply::json(kAccepted));
    MyPass* pad = addPadOverAmountScreen(PassMode::VerifyForTransfer);
    // Removing the pad from its parent could destroy it. This reference keeps it alive so that
    // getParent() can still be asked.
    engine::RefPtr<MyPass> keep(pad);
    // A tap between the keys does not reach the amount screen's buttons.
    typeDigits("97531");
    // Five digits are in and the entry is open. The point is the middle of the amount screen's
    // large button, which the pad must cover.
    tapAt(360, 1000);
    EXPECT_EQ(amountScreenTaps, 0);
    typeDigits("1");
    // The request is out but no frame has run, so there is no outcome yet.
    EXPECT_EQ(shared().pinResult, PinResult::None);
    frames(1);
    EXPECT_EQ(shared().pinResult, PinResult::PinVerified);
    EXPECT_EQ(pad->getParent(), nullptr);
    EXPECT_EQ(running(), "TestScreen");
    EXPECT_EQ(server.requestsTo("checkPin")[0].body, "token=tok-1&pin=975311");
}

TEST_F(PinPad, ARefusedTransferPinIsTypedAgainOnThePad) {
    server.script("checkPin", {Reply::json(refusal("비밀번호가 틀립니다")), Reply::json(kAccepted)});
    MyPass* pad = addPadOverAmountScreen(PassMode::VerifyForTransfer);
    engine::RefPtr<MyPass> keep(pad);
    typeDigits("975311");
    frames(1);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|비밀번호가 틀립니다"});
    EXPECT_EQ(shared().pinResult, PinResult::None) << "the amount screen goes on with nothing";
    // Unlike an accepted PIN, a refused one leaves the pad open over the amount screen.
    EXPECT_EQ(pad->getParent(), amountScreen);
    EXPECT_EQ(shared().pinCount, 0);
    EXPECT_EQ(stars(pad), "______");

    typeDigits("975312");
    frames(1);
    EXPECT_EQ(server.requestsTo("checkPin").size(), 2u);
    EXPECT_EQ(shared().pinResult, PinResult::PinVerified);
    EXPECT_EQ(pad->getParent(), nullptr);
}

TEST_F(PinPad, TransferBackRemovesThePadAloneAndALateReplyChangesNothing) {
    server.script("checkPin", Reply::json(kAccepted));
    MyPass* pad = addPadOverAmountScreen(PassMode::VerifyForTransfer);
    engine::RefPtr<MyPass> keep(pad);
    typeDigits("975311");  // the check is out ...
    back();                // ... when the member leaves
    EXPECT_EQ(pad->getParent(), nullptr);
    EXPECT_EQ(amountScreenBacks, 0) << "the press that closed the pad does not also act on the screen";
    // Gives the reply time to come in after the pad has gone.
    frames(1);
    // Shows that the check had really been sent, so the unchanged result below is not merely due
    // to a missing request.
    ASSERT_EQ(server.requestsTo("checkPin").size(), 1u);
    EXPECT_EQ(shared().pinResult, PinResult::None);
    EXPECT_TRUE(shownMessages().empty());

    back();
    EXPECT_EQ(amountScreenBacks, 1) << "without the pad the key is the screen's again";
}

TEST_F(PinPad, DigitsAfterTheSixthWaitForItsOutcomeInEveryMode) {
    // Six digits and ten more before the reply: one entry, one request, one hand-over.
    server.script("checkPin", Reply::json(kAccepted));
    server.script("putMyInfo", Reply::json(kAccepted));
    server.script("getBalance", Reply::json(kAccepted));
    struct Case {
        int mode;
        const char* endpoint;
        const char* then;  // the screen that runs afterwards
    };
    for (const Case& c : {Case{PassMode::ConfirmPin, "putMyInfo", "Main"},
                          Case{PassMode::VerifyForSettings, "checkPin", "PersonSet"},
                          Case{PassMode::VerifyForTransfer, "checkPin", "TestScreen"}}) {
        SCOPED_TRACE(c.endpoint + std::string(" then ") + c.then);
        // The server is shared by the three cases, and two of them use checkPin, so the counts
        // must start from zero.
        server.clearRequests();
        // Needed by ConfirmPin, which compares with it; the other two modes write their own entry
        // here.
        std::memcpy(shared().pinDigits, "123456", 6);
        MyPass* pad = nullptr;
        engine::RefPtr<MyPass> keep;
        if (c.mode == PassMode::VerifyForTransfer) {
            // The reference must be taken at once, as the accepted PIN removes the pad before the
            // loop is through with it.
            keep = pad = addPadOverAmountScreen(c.mode);
        } else {
            keep = pad = runPad(c.mode);
        }
        typeDigits("123456");
        typeDigits("7890123456");
        EXPECT_EQ(stars(pad), "******");
        // The ten further digits neither extend nor overwrite the entry.
        EXPECT_EQ(std::string(shared().pinDigits), "123456");
        // Longer than the 0.1 s hand-off, so a second hand-over would show up as well.
        wait(0.2);
        EXPECT_EQ(server.requestsTo(c.endpoint).size(), 1u);
        // Opening the home screen sends one getBalance, so the number of these requests tells how
        // many home screens were opened.
        EXPECT_EQ(server.requestsTo("getBalance").size(), c.mode == PassMode::ConfirmPin ? 1u : 0u)
            << "one home screen";
        EXPECT_EQ(running(), c.then);
    }
    // Left by the last case, the only one over an amount screen.
    EXPECT_EQ(shared().pinResult, PinResult::PinVerified);
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(PinPad, OtpIsTakenAndTheAmountScreenAskedToConfirm) {
    // The state after an entered PIN: six digits counted and stored. The OTP pad must start its
    // own count and leave these digits alone.
    shared().pinCount = 6;
    std::memcpy(shared().pinDigits, "123456", 6);
    MyPass* pad = addPadOverAmountScreen(PassMode::Otp);
    engine::RefPtr<MyPass> keep(pad);
    typeDigits("000042");
    EXPECT_EQ(std::string(shared().otpDigits), "000042");
    EXPECT_EQ(std::string(shared().pinDigits), "123456") << "the OTP has its own buffer";
    EXPECT_EQ(stars(pad), "******");
    frames(1);
    EXPECT_EQ(pad->getParent(), amountScreen) << "the pad goes 0.1 s after the sixth digit";
    // Together with the frame before, this passes the 0.1 s after which the pad removes itself.
    wait(0.12);
    EXPECT_EQ(pad->getParent(), nullptr);
    // The OTP is not checked by the pad: this result asks the amount screen to go on with it, and
    // no request has been sent.
    EXPECT_EQ(shared().pinResult, PinResult::Confirming);
    EXPECT_TRUE(server.requests().empty());

    addPadOverAmountScreen(PassMode::Otp);
    typeDigits("12");
    back();
    // Long enough for a delayed confirmation to show itself; after leaving with two digits none
    // may come.
    wait(0.2);
    EXPECT_EQ(shared().pinResult, PinResult::None);
    EXPECT_EQ(lookUp("@MyPass"), nullptr);
}

}  // namespace
}  // namespace coretest
