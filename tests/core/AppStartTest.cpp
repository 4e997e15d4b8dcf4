// Covers: UlvetApp (src/app/UlvetApp.h), the application object the platform starts.
#include <gtest/gtest.h>

#include <string>

#include "CoreTest.h"
#include "app/UlvetApp.h"
#include "core/HostCalls.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/HostBridge.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

namespace coretest {
namespace {

// Starts the real application object in each test, with the version request answered by a script.
class AppStart : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The frame cache is shared by the whole process; frames left by an earlier test would
        // make timerFramesLoaded true before the app has loaded any.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        server.script("getVersion",
                      testkit::Reply::json(R"({"success":true,"payload":{"version":"0.0.0"}})"));
    }
    void TearDown() override {
        // The application goes before the base fixture takes down what it was running on.
        ulvet::releaseApplication();
        CoreTest::TearDown();
    }
    static bool timerFramesLoaded() {
        // One frame of the timer sheet stands for the whole sheet.
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("012_Timer-hd.png") != nullptr;
    }
};

TEST_F(AppStart, NativeEntryLogsAndReplacesTheApplication) {
    ulvet_native_entry(nullptr);
    ulvet::UlvetApp* first = ulvet::heldApplication();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::Application::getInstance(), first);
    bool found = false;
    for (const engine::LogLine& line : logLines()) {
        if (line.tag == "main" && line.text == "ulvet_native_entry" && line.priority == 3) found = true;
    }
    EXPECT_TRUE(found);

    // The new object is made before the old one goes, so the two cannot share an address.
    ulvet_native_entry(nullptr);
    // Checked first, because a null pointer would also differ from `first` and pass the next line.
    ASSERT_NE(ulvet::heldApplication(), nullptr);
    EXPECT_NE(ulvet::heldApplication(), first);
    EXPECT_EQ(engine::Application::getInstance(), ulvet::heldApplication());
    ulvet::releaseApplication();
    // Releasing the held object must also clear the engine's own pointer to it.
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST_F(AppStart, LaunchSetsUpTheEngineThenRunsTheFirstScreen) {
    // What the app has done by the time the start-up reset asks the host for the language.
    struct AtReset {
        bool called = false;
        // The flags start at the opposite of what is expected, so a probe that never ran cannot
        // pass for a good state.
        bool screenRunning = true;
        bool framesLoaded = true;
        engine::Size design;
        bool stats = true;
        double interval = 0;
    } atReset;
    const std::string classPath = ulvet::ServiceConfig::instance().hostClassPath();
    // The start-up reset asks the host for the language, so a handler for that call can look at
    // the engine in the middle of the launch. It answers "en", which the language check further
    // down relies on.
    engine::HostRegistry::instance().registerStaticMethod(
        classPath, "GetLang", std::string(ulvet::host_call::kTextResult),
        [&atReset](const engine::HostArguments&) {
            engine::Director* director = engine::Director::getInstance();
            atReset = {true,
                       director->getRunningScene() != nullptr,
                       timerFramesLoaded(),
                       director->getOpenGLView()->getDesignResolutionSize(),
                       director->isDisplayStats(),
                       director->getAnimationInterval()};
            return engine::HostResult("en");
        });

    ulvet_native_entry(nullptr);
    ASSERT_TRUE(engine::platform::launch(engine::Size(1080, 2400)));
    // The handler refers to the local atReset, so it must not stay registered after this test.
    engine::HostRegistry::instance().unregisterStaticMethod(classPath, "GetLang",
                                                            ulvet::host_call::kTextResult);

    ASSERT_TRUE(atReset.called);
    // The order of the launch: view, design size and frame rate are set before the reset, the
    // timer frames and the first screen come after it.
    EXPECT_FALSE(atReset.screenRunning);
    EXPECT_FALSE(atReset.framesLoaded);
    // The scale is 720 / 1080, and 2400 times that is 1600.
    EXPECT_EQ(atReset.design, engine::Size(720, 1600));  // fixed width: the height follows the screen
    EXPECT_FALSE(atReset.stats);
    EXPECT_DOUBLE_EQ(atReset.interval, 1.0 / 60);

    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getOpenGLView()->getTitle(), "");  // the platform's own view was kept
    EXPECT_EQ(director->getVisibleSize(), engine::Size(720, 1600));
    EXPECT_EQ(shared().language, UiLanguage::English);
    EXPECT_TRUE(shared().versionCheckOn);
    EXPECT_TRUE(shared().mainStartPending);
    EXPECT_TRUE(timerFramesLoaded());
    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getRunningScene()->typeName(), "HelloWorld2");

    // The version request leaves once the first screen runs; two frames are enough to see that it
    // is sent a single time.
    frames(2);
    EXPECT_EQ(server.requestsTo("getVersion").size(), 1u);
}

TEST_F(AppStart, WithoutAPlatformViewTheAppMakesItsOwnWindow) {
    // Drops the director with its view, so the launch has none to take over.
    engine::Director::reset();
    // With no host answer for the language, the app falls back to Chinese, as checked below.
    host().setMissing("GetLang");
    ulvet_native_entry(nullptr);
    ASSERT_TRUE(engine::platform::launch(std::nullopt));
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    // The title tells the two cases apart: the app's own window bears its name, a platform view
    // has an empty one.
    EXPECT_EQ(view->getTitle(), "Ulvet");
    EXPECT_EQ(view->getVisibleSize().width, 720);
    EXPECT_EQ(shared().language, UiLanguage::Chinese);

    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    // Checks the sum of the colour bits, not how they are split among the channels.
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);
}

TEST_F(AppStart, BackgroundOnlyPausesTheFrameLoop) {
    ulvet_native_entry(nullptr);
    ASSERT_TRUE(engine::platform::launch(engine::Size(1080, 2340)));
    frames(2);
    engine::Director* director = engine::Director::getInstance();
    // Kept to show after the return that the same screen is still running and was not built anew.
    engine::Scene* first = director->getRunningScene();
    const double before = director->getTotalTime();

    engine::platform::enterBackground();
    EXPECT_FALSE(director->isAnimating());
    // Ten frames are asked for, but the loop reports that it stopped, and the director's clock
    // must not move.
    EXPECT_TRUE(frames(10).stopped);
    EXPECT_DOUBLE_EQ(director->getTotalTime(), before);

    engine::platform::enterForeground();
    EXPECT_TRUE(director->isAnimating());
    frames(2);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_GT(director->getTotalTime(), before);
    EXPECT_EQ(server.requestsTo("getVersion").size(), 1u);  // no second start-up
}

}  // namespace
}  // namespace coretest
