// A fixture for the tests of the interactive nodes (menus, edit boxes, scroll views, web views): a
// fresh director with a 720 x 1560 design view and a running scene, touches sent through the real
// event dispatcher and time moved by frames.
#pragma once

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"

namespace enginetest {

class InteractiveScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        auto* director = engine::Director::getInstance();
        auto* view = engine::GLView::createWithFrameSize("test", engine::Size(1080, 2340));
        view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedWidth);
        director->setOpenGLView(view);
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { engine::Director::reset(); }

public:
    // Public so that tables of cases (plain functions taking the fixture) can build scenes.
    engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    void down(engine::Vec2 at, int id = 0) { dispatcher()->touchBegan(id, at); }
    void move(engine::Vec2 to, int id = 0) { dispatcher()->touchMoved(id, to); }
    void up(engine::Vec2 at, int id = 0) { dispatcher()->touchEnded(id, at); }
    void tap(engine::Vec2 at) {
        down(at);
        up(at);
    }
    // Down at `from`, through a few points on the way, up at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
        down(from);
        for (int i = 1; i <= steps; ++i)
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        up(to);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop();
    }

    engine::Scene* scene = nullptr;
};

}  // namespace enginetest
