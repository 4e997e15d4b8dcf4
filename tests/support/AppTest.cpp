#include "support/AppTest.h"

#include <optional>

#include "app/ScreenRegistry.h"
#include "app/UlvetApp.h"
#include "core/OpenScreen.h"
#include "core/ServiceConfig.h"
#include "core/SharedState.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace testkit {

void AppTest::SetUp() {
    EngineTest::SetUp();
    server_ = std::make_unique<ApiServer>();
    ulvet::discardSharedState();
    ulvet::ServiceConfig& config = ulvet::ServiceConfig::instance();
    config.clearOverrides();
    config.reload();  // the package folder is this test's
    config.setApiBase(server_->baseUrl());
    config.setHostClassPath(host().classPath());
    config.setCaFile("");
    // Pages the app opens in the host's browser stay on loopback too.
    config.setAppDownloadPage(server_->urlFor("/download"));
    config.setShopPage(server_->urlFor("/shop"));
    config.setWebHost(server_->origin());
    // Fixtures that show a screen without booting the app still hand off by name.
    ulvet::installScreenRegistry();
}

void AppTest::TearDown() {
    EngineTest::TearDown();  // drops requests in flight and the screens before the app goes
    ulvet::releaseApplication();
    ulvet::setScreenMaker(nullptr);
    ulvet::discardSharedState();
    ulvet::ServiceConfig::instance().clearOverrides();
    server_.reset();
}

bool AppTest::boot() {
    // A phone starts without a view and hands the app one of its screen's size.
    engine::Director::reset();
    ulvet_native_entry(nullptr);
    return engine::platform::launch(kScreenPixels);
}

void AppTest::toBackground() {
    engine::platform::enterBackground();
}

void AppTest::toForeground() {
    engine::platform::enterForeground();
}

std::string AppTest::runningScreen() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? std::string(scene->typeName()) : std::string();
}

}  // namespace testkit
