// Frames as the driver runs them: whole frames for a span of app time, a stop when the app ends or
// the loop is stopped, and a wait for the network before each frame so a reply is there at once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "drive/Frames.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Scene.h"
#include "support/ApiServer.h"
#include "support/EngineTest.h"

namespace {

using namespace std::chrono_literals;

class DriveFrames : public testkit::EngineTest {};

TEST_F(DriveFrames, ASpanOfAppTimeIsWholeFramesRoundedUp) {
    // A frame is 1/60 of a second: 0.01 s is 0.6 of a frame and becomes 1, 0.02 s is 1.2 frames
    // and becomes 2. Zero and negative spans give no frame.
    EXPECT_EQ(ulvet::drive::framesFor(0.01), 1);
    EXPECT_EQ(ulvet::drive::framesFor(0.5), 30);
    EXPECT_EQ(ulvet::drive::framesFor(1), 60);
    EXPECT_EQ(ulvet::drive::framesFor(2.5), 150);
    EXPECT_EQ(ulvet::drive::framesFor(0.02), 2);
    EXPECT_EQ(ulvet::drive::framesFor(0), 0);
    EXPECT_EQ(ulvet::drive::framesFor(-1), 0);

    scene();
    const auto run = wait(1.5);
    EXPECT_EQ(run.frames, 90);
    EXPECT_FALSE(run.ended);
    EXPECT_FALSE(run.stopped);
}

TEST_F(DriveFrames, RunningStopsWhenTheAppEndsOrTheLoopStops) {
    // Half a second is 30 frames, so the callback ends the app in the 30th. That frame is counted,
    // and the remaining 70 are not run.
    scene()->scheduleOnce([](float) { engine::Director::getInstance()->end(); }, 0.5f, "quit");
    const auto ended = frames(100);
    EXPECT_EQ(ended.frames, 30);
    EXPECT_TRUE(ended.ended);
    EXPECT_TRUE(appEnded());
    // An ended app stays ended: a later run returns at once with no frame.
    EXPECT_EQ(frames(5).frames, 0);

    // A new director clears the ended state, so the second half sees a stopped loop alone and can
    // tell `stopped` from `ended`.
    engine::Director::reset();
    engine::Director::getInstance()->stopAnimation();
    const auto stopped = frames(10);
    EXPECT_EQ(stopped.frames, 0);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.ended);
}

TEST_F(DriveFrames, AFrameWaitsForTheReplyInFlight) {
    testkit::ApiServer server;
    // 300 ms is far longer than one frame, so the reply can arrive within frames(1) only if the
    // driver waits for it.
    server.script("getVersion", testkit::Reply::json(R"({"success":true})").after(300ms));
    scene();
    int replies = 0;
    auto* request = new engine::HttpRequest();
    request->setUrl(server.baseUrl() + "getVersion");
    request->setMethod(engine::HttpMethod::Post);
    request->setResponseCallback(scene(), [&](engine::HttpClient*, engine::HttpResponse*) { ++replies; });
    engine::HttpClient::getInstance()->send(request);
    // Drops the test's own reference right after sending; the request in flight does not depend on
    // it.
    request->release();

    const auto run = frames(1);
    EXPECT_EQ(replies, 1) << "the reply of a slow server arrives in the very next frame";
    EXPECT_FALSE(run.networkLate);
}

TEST_F(DriveFrames, AServerSlowerThanTheLimitLetsTheFrameRunAnyway) {
    testkit::ApiServer server;
    server.script("getVersion", testkit::Reply::json("{}").after(1500ms));
    scene();
    auto* request = new engine::HttpRequest();
    request->setUrl(server.baseUrl() + "getVersion");
    request->setResponseCallback(scene(), [](engine::HttpClient*, engine::HttpResponse*) {});
    engine::HttpClient::getInstance()->send(request);
    request->release();
    // Calls the driver directly to pass its own limit: after 100 ms of waiting for a reply that
    // takes 1500 ms, the frame runs without it and the run is marked late.
    const auto run = ulvet::drive::runFrames(1, 100ms);
    EXPECT_EQ(run.frames, 1);
    EXPECT_TRUE(run.networkLate);
}

}  // namespace
