// Covers: Notice, EventS, Guide and Info1, on ServicePage (src/settings/).
// The four pages of the service's website: each loads its page of the web host in the web view
// under the busy overlay, goes back to the history page, and the inquiry page's back key is a root
// screen's press-again toast.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/QV_Header.h"
#include "core/ServiceConfig.h"
#include "core/ValueSets.h"
#include "core/WebPage.h"
#include "engine/Director.h"
#include "engine/WebView.h"
#include "settings/EventS.h"
#include "settings/Guide.h"
#include "settings/Info1.h"
#include "settings/Notice.h"
#include "support/AppTest.h"

namespace {

// What differs between the pages: the factory that makes the screen, its title, its path on the
// web host, and whether the back key leaves it at once.
struct PageCase {
    const char* name;
    engine::Scene* (*create)();
    const char* title;
    const char* path;
    bool backKeyLeaves;
};

// Tests pick pages by index, so the order matters: 0 is the page that fails to load, 1 and 2 have
// their loading stopped, 3 is the one with the toast.
const PageCase kPages[] = {
    {"Notice", &Notice::createScene, "공지 사항ㆍ이벤트", "/news", true},
    {"EventS", &EventS::createScene, "이벤트", "/event", true},
    {"Guide", &Guide::createScene, "이용 가이드", "/guides", true},
    {"Info1", &Info1::createScene, "1:1 안내 문의", "/mtom", false},
};

class ServicePages : public testkit::AppTest {
protected:
    // The page made and run; `beforeFirstFrame` sees its web view before any load can report.
    engine::WebView* open(const PageCase& page, int language = UiLanguage::Korean,
                          const std::function<void(engine::WebView*)>& beforeFirstFrame = {}) {
        if (!boot()) return nullptr;
        QV_Header::g()->mainStartPending = false;
        QV_Header::g()->language = language;
        // The screen is made first and shown afterwards; in between the caller can look at the web
        // view or stop its loading before a frame runs.
        engine::Scene* screen = page.create();
        auto* web = dynamic_cast<engine::WebView*>(
            screen->getChildByTag(ScreenTag::ContentLayer)->getChildByTag(ulvet::kWebViewTag));
        if (web && beforeFirstFrame) beforeFirstFrame(web);
        engine::Director::getInstance()->replaceScene(screen);
        frames(1);
        // A plain pointer, to be used only while the page is up; it is null when the boot failed
        // or no web view was found.
        return web;
    }
    // The overlay is a child of the web view itself, not of the content layer.
    static bool busy(engine::WebView* web) { return web->getChildByTag(ScreenTag::BusyBlocker) != nullptr; }
};

// Four pages in three languages make twelve runs. Path and title are the same in each language.
TEST_F(ServicePages, EachLoadsItsPageOfTheWebHostUnderTheOverlayInEveryLanguage) {
    for (const PageCase& page : kPages) {
        for (int language : {UiLanguage::Korean, UiLanguage::English, UiLanguage::Chinese}) {
            SCOPED_TRACE(std::string(page.name) + " " + std::to_string(language));
            // Called by hand so that each run gets a new app. The order pairs with the framework's
            // own SetUp before the body and TearDown after it.
            TearDown();
            SetUp();
            server().addFile(page.path, "<html></html>", "text/html");
            // Noted before the first frame, because after open() the page may already have
            // finished and the overlay be gone.
            bool busyAtFirst = false;
            engine::WebView* web =
                open(page, language, [&](engine::WebView* view) { busyAtFirst = busy(view); });
            ASSERT_NE(web, nullptr);
            EXPECT_TRUE(busyAtFirst);
            EXPECT_EQ(runningScreen(), page.name);
            EXPECT_EQ(web->getCurrentURL(), server().urlFor(page.path));
            EXPECT_TRUE(exists(std::string("99/\"") + page.title + "\""));
            // That is 670 by 1370.
            EXPECT_EQ(web->getContentSize(), engine::Size(720 - 50, 1560 - 190));
            frames(3);
            EXPECT_FALSE(busy(web)) << "the page finished";
        }
    }
}

TEST_F(ServicePages, AWebHostEndingInSlashesGivesThePathOneSlash) {
    for (const char* ending : {"/", "//"}) {
        SCOPED_TRACE(ending);
        ulvet::ServiceConfig::instance().setWebHost(server().origin() + ending);
        engine::WebView* web = open(kPages[2]);
        ASSERT_NE(web, nullptr);
        EXPECT_EQ(web->getCurrentURL(), server().urlFor("/guides"));
    }
}

// A load that fails ends the overlay just like one that succeeds, without a message. Only a report
// from the web view ends it; no time limit does so within the five seconds tried here.
TEST_F(ServicePages, AFailedPageOnlyHidesTheOverlayAndOneThatNeverReportsKeepsIt) {
    engine::WebView* web = open(kPages[0]);  // the server answers /news with 404
    ASSERT_NE(web, nullptr);
    frames(3);
    EXPECT_FALSE(busy(web));
    EXPECT_TRUE(messageBoxes().empty());

    // Stopped right after creation, the load reports neither an end nor a failure.
    web = open(kPages[2], UiLanguage::Korean, [](engine::WebView* view) { view->stopLoading(); });
    ASSERT_NE(web, nullptr);
    wait(5);
    EXPECT_TRUE(busy(web));
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Help") << "the back key leaves while the page loads";
}

// The page is opened twice for each case, since the tap on the back button already leaves it.
TEST_F(ServicePages, BackButtonsLeadToTheHistoryPageAndOnlyInfo1sBackKeyShowsTheToast) {
    for (const PageCase& page : kPages) {
        SCOPED_TRACE(page.name);
        ASSERT_NE(open(page), nullptr);
        tap("99/0");
        frames(1);
        EXPECT_EQ(runningScreen(), "Help");

        ASSERT_NE(open(page), nullptr);
        back();
        frames(1);
        EXPECT_EQ(runningScreen(), page.backKeyLeaves ? "Help" : page.name);
    }
}

// Three seconds after the first press the toast is gone and that press no longer counts, so the
// second one only shows the toast again. The third follows one second later, within the limit, and
// ends the app.
TEST_F(ServicePages, Info1EndsTheAppOnASecondPressWithinTwoSeconds) {
    ASSERT_NE(open(kPages[3], UiLanguage::English), nullptr);
    back();
    EXPECT_TRUE(exists("\"Press the Back button again to exit.\""));
    wait(3);
    EXPECT_FALSE(exists(std::to_string(ScreenTag::BackToast)));
    back();
    EXPECT_TRUE(exists(std::to_string(ScreenTag::BackToast)));
    EXPECT_FALSE(appEnded());
    wait(1);
    back();
    EXPECT_TRUE(appEnded());
}

// The shared header remembers which node the overlay was put on. That reference must be empty once
// the page is destroyed, or a late hide would reach into a freed web view.
TEST_F(ServicePages, TheOverlaysOwnerGoesWithThePage) {
    engine::WebView* web =
        open(kPages[1], UiLanguage::Korean, [](engine::WebView* view) { view->stopLoading(); });
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(QV_Header::g()->loadingScene.get(), web);
    // An empty scene, so no new page can register as owner and hide the result.
    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    frames(2);
    // The web view may be gone by now, so only the header's reference is checked and the pointer
    // is not used again.
    EXPECT_EQ(QV_Header::g()->loadingScene.get(), nullptr);
    // A late hide finds no owner and touches nothing.
    QV_Header::g()->Loading2(nullptr, false, ScreenTag::BusyBlocker, ScreenTag::BusyBlocker);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), next);
}

}  // namespace
