// Covers: engine::Director and engine::Scene.
// Scenes: the director runs one; a replacement takes effect at the start of the next frame while
// the rest of the current event still runs on the old scene; a scene added under the running one
// (a pop-up) works until it is removed.
#include <gtest/gtest.h>

#include "ProbeNode.h"
#include "drive/Input.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

namespace {

using enginetest::Journal;
using enginetest::TouchProbe;

class SceneReplacement : public testkit::EngineTest {
public:
    // Looked up on each call, so the fixture keeps no director pointer from one test to the next.
    engine::Director* director() { return engine::Director::getInstance(); }
};

// The request comes from inside a touch callback, the hardest moment for it: the old button must
// still get its ended, and the new probe, which covers the same spot, must hear nothing of this
// tap.
TEST_F(SceneReplacement, TheReplacementRunsFromTheNextFrameAndTheEventFinishesOnTheOldScene) {
    Journal journal;
    engine::Scene* first = scene();
    // From the replacement on, first may dangle, so whether the old scene is gone is asked of this
    // weak handle.
    engine::WeakPtr<engine::Scene> firstWeak(first);
    engine::Scene* second = nullptr;

    TouchProbe* button = TouchProbe::create("first", &journal);
    engine::Scene* runningAfterCall = nullptr;
    button->onBegan = [&] {
        // As a screen does: make the next one and ask for it in the same breath.
        second = engine::Scene::create();
        second->addChild(TouchProbe::create("second", &journal));
        director()->replaceScene(second);
        runningAfterCall = director()->getRunningScene();
    };
    first->addChild(button);
    int oldTimerFires = 0;
    // At 0.05 s the timer needs three frames, but its scene runs for only one. The 30 frames after
    // the replacement would fire it about ten times if it were still scheduled.
    button->schedule([&](float) { ++oldTimerFires; }, 0.05f, "old");
    frames(1);

    ulvet::drive::tapAt(engine::Vec2(50, 50));
    EXPECT_EQ(runningAfterCall, first);
    EXPECT_EQ(journal, (Journal{"first:began", "first:ended"}));
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_EQ(director()->getNextScene(), second);

    frames(1);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
    EXPECT_FALSE(firstWeak) << "nothing holds the old scene once it is replaced";
    frames(30);
    EXPECT_EQ(oldTimerFires, 0);

    journal.clear();
    ulvet::drive::tapAt(engine::Vec2(50, 50));
    EXPECT_EQ(journal, (Journal{"second:began", "second:ended"}));
}

TEST_F(SceneReplacement, AReplacementAskedForByATimerWaitsForTheNextFrame) {
    engine::Scene* first = scene();
    engine::Scene* second = engine::Scene::create();
    engine::Scene* runningForLaterTimer = nullptr;
    unsigned long secondStartedAt = 0;
    // With no delay this fires in the first frame in which second runs. Frame 1 makes the request
    // and frame 2 starts the scene, hence the expected 2.
    second->scheduleOnce([&](float) { secondStartedAt = director()->getTotalFrames(); }, 0.0f, "start");
    first->scheduleOnce([&](float) { director()->replaceScene(second); }, 0.0f, "asks");
    // Must be scheduled after "asks", so that it looks at the running scene once the replacement
    // has already been requested in the same frame.
    first->scheduleOnce([&](float) { runningForLaterTimer = director()->getRunningScene(); }, 0.0f, "later");

    frames(1);
    EXPECT_EQ(runningForLaterTimer, first) << "the rest of the frame still runs on the old scene";
    EXPECT_EQ(director()->getRunningScene(), first);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(secondStartedAt, 2u) << "the new scene's timers run from the frame it starts in";
}

TEST_F(SceneReplacement, TimersOfTheOldSceneStopEvenWhenItIsKeptAlive) {
    // The strong handle rules out destruction as the reason the timer stops: the scene lives on,
    // and leaving the director alone must silence it.
    engine::RefPtr<engine::Scene> first(scene());
    int fires = 0;
    first->schedule([&](float) { ++fires; }, 0.1f, "tick");
    frames(6);
    ASSERT_EQ(fires, 1);
    director()->replaceScene(engine::Scene::create());
    frames(60);
    EXPECT_EQ(fires, 1);
    EXPECT_FALSE(first->isRunning());
}

// A null request must neither wait as the next scene nor clear the running one. Frames follow
// because a replacement would only show at the start of the next one.
TEST_F(SceneReplacement, ANullSceneIsRefused) {
    engine::Scene* first = scene();
    director()->replaceScene(nullptr);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    frames(2);
    EXPECT_EQ(director()->getRunningScene(), first);
    director()->runWithScene(nullptr);
    EXPECT_EQ(director()->getRunningScene(), first);
}

// This test leaves out scene(), from which the others get their running scene. With no old scene
// to finish an event on, the replacement need not wait, so no frame is run before the checks.
TEST_F(SceneReplacement, WithoutARunningSceneAReplacementRunsAtOnce) {
    ASSERT_EQ(director()->getRunningScene(), nullptr);
    engine::Scene* only = engine::Scene::create();
    director()->replaceScene(only);
    EXPECT_EQ(director()->getRunningScene(), only);
    EXPECT_TRUE(only->isRunning());
}

// Both probes have the same 100 x 100 box at the origin, so only z 10 and swallowing decide who
// hears the tap. After the removal the screen gets the very next tap, with no frame in between.
TEST_F(SceneReplacement, APopUpSceneUnderTheRunningSceneTakesInputUntilRemoved) {
    Journal journal;
    scene()->addChild(TouchProbe::create("screen", &journal));
    engine::Scene* popUp = engine::Scene::create();
    popUp->addChild(TouchProbe::create("popup", &journal));
    scene()->addChild(popUp, 10);
    frames(1);

    ulvet::drive::tapAt(engine::Vec2(50, 50));
    EXPECT_EQ(journal, (Journal{"popup:began", "popup:ended"})) << "the pop-up is on top and swallows";

    journal.clear();
    popUp->removeFromParent();
    ulvet::drive::tapAt(engine::Vec2(50, 50));
    EXPECT_EQ(journal, (Journal{"screen:began", "screen:ended"}));
}

}  // namespace
