// Covers: engine::Director's main loop and engine::GLView.
// The director's frame loop and view: one frame is 1/60 s of app time; ending the app stops the
// loop for good; a stopped loop (the app in the background) runs no timer or action, and the first
// frame after a restart has a normal delta; the fixed-width design keeps 720 across the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drive/Frames.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/Scene.h"
#include "support/ApiServer.h"
#include "support/EngineTest.h"

namespace {

class FrameLoop : public testkit::EngineTest {
public:
    engine::Director* director() { return engine::Director::getInstance(); }
};

TEST_F(FrameLoop, AFrameIsASixtiethOfASecond) {
    scene();
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    const auto run = frames(120);
    EXPECT_EQ(run.frames, 120);
    // 120 frames of 1/60 s make 2 s. The tolerance allows for rounding, as 1/60 has no exact
    // binary form.
    EXPECT_NEAR(director()->getTotalTime(), 2.0, 1e-9);
    EXPECT_EQ(director()->getTotalFrames(), 120u);
}

TEST_F(FrameLoop, EndingTheAppStopsTheLoop) {
    int fires = 0;
    scene()->schedule(
        [&](float) {
            // The app ends from within a running frame. That third frame is still completed and
            // counted, which is why 3 of the 100 frames asked for are reported.
            if (++fires == 3) director()->end();
        },
        0.0f, "each frame");
    const auto run = frames(100);
    EXPECT_EQ(fires, 3);
    EXPECT_EQ(run.frames, 3);
    EXPECT_TRUE(run.ended);
    EXPECT_TRUE(appEnded());
    EXPECT_FALSE(director()->mainLoop());
    // Ending is final: unlike after stopAnimation(), the loop must not come back when started
    // again.
    director()->startAnimation();
    EXPECT_FALSE(director()->isAnimating()) << "an ended app does not start again";
}

TEST_F(FrameLoop, NothingRunsInTheBackgroundAndTheFirstFrameBackHasANormalDelta) {
    std::vector<float> deltas;
    int actionCalls = 0;
    scene()->schedule([&](float dt) { deltas.push_back(dt); }, 0.0f, "each frame");
    // The repeated action takes no time, so it could repeat endlessly within one frame. It is
    // expected once a frame: two calls after two frames.
    scene()->runAction(engine::RepeatForever::create(engine::CallFunc::create([&] { ++actionCalls; })));
    frames(2);

    director()->stopAnimation();
    // 600 frames would be 10 s of app time, yet none is run while the loop is stopped.
    const auto run = frames(600);
    EXPECT_TRUE(run.stopped);
    EXPECT_EQ(run.frames, 0);
    EXPECT_EQ(deltas.size(), 2u);
    EXPECT_EQ(actionCalls, 2);

    director()->startAnimation();
    frames(1);
    ASSERT_EQ(deltas.size(), 3u);
    // The delta is one normal frame and does not include the time spent stopped; otherwise timers
    // and actions would jump ahead on return.
    EXPECT_FLOAT_EQ(deltas.back(), 1.0f / 60);
    EXPECT_EQ(actionCalls, 3);
}

TEST_F(FrameLoop, RepliesWaitInTheBackgroundForTheFirstFrameBack) {
    testkit::ApiServer server;
    server.script("ping", testkit::Reply::json("{}"));
    int replies = 0;
    auto* request = new engine::HttpRequest();
    request->setUrl(server.baseUrl() + "ping");
    request->setResponseCallback(scene(), [&](engine::HttpClient*, engine::HttpResponse*) { ++replies; });
    // The loop is stopped before sending, so no frame can deliver the reply early.
    director()->stopAnimation();
    engine::HttpClient::getInstance()->send(request);
    // Gives up the reference that came with new; the test does not use the request after this.
    request->release();
    // Delivery is part of a frame, so with the loop stopped the callback must not run however many
    // frames are asked for.
    frames(30);
    EXPECT_EQ(replies, 0);
    director()->startAnimation();
    frames(1);
    EXPECT_EQ(replies, 1);
}

TEST_F(FrameLoop, AFrameDeliversRepliesThenRunsTimersThenActions) {
    testkit::ApiServer server;
    server.script("ping", testkit::Reply::json("{}"));
    std::vector<std::string> order;
    // Action, timer and request are set up in the reverse of the expected order, so the result
    // cannot simply reflect the order of registration.
    scene()->runAction(engine::CallFunc::create([&] { order.push_back("action"); }));
    scene()->scheduleOnce([&](float) { order.push_back("timer"); }, 0.0f, "once");
    auto* request = new engine::HttpRequest();
    request->setUrl(server.baseUrl() + "ping");
    request->setResponseCallback(
        scene(), [&](engine::HttpClient*, engine::HttpResponse*) { order.push_back("reply"); });
    engine::HttpClient::getInstance()->send(request);
    request->release();
    // All three have to happen within this single frame.
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"reply", "timer", "action"}));
}

// A screen in pixels and the size in design units that should be visible on it.
struct ScreenCase {
    engine::Size pixels;
    engine::Size visible;
};

TEST_F(FrameLoop, FixedWidthDesignKeeps720AcrossEveryScreen) {
    // The width sets the scale and the height follows from it. 1080 pixels for 720 units is 1.5
    // pixels a unit, so 2400 pixels show 1600 units and 2340 show 1560. At 1440 pixels the scale
    // is 2, and 2560 pixels show 1280.
    const ScreenCase cases[] = {
        {{1080, 2400}, {720, 1600}},
        {{1080, 2340}, {720, 1560}},
        {{720, 1280}, {720, 1280}},
        {{1440, 2560}, {720, 1280}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels.width << "x" << c.pixels.height);
        engine::GLView* view = engine::GLView::createWithFrameSize("screen", c.pixels);
        view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedWidth);
        // The view has to be in place before the scene is created, since a new scene takes its
        // size from it.
        director()->setOpenGLView(view);
        EXPECT_EQ(director()->getVisibleSize(), c.visible);
        EXPECT_EQ(engine::Scene::create()->getContentSize(), c.visible) << "a scene fills the screen";
    }
}

TEST_F(FrameLoop, ScreenPixelsMapToDesignUnitsFromTheTop) {
    engine::GLView* view = engine::GLView::createWithFrameSize("screen", engine::Size(1080, 2400));
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedWidth);
    auto expectNear = [](engine::Vec2 actual, engine::Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3);
        EXPECT_NEAR(actual.y, expected.y, 1e-3);
    };
    // Screen y runs down from the top and design y up from the bottom, so screen y 0 is design y
    // 1600. At 1.5 pixels a unit, x 540 becomes 360 and the lowest row, 2400, becomes 0.
    expectNear(view->screenToDesign(engine::Vec2(0, 0)), engine::Vec2(0, 1600));
    expectNear(view->screenToDesign(engine::Vec2(540, 2400)), engine::Vec2(360, 0));
    expectNear(view->designToScreen(engine::Vec2(360, 1600)), engine::Vec2(540, 0));
}

}  // namespace
