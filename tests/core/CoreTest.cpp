/*
 * Gives core tests a known start: the base fixture is set up, shared state and settings are reset,
 * and the settings then point at the fixture's own server.
 */
#include "CoreTest.h"

#include "app/ScreenRegistry.h"
#include "core/OpenScreen.h"
#include "core/SharedState.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"

namespace coretest {

void CoreTest::SetUp() {
    testkit::EngineTest::SetUp();
    ulvet::discardSharedState();
    ulvet::ServiceConfig& config = ulvet::ServiceConfig::instance();
    // Reset first, so the two server addresses set below stand on plain defaults.
    config.clearOverrides();
    config.reload();
    config.setApiBase(server.baseUrl());
    config.setAppDownloadPage(server.urlFor("/download"));
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/Loading.plist");
    // The PIN pad hands off by name, as in the app.
    ulvet::installScreenRegistry();
}

void CoreTest::TearDown() {
    testkit::EngineTest::TearDown();
    // Undone here so that the next fixture does not inherit it.
    ulvet::setScreenMaker(nullptr);
    ulvet::discardSharedState();
    ulvet::ServiceConfig::instance().clearOverrides();
}

TestScreen* CoreTest::runTestScreen() {
    TestScreen* screen = TestScreen::create();
    engine::Director::getInstance()->runWithScene(screen);
    return screen;
}

}  // namespace coretest
