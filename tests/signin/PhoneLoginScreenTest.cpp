// Covers: HelloWorld (src/signin/HelloWorld.cpp).
// The phone-number login screen: its layout by language, the permission overlay and its poll, the
// start button's steps (permissions, stored number, terms, the own number and its split) and the
// back key, played on the running app with the host stand-in and the loopback server.
#include <gtest/gtest.h>

#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/UserDefault.h"
#include "signin/PhoneLoginTest.h"

namespace signin_test {
namespace {

using PhoneLogin = PhoneLoginTest;

// Covers what the screen shows before any touch, once per language. The "fr" row has no text of
// its own and expects the same label as "zh", so Chinese is the fallback for a language other than
// Korean and English.
TEST_F(PhoneLogin, ReadyScreenIsLaidOutAndItsLabelFollowsTheLanguage) {
    struct Case {
        const char* language;
        const char* label;
    };
    for (const Case& c : {Case{"ko", "시작하기"}, Case{"en", "Start with cellphone"},
                          Case{"zh", "在手机上以开始"}, Case{"fr", "在手机上以开始"}}) {
        SCOPED_TRACE(c.language);
        // gtest runs SetUp only once before the body, so each row takes the app down and brings up
        // a new one. The last row's app is left to gtest's own TearDown.
        TearDown();
        SetUp();
        host().setValue("GetLang", c.language);
        // Both the language and "Auto" have to be set before openLogin, because the screen takes
        // them in while it is being created.
        engine::UserDefault::instance().setBoolForKey("Auto", true);
        openLogin();
        EXPECT_TRUE(shared().autoLogin) << "read from \"Auto\" at creation";
        engine::Node* content = find("99");
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->debugImage(), "rgba(255,255,255,255)");
        EXPECT_EQ(content->getLocalZOrder(), 0);
        // The order of this table matters as well as its contents: entry i is compared with child
        // i of the content node, so a node added ahead of these pictures shifts every later
        // comparison.
        const std::vector<std::pair<std::string, engine::Vec2>> pictures = {
            {"res/bg.png", {w() / 2, h() / 2}},          {"res/title_logo.png", {w() / 2, h() - 260}},
            {"res/logo.png", {w() / 2, h() / 2 + 200}},  {"res/title.png", {w() / 2, h() / 2}},
            {"res/title2.png", {w() / 2, h() / 2 - 85}},
        };
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            EXPECT_EQ(content->getChildren()[i]->debugImage(), pictures[i].first);
            EXPECT_EQ(content->getChildren()[i]->getPosition(), pictures[i].second);
        }
        // A number in a path is a node's tag, so this is the node tagged 99 inside the content
        // node, which is tagged 99 too. Quoted parts match a label's text.
        auto* start = dynamic_cast<engine::MenuItemSprite*>(find("99/99"));
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->getNormalImage()->debugImage(), "res/btn.png");
        EXPECT_EQ(start->getPosition(), engine::Vec2(w() / 2, 78));
        auto* label = findAs<engine::Label>(std::string("99/\"") + c.label + "\"");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontName(), "fonts/3.ttf");
        EXPECT_EQ(label->getFontSize(), 32);
        EXPECT_FALSE(exists("123"));
        EXPECT_TRUE(apiCalls().empty()) << "nothing is sent at creation";
    }
}

// Follows the permission flow from start to end: the overlay's button asks the host once through
// "CallCheck", the busy overlay covers the screen, and a poll of "GetOK" and "GetOK2" takes it
// away when both answer "OK".
TEST_F(PhoneLogin, PermissionOverlayCoversTheStartButtonUntilTheHostGrantsBoth) {
    host().setValue("GetLang", "en");  // the overlay is Korean in every language
    host().setValue("GetOK", "");
    host().setValue("GetOK2", "");
    openLogin();
    engine::Node* overlay = find("123");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), screen());
    EXPECT_EQ(overlay->getLocalZOrder(), 999);
    EXPECT_EQ(overlay->debugImage(), "rgba(230,243,253,255)");
    for (const char* text : {"허용하기", "Quor Wallet 이용안내", "주소록 및 전화", "사진 및 동영상", "저장"})
        EXPECT_TRUE(exists(std::string("123/\"") + text + "\"")) << text;
    auto* title = findAs<engine::Label>("123/\"Quor Wallet 이용안내\"");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getPosition(), engine::Vec2(w() / 2, h() - 60));
    auto* allow = dynamic_cast<engine::MenuItemSprite*>(find("123/67"));
    ASSERT_NE(allow, nullptr);
    EXPECT_EQ(allow->getNormalImage()->debugImage(), "e-BTN_red.png");

    // The same call is used for both presses, since the two buttons share one point. With the
    // overlay on top it must reach that button and not the start button beneath, which would end
    // the app when both permissions are missing.
    pressStart();  // lands on the overlay's button
    EXPECT_FALSE(appEnded());
    EXPECT_FALSE(exists("123"));
    EXPECT_TRUE(busyOverlayShown());
    EXPECT_EQ(host().callsTo("CallCheck").size(), 1u);
    pressStart();
    EXPECT_EQ(host().callsTo("CallCheck").size(), 1u) << "the busy overlay swallows every touch";
    EXPECT_TRUE(apiCalls().empty());

    // Only one of the two answers changes here, and two seconds pass, so a poll that checked
    // "GetOK" alone or gave up after a short time would be caught.
    host().setValue("GetOK", "OK");
    wait(2);
    EXPECT_TRUE(busyOverlayShown()) << "both permissions are needed; the poll has no time-out";
    back();
    EXPECT_TRUE(exists("33")) << "the back key passes the busy overlay";
    host().setValue("GetOK2", "OK");
    // The poll must notice the second answer within a tenth of a second, so a longer polling
    // interval makes this test fail.
    wait(0.1);
    EXPECT_FALSE(busyOverlayShown());
    EXPECT_TRUE(exists("99/99"));
    // The number of "GetOK2" reads is taken once the overlay is gone and must be unchanged a
    // second later. A poll left scheduled would keep raising it.
    const std::size_t polls = host().callCount("GetOK2");
    wait(1);
    EXPECT_EQ(host().callCount("GetOK2"), polls) << "the poll ends";
}

// The order of the settings is the point. "GetOK" still holds its granted value while the screen
// is created, so no overlay is built; it is cleared only afterwards, so that the press reaches the
// start button with both answers empty.
TEST_F(PhoneLogin, StartButtonEndsTheAppWhenTheHostReportsNoPermission) {
    host().setValue("GetOK2", "");
    openLogin();
    EXPECT_FALSE(exists("123")) << "GetOK alone decides the overlay";
    host().setValue("GetOK", "");
    pressStart();
    EXPECT_TRUE(appEnded());
    EXPECT_TRUE(apiCalls().empty());
    EXPECT_TRUE(messageBoxes().empty());
}

// The shortest path through the start button: a number in "MYPHONENUM" skips the terms and the
// host's own number, and goes out as "social_id" unchanged.
TEST_F(PhoneLogin, AStoredNumberSignsInAtOnceWithoutReadingTheHost) {
    setSetting("MYPHONENUM", "821099998888");
    openLogin();
    pressStart();
    EXPECT_TRUE(busyOverlayShown());
    EXPECT_EQ(shared().loginProvider, LoginProvider::OwnAccount);
    // The press only starts the request, and the busy overlay is already up by then. One frame is
    // run before the server's record is read.
    frames(1);
    const auto sent = server().requestsTo("socialLogin");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(
        sent[0].body,
        "social_id=821099998888&social_name=mobile&uuid=desktop-device-0001&os=Android&fcm_tokenid=desktop-"
        "push-0001");
    EXPECT_EQ(host().callCount("GetMyPhoneNum"), 0u);
    EXPECT_EQ(setting("MYPHONENUM"), "821099998888");
    EXPECT_STREQ(screen()->phoneCode, "") << "nothing is derived";
}

// With neither "MYPHONENUM" nor "MYCHECK" set, the press has to stop at the terms. The zero count
// for "GetMyPhoneNum" shows that the host is not asked for the number before the user has accepted
// them.
TEST_F(PhoneLogin, WithoutNumberOrAcceptanceTheTermsScreenOpensAndNothingIsStored) {
    openLogin();
    pressStart();
    frames(1);
    EXPECT_EQ(runningScreen(), "Agree");
    EXPECT_EQ(setting("MYPHONENUM"), "");
    EXPECT_EQ(host().callCount("GetMyPhoneNum"), 0u);
    EXPECT_TRUE(apiCalls().empty());
}

// Traces a host number through cleaning, splitting, storing and sending. For "+82-10-1234-5678"
// the sign and hyphens go, the leading "82" becomes the code, "1012345678" remains as digits, and
// "821012345678" is stored and sent.
TEST_F(PhoneLogin, OwnNumberIsSplitStoredAndSentAfterTheTermsWereAccepted) {
    struct Case {
        const char* hostNumber;
        const char* country;
        const char* code;
        const char* digits;
        const char* sentId = nullptr;  // when the sign-in's own reading of the stored number differs
    };
    // Kept in a named variable because two table fields hold its c_str() pointer, which must stay
    // valid for the whole loop.
    const std::string longNumber = "0" + std::string(44, '7');  // 47 characters with its code
    // A calling code at the front of the number wins over the host's country, as the "63" row with
    // "kr" shows. Without one the country decides: "cn" gives "86", and "010..." under "kr" gives
    // "82" with its leading zero kept. Only the front is cut, so the inner "82" of "8210-8245-67"
    // survives in "10824567".
    const Case cases[] = {
        {"+82-10-1234-5678", "kr", "82", "1012345678"},
        {"010-1234-5678", "kr", "82", "01012345678"},
        // "82" then "82" twice: one pair goes here, and the stored "8282..." loses one more when read.
        {"82828282123", "kr", "82", "82123", "82123"},
        {"8210-8245-67", "kr", "82", "10824567"},
        {"63-917-123-4567", "kr", "63", "9171234567"},
        {"13912345678", "cn", "86", "13912345678"},
        {longNumber.c_str(), "kr", "82", longNumber.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostNumber);
        TearDown();
        SetUp();
        host().setValue("GetMyPhoneNum", c.hostNumber);
        host().setValue("GetCountry", c.country);
        // "MYCHECK" set to "OK" marks the terms as accepted. Without it the press would open the
        // terms screen and no number would be read.
        setSetting("MYCHECK", "OK");
        openLogin();
        pressStart();
        EXPECT_STREQ(screen()->phoneCode, c.code);
        EXPECT_STREQ(screen()->phoneDigits, c.digits);
        EXPECT_EQ(screen()->phoneDigitCount, static_cast<int>(std::string_view(c.digits).size()));
        const std::string stored = std::string(c.code) + c.digits;
        EXPECT_EQ(setting("MYPHONENUM"), stored);
        // The setting is compared a second time after a reload, so a number that was set but not
        // written out fails here.
        engine::UserDefault::instance().reload();
        EXPECT_EQ(setting("MYPHONENUM"), stored) << "saved to the settings file";
        EXPECT_TRUE(busyOverlayShown());
        frames(1);
        const auto sent = server().requestsTo("socialLogin");
        ASSERT_EQ(sent.size(), 1u);
        // Rows without a sentId expect the stored text itself. In the "82828282123" row "8282123"
        // is stored, but "82123" is sent.
        EXPECT_EQ(sent[0].field("social_id"), c.sentId ? std::string(c.sentId) : stored);
    }
}

TEST_F(PhoneLogin, NoOwnNumberShowsTheMessageAndTheButtonWorksAgain) {
    struct Case {
        const char* language;
        const char* shown;
    };
    for (const Case& c :
         {Case{"ko", "확인|전화번호 읽어오기 실패"}, Case{"en", "OK|Failed to read phone number"},
          Case{"zh", "确定|无法读取电话号码。"}}) {
        SCOPED_TRACE(c.language);
        TearDown();
        SetUp();
        host().setValue("GetLang", c.language);
        host().setValue("GetMyPhoneNum", "");
        setSetting("MYCHECK", "OK");
        openLogin();
        pressStart();
        pressStart();
        EXPECT_EQ(shownMessages(), (std::vector<std::string>{c.shown, c.shown}));
        EXPECT_FALSE(busyOverlayShown());
        EXPECT_EQ(setting("MYPHONENUM"), "");
        frames(1);
        EXPECT_TRUE(apiCalls().empty());
    }
}

// The waits sit just on either side of the two-second limit: after 2.1 seconds the toast is gone
// and the app still runs, while a press 1.9 seconds after the previous one ends it.
TEST_F(PhoneLogin, BackKeyShowsTheToastAndASecondPressWithinTwoSecondsEnds) {
    openLogin();
    back();
    EXPECT_TRUE(exists("33"));
    wait(2.1);
    EXPECT_FALSE(exists("33"));
    EXPECT_FALSE(appEnded());
    back();
    wait(1.9);
    back();
    EXPECT_TRUE(appEnded());
}

// Calls the picker's callbacks directly. A plain node with tag 100 takes the picker's place and is
// added anew before each call, because each answer removes it.
TEST_F(PhoneLogin, PickerAnswersRemoveThePickerAndSetTheCallingCode) {
    openLogin();
    auto addPicker = [this] { screen()->addChild(engine::Node::create(), 100, 100); };
    addPicker();
    screen()->closeM(67);
    EXPECT_FALSE(exists("100"));
    addPicker();
    // The second argument picks the calling code, and index 2 yields "63". That value is also the
    // baseline for the call with index 6, which must leave it untouched.
    screen()->closeM2(99, 2);
    EXPECT_FALSE(exists("100"));
    EXPECT_STREQ(screen()->phoneCode, "63");
    addPicker();
    screen()->closeM2(99, 6);  // past the table: only the picker goes
    EXPECT_FALSE(exists("100"));
    EXPECT_STREQ(screen()->phoneCode, "63");
}

}  // namespace
}  // namespace signin_test
