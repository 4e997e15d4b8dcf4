// Actions moved by frames: delays, calls with and without the node, sequences whose parts run in
// order on time, endless repetition, and actions that only advance while their node runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

namespace {

// Frames advance by 1/60 s, so a delay in seconds times 60 gives the number of frames it takes.
// Callbacks read frameNow() while a frame runs; the first frame of a test reads 1.
class Actions : public testkit::EngineTest {
public:
    unsigned long frameNow() const { return engine::Director::getInstance()->getTotalFrames(); }
    // The node is made a child of the scene because actions advance only there; the scene also
    // holds it while the test uses the raw pointer.
    engine::Node* liveNode() {
        engine::Node* node = engine::Node::create();
        scene()->addChild(node);
        return node;
    }
};

TEST_F(Actions, ASequenceRunsItsPartsInOrderEachAfterItsDelay) {
    engine::Node* node = liveNode();
    std::vector<std::pair<std::string, unsigned long>> calls;
    engine::Node* seenNode = nullptr;
    // Instant calls use up no time: "start" runs in frame 1, yet the 0.5 s delay still ends in
    // frame 30 and the following 1.0 s in frame 90, not one frame later for each call.
    node->runAction(engine::Sequence::create(engine::CallFunc::create([&] {
                                                 calls.push_back({"start", frameNow()});
                                             }),
                                             engine::DelayTime::create(0.5f), engine::CallFunc::create([&] {
                                                 calls.push_back({"half", frameNow()});
                                             }),
                                             engine::DelayTime::create(1.0f),
                                             engine::CallFuncN::create([&](engine::Node* target) {
                                                 seenNode = target;
                                                 calls.push_back({"end", frameNow()});
                                             })));
    frames(200);
    using Calls = std::vector<std::pair<std::string, unsigned long>>;
    EXPECT_EQ(calls, (Calls{{"start", 1}, {"half", 30}, {"end", 90}}));
    EXPECT_EQ(seenNode, node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "a finished sequence is gone";
}

TEST_F(Actions, ADelayStartedDuringAFrameCountsFromThatFrame) {
    // A reply or a timer starts a delay at the time of the frame it runs in; that frame's step must
    // not count the time before it, or every chained 0.1 s step would come a frame early.
    engine::Node* node = liveNode();
    std::vector<std::pair<float, unsigned long>> started, fired;
    auto startDelay = [&](float seconds) {
        started.push_back({seconds, frameNow()});
        // seconds is captured by value because the parameter is gone by the time the call runs.
        node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                                 engine::CallFunc::create([&fired, seconds, this] {
                                                     fired.push_back({seconds, frameNow()});
                                                 })));
    };
    node->scheduleOnce([&](float) { startDelay(0.1f); }, 0.5f, "tenth");
    node->scheduleOnce([&](float) { startDelay(0.01f); }, 1.0f, "hundredth");
    frames(90);
    ASSERT_EQ(started.size(), 2u);
    using Frames = std::vector<std::pair<float, unsigned long>>;
    // 0.1 s is six frames. 0.01 s is less than one frame of about 0.0167 s, yet it must wait for
    // the next frame rather than end in the one that started it.
    EXPECT_EQ(fired, (Frames{{0.1f, started[0].second + 6}, {0.01f, started[1].second + 1}}));
}

TEST_F(Actions, ADelayedCallFiresInTheFrameADelayAndACallWould) {
    engine::Node* node = liveNode();
    // Zero means not fired, as frames are counted from 1.
    struct Fired {
        unsigned long sequence = 0;
        unsigned long delayed = 0;
    };
    // The delays cover zero, less than a frame, exactly one frame and several frames; the longest
    // takes 60 frames, inside the 90 that are run.
    const float delays[] = {0.0f, 0.01f, 1.0f / 60, 0.1f, 0.7f, 1.0f};
    std::vector<Fired> fired(std::size(delays));
    auto start = [&] {
        for (std::size_t i = 0; i < std::size(delays); ++i) {
            node->runAction(engine::Sequence::create(
                engine::DelayTime::create(delays[i]),
                engine::CallFunc::create([&fired, i, this] { fired[i].sequence = frameNow(); })));
            auto call = [&fired, i, this] { fired[i].delayed = frameNow(); };
            node->runAction(engine::DelayedCall<decltype(call)>::create(delays[i], call));
        }
    };
    // Started between frames and, a second time, from within a frame.
    start();
    frames(90);
    for (std::size_t i = 0; i < fired.size(); ++i) {
        // Without this check two callbacks that never ran would compare equal at 0.
        EXPECT_NE(fired[i].delayed, 0u) << delays[i];
        EXPECT_EQ(fired[i].delayed, fired[i].sequence) << delays[i];
    }
    node->scheduleOnce([&](float) { start(); }, 0.25f, "again");
    frames(90);
    for (std::size_t i = 0; i < fired.size(); ++i)
        EXPECT_EQ(fired[i].delayed, fired[i].sequence) << delays[i];
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "a delayed call that fired is gone";

    unsigned long late = 0;
    auto never = [&late, this] { late = frameNow(); };
    // Stopped before a single frame has run; the 30 frames that follow are five times the 0.1 s
    // delay.
    node->runAction(engine::DelayedCall<decltype(never)>::create(0.1f, never));
    node->stopAllActions();
    frames(30);
    EXPECT_EQ(late, 0u) << "a stopped delayed call never fires";
}

TEST_F(Actions, ADelayStartedDuringAFrameOnAPausedNodeCountsEveryFrameAfterItsResume) {
    engine::Node* node = liveNode();
    node->pause();
    unsigned long fired = 0;
    // The timer belongs to the scene, since the node is paused. It starts the delay around frame
    // 6, so the node then stays paused for many frames that must not count.
    scene()->scheduleOnce(
        [&](float) {
            node->runAction(engine::Sequence::create(engine::DelayTime::create(0.05f),
                                                     engine::CallFunc::create([&] { fired = frameNow(); })));
        },
        0.1f, "start");
    frames(20);
    node->resume();
    const unsigned long resumedAfter = frameNow();
    frames(10);
    // 0.05 s is three frames. The allowance for a start inside a frame must not be taken from the
    // first frame after the resume, which would make it four.
    EXPECT_EQ(fired, resumedAfter + 3) << "three frames of 1/60 s after the resume";
}

TEST_F(Actions, RepeatForeverRunsItsActionAgainEachTime) {
    engine::Node* node = liveNode();
    std::vector<unsigned long> ticks;
    int everyFrame = 0;
    // Each round starts where the last delay ended, so the calls stay on 30, 60 and 90; losing a
    // frame per round would give 30, 61 and 92.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create([&] { ticks.push_back(frameNow()); }))));
    node->runAction(engine::RepeatForever::create(engine::CallFunc::create([&] { ++everyFrame; })));
    frames(90);
    EXPECT_EQ(ticks, (std::vector<unsigned long>{30, 60, 90}));
    EXPECT_EQ(everyFrame, 90) << "an instant action repeats once a frame";
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST_F(Actions, ActionsAdvanceOnlyWhileTheirNodeRuns) {
    // Not in a scene at first, the node needs the test's own reference to live through the frames.
    engine::RefPtr<engine::Node> node(engine::Node::create());
    int calls = 0;
    node->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                             engine::CallFunc::create([&] { ++calls; })));
    frames(60);
    EXPECT_EQ(calls, 0);
    scene()->addChild(node.get());
    // The 60 frames outside the scene count for nothing: the 0.5 s delay needs 30 from here, so it
    // is still waiting after 29.
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Actions, StoppedActionsNeverRunAgain) {
    engine::Node* node = liveNode();
    int stoppedOne = 0, stoppedAll = 0;
    engine::Action* single = node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(0.1f), engine::CallFunc::create([&] { ++stoppedOne; }))));
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(0.1f), engine::CallFunc::create([&] { ++stoppedAll; }))));
    // Six frames are one 0.1 s round: both counters reach 1, then only stoppedAll gets a second
    // round before everything is stopped.
    frames(6);
    node->stopAction(single);
    frames(6);
    node->stopAllActions();
    frames(30);
    EXPECT_EQ(stoppedOne, 1);
    EXPECT_EQ(stoppedAll, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
