// Covers: QV_Header's overlays and MSGPop (src/core/Overlays.cpp), showMessage, the back toast.
#include <gtest/gtest.h>

#include <string>

#include "CoreTest.h"
#include "core/BackKey.h"
#include "core/Messages.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

namespace coretest {
namespace {

// Puts one button at (360, 500) on a running screen and listens for the back key there. A tap that
// gets past an overlay raises presses and a back key raises backs, so the tests can tell the two
// kinds of input apart.
class Overlay : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        screen = runTestScreen();
        engine::MenuItem* button =
            engine::MenuItem::create(engine::Size(200, 200), [this](engine::Ref*) { ++presses; });
        button->setPosition(360, 500);
        screen->addChild(engine::Menu::create(button), 0);
        ulvet::listenForBackKey(screen, [this] { ++backs; });
    }

    // Counts direct children only. getChildByTag hands back a single node, so a second overlay
    // with the same tag would go unnoticed without this count.
    static int childrenTagged(engine::Node* node, int tag) {
        int count = 0;
        for (engine::Node* child : node->getChildren()) count += child->getTag() == tag;
        return count;
    }

    TestScreen* screen = nullptr;
    int presses = 0;
    int backs = 0;
};

TEST_F(Overlay, ShownTwiceLeavesOneBoxAndOneBlocker) {
    // With 9999 passed for both numbers, the blocker gets tag 9999 and z-order 10002, the box tag
    // 10000 and z-order 10000. The blocker therefore lies above the box, and code that removes an
    // overlay has to deal with both tags.
    shared().Loading(screen, true, 9999, 9999);
    shared().Loading(screen, true, 9999, 9999);
    EXPECT_EQ(childrenTagged(screen, 9999), 1);
    EXPECT_EQ(childrenTagged(screen, 10000), 1);
    EXPECT_EQ(shared().loadingScene.get(), screen);

    engine::Node* blocker = screen->getChildByTag(9999);
    engine::Node* box = screen->getChildByTag(10000);
    EXPECT_EQ(blocker->getLocalZOrder(), 10002);
    EXPECT_EQ(box->getLocalZOrder(), 10000);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(box->getContentSize(), engine::Size(100, 100));
    EXPECT_EQ(box->debugImage(), "rgba(0,0,0,180)");
    // The blocker's one item is a clear layer as large as the visible area.
    ASSERT_EQ(blocker->getChildrenCount(), 1u);
    engine::Node* item = blocker->getChildren()[0];
    EXPECT_EQ(item->getWorldBoundingBox(), engine::Rect(engine::Vec2(0, 0), visible));
    ASSERT_EQ(item->getChildrenCount(), 1u);
    EXPECT_EQ(item->getChildren()[0]->debugImage(), "rgba(0,0,0,0)");
    // The box is 100 by 100 and centred, so its origin is half the visible size less 50 on each
    // axis; a visible width of 720 would give x = 310.
    EXPECT_EQ(box->getWorldBoundingBox().origin,
              engine::Vec2(visible.width / 2 - 50, visible.height / 2 - 50));
}

TEST_F(Overlay, BlocksTouchesButNotTheBackKey) {
    // This tap proves that the button can be reached before the overlay is up. Without it, an
    // unchanged count further down could just mean that the tap missed.
    tapAt(360, 500);
    EXPECT_EQ(presses, 1);

    shared().Loading(screen, true, 9999, 9999);
    tapAt(360, 500);
    tapAt(10, 10);
    // The back key does not pass through the blocker, so the screen's listener still hears it
    // while taps are swallowed.
    back();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(backs, 1);

    shared().Loading(screen, false, 9999, 9999);
    EXPECT_EQ(screen->getChildByTag(9999), nullptr);
    EXPECT_EQ(screen->getChildByTag(10000), nullptr);
    tapAt(360, 500);
    EXPECT_EQ(presses, 2);
}

TEST_F(Overlay, TheTimerAnimationRunsItsTwelveFrames) {
    shared().Loading(screen, true, 9999, 9999);
    auto* timer = dynamic_cast<engine::Sprite*>(screen->getChildByTag(10000)->getChildren().at(0));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->debugImage(), "001_Timer-hd.png");
    EXPECT_FLOAT_EQ(timer->getScale(), 0.4f);
    // The readings fit a tenth of a second per frame: 0.25 s falls in the third frame, and 1.25 s
    // in all is 0.05 s into the second round, as twelve frames take 1.2 s.
    wait(0.25);
    EXPECT_EQ(timer->debugImage(), "003_Timer-hd.png");
    wait(1.0);
    EXPECT_EQ(timer->debugImage(), "001_Timer-hd.png");  // round again after twelve frames
}

TEST_F(Overlay, HidingWithTheRememberedOwnerRemovesWhateverIsThere) {
    shared().Loading(screen, true, 9999, 9999);
    // One half of the pair is taken away by hand before the hide. The hide must look for blocker
    // and box separately, or the half that is left would stay on the screen. Passing null makes it
    // use the owner remembered from the last show.
    screen->removeChildByTag(10000);
    shared().Loading2(nullptr, false, 9999, 9999);
    EXPECT_EQ(screen->getChildByTag(9999), nullptr);

    shared().Loading(screen, true, 9999, 9999);
    screen->removeChildByTag(9999);
    shared().Loading2(nullptr, false, 9999, 9999);
    EXPECT_EQ(screen->getChildByTag(10000), nullptr);
    shared().Loading2(nullptr, false, 9999, 9999);  // nothing left: nothing happens
}

TEST_F(Overlay, ALateHideFromAReplacedScreenLeavesTheRunningOverlay) {
    // Replacing the scene can release the old screen, so this reference keeps it alive for the
    // late calls made on it below.
    engine::RefPtr<TestScreen> old(screen);
    shared().Loading(old.get(), true, 9999, 9999);
    TestScreen* next = TestScreen::create();
    engine::Director::getInstance()->replaceScene(next);
    frames(1);
    shared().Loading(next, true, 9999, 9999);

    // The old screen loses its own overlay, but the remembered owner stays the new screen. The
    // same holds for endKill, which takes a new owner only when the node belongs to the running
    // scene.
    shared().Loading(old.get(), false, 9999, 9999);
    shared().endKill(old.get(), 9999);
    EXPECT_EQ(shared().loadingScene.get(), next);
    EXPECT_EQ(old->getChildByTag(9999), nullptr);
    ASSERT_NE(next->getChildByTag(9999), nullptr);

    // Nor does a hide given a replaced screen that holds no overlay: it is not in the running scene.
    shared().Loading2(old.get(), false, 9999, 9999);
    EXPECT_NE(next->getChildByTag(9999), nullptr);
    EXPECT_NE(next->getChildByTag(10000), nullptr);

    // A node of the running scene that holds none hides the owner's.
    engine::Node* holder = engine::Node::create();
    next->addChild(holder);
    // The holder has no overlay of its own but is part of the running scene, so the hide falls
    // back to the remembered owner, which is the new screen.
    shared().Loading2(holder, false, 9999, 9999);
    EXPECT_EQ(next->getChildByTag(9999), nullptr);
    EXPECT_EQ(next->getChildByTag(10000), nullptr);
}

TEST_F(Overlay, AHideGivenTheHoldingNodeRemovesFromIt) {
    engine::Layer* page = engine::Layer::create();
    screen->addChild(page);
    // Two overlays are up at once here, one on the page and one on the screen. The hide below
    // looks at the node it is given first, so the page's overlay goes although the screen is the
    // owner by then.
    shared().Loading2(page, true, 9999, 9999);
    shared().Loading(screen, true, 9999, 9999);  // the owner is now the screen
    shared().Loading2(page, false, 9999, 9999);
    EXPECT_EQ(page->getChildByTag(9999), nullptr);
    EXPECT_NE(screen->getChildByTag(9999), nullptr);

    // The page holds no overlay any more, yet endKill still makes it the owner, while the overlay
    // on the screen stays up.
    shared().endKill(page, 9999);
    EXPECT_EQ(shared().loadingScene.get(), page);  // a node of the running scene takes the owner
}

TEST_F(Overlay, NullScreensAndAClearedOwnerDoNothing) {
    // These calls have no expectations of their own; they pass by returning without a crash.
    shared().Loading(nullptr, true, 9999, 9999);
    shared().Loading(nullptr, false, 9999, 9999);
    shared().Loading2(nullptr, true, 9999, 9999);
    shared().Loading2(nullptr, false, 9999, 9999);
    shared().Loading3(nullptr, true, 9998, 9998);
    shared().Loading3(nullptr, false, 9998, 9998);
    shared().endKill(nullptr, 9999);

    {
        // This reference ends with the block. After one more frame both remembered owners read as
        // null, which shows that they follow the node's lifetime and do not keep it alive.
        engine::RefPtr<engine::Node> temporary(engine::Node::create());
        shared().Loading2(temporary.get(), true, 9999, 9999);
        shared().Loading3(temporary.get(), true, 9998, 9998);
        EXPECT_EQ(shared().loadingScene.get(), temporary.get());
    }
    frames(1);
    EXPECT_EQ(shared().loadingScene.get(), nullptr);
    EXPECT_EQ(shared().fullLoadingScene.get(), nullptr);
    // With the owner gone, a show given null must not pick the running screen instead, which the
    // last check confirms.
    shared().Loading2(nullptr, true, 9999, 9999);
    shared().Loading2(nullptr, false, 9999, 9999);
    shared().Loading3(nullptr, false, 9998, 9998);
    EXPECT_EQ(screen->getChildByTag(9999), nullptr);
}

TEST_F(Overlay, FullScreenVariantDimsAndBlocks) {
    // This variant remembers its owner in fullLoadingScene, apart from the loadingScene used by
    // the other two, so both kinds can be up and be hidden independently. Its parts are nested:
    // overlay, item, dim layer, timer.
    shared().Loading3(screen, true, 9998, 9998);
    shared().Loading3(screen, true, 9998, 9998);
    EXPECT_EQ(childrenTagged(screen, 9998), 1);
    engine::Node* overlay = screen->getChildByTag(9998);
    EXPECT_EQ(overlay->getLocalZOrder(), 9998);
    // A dim layer over the whole visible area; its timer runs unseen at the centre.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    ASSERT_EQ(overlay->getChildrenCount(), 1u);
    engine::Node* item = overlay->getChildren()[0];
    ASSERT_EQ(item->getChildrenCount(), 1u);
    engine::Node* dim = item->getChildren()[0];
    EXPECT_EQ(dim->debugImage(), "rgba(0,0,0,180)");
    EXPECT_EQ(dim->getWorldBoundingBox(), engine::Rect(engine::Vec2(0, 0), visible));
    ASSERT_EQ(dim->getChildrenCount(), 1u);
    engine::Node* timer = dim->getChildren()[0];
    EXPECT_EQ(timer->getOpacity(), 0);
    EXPECT_EQ(timer->getPosition(), engine::Vec2(visible.width / 2, visible.height / 2));
    EXPECT_EQ(shared().fullLoadingScene.get(), screen);
    tapAt(360, 500);
    back();
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(backs, 1);

    // Null is enough to hide it, because the owner was remembered by the show. The tap after it
    // reaches the button again.
    shared().Loading3(nullptr, false, 9998, 9998);
    EXPECT_EQ(screen->getChildByTag(9998), nullptr);
    tapAt(360, 500);
    EXPECT_EQ(presses, 1);
}

TEST_F(Overlay, MessageTitleFollowsTheLanguage) {
    // The value 5 has no texts of its own and gets the same Korean pair as 0.
    for (int language : {0, 1, 2, 5}) {
        shared().language = language;
        shared().MSGPop();
    }
    // Each entry is the title and the text joined by a bar, in the order the messages were shown.
    EXPECT_EQ(shownMessages(),
              (std::vector<std::string>{"확인|정보를 확인해주세요", "OK|Please check the information.",
                                        "确定|请检查信息", "확인|정보를 확인해주세요"}));
}

TEST_F(Overlay, AScreenTextIsTitledByTheLanguageAndAnEmptyOneAsksToCheck) {
    for (int language : {UiLanguage::Korean, UiLanguage::English, UiLanguage::Chinese}) {
        shared().language = language;
        // The given text is shown unchanged in every language; only the title is chosen by
        // language. An empty text is replaced by that language's standard request.
        ulvet::showMessage("잔액 부족");
        ulvet::showMessage("");
    }
    EXPECT_EQ(shownMessages(), (std::vector<std::string>{"확인|잔액 부족", "확인|정보를 확인해주세요",
                                                         "OK|잔액 부족", "OK|Please check the information.",
                                                         "确定|잔액 부족", "确定|请检查信息"}));
}

TEST_F(Overlay, AScreenTitleIsKeptAndItsTextShownAsItIs) {
    shared().language = UiLanguage::English;
    ulvet::showMessage("Please accept the Terms of Service", "Agree");
    // With a title given, an empty text stays empty, so the entry ends right after the bar. The
    // form without a title would have filled in the standard text.
    ulvet::showMessage("", "OK");
    EXPECT_EQ(shownMessages(), (std::vector<std::string>{"Agree|Please accept the Terms of Service", "OK|"}));
}

// Each back key on this screen calls startBackToast, so the tests drive it only through key
// presses and time.
class BackToast : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        screen = runTestScreen();
        ulvet::listenForBackKey(screen, [this] { ulvet::startBackToast(screen); });
    }
    // Looked up afresh on each call, since the band comes and goes; null means that none is
    // showing.
    engine::Node* band() const { return screen->getChildByTag(33); }

    TestScreen* screen = nullptr;
};

TEST_F(BackToast, FirstPressShowsTheBandForTwoSeconds) {
    back();
    ASSERT_NE(band(), nullptr);
    EXPECT_EQ(band()->getLocalZOrder(), 100);
    EXPECT_EQ(band()->getWorldBoundingBox(), engine::Rect(0, 30, 718, 30));
    auto* label = dynamic_cast<engine::Label*>(band()->getChildren().at(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "백버튼을 한번 더 누르시면 종료됩니다.");
    // The centre of the band: half of 718 is 359 and half of 30 is 15.
    EXPECT_EQ(label->getPosition(), engine::Vec2(359, 15));
    EXPECT_EQ(label->getLocalZOrder(), 1);
    EXPECT_EQ(label->getFontName(), "fonts/1.ttf");
    EXPECT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(label->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(band()->debugImage(), "rgba(0,0,0,150)");

    // The checks at 1.9 s and 2.1 s enclose the two-second life of the band. Running out must only
    // remove it, not end the app.
    wait(1.9);
    EXPECT_NE(band(), nullptr);
    wait(0.2);
    EXPECT_EQ(band(), nullptr);
    EXPECT_FALSE(appEnded());
}

TEST_F(BackToast, SecondPressWhileShowingEndsTheApp) {
    back();
    wait(1.5);
    back();
    EXPECT_TRUE(appEnded());
}

TEST_F(BackToast, APressAfterThreeSecondsShowsItAgain) {
    back();
    // Three seconds outlast the band, so the next press counts as a first one again.
    wait(3);
    back();
    EXPECT_FALSE(appEnded());
    EXPECT_NE(band(), nullptr);
}

TEST_F(BackToast, TextFollowsTheLanguage) {
    struct Case {
        int language;
        const char* text;
    };
    for (const Case& c : {Case{UiLanguage::Chinese, "再次点击返回按钮退出"},
                          Case{UiLanguage::English, "Press the Back button again to exit."}}) {
        shared().language = c.language;
        back();
        auto* label = dynamic_cast<engine::Label*>(band()->getChildren().at(0));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        // Waits until the band is gone. Otherwise the press for the next language would be a
        // second press and end the app.
        wait(2.1);
    }
}

TEST_F(BackToast, OtherKeysAndPressesAloneDoNothing) {
    engine::EventDispatcher* keys = engine::Director::getInstance()->getEventDispatcher();
    // Only the release of key 6 brings up the band. Its press, and both events of key 4 in
    // between, leave the screen as it was.
    keys->keyPressed(6);
    keys->keyReleased(4);
    keys->keyPressed(4);
    EXPECT_EQ(band(), nullptr);
    keys->keyReleased(6);
    EXPECT_NE(band(), nullptr);
}

}  // namespace
}  // namespace coretest
