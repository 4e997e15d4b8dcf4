// Covers: engine::EventDispatcher with engine::EventListenerTouchOneByOne.
// Touch dispatch through the real event dispatcher: the node drawn last hears a touch first, a
// swallowing claimant stops the ones below it, only claimants hear the rest of the touch, and
// listeners that are added, removed, hidden, paused or off the scene behave as a person expects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProbeNode.h"
#include "drive/Input.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

namespace {

using enginetest::Journal;
using enginetest::TouchProbe;

class TouchDispatch : public testkit::EngineTest {
public:
    engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    // A probe that hears every touch but claims none, so all of them are asked in turn.
    TouchProbe* listenerOnly(const char* name) { return TouchProbe::create(name, &journal, false); }
    // The probes cover this point, so a tap here is one that a claiming probe accepts.
    void tapCentre() { ulvet::drive::tapAt(engine::Vec2(50, 50)); }

    // All probes of a test write "name:event" into this one list, so comparing it whole checks the
    // order across nodes as well as which events came.
    Journal journal;
};

TEST_F(TouchDispatch, TheNodeDrawnLastHearsFirst) {
    engine::Node* parent = listenerOnly("parent");
    parent->addChild(listenerOnly("child"));
    // A negative z order draws this child before its parent, so it hears after the parent. It
    // still comes ahead of "lower z", because the parent's whole subtree is drawn after that node.
    parent->addChild(listenerOnly("child below parent"), -1);
    scene()->addChild(parent, 0);
    // Same z order as the parent but added later, so it is drawn over the parent and all its
    // children and hears before them.
    scene()->addChild(listenerOnly("later sibling"), 0);
    scene()->addChild(listenerOnly("higher z"), 3);
    scene()->addChild(listenerOnly("lower z"), -2);

    tapCentre();
    EXPECT_EQ(journal, (Journal{"higher z:began", "later sibling:began", "child:began", "parent:began",
                                "child below parent:began", "lower z:began"}));
}

TEST_F(TouchDispatch, ASwallowingClaimantStopsTheListenersBelow) {
    scene()->addChild(TouchProbe::create("bottom", &journal));
    // The last two arguments are whether the probe claims and whether it swallows. This one shares
    // z order 0 with "bottom" but was added later, so it is asked first, and by not swallowing it
    // lets "bottom" have the touch too.
    scene()->addChild(TouchProbe::create("sharing", &journal, true, false));
    scene()->addChild(TouchProbe::create("below", &journal, true, true), -1);
    tapCentre();
    EXPECT_EQ(journal, (Journal{"sharing:began", "bottom:began", "sharing:ended", "bottom:ended"}))
        << "bottom swallows before the probe below is asked";
}

TEST_F(TouchDispatch, OnlyClaimantsHearMovedEndedAndCancelled) {
    scene()->addChild(TouchProbe::create("claimant", &journal, true, false));
    scene()->addChild(listenerOnly("watcher"), 1);
    // Two steps give two moved events. The watcher lies on top and is asked first, but having
    // declined the touch it hears none of what follows.
    ulvet::drive::drag(engine::Vec2(50, 50), engine::Vec2(60, 60), 2);
    EXPECT_EQ(journal, (Journal{"watcher:began", "claimant:began", "claimant:moved", "claimant:moved",
                                "claimant:ended"}));

    journal.clear();
    // The dispatcher is driven directly here to end the touch by cancelling it. The number 1 ties
    // the two calls to the same touch.
    dispatcher()->touchBegan(1, engine::Vec2(50, 50));
    dispatcher()->touchCancelled(1);
    EXPECT_EQ(journal, (Journal{"watcher:began", "claimant:began", "claimant:cancelled"}));
}

TEST_F(TouchDispatch, ListenersTakenOutInAnyOrderLeaveTheOthersInDrawingOrder) {
    std::vector<TouchProbe*> probes;
    for (int i = 0; i < 6; ++i) {
        probes.push_back(listenerOnly(("probe " + std::to_string(i)).c_str()));
        scene()->addChild(probes.back(), i);
    }
    // Two ways of leaving are mixed: probes 1 and 0 go with their nodes, while probe 4 loses only
    // its listener and its node stays in the scene.
    probes[1]->removeFromParent();
    dispatcher()->removeEventListener(probes[4]->listener());
    probes[0]->removeFromParent();
    // Ties with probe 2 at z order 2 and was added later, so it must come between probes 3 and 2
    // in the result.
    scene()->addChild(listenerOnly("added"), 2);
    tapCentre();
    EXPECT_EQ(journal, (Journal{"probe 5:began", "probe 3:began", "added:began", "probe 2:began"}));
}

TEST_F(TouchDispatch, AListenerAddedDuringDispatchWaitsForTheNextTouch) {
    TouchProbe* top = listenerOnly("top");
    scene()->addChild(top, 1);
    top->onBegan = [this] {
        // The tag check keeps the second tap from adding another node, so the second journal holds
        // "added" once.
        if (!scene()->getChildByTag(42)) {
            engine::Node* added = listenerOnly("added");
            added->setTag(42);
            // The new node lies below "top", where its turn would still be to come in the running
            // dispatch. Its absence from the first journal therefore shows that it was held back,
            // not that it was too late.
            scene()->addChild(added, 0);
        }
    };
    tapCentre();
    EXPECT_EQ(journal, Journal{"top:began"});
    journal.clear();
    tapCentre();
    EXPECT_EQ(journal, (Journal{"top:began", "added:began"}));
}

TEST_F(TouchDispatch, AListenerRemovedDuringDispatchHearsNothingMore) {
    TouchProbe* top = TouchProbe::create("top", &journal, true, false);
    TouchProbe* middle = TouchProbe::create("middle", &journal, true, false);
    TouchProbe* bottom = TouchProbe::create("bottom", &journal, true, false);
    scene()->addChild(bottom, 0);
    scene()->addChild(middle, 1);
    scene()->addChild(top, 2);
    // The top one takes the bottom one away before its turn; the middle one leaves after claiming.
    top->onBegan = [bottom] { bottom->removeFromParent(); };
    // The listener goes away inside its own began callback, after its entry is written. Although
    // the probe claims the touch, "middle:ended" must not follow.
    middle->onBegan = [this, middle] { dispatcher()->removeEventListener(middle->listener()); };
    tapCentre();
    EXPECT_EQ(journal, (Journal{"top:began", "middle:began", "top:ended"}));
}

TEST_F(TouchDispatch, ANodeHiddenPausedOrTakenOffByAnEarlierListenerHearsNothingMore) {
    TouchProbe* top = listenerOnly("top");
    TouchProbe* hidden = listenerOnly("hidden");
    TouchProbe* paused = listenerOnly("paused");
    // The reference keeps the node alive once the callback below takes it off the scene.
    engine::RefPtr<TouchProbe> taken(listenerOnly("taken off"));
    scene()->addChild(listenerOnly("bottom"), 0);
    scene()->addChild(taken.get(), 1);
    scene()->addChild(paused, 2);
    scene()->addChild(hidden, 3);
    scene()->addChild(top, 4);
    // The top probe is asked first, so all three changes happen before the others have their turn.
    // The bottom probe is untouched and must still be asked, which shows that the dispatch carries
    // on past the skipped ones.
    top->onBegan = [&] {
        hidden->setVisible(false);
        paused->pause();
        taken->removeFromParentAndCleanup(false);  // kept, listener and all, to come back later
    };
    tapCentre();
    EXPECT_EQ(journal, (Journal{"top:began", "bottom:began"}));
}

TEST_F(TouchDispatch, HiddenPausedAndOffSceneNodesHearNothing) {
    TouchProbe* hidden = listenerOnly("hidden");
    hidden->setVisible(false);
    engine::Node* hiddenParent = engine::Node::create();
    hiddenParent->setVisible(false);
    // This probe is visible itself; only its parent is hidden, so the dispatcher has to take
    // ancestors into account.
    hiddenParent->addChild(listenerOnly("under hidden parent"));
    TouchProbe* paused = listenerOnly("paused");
    engine::RefPtr<engine::Node> offScene(listenerOnly("off scene"));
    for (engine::Node* node :
         {static_cast<engine::Node*>(hidden), hiddenParent, static_cast<engine::Node*>(paused)}) {
        scene()->addChild(node);
    }
    scene()->addChild(listenerOnly("shown"));
    paused->pause();
    TouchProbe* disabled = listenerOnly("disabled");
    // Here the node stays visible and running and only its listener is switched off.
    disabled->listener()->setEnabled(false);
    scene()->addChild(disabled);

    tapCentre();
    EXPECT_EQ(journal, Journal{"shown:began"});
}

TEST_F(TouchDispatch, FixedPrioritiesComeBeforeOrAfterTheSceneGraph) {
    // Adds a listener that belongs to no node. It returns false, so nothing is claimed and all
    // four listeners are asked. Only the pointer to the name is captured, which is fine for the
    // string literals passed below.
    auto fixed = [this](const char* name, int priority) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](engine::Touch*, engine::Event*) {
            journal.push_back(std::string(name) + ":began");
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    };
    fixed("after", 5);
    // Negative priorities run before the scene graph and positive ones after it, lower numbers
    // first: -10, -1, the node, then 5. The listeners are added out of order so that the order of
    // adding cannot give this result.
    fixed("first", -10);
    fixed("before", -1);
    scene()->addChild(listenerOnly("node"));
    tapCentre();
    EXPECT_EQ(journal, (Journal{"first:began", "before:began", "node:began", "after:began"}));
}

TEST_F(TouchDispatch, TouchesCarryTheirLocationsInDesignUnits) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    std::vector<engine::Vec2> seen;
    listener->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        seen.push_back(touch->getLocation());
        // Claiming the touch is what lets the moved callback below be called.
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch* touch, engine::Event*) {
        // The delta is the step from the previous location: (15, 10) minus (10, 20) is (5, -10).
        // The start location stays at (10, 20) after the move.
        seen.push_back(touch->getDelta());
        seen.push_back(touch->getStartLocation());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene());
    dispatcher()->touchBegan(0, engine::Vec2(10, 20));
    dispatcher()->touchMoved(0, engine::Vec2(15, 10));
    dispatcher()->touchEnded(0, engine::Vec2(15, 10));
    EXPECT_EQ(seen, (std::vector<engine::Vec2>{{10, 20}, {5, -10}, {10, 20}}));
}

TEST_F(TouchDispatch, AFingerDownAgainWithoutBeingLiftedCancelsItsOldTouch) {
    // Claims without swallowing, so each touch also reaches the menu underneath at z order -1.
    scene()->addChild(TouchProbe::create("probe", &journal, true, false));
    int presses = 0;
    auto* item = engine::MenuItem::create(engine::Size(100, 100), [&](engine::Ref*) { ++presses; });
    item->setPosition(50, 50);
    scene()->addChild(engine::Menu::create(item, nullptr), -1);

    dispatcher()->touchBegan(0, engine::Vec2(50, 50));
    // The cancel for the old touch must arrive before the new touch begins, or a listener would
    // hold two touches with the same number.
    dispatcher()->touchBegan(0, engine::Vec2(50, 50));  // the end of the first one never came
    dispatcher()->touchEnded(0, engine::Vec2(50, 50));
    EXPECT_EQ(journal, (Journal{"probe:began", "probe:cancelled", "probe:began", "probe:ended"}));
    EXPECT_EQ(presses, 1) << "the menu let go of the lost touch and takes the new one";
}

TEST_F(TouchDispatch, OpacityZeroChangesNothingButDrawing) {
    // A transparent full-screen item that only swallows, as a busy overlay blocks the screen.
    auto* face = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0});
    auto* blocker = engine::MenuItemSprite::create(
        face, face, [this](engine::Ref*) { journal.push_back("blocker:pressed"); });
    blocker->setPosition(360, 780);
    blocker->setOpacity(0);
    // The menu lies under the probe added at z order 20, so a tap reaches the blocker only where
    // the probe does not claim it.
    scene()->addChild(engine::Menu::create(blocker, nullptr), 10);
    TouchProbe* faded = TouchProbe::create("faded", &journal);
    faded->setOpacity(0);
    scene()->addChild(faded, 20);
    int ticks = 0;
    faded->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    frames(6);

    tapCentre();
    // The first tap lands on the probe, which claims and swallows it, so the blocker is not
    // pressed. This one falls outside the probe: it is still asked and writes its began entry, but
    // does not claim, and the blocker takes the press.
    ulvet::drive::tapAt(engine::Vec2(500, 500));
    EXPECT_EQ(journal, (Journal{"faded:began", "faded:ended", "faded:began", "blocker:pressed"}));
    // Six frames are one 0.1 s interval, so the timer of a fully transparent node keeps running.
    EXPECT_EQ(ticks, 1);
}

}  // namespace
