// Covers: engine::EventDispatcher with engine::EventListenerKeyboard.
// Key events: every active listener of the running scene hears key pressed and key released,
// topmost first, unless one stops the event (a pop-up keeping the screen behind it from acting on
// the same press). The device back key is code 6.
#include <gtest/gtest.h>

#include "ProbeNode.h"
#include "drive/Input.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

namespace {

using enginetest::Journal;
using enginetest::KeyProbe;

// GoogleTest builds a new fixture for each test, so a journal starts empty and its probes write
// into it through the pointer they were created with.
class KeyDispatch : public testkit::EngineTest {
public:
    Journal journal;
};

TEST_F(KeyDispatch, EveryListenerHearsTheBackKeyTopmostFirst) {
    scene()->addChild(KeyProbe::create("screen", &journal));
    scene()->addChild(KeyProbe::create("overlay", &journal), 100);
    // The hidden (50) and paused (60) probes sit between the overlay at 100 and the screen at 0,
    // so an entry from either would show up in the middle of the journal.
    engine::Node* hidden = KeyProbe::create("hidden", &journal);
    hidden->setVisible(false);
    scene()->addChild(hidden, 50);
    engine::Node* paused = KeyProbe::create("paused", &journal);
    scene()->addChild(paused, 60);
    paused->pause();
    // The RefPtr keeps this probe alive without a parent, so its silence comes from being outside
    // the scene and not from having been destroyed.
    engine::RefPtr<engine::Node> offScene(KeyProbe::create("off scene", &journal));

    ulvet::drive::pressBack();
    EXPECT_EQ(engine::kKeyCodeBack, 6);
    EXPECT_EQ(journal,
              (Journal{"overlay:pressed:6", "screen:pressed:6", "overlay:released:6", "screen:released:6"}));
}

TEST_F(KeyDispatch, AListenerThatStopsTheEventKeepsItFromTheOnesBelow) {
    scene()->addChild(KeyProbe::create("screen", &journal));
    engine::Scene* popUp = engine::Scene::create();
    popUp->addChild(KeyProbe::create("pop-up", &journal, true));
    // The probe inside has the same z as the screen's probe; it is the 10 given to its parent that
    // puts it above.
    scene()->addChild(popUp, 10);
    ulvet::drive::pressBack();
    EXPECT_EQ(journal, (Journal{"pop-up:pressed:6", "pop-up:released:6", "screen:released:6"}))
        << "the pop-up stops only the press";

    journal.clear();
    popUp->removeFromParent();
    ulvet::drive::pressBack();
    EXPECT_EQ(journal, (Journal{"screen:pressed:6", "screen:released:6"}));
}

TEST_F(KeyDispatch, APopUpClosedByTheKeyWithoutCleanUpHearsNothingMore) {
    scene()->addChild(KeyProbe::create("screen", &journal));
    engine::RefPtr<engine::Node> popUp(KeyProbe::create("pop-up", &journal));
    scene()->addChild(popUp.get(), 10);
    // Above both, the screen's own handler closes the pop-up but keeps it for later.
    auto* closer = engine::EventListenerKeyboard::create();
    // The closer hangs on a node at z 20, above the pop-up's 10, so it runs first and the pop-up
    // has left the scene when its own turn for the press would come. The RefPtr above keeps the
    // removed node alive.
    closer->onKeyPressed = [&](int, engine::Event*) { popUp->removeFromParentAndCleanup(false); };
    engine::Node* top = engine::Node::create();
    scene()->addChild(top, 20);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(closer,
                                                                                                  top);
    ulvet::drive::pressBack();
    EXPECT_EQ(journal, (Journal{"screen:pressed:6", "screen:released:6"}));
}

TEST_F(KeyDispatch, KeyListenersOfAReplacedSceneHearNothing) {
    scene()->addChild(KeyProbe::create("old", &journal));
    engine::Scene* next = engine::Scene::create();
    next->addChild(KeyProbe::create("new", &journal));
    engine::Director::getInstance()->replaceScene(next);
    ulvet::drive::pressBack();
    EXPECT_TRUE(journal.empty()) << "the old scene is leaving, the new one not yet running";
    // The replacement takes effect with the next frame; until then a key press reaches neither
    // scene.
    frames(1);
    ulvet::drive::pressBack();
    EXPECT_EQ(journal, (Journal{"new:pressed:6", "new:released:6"}));
}

TEST_F(KeyDispatch, KeysPassATouchBlockerAboveTheScreen) {
    scene()->addChild(KeyProbe::create("screen", &journal));
    // A full-screen item that swallows every touch, as the busy overlay does.
    auto* face = engine::LayerColor::create(engine::Color4B{0, 0, 0, 120});
    auto* blocker = engine::MenuItemSprite::create(face, face);
    blocker->setPosition(360, 780);
    // The menu at 9999 is far above the screen's probe, yet swallowing applies to touches, so the
    // key still gets through.
    scene()->addChild(engine::Menu::create(blocker, nullptr), 9999);
    ulvet::drive::pressBack();
    EXPECT_EQ(journal, (Journal{"screen:pressed:6", "screen:released:6"}));
}

}  // namespace
