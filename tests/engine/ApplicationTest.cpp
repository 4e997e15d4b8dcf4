// The application base as the platform drives it: the live object is the one made last, launching
// asks for the context attributes first, gives the director the platform's view when there is one
// (else the app makes its own), and passes on what launching returned; background and foreground
// reach the live application.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "support/EngineTest.h"

namespace {

class RecordingApp : public engine::Application {
public:
    explicit RecordingApp(std::vector<std::string>* journal, bool launches = true)
        : journal_(journal), launches_(launches) {}

    void initGLContextAttrs() override {
        journal_->push_back("context");
        engine::GLView::setGLContextAttrs(engine::GLContextAttrs{});
    }
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        journal_->push_back(director->getOpenGLView() ? "launched with view" : "launched without view");
        if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create("Quor"));
        director->getOpenGLView()->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedWidth);
        return launches_;
    }
    void applicationDidEnterBackground() override { journal_->push_back("background"); }
    void applicationWillEnterForeground() override { journal_->push_back("foreground"); }

private:
    std::vector<std::string>* journal_;
    bool launches_;
};

class ApplicationLaunch : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The platform starts without a view; the fixture's own view would hide that case.
        engine::Director::reset();
    }
    std::vector<std::string> journal;
};

TEST_F(ApplicationLaunch, WithAPlatformViewTheAppUsesIt) {
    RecordingApp app(&journal);
    ASSERT_EQ(engine::Application::getInstance(), &app);
    EXPECT_TRUE(engine::platform::launch(engine::Size(1080, 2400)));
    EXPECT_EQ(journal, (std::vector<std::string>{"context", "launched with view"}));
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize(), engine::Size(720, 1600));
}

TEST_F(ApplicationLaunch, WithoutAPlatformViewTheAppMakesItsOwn) {
    RecordingApp app(&journal);
    EXPECT_TRUE(engine::platform::launch(std::nullopt));
    EXPECT_EQ(journal, (std::vector<std::string>{"context", "launched without view"}));
    ASSERT_NE(engine::Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView()->getTitle(), "Quor");
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize(), engine::Size(720, 1560));
}

TEST_F(ApplicationLaunch, LaunchingPassesOnAFailureAndNeedsAnApplication) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    EXPECT_FALSE(engine::platform::launch(engine::Size(1080, 2340)));
    engine::platform::enterBackground();  // no application: nothing to tell
    RecordingApp app(&journal, false);
    EXPECT_FALSE(engine::platform::launch(engine::Size(1080, 2340)));
}

TEST_F(ApplicationLaunch, TheLiveApplicationIsTheOneMadeLast) {
    std::vector<std::string> older, newer;
    auto first = std::make_unique<RecordingApp>(&older);
    auto second = std::make_unique<RecordingApp>(&newer);
    EXPECT_EQ(engine::Application::getInstance(), second.get());
    first.reset();  // a replaced application goes without taking the live one along
    EXPECT_EQ(engine::Application::getInstance(), second.get());

    engine::platform::enterBackground();
    engine::platform::enterForeground();
    EXPECT_EQ(newer, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_TRUE(older.empty());
    second.reset();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST(GLContext, DefaultAttributesAreEightBitRgbaDepth24Stencil8WithoutMultisampling) {
    const engine::GLContextAttrs attrs;
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);
}

}  // namespace
