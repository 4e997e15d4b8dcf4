// A fixture for the tests of the visual nodes (sprites, frames, labels, drawings): a fresh director
// running a scene on a 720-wide design view, the app package and a temporary folder as search
// paths, empty picture and frame caches, and a way to write small PNG files for a test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

namespace enginetest {

class VisualScene : public ::testing::Test {
protected:
    void SetUp() override {
        resetCaches();
        engine::FileUtils::instance().setSearchPaths({folder.path(), std::string(ULVET_PACKAGE_DIR) + "/"});
        auto* director = engine::Director::getInstance();
        auto* view = engine::GLView::createWithFrameSize("test", engine::Size(1080, 2340));
        view->setDesignResolutionSize(720, 1560, engine::ResolutionPolicy::FixedWidth);
        director->setOpenGLView(view);
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override {
        resetCaches();
        engine::FileUtils::instance().reset();
    }
    static void resetCaches() {
        engine::Director::reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::instance().clear();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop();
    }

    // A width x height PNG filled with one colour, at `relative` inside the temporary folder.
    std::string writePng(const std::string& relative, int width, int height, engine::Color4B colour = {}) {
        engine::Image image;
        image.width = width;
        image.height = height;
        for (int i = 0; i < width * height; ++i)
            image.pixels.insert(image.pixels.end(), {colour.r, colour.g, colour.b, colour.a});
        const std::string path = folder / relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(engine::writePngFile(image, path)) << path;
        return path;
    }

    TempFolder folder;
    engine::Scene* scene = nullptr;
};

}  // namespace enginetest
