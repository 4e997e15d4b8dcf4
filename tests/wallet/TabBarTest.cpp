// The bottom tab bar and the exit pop-up that the home, swap, QR and settings screens share, tapped
// through touch dispatch on each screen.
#include <gtest/gtest.h>

#include <functional>

#include "core/ValueSets.h"
#include "engine/Label.h"
#include "settings/Setting.h"
#include "wallet/Exchange.h"
#include "wallet/HomeTest.h"
#include "wallet/QRScan.h"

namespace wallet_test {
namespace {

using TabBarTest = HomeTest;

// One row per screen with a tab bar. `homeTag` is the tag of the bar's first strip on that screen,
// and the other three strips have the tags after it, so Exchange uses 4 to 7.
struct MainScreen {
    const char* name;
    std::function<engine::Scene*()> create;
    const char* picture;
    int homeTag;
};

// The rows stand in the order of the tabs from left to right. Tests also pick rows by index, 0 for
// the home screen and 3 for the settings, so the order has to stay.
const MainScreen kScreens[] = {
    {"Main", &Main::createScene, "res/bm0.png", 1},
    {"Exchange", &Exchange::createScene, "res/bm1.png", 4},
    {"QRScan", &QRScan::createScene, "res/bm2.png", 4},
    {"Setting", &Setting::createScene, "res/bm3.png", 6},
};

// The screen opened with `wallets` wallets, the way the tabs open one another.
void openScreen(TabBarTest& test, const MainScreen& screen, int wallets) {
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(test.boot());
    test.shared().mainStartPending = false;
    // The reply has no wallets and must be scripted before the scene is replaced, because a home
    // screen asks for its balances by itself.
    test.server().script("getBalance", testkit::Reply::json(balanceReply("")));
    engine::Director::getInstance()->replaceScene(screen.create());
    test.wait(0.2);
    // Set last, after the wait in which the home screen takes in its empty balance reply; set
    // earlier, the count could be overwritten by that reply.
    test.shared().walletCoinCount = wallets;
}

// The middles of four strips of 180 across a width of 720: 90 + 180 * k.
constexpr float kTabX[] = {90, 270, 450, 630};

TEST_F(TabBarTest, FourStripsOverTheBarPicture) {
    for (const MainScreen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        // The fixture is taken down and set up by hand so that each screen starts in a fresh app.
        // The two calls must stay paired in this order, since the framework does its own SetUp
        // before the test and its own TearDown after it.
        TearDown();
        SetUp();
        openScreen(*this, screen, 0);
        ASSERT_EQ(runningScreen(), screen.name);
        bool pictureFound = false;
        // Held in a std::function because the lambda calls itself by name to walk the whole tree.
        // The picture is known by its path, wherever the screen hangs it.
        std::function<void(engine::Node*)> look = [&](engine::Node* node) {
            for (engine::Node* child : node->getChildren()) {
                if (child->debugImage() == screen.picture) {
                    pictureFound = true;
                    EXPECT_EQ(child->getWorldBoundingBox(), engine::Rect(0, 0, 720, 110));
                }
                look(child);
            }
        };
        look(engine::Director::getInstance()->getRunningScene());
        EXPECT_TRUE(pictureFound);
        for (int k = 0; k < 4; ++k) {
            engine::Node* area = withTag(screen.homeTag + k);
            ASSERT_NE(area, nullptr);
            // The strips lie side by side without gaps and are as high as the picture: strip 3
            // runs from 540 to 720.
            EXPECT_EQ(area->getWorldBoundingBox(), engine::Rect(180.0f * k, 0, 180, 110)) << k;
        }
    }
}

TEST_F(TabBarTest, TheSwapTabNeedsTwoWalletsOnEveryOtherScreen) {
    struct Case {
        int wallets;
        int language;
        std::vector<std::string> shown;
        const char* after;
    };
    // A null `after` means that the tap leaves the screen as it was. Two wallets are the smallest
    // number that opens the swap screen, and then no message appears.
    const Case cases[] = {
        {0, UiLanguage::Korean, {"확인|2개 이상의 지갑이 필요합니다."}, nullptr},
        {1, UiLanguage::English, {"Confirm|At least two wallets are required."}, nullptr},
        {1, UiLanguage::Chinese, {"确定|至少需要两个钱包"}, nullptr},
        {2, UiLanguage::Korean, {}, "Exchange"},
    };
    for (const MainScreen& screen : kScreens) {
        // On the swap screen this tab is its own, and a tap there does nothing whatever the number
        // of wallets.
        if (std::string_view(screen.name) == "Exchange") continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(screen.name) + " with " + std::to_string(c.wallets));
            TearDown();
            SetUp();
            openScreen(*this, screen, c.wallets);
            shared().language = c.language;
            // The tap goes by position and not by node, so it passes through touch dispatch; 55 is
            // half the bar's height.
            tapAt(kTabX[1], 55);
            frames(1);
            EXPECT_EQ(messageTexts(messageBoxes()), c.shown);
            EXPECT_EQ(runningScreen(), c.after ? c.after : screen.name);
        }
    }
}

TEST_F(TabBarTest, EachTabOpensItsScreenAndTheOwnTabDoesNothing) {
    const char* targets[] = {"Main", "Exchange", "QRScan", "Setting"};
    for (const MainScreen& screen : kScreens) {
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::string(screen.name) + " tab " + std::to_string(k));
            TearDown();
            SetUp();
            // Five wallets are more than the two the swap tab asks for, so that rule stops no tab
            // here.
            openScreen(*this, screen, 5);
            engine::Scene* before = engine::Director::getInstance()->getRunningScene();
            tapAt(kTabX[k], 55);
            frames(1);
            EXPECT_EQ(runningScreen(), targets[k]);
            const bool own = std::string_view(targets[k]) == screen.name;
            // The name alone would not show whether a tab had replaced its screen with a new one
            // of the same kind. Comparing the scene pointers does: the own tab must leave the very
            // same scene running.
            EXPECT_EQ(engine::Director::getInstance()->getRunningScene() == before, own);
            EXPECT_TRUE(messageBoxes().empty());
        }
    }
}

TEST_F(TabBarTest, ExitPopUpAsksOnceAndOnlyItsButtonsAct) {
    openScreen(*this, kScreens[0], 3);
    engine::Scene* screen = engine::Director::getInstance()->getRunningScene();
    tapNode(withTag(ScreenTag::ExitButton));
    tapNode(withTag(ScreenTag::ExitButton));  // the pop-up covers the button: this tap hits the backdrop
    engine::Node* popup = screen->getChildByTag(ScreenTag::ExitPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 999);
    int popups = 0;
    // getChildByTag gives a single node even if there are more, so the children are counted to
    // rule out a second pop-up.
    for (engine::Node* child : screen->getChildren()) popups += child->getTag() == ScreenTag::ExitPopup;
    EXPECT_EQ(popups, 1);

    EXPECT_EQ(textsBelow(popup), (std::vector<std::string>{"Ulvet를 종료하시겠습니까 ? ", "확인", "취소"}));

    // The dim area, the panel away from its buttons and the tab bar under it take the tap: nothing.
    tapAt(30, 1500);
    tapAt(360, 780);
    // Without the pop-up this tap would open the settings screen. That the home screen still runs
    // a frame later shows that the pop-up takes touches meant for what lies under it.
    tapAt(kTabX[3], 55);
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
    EXPECT_NE(screen->getChildByTag(ScreenTag::ExitPopup), nullptr);

    tapNode(withTag(ScreenTag::ExitCancel));
    // No frame is run before this check: the cancel button removes the pop-up at once.
    EXPECT_EQ(screen->getChildByTag(ScreenTag::ExitPopup), nullptr);
    EXPECT_FALSE(appEnded());

    // The pop-up can be opened again after a cancel, and this time its other button ends the app.
    tapNode(withTag(ScreenTag::ExitButton));
    tapNode(withTag(ScreenTag::ExitOk));
    EXPECT_TRUE(appEnded());
}

TEST_F(TabBarTest, ExitPopUpTextsFollowTheLanguage) {
    openScreen(*this, kScreens[3], 0);
    const std::vector<std::string> english{"Do you want to exit Ulvet?", "OK", "Cancel"};
    const std::vector<std::string> chinese{"您要退出Ulvet吗？", "确定", "取消"};
    for (const auto& [language, expected] :
         {std::pair{UiLanguage::English, english}, {UiLanguage::Chinese, chinese}}) {
        // The texts are chosen when the pop-up opens, so changing the language between two
        // openings is enough and the screen stays the same.
        shared().language = language;
        tapNode(withTag(ScreenTag::ExitButton));
        engine::Node* popup =
            engine::Director::getInstance()->getRunningScene()->getChildByTag(ScreenTag::ExitPopup);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(textsBelow(popup), expected);
        // The pop-up has to go before the next round, because it covers the exit button and would
        // take the next tap.
        tapNode(withTag(ScreenTag::ExitCancel));
    }
}

}  // namespace
}  // namespace wallet_test
