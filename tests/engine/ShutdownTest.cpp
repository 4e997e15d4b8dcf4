// Covers: engine::Director and engine::HttpClient at process exit.
// An embedder may simply end the process while a scene still runs, without tearing the director
// down first: static destruction must then be safe in whatever order it comes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/HttpClient.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Runs in a child process; any sanitizer report there makes the child fail.
[[noreturn]] void runOneFrameAndExit(bool clientFirst) {
    Director::reset();
    if (clientFirst) HttpClient::getInstance();  // its static is then destroyed after the director's
    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::createWithFrameSize("exit", Size(1080, 2340)));
    Scene* scene = Scene::create();
    Menu* menu = Menu::create(MenuItem::create(Size(100, 100), [](Ref*) {}), nullptr);
    scene->addChild(menu);
    director->runWithScene(scene);
    menu->scheduleOnce([](float) {}, 5, "later");
    director->mainLoop();
    std::exit(0);
}

TEST(ShutdownTest, TheProcessMayEndWhileASceneRuns) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runOneFrameAndExit(false), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(runOneFrameAndExit(true), ::testing::ExitedWithCode(0), "");
}

}  // namespace
