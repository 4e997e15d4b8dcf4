// The web view stand-in: package pages and addresses report their outcome on a later frame.
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "InteractiveScene.h"
#include "TempFolder.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/WebView.h"
#include "support/ApiServer.h"

using namespace engine;

namespace {

class WebViewTest : public enginetest::InteractiveScene {
protected:
    void SetUp() override {
        InteractiveScene::SetUp();
        // The search paths are shared by the whole process, so they are saved before being
        // narrowed to the test's folder, where only the files made here can be found.
        savedSearchPaths = FileUtils::instance().searchPaths();
        FileUtils::instance().setSearchPaths({package.path()});
        // The unnamed stream closes at the end of this statement, so the page is complete on disk
        // before a test loads it.
        std::ofstream(package.path() + "T1.html") << "<html><body>terms</body></html>";
    }
    void TearDown() override {
        // The client is shared and outlives the test, so requests still under way are dropped
        // before the rest is taken down.
        HttpClient::getInstance()->cancelAll();
        FileUtils::instance().setSearchPaths(savedSearchPaths);
        InteractiveScene::TearDown();
    }

    // A web view on the screen that writes down what it reports.
    WebView* page() {
        WebView* view = WebView::create();
        view->setContentSize(Size(670, 1370));
        view->setPosition(Vec2(360, 710));
        // Both callbacks write to one list, so a test sees the order of outcomes and notices a
        // page that reports twice.
        view->setOnDidFinishLoading(
            [this](WebView*, const std::string& url) { events.push_back("finished " + url); });
        view->setOnDidFailLoading(
            [this](WebView*, const std::string& url) { events.push_back("failed " + url); });
        scene->addChild(view);
        return view;
    }
    // One frame with the network instant in app time, as the test kit and the runner run them.
    void networkFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // Waits in real time, for up to ten seconds, until the client is idle, and only then
            // runs the frame. The number of frames a test needs so does not depend on how fast the
            // server answers.
            HttpClient::getInstance()->waitForIdle(std::chrono::seconds(10));
            frames(1);
        }
    }

    enginetest::TempFolder package;
    std::vector<std::string> savedSearchPaths;
    std::vector<std::string> events;
};

TEST_F(WebViewTest, APackageFileFinishesOnTheNextFrameAndAMissingOneFails) {
    WebView* view = page();
    view->loadFile("T1.html");
    EXPECT_TRUE(events.empty()) << "a page never reports from inside the call that loads it";
    EXPECT_TRUE(view->isLoading());
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"finished T1.html"}));
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(view->debugText(), "T1.html");

    view->loadFile("T9.html");
    // More frames than needed, so that a second report for the same page would show up in the
    // count.
    frames(3);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.back(), "failed T9.html");
}

TEST_F(WebViewTest, ShouldStartLoadingIsAskedFirstAndMayCancel) {
    WebView* view = page();
    std::vector<std::string> asked;
    bool allow = false;
    view->setOnShouldStartLoading([&](WebView*, const std::string& url) {
        asked.push_back(url);
        // Returning false drops the load before it starts: no outcome is reported and the current
        // address stays empty. The second load is asked about again, so an earlier refusal is not
        // remembered.
        return allow;
    });
    view->loadFile("T1.html");
    frames(2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(view->getCurrentURL(), "");

    allow = true;
    view->loadFile("T1.html");
    frames(1);
    EXPECT_EQ(asked, (std::vector<std::string>{"T1.html", "T1.html"}));
    EXPECT_EQ(events, (std::vector<std::string>{"finished T1.html"}));
}

TEST_F(WebViewTest, ANewerLoadSupersedesTheOneInProgress) {
    WebView* view = page();
    // Left alone, this load would end in "failed missing.html". The next call replaces it before
    // any frame runs, and its failure must never be reported.
    view->loadFile("missing.html");
    view->loadFile("T1.html");
    frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"finished T1.html"}));
}

TEST_F(WebViewTest, AnAddressFinishesOnA2xxAnswerAndFailsOtherwise) {
    testkit::ApiServer server;
    server.addFile("/terms.html", "<html></html>", "text/html");
    WebView* view = page();

    const std::string good = server.urlFor("/terms.html");
    view->loadURL(good);
    networkFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"finished " + good}));

    // The server has no such file, so an answer does come, but not a 2xx one.
    const std::string missing = server.urlFor("/nothing.html");
    view->loadURL(missing);
    networkFrames(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.back(), "failed " + missing);

    // A scheme other than the web's fails through the same callback, not by an exception or by
    // silence.
    view->loadURL("ftp://127.0.0.1/file.html");
    networkFrames(2);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.back(), "failed ftp://127.0.0.1/file.html");
}

TEST_F(WebViewTest, AViewThatLeftTheScreenReportsNothing) {
    testkit::ApiServer server;
    server.addFile("/terms.html", "<html></html>", "text/html");
    WebView* view = page();
    view->loadURL(server.urlFor("/terms.html"));
    // The load is under way when the view leaves. The scene no longer holds the view after this,
    // so the pointer must not be used again.
    view->removeFromParent();
    networkFrames(3);
    EXPECT_TRUE(events.empty());
}

TEST_F(WebViewTest, TheTestHooksReportAtOnceAndEndTheLoad) {
    WebView* view = page();
    view->loadFile("T1.html");
    // Reports without waiting for a frame. The file exists and would have finished on the next
    // frame, so the two frames below check that this outcome was cancelled.
    view->fireFailed();
    EXPECT_EQ(events, (std::vector<std::string>{"failed T1.html"}));
    frames(2);
    EXPECT_EQ(events.size(), 1u) << "the file's own outcome is dropped";
    // Works with no load in progress and still names the last page.
    view->fireFinished();
    EXPECT_EQ(events, (std::vector<std::string>{"failed T1.html", "finished T1.html"}));
}

TEST_F(WebViewTest, ItHoldsChildNodes) {
    WebView* view = page();
    auto* overlay = LayerColor::create(Color4B{0, 0, 0, 180}, 100, 100);
    // The arguments after the child are its z order and its tag, and the tag is what finds it
    // again.
    view->addChild(overlay, 10002, 9999);
    EXPECT_EQ(view->getChildByTag(9999), overlay);
    EXPECT_TRUE(view->isType("WebView"));
    EXPECT_EQ(view->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

}  // namespace
