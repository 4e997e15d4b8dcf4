// The first screen's splash, version check, permission phase and back key, played through the app's
// real start-up on the loopback server and the host stand-in.
#include <gtest/gtest.h>

#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "signin/FirstScreenTest.h"
#include "support/Replies.h"

namespace signin_test {
namespace {

using testkit::refusal;
using testkit::Reply;

// The running screen's visible size.
engine::Size visible() {
    return engine::Director::getInstance()->getVisibleSize();
}

using FirstScreen = FirstScreenTest;

TEST_F(FirstScreen, SplashIsBuiltAndTheVersionIsAskedAtCreation) {
    ASSERT_TRUE(boot());
    EXPECT_EQ(runningScreen(), "HelloWorld2");
    EXPECT_TRUE(shared().versionCheckOn);
    // The positions below are worked out from the visible size, so the test holds for whatever
    // size the director reports.
    const float w = visible().width, h = visible().height;

    engine::Node* splash = find("99");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->typeName(), "LayerColor");
    EXPECT_EQ(splash->getContentSize(), visible());
    struct Picture {
        const char* image;
        engine::Vec2 position;
    };
    const Picture pictures[] = {{"res/bg.png", {w / 2, h / 2}},
                                {"res/title_logo.png", {w / 2, h / 2 - 135}},
                                {"res/logo.png", {w / 2, h / 2 + 250}},
                                {"res/title.png", {w / 2, h / 2}}};
    // The count is asserted before the loop because the children are then read by index. Their
    // order matters too: it decides which picture is drawn over which.
    ASSERT_EQ(splash->getChildrenCount(), std::size(pictures));
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        engine::Node* sprite = splash->getChildren()[i];
        EXPECT_EQ(sprite->debugImage(), pictures[i].image);
        EXPECT_EQ(sprite->getPosition(), pictures[i].position) << pictures[i].image;
    }

    auto* version = findAs<engine::Label>("\"ver1.02.7\"");
    ASSERT_NE(version, nullptr);
    // The version text belongs to the screen and not to the splash layer, which is why the splash
    // has exactly the four pictures as children.
    EXPECT_EQ(version->getParent(), screen());
    EXPECT_EQ(version->getFontName(), "fonts/2.ttf");
    EXPECT_EQ(version->getFontSize(), 18);
    EXPECT_EQ(version->getTextColor(), (engine::Color4B{51, 61, 75, 255}));
    EXPECT_EQ(version->getPosition(), engine::Vec2(w - 50, 30));

    // The request is made at creation, but a frame has to run before the server has it.
    frames(1);
    const auto sent = server().requestsTo("getVersion");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].body, "device=android");
    EXPECT_FALSE(busyOverlayShown()) << "the version check shows no overlay";
}

TEST_F(FirstScreen, MatchingVersionShowsTheOverlayAndLoadsTheCatalogueAfterThePermissionPhase) {
    server().script("getVersion", Reply::json(std::string(kAcceptedVersion)));
    server().script("getCurrency", Reply::json(catalogue(coinItem("ETH"))));
    ASSERT_TRUE(boot());
    frames(1);
    EXPECT_TRUE(busyOverlayShown());
    // With the frame above, about 0.667 s have passed, just short of the 0.7 s after which the
    // permission phase begins.
    wait(0.65);
    EXPECT_EQ(requestsTo("getCurrency"), 0u) << "the permission phase waits 0.7 s, the catalogue 0.1 s more";
    // Steps on frame by frame until the catalogue request turns up, and also asserts that there is
    // exactly one.
    reachCatalogueReply();
    const auto sent = server().requestsTo("getCurrency");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "symbol=all");
    EXPECT_FALSE(exists("123")) << "the host reports the permissions: no permission page";
    EXPECT_TRUE(busyOverlayShown());
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(FirstScreen, AnyOtherVersionIsAMismatchAndTheSplashStays) {
    const char* replies[] = {
        R"({"success": true, "payload": {"version": "1.02.70"}})",
        R"({"success": true, "payload": {"version": "1.02.8"}})",
        R"({"success": true, "payload": {"version": "v1.02.7"}})",
        R"({"success": true, "payload": {"version": ""}})",
        R"({"success": true, "payload": {"version": 1.027}})",
        R"({"success": true, "payload": {}})",
        R"({"success": true})",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        TearDown();
        SetUp();
        server().script("getVersion", Reply::json(reply));
        ASSERT_TRUE(boot());
        wait(2);
        EXPECT_EQ(shownMessages(), std::vector<std::string>{"Failed|No Match Version"});
        EXPECT_EQ(host().callsTo("CallURL"),
                  std::vector<std::vector<std::string>>{{server().urlFor("/download")}});
        EXPECT_EQ(requestsTo("getCurrency"), 0u);
        EXPECT_FALSE(busyOverlayShown());
        EXPECT_TRUE(exists("99"));
    }
}

TEST_F(FirstScreen, VersionReplyFailuresShowTheirMessageAndNothingIsRetried) {
    struct Case {
        const char* name;
        Reply reply;
        const char* language;
        std::vector<std::string> shown;
        bool opensDownloadPage;
    };
    const Case cases[] = {
        {"refused", Reply::json(refusal("점검 중")), "ko", {"확인|점검 중"}, false},
        {"refused, no error",
         Reply::json(R"({"success": false})"),
         "en",
         {"OK|Please check the information."},
         false},
        {"refused, Chinese", Reply::json(R"({"success": "true"})"), "zh", {"确定|请检查信息"}, false},
        {"code 99 is an ordinary refusal here",
         Reply::json(R"({"success": false, "error": {"code": 99, "message": "old"}})"),
         "en",
         {"OK|old"},
         false},
        {"unreadable", Reply::invalidJson(), "ko", {}, false},
        {"empty body", Reply::emptyBody(500), "ko", {}, false},
        {"dropped connection", Reply::dropped(), "ko", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        host().setValue("GetLang", c.language);
        server().script("getVersion", c.reply);
        ASSERT_TRUE(boot());
        wait(3);
        EXPECT_EQ(shownMessages(), c.shown);
        EXPECT_EQ(host().callsTo("CallURL").size(), c.opensDownloadPage ? 1u : 0u);
        EXPECT_EQ(requestsTo("getVersion"), 1u);
        EXPECT_EQ(requestsTo("getCurrency"), 0u);
        EXPECT_FALSE(busyOverlayShown());
    }
}

TEST_F(FirstScreen, PermissionPageWaitsForBothStatesUnderTheOverlay) {
    // An empty answer means that the permission is not given yet, and this is what brings up the
    // page. Where a test leaves the host's answers alone, the phase passes straight through.
    host().setValue("GetOK", "");
    server().script("getVersion", Reply::json(std::string(kAcceptedVersion)));
    server().script("getCurrency", Reply::json(catalogue(coinItem("ETH"))));
    ASSERT_TRUE(boot());
    // Just past the 0.7 s delay, so the permission phase has begun and has put up its page.
    wait(0.8);

    engine::Node* page = find("123");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getLocalZOrder(), 999);
    EXPECT_EQ(page->typeName(), "LayerColor");
    EXPECT_FALSE(busyOverlayShown()) << "the page replaces the overlay";
    for (const char* text : {"\"허용하기\"", "\"Ulvet Coin 이용안내\"", "\"주소록\"", "\"전화\"", "\"저장\""})
        EXPECT_TRUE(exists(std::string("123/") + text)) << text;
    auto* title = findAs<engine::Label>("123/\"Ulvet Coin 이용안내\"");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getPosition(), engine::Vec2(40, visible().height - 130));
    EXPECT_EQ(title->getAnchorPoint(), engine::Vec2(0, 1));
    engine::Node* allow = find("123/@MenuItem");
    ASSERT_NE(allow, nullptr);
    EXPECT_EQ(allow->getTag(), HelloWorld2::kAllowButtonTag);
    EXPECT_EQ(allow->getPosition(), engine::Vec2(visible().width / 2, 78));
    EXPECT_EQ(requestsTo("getCurrency"), 0u);

    tap("123/@MenuItem");
    EXPECT_EQ(host().callsTo("CallCheck").size(), 1u);
    // The overlay comes back on top of the page while the app waits for the host's answer.
    EXPECT_TRUE(busyOverlayShown());
    // The overlay swallows every touch: the allow button does not react again.
    tap("123/@MenuItem");
    EXPECT_EQ(host().callsTo("CallCheck").size(), 1u);

    // The first state alone is not enough; the poll asks every 0.1 s with no time-out.
    host().setValue("GetOK", "granted");
    host().setValue("GetOK2", "");
    // Three seconds at one question every 0.1 s make about 30 polls. The bound of 20 below leaves
    // room for frame timing and still proves that the asking goes on.
    wait(3);
    EXPECT_TRUE(exists("123"));
    EXPECT_EQ(requestsTo("getCurrency"), 0u);
    EXPECT_GT(host().callCount("GetOK2"), 20u);

    host().setValue("GetOK2", "granted");
    // One poll interval is enough for the page to go. The catalogue request has its own 0.1 s
    // delay after that, so it is still absent here and is there after a further 0.15 s.
    wait(0.1);
    EXPECT_FALSE(exists("123"));
    EXPECT_EQ(requestsTo("getCurrency"), 0u) << "the catalogue follows 0.1 s after the page goes";
    wait(0.15);
    EXPECT_EQ(requestsTo("getCurrency"), 1u);
    EXPECT_TRUE(busyOverlayShown());
}

TEST_F(FirstScreen, PermissionPageIsLaidOutInItsOrderWithItsFontsAndColours) {
    host().setValue("GetLang", "en");  // the page is Korean in every language
    host().setValue("GetOK", "");
    server().script("getVersion", Reply::json(std::string(kAcceptedVersion)));
    // No catalogue is scripted, because the page stays up for the whole test and the start-up
    // never gets that far.
    ASSERT_TRUE(boot());
    wait(0.8);
    engine::Node* page = find("123");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->debugImage(), "rgba(255,255,255,255)");
    EXPECT_EQ(page->getContentSize(), visible());

    const float w = visible().width, h = visible().height;
    // The colours carry names so that the rows below can be read as a table; the row index in the
    // trace then leads to the wrong entry.
    const engine::Color4B white{255, 255, 255, 255}, ink{51, 61, 75, 255}, grey{107, 118, 132, 255},
        light{139, 149, 161, 255};
    const engine::Vec2 centre(0.5f, 0.5f), topLeft(0, 1), midLeft(0, 0.5f);
    // One row serves labels and sprites alike. For a sprite the font is null and text holds the
    // image path, so size and colour have no meaning there.
    struct Row {
        const char* text;  // the label's text, or the sprite's image
        engine::Vec2 position;
        const char* font;  // nullptr: a sprite
        float size;
        engine::Color4B colour;
        engine::Vec2 anchor;
    };
    // Listed in the order the page adds them, since the check goes by position in the child list.
    // The three permissions share one pattern: icon and heading at the same height, the
    // description 68 lower, the next group 224 further down, as in 480 and 548, then 704 and 772,
    // then 928 and 996. A row added to the page has to be added here at the same place.
    const Row rows[] = {
        {"허용하기", {w / 2, 78}, "fonts/3.ttf", 32, white, centre},
        {"권한 허용 후 Ulvet Coin을 시작합니다.\n아래 '허용하기'를 눌러 권한을 허용해 주세요.",
         {w / 2, 200},
         "fonts/2.ttf",
         24,
         grey,
         centre},
        {"Ulvet Coin 이용안내", {40, h - 130}, "fonts/3.ttf", 48, ink, topLeft},
        {"Ulvet Coin을 이용하려면\n아래의 권한을 허용해주세요.",
         {40, h - 230},
         "fonts/2.ttf",
         36,
         grey,
         topLeft},
        {"res/auth1.png", {66, h - 480}, nullptr, 0, {}, centre},
        {"주소록", {120, h - 480}, "fonts/3.ttf", 36, ink, midLeft},
        {"내 기기에 저장된 주소록을 친구목록 및 친구에게\n보내기 위하여 주소록 권한 허용이 필요합니다.",
         {120, h - 548},
         "fonts/2.ttf",
         28,
         light,
         midLeft},
        {"res/auth2.png", {66, h - 704}, nullptr, 0, {}, centre},
        {"전화", {120, h - 704}, "fonts/3.ttf", 36, ink, midLeft},
        {"내 기기에 받은 인증 상태를 유지하고 Ulvet Coin을\n이용하기 위하여 기기 정보 접근 허용이 "
         "필요합니다.",
         {120, h - 772},
         "fonts/2.ttf",
         28,
         light,
         midLeft},
        {"res/auth3.png", {66, h - 928}, nullptr, 0, {}, centre},
        {"저장", {120, h - 928}, "fonts/3.ttf", 36, ink, midLeft},
        {"내 기기에 게임설정내용을 저장하기 위하여\n저장 접근 허용이 필요합니다.",
         {120, h - 996},
         "fonts/2.ttf",
         28,
         light,
         midLeft},
    };

    // The allow button's menu comes first, then the nodes in the order the page is built.
    const auto& children = page->getChildren();
    // Thirteen rows and the menu make fourteen children. Asserting this first keeps the indexed
    // reads below within the list.
    ASSERT_EQ(children.size(), std::size(rows) + 1);
    EXPECT_EQ(children[0]->typeName(), "Menu");
    EXPECT_EQ(children[0]->getPosition(), engine::Vec2(0, 0));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.text);
        // Shifted by one because the menu takes index 0, so row 0, the button's caption, is child
        // 1. That caption is a label on the page itself, placed at the button's centre, and not a
        // part of the button.
        engine::Node* node = children[i + 1];
        EXPECT_EQ(node->getPosition(), row.position);
        EXPECT_EQ(node->getAnchorPoint(), row.anchor);
        if (!row.font) {
            EXPECT_EQ(node->debugImage(), row.text);
            // The remaining checks need a label, which a sprite is not.
            continue;
        }
        auto* label = dynamic_cast<engine::Label*>(node);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), row.text);
        EXPECT_EQ(label->getFontName(), row.font);
        EXPECT_EQ(label->getFontSize(), row.size);
        EXPECT_EQ(label->getTextColor(), row.colour);
    }
    // Child 2 is row 1, the two-line hint above the button. Its alignment is checked apart because
    // the table has no column for it.
    auto* hint = dynamic_cast<engine::Label*>(children[2]);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getHorizontalAlignment(), engine::TextHAlignment::Center)
        << "the hint's lines are centred";

    // The allow button: one picture, pressed 5 % larger and still centred on the button.
    auto* allow = dynamic_cast<engine::MenuItemSprite*>(find("123/@MenuItem"));
    ASSERT_NE(allow, nullptr);
    EXPECT_EQ(allow->getNormalImage()->debugImage(), "res/btn.png");
    engine::Node* pressed = allow->getSelectedImage();
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->debugImage(), "res/btn.png");
    EXPECT_FLOAT_EQ(pressed->getScale(), 1.05f);
    // Compares where the two pictures end up on the screen. A picture enlarged by 5 % from a
    // corner would move its centre by 2.5 % of its size, 5 units for one 200 wide, so the
    // tolerance of 0.01 allows for rounding and nothing more.
    const engine::Rect normalBox = allow->getNormalImage()->getWorldBoundingBox();
    const engine::Rect pressedBox = pressed->getWorldBoundingBox();
    EXPECT_NEAR(pressedBox.midX(), normalBox.midX(), 0.01);
    EXPECT_NEAR(pressedBox.midY(), normalBox.midY(), 0.01);
}

TEST_F(FirstScreen, BackKeyShowsTheToastAndASecondPressWithinTwoSecondsEndsTheApp) {
    struct Case {
        const char* language;
        const char* toast;
    };
    // French has no text of its own here and gets the Chinese one.
    const Case cases[] = {{"ko", "백버튼을 한번 더 누르시면 종료됩니다."},
                          {"en", "Press the Back button again to exit."},
                          {"fr", "再次点击返回按钮退出"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TearDown();
        SetUp();
        host().setValue("GetLang", c.language);
        ASSERT_TRUE(boot());
        frames(1);
        back();
        engine::Node* band = find("33");
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->getLocalZOrder(), 100);
        EXPECT_EQ(band->getPosition(), engine::Vec2(0, 30));
        EXPECT_TRUE(exists(std::string("33/\"") + c.toast + "\""));
        // Outlasts the 2 s of the toast, so the first press has expired and the next one counts as
        // a first press again instead of ending the app.
        wait(3);
        EXPECT_FALSE(exists("33")) << "the band goes after 2 s";
        EXPECT_FALSE(appEnded());
        back();
        // Stays inside the 2 s window, so the press after it is the second one and ends the app.
        wait(1.5);
        back();
        EXPECT_TRUE(appEnded());
    }
}

TEST_F(FirstScreen, BackKeyActsUnderTheBusyOverlayAndOnThePermissionPage) {
    host().setValue("GetOK", "");
    server().script("getVersion", Reply::json(std::string(kAcceptedVersion)));
    ASSERT_TRUE(boot());
    // After one frame the version has been accepted and the overlay is up, while the permission
    // page is still to come.
    frames(1);
    ASSERT_TRUE(busyOverlayShown());
    back();
    EXPECT_TRUE(exists("33")) << "keys pass the busy blocker";
    // Does two things: it lets the first press expire after 2 s, so the next one does not end the
    // app by itself, and it passes the 0.7 s delay that brings up the permission page.
    wait(2.5);
    ASSERT_TRUE(exists("123"));
    // Two presses in a row without a frame between them; the second falls within the window of the
    // first.
    back();
    back();
    EXPECT_TRUE(appEnded());
}

TEST_F(FirstScreen, PendingStepsEndWithTheScreen) {
    server().script("getVersion", Reply::json(std::string(kAcceptedVersion)));
    ASSERT_TRUE(boot());
    // Lets the version reply arrive, which starts the 0.7 s delay that the new scene then
    // interrupts.
    frames(1);
    // Replaced during the 0.7 s delay: the permission phase of the old screen never runs.
    auto* other = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(other);
    wait(2);
    EXPECT_EQ(requestsTo("getCurrency"), 0u);
    // The permission phase begins by asking the host for GetOK, so zero calls mean that it never
    // started, not merely that it ended early.
    EXPECT_EQ(host().callCount("GetOK"), 0u);
}

TEST_F(FirstScreen, ANewInstanceChecksTheVersionAndReloadsTheCatalogue) {
    bootToCatalogue(catalogue(coinItem("ETH") + "," + coinItem("MXR")));
    ASSERT_EQ(shared().coinCount, 2);

    // Removes the two-coin reply so that the second screen is answered with the one-coin
    // catalogue. The requests already counted remain, which is why the totals below are 2.
    server().clearScripts();
    server().script("getVersion", Reply::json(std::string(kAcceptedVersion)));
    server().script("getCurrency", Reply::json(catalogue(coinItem("MXR"))));
    // Cleared by hand, because the first screen has left it true and the check below would
    // otherwise pass without the new instance doing anything.
    shared().versionCheckOn = false;
    engine::Director::getInstance()->replaceScene(HelloWorld2::createScene());
    // Covers the 0.7 s and 0.1 s delays. The helper reachCatalogueReply() would not do here: it
    // stops as soon as a catalogue request is on record, and the first screen has already made
    // one.
    wait(1);
    EXPECT_TRUE(shared().versionCheckOn);
    EXPECT_EQ(requestsTo("getVersion"), 2u);
    EXPECT_EQ(requestsTo("getCurrency"), 2u);
    EXPECT_EQ(shared().coinCount, 1);
    EXPECT_EQ(shared().coins[0].symbol, "MXR");
    // MXR was at index 1 and is now at index 0, so without the reset the table would hold it
    // twice.
    EXPECT_EQ(shared().coins[1].symbol, "") << "no stale entry from the first catalogue";
}

}  // namespace
}  // namespace signin_test
