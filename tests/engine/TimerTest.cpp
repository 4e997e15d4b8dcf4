// Covers: engine::Node's timers on engine::Scheduler.
// Timers on nodes, moved by frames: the first fire comes one interval after scheduling, a 0.01 s
// delay fires on the next frame, scheduling again keeps the phase, timers fire in the order they
// were scheduled and at most once a frame, and a removed timer never fires again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

namespace {

class Timers : public testkit::EngineTest {
public:
    // A node in the running scene.
    engine::Node* liveNode() {
        engine::Node* node = engine::Node::create();
        scene()->addChild(node);
        return node;
    }
};

struct IntervalCase {
    float interval;
    // The interval at 60 frames a second, so 0.1 s gives 6 frames and 2.5 s gives 150.
    long framesToFirstFire;
};

TEST_F(Timers, TheFirstFireComesOneIntervalAfterSchedulingThenEveryInterval) {
    for (const IntervalCase c : {IntervalCase{0.1f, 6}, {0.5f, 30}, {1.0f, 60}, {2.5f, 150}}) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval);
        engine::Node* node = liveNode();
        std::vector<unsigned long> fireFrames;
        // The director's frame count runs on from one case to the next, so fires are recorded
        // relative to this value.
        const unsigned long start = engine::Director::getInstance()->getTotalFrames();
        node->schedule(
            [&](float) { fireFrames.push_back(engine::Director::getInstance()->getTotalFrames() - start); },
            c.interval, "repeat");
        // Three intervals are run and the whole list is compared, so an early, late, missing or
        // extra fire fails. For 0.5 s the run is 90 frames and the fires must be at 30, 60 and 90.
        frames(c.framesToFirstFire * 3);
        EXPECT_EQ(fireFrames,
                  (std::vector<unsigned long>{static_cast<unsigned long>(c.framesToFirstFire),
                                              static_cast<unsigned long>(c.framesToFirstFire * 2),
                                              static_cast<unsigned long>(c.framesToFirstFire * 3)}));
        // The callback refers to fireFrames and start, which end with this pass of the loop, so
        // the node and its timer must go before the next case runs frames.
        node->removeFromParent();
    }
}

TEST_F(Timers, AOneShotDelayFiresOnceAndAHundredthOfASecondIsTheNextFrame) {
    engine::Node* node = liveNode();
    int shortFires = 0, longFires = 0;
    node->scheduleOnce([&](float) { ++shortFires; }, 0.01f, "soon");
    node->scheduleOnce([&](float) { ++longFires; }, 1.0f, "later");
    frames(1);
    EXPECT_EQ(shortFires, 1);
    EXPECT_FALSE(node->isScheduled("soon"));
    // With the frame above this makes 59 frames, about 0.983 s, one short of the long delay. The
    // next single frame completes the second.
    frames(58);
    EXPECT_EQ(longFires, 0);
    frames(1);
    EXPECT_EQ(longFires, 1);
    frames(120);
    EXPECT_EQ(shortFires, 1);
    EXPECT_EQ(longFires, 1);
}

TEST_F(Timers, SchedulingAgainKeepsTheTimerAndItsPhase) {
    engine::Node* node = liveNode();
    std::vector<std::string> fired;
    node->schedule([&](float) { fired.push_back("original"); }, 1.0f, "poll");
    frames(30);
    // Same key, half a second in. A restarted timer would be due at frame 90 and leave the list
    // empty at frame 60, and a swapped callback would record "replacement".
    node->schedule([&](float) { fired.push_back("replacement"); }, 1.0f, "poll");
    frames(30);
    EXPECT_EQ(fired, std::vector<std::string>{"original"})
        << "still due at one second, by the first callback";
}

TEST_F(Timers, TimersFireInTheOrderTheyWereScheduledAtMostOnceAFrame) {
    std::vector<std::string> fired;
    engine::Node* top = liveNode();
    engine::Node* bottom = liveNode();
    // The lower z order puts this node first in drawing order, so the expected list shows that
    // drawing order has no say. The "top again" entry after "bottom" shows that timers are not
    // grouped by node either.
    bottom->setLocalZOrder(-5);
    top->schedule([&](float) { fired.push_back("top"); }, 0.1f, "a");
    bottom->schedule([&](float) { fired.push_back("bottom"); }, 0.1f, "b");
    top->schedule([&](float) { fired.push_back("top again"); }, 0.1f, "c");
    frames(6);
    EXPECT_EQ(fired, (std::vector<std::string>{"top", "bottom", "top again"}));

    int fast = 0;
    // About sixteen of these intervals fit into one frame, yet ten frames must give ten fires: the
    // missed ones are not made up.
    top->schedule([&](float) { ++fast; }, 0.001f, "faster than frames");
    frames(10);
    EXPECT_EQ(fast, 10);
}

TEST_F(Timers, ATimerScheduledDuringAFrameStartsCountingWithTheNext) {
    engine::Node* node = liveNode();
    unsigned long firedAt = 0;
    node->scheduleOnce(
        [&](float) {
            node->scheduleOnce([&](float) { firedAt = engine::Director::getInstance()->getTotalFrames(); },
                               0.0f, "inner");
        },
        0.0f, "outer");
    frames(3);
    // The outer timer fires on frame 1 and the inner one on frame 2. The count is compared without
    // a start value, so the test relies on beginning at frame 0.
    EXPECT_EQ(firedAt, 2u);
}

TEST_F(Timers, ARemovedTimerNeverFiresAgain) {
    engine::Node* node = liveNode();
    int byKey = 0, all = 0, selfRemoved = 0;
    node->schedule([&](float) { ++byKey; }, 0.1f, "by key");
    node->schedule([&](float) { ++all; }, 0.1f, "all");
    node->schedule(
        [&](float) {
            ++selfRemoved;
            // The timer is removed while its own callback is running, which must be allowed and
            // must leave the count at one.
            node->unschedule("self");
        },
        0.1f, "self");
    frames(6);
    node->unschedule("by key");
    // Frames 7 to 18 would bring two more fires to each 0.1 s timer. Only "all" is still
    // scheduled, so it alone goes from 1 to 3.
    frames(12);
    EXPECT_EQ(byKey, 1);
    EXPECT_EQ(selfRemoved, 1);
    EXPECT_EQ(all, 3);
    node->unscheduleAllCallbacks();
    frames(12);
    EXPECT_EQ(all, 3);
}

// Member timers are keyed by the member: one key each, so two members never clash.
class Poller : public engine::Node {
public:
    void tick(float) { ++ticks; }
    void tock(float) { ++tocks; }
    int ticks = 0;
    int tocks = 0;
};

TEST_F(Timers, MemberTimersAreKeyedByTheirMember) {
    auto* poller = engine::createNode<Poller>();
    scene()->addChild(poller);
    poller->schedule(&Poller::tick, 0.1f);
    poller->schedule(&Poller::tock, 0.5f);
    EXPECT_TRUE(poller->isScheduled(&Poller::tick));
    // In 30 frames a 0.1 s timer fires five times and a 0.5 s timer once. Removing the first must
    // leave the second on its own beat, with its next fire at frame 60.
    frames(30);
    EXPECT_EQ(poller->ticks, 5);
    EXPECT_EQ(poller->tocks, 1);
    poller->unschedule(&Poller::tick);
    frames(30);
    EXPECT_EQ(poller->ticks, 5);
    EXPECT_EQ(poller->tocks, 2);
}

TEST_F(Timers, OnlyNodesOfTheRunningSceneThatAreNotPausedCountTime) {
    // No parent holds this node until it joins the scene below, so the test keeps its own
    // reference.
    engine::RefPtr<engine::Node> offScene(engine::Node::create());
    engine::Node* paused = liveNode();
    int offFires = 0, pausedFires = 0;
    offScene->schedule([&](float) { ++offFires; }, 0.1f, "t");
    paused->schedule([&](float) { ++pausedFires; }, 0.1f, "t");
    paused->pause();
    frames(30);
    EXPECT_EQ(offFires, 0);
    EXPECT_EQ(pausedFires, 0);

    scene()->addChild(offScene.get());
    paused->resume();
    // Exactly one interval. Had the 30 frames spent off the scene or paused been saved up, the
    // counts would be higher than one.
    frames(6);
    EXPECT_EQ(offFires, 1) << "counting starts once the node runs";
    EXPECT_EQ(pausedFires, 1);
}

}  // namespace
