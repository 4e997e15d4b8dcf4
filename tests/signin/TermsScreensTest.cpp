// Covers: Agree, Agree2 and Agree3 (src/signin/).
// The terms check-list and the two terms pages, opened on the running app and driven through touch
// dispatch and frames: the ticks and their rebuilds, the acceptance stored before the first screen
// starts again, the pages chosen by language and the back keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QV_Header.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/UserDefault.h"
#include "engine/WebView.h"
#include "signin/Agree.h"
#include "signin/Agree2.h"
#include "signin/Agree3.h"
#include "support/AppTest.h"

namespace {

class TermsScreens : public testkit::AppTest {
protected:
    // The app booted, then the screen made by `create` running.
    void open(engine::Scene* (*create)(), const char* language = "ko") {
        // Has to be set before boot(), because start-up takes the language from it. A failed boot
        // leaves only this helper, not the calling test.
        host().setValue("GetLang", language);
        ASSERT_TRUE(boot());
        engine::Director::getInstance()->replaceScene(create());
        // The replaced scene becomes the running one at the next frame. One frame is also too
        // short for the list to be built, which the first test relies on.
        frames(1);
    }

    float h() const { return engine::Director::getInstance()->getVisibleSize().height; }
    float w() const { return engine::Director::getInstance()->getVisibleSize().width; }
    // Rows are measured down from the top edge, 102 apart: item 0 sits at h() - 550 and item 3 at
    // h() - 856.
    float rowY(int item) const { return h() - 550 - 102 * static_cast<float>(item); }
    // x = 190 hits the row to the right of its check image at 70 and well left of the arrow at
    // 664, which would open a page instead.
    void tapRow(int item) { tapAt(190, rowY(item)); }
    void tapSelectAll() { tapAt(190, h() - 422); }
    void tapOk() { tapAt(w() / 2, 78); }

    // "on"/"off" for the check images of items 0 to 3, then the select-all one.
    std::vector<std::string> checks() {
        std::vector<std::string> states;
        for (int tag = 1; tag <= 5; ++tag) {
            engine::Node* check = lookUp("99/" + std::to_string(tag));
            const std::string image = check ? check->debugImage() : "missing";
            states.push_back(image.ends_with("-on.png") ? "on" : image.ends_with(".png") ? "off" : image);
        }
        return states;
    }
    const bool* flags() const { return QV_Header::g()->agreeFlags; }
    std::string stored() { return engine::UserDefault::instance().getStringForKey("MYCHECK"); }
};

const std::vector<std::string> kAllOn = {"on", "on", "on", "on", "on"};

TEST_F(TermsScreens, ListOpensFullyTickedAfterATenthOfASecond) {
    open(&Agree::createScene);
    EXPECT_FALSE(exists("99/1")) << "the list is built 0.1 s after the screen opens";
    wait(0.1);
    EXPECT_EQ(checks(), kAllOn);
    // The drawn ticks and the shared flags are checked separately, because OK could otherwise
    // judge something the user does not see.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(flags()[i]) << i;

    struct Expected {
        int tag;
        engine::Vec2 position;
        const char* image;
    };
    // The first and last row fix the spacing of the rows, and select-all is checked on its own
    // because it uses a different image.
    const Expected images[] = {{1, {70, rowY(0)}, "res/agree/chk-on.png"},
                               {4, {70, rowY(3)}, "res/agree/chk-on.png"},
                               {5, {70, h() - 422}, "res/agree/chk-btn-on.png"}};
    for (const Expected& e : images) {
        engine::Node* node = find("99/" + std::to_string(e.tag));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getPosition(), e.position);
        EXPECT_EQ(node->debugImage(), e.image);
    }
    // Each label's tag is its check image's tag plus 10, so 11 belongs to item 0 and 15 to
    // select-all.
    auto* firstLabel = findAs<engine::Label>("99/11");
    ASSERT_NE(firstLabel, nullptr);
    EXPECT_EQ(firstLabel->getString(), "서비스 이용약관 동의");
    EXPECT_EQ(firstLabel->getPosition(), engine::Vec2(120, rowY(0)));
    EXPECT_EQ(firstLabel->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(firstLabel->getFontSize(), 29.5f);
    auto* all = findAs<engine::Label>("99/15");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->getString(), "전체동의");
    EXPECT_EQ(all->getFontSize(), 34.5f);
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(TermsScreens, TextsFollowTheLanguageAndAnyOtherValueIsKorean) {
    struct Case {
        const char* language;
        std::vector<std::string> texts;  // title, OK, select-all, items 0 to 3
        float selectAllSize;
    };
    // English uses a smaller size for the select-all text, 30 instead of 34.5.
    const Case cases[] = {
        {"ko",
         {"가입약관을 확인해주세요.", "확인", "전체동의", "서비스 이용약관 동의",
          "개인정보 수집 및 이용 동의", "연령(만 14세 이상)확인(필수)",
          "이벤트, 서비스 안내 수신 동의(선택)"},
         34.5f},
        {"en",
         {"Agreement", "OK", "Accept all terms", "Terms of Service", "Privacy Policy",
          "Age Verification(Required)", "Receive events, service info(optional)"},
         30},
        {"zh",
         {"接受条款", "确定", "条款全部同意", "同意服务利用条款", "同意收集和使用个人信息",
          "确认年龄（满14岁以上）（必填）", "同意接收事件以及服务信息（可选）"},
         34.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TearDown();
        SetUp();
        open(&Agree::createScene, c.language);
        wait(0.1);
        // A quoted last part of the path finds a node by its text, so this also fails when a text
        // is drawn in another language.
        for (const std::string& text : c.texts) EXPECT_TRUE(exists("99/\"" + text + "\"")) << text;
        auto* all = findAs<engine::Label>("99/15");
        ASSERT_NE(all, nullptr);
        EXPECT_EQ(all->getFontSize(), c.selectAllSize);
    }
    // A language value outside the three (set after start-up) gives the Korean texts.
    TearDown();
    SetUp();
    ASSERT_TRUE(boot());
    // Set after boot(), which would otherwise replace it with the language of the host, and before
    // the scene is created.
    QV_Header::g()->language = 7;
    engine::Director::getInstance()->replaceScene(Agree::createScene());
    wait(0.2);
    EXPECT_TRUE(exists("99/\"가입약관을 확인해주세요.\""));
    EXPECT_TRUE(exists("99/\"전체동의\""));
}

TEST_F(TermsScreens, RowsAndSelectAllToggleAfterATenthOfASecond) {
    open(&Agree::createScene);
    wait(0.1);

    tapRow(3);
    EXPECT_EQ(checks(), kAllOn) << "not yet applied";
    wait(0.1);
    // Select-all follows the four items and is on only while all of them are. Unticking item 3
    // therefore turns off two images with one tap.
    EXPECT_EQ(checks(), (std::vector<std::string>{"on", "on", "on", "off", "off"}))
        << "the optional item alone turns select-all off";
    EXPECT_FALSE(flags()[4]);

    // With an item unticked, select-all ticks all four.
    tapSelectAll();
    wait(0.1);
    EXPECT_EQ(checks(), kAllOn);
    // With all four ticked, it unticks all four.
    tapSelectAll();
    wait(0.1);
    EXPECT_EQ(checks(), (std::vector<std::string>{"off", "off", "off", "off", "off"}));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(flags()[i]) << i;

    // A tap on the row's check image or text reaches the row's hit area.
    tap("99/1");
    wait(0.1);
    EXPECT_EQ(checks(), (std::vector<std::string>{"on", "off", "off", "off", "off"}));
    tap("99/\"개인정보 수집 및 이용 동의\"");
    wait(0.1);
    EXPECT_EQ(checks(), (std::vector<std::string>{"on", "on", "off", "off", "off"}));
    // Rebuilds replace the images and labels instead of stacking them.
    std::size_t labels = 0;
    // Counts the direct children with label tags 11 to 15. There have been several rebuilds by
    // now, and each one that left its old labels behind would add five more.
    for (engine::Node* child : find("99")->getChildren())
        labels += child->getTag() >= 11 && child->getTag() <= 15;
    EXPECT_EQ(labels, 5u);
}

TEST_F(TermsScreens, OkNamesTheFirstMissingRequiredItem) {
    open(&Agree::createScene, "en");
    // Before the first build the flags are as start-up left them: all false.
    tapOk();
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"Agree|Please accept the Terms of Service"});

    wait(0.1);
    tapRow(1);
    tapRow(2);
    wait(0.1);
    tapOk();
    tapRow(1);
    wait(0.1);
    tapOk();
    EXPECT_EQ(shownMessages(), (std::vector<std::string>{"Agree|Please accept the Terms of Service",
                                                         "Agree|Please accept the Privacy Policy",
                                                         "Agree|Please accept Age Verification(Required)"}));
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(runningScreen(), "Agree");
}

TEST_F(TermsScreens, MissingMessagesInKoreanAndChinese) {
    struct Case {
        const char* language;
        const char* message;
    };
    for (const Case& c :
         {Case{"ko", "개인정보 수집 및 이용에 동의해주세요"}, Case{"zh", "请同意收集和使用个人信息"}}) {
        SCOPED_TRACE(c.language);
        TearDown();
        SetUp();
        open(&Agree::createScene, c.language);
        wait(0.1);
        tapRow(1);
        wait(0.1);
        tapOk();
        EXPECT_EQ(shownMessages(), std::vector<std::string>{std::string("Agree|") + c.message});
    }
}

TEST_F(TermsScreens, ARowTappedJustBeforeOkIsJudgedAsBefore) {
    open(&Agree::createScene);
    wait(0.1);
    // The flag changes with the rebuild 0.1 s later, and no frame runs before OK. OK reads the
    // flags and not the pending tap, so item 0 still counts as accepted.
    tapRow(0);
    tapOk();  // the untick is still waiting: OK accepts
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_EQ(stored(), "OK");
}

TEST_F(TermsScreens, AcceptingStoresTheAcceptanceAndStartsTheFirstScreenAgain) {
    open(&Agree::createScene);
    wait(0.1);
    tapRow(3);  // the optional item does not matter
    wait(0.1);
    // The boot has already checked the version, so the test compares with this count instead of a
    // fixed number.
    const std::size_t versionChecks = server().requestsTo("getVersion").size();
    tapOk();
    EXPECT_EQ(stored(), "OK");
    // Throws away the values in memory and reads the file, so an acceptance that was set but not
    // flushed would fail here.
    engine::UserDefault::instance().reload();
    EXPECT_EQ(stored(), "OK") << "flushed to the settings file";
    frames(2);
    EXPECT_EQ(runningScreen(), "HelloWorld2");
    EXPECT_EQ(server().requestsTo("getVersion").size(), versionChecks + 1)
        << "the splash checks the version again";
    // Accepting does not reset the flags: the unticked optional item is still false after the
    // first screen has started again.
    EXPECT_FALSE(QV_Header::g()->agreeFlags[3]) << "the flags stay for the run";
}

TEST_F(TermsScreens, BackButtonLeavesForTheFirstScreenWithoutStoring) {
    open(&Agree::createScene);
    wait(0.1);
    // Every item is ticked at this point, so OK would have accepted. Nothing is stored because of
    // the way out taken, not because an item is missing.
    tapAt(40, h() - 94);
    frames(1);
    EXPECT_EQ(runningScreen(), "HelloWorld2");
    EXPECT_EQ(stored(), "");
}

TEST_F(TermsScreens, ArrowsOpenTheTwoPagesAndTheirBackButtonsReturnToAFreshList) {
    open(&Agree::createScene);
    wait(0.1);
    // An item is unticked first so that the full list seen after coming back proves a reset and
    // not an unchanged state.
    tapRow(2);
    wait(0.1);
    ASSERT_FALSE(flags()[2]);
    // The arrow lies on the same row as the check, at x = 664. Row 0 opens Agree2 and row 1 opens
    // Agree3.
    tapAt(664, rowY(0));
    frames(1);
    EXPECT_EQ(runningScreen(), "Agree2");
    frames(2);
    tapAt(40, h() - 94);
    frames(1);
    EXPECT_EQ(runningScreen(), "Agree");
    wait(0.1);
    EXPECT_EQ(checks(), kAllOn) << "a new list ticks every item again";

    tapAt(664, rowY(1));
    frames(1);
    EXPECT_EQ(runningScreen(), "Agree3");
    frames(2);
    tapAt(40, h() - 94);
    frames(1);
    EXPECT_EQ(runningScreen(), "Agree");
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(TermsScreens, PagesLoadThePackageFileOfTheLanguageUnderTheBusyOverlay) {
    struct Case {
        engine::Scene* (*create)();
        const char* language;
        const char* title;
        const char* page;
    };
    const Case cases[] = {
        {&Agree2::createScene, "ko", "서비스 이용약관 동의", "T1.html"},
        {&Agree2::createScene, "en", "Terms of Service", "T1e.html"},
        {&Agree2::createScene, "zh", "同意服务利用条款", "T1c.html"},
        {&Agree3::createScene, "ko", "개인정보 수집 및 이용 동의", "T2.html"},
        {&Agree3::createScene, "en", "Privacy Policy", "T2e.html"},
        {&Agree3::createScene, "zh", "同意收集和使用个人信息", "T2c.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        TearDown();
        SetUp();
        host().setValue("GetLang", c.language);
        ASSERT_TRUE(boot());
        // The scene is created but not running yet, so no frame has passed and the page is still
        // loading. That is the only moment the overlay can be checked, and the nodes are reached
        // through the scene itself for that reason.
        engine::Scene* screen = c.create();
        auto* web = dynamic_cast<engine::WebView*>(screen->getChildByTag(99)->getChildByTag(7890));
        ASSERT_NE(web, nullptr);
        EXPECT_EQ(web->getCurrentURL(), c.page);
        EXPECT_TRUE(web->getScalesPageToFit());
        EXPECT_EQ(web->getOpacity(), 0);
        EXPECT_EQ(web->getContentSize(), engine::Size(w() - 50, h() - 190));
        EXPECT_EQ(web->getPosition(), engine::Vec2(w() / 2, h() / 2 - 70));
        // The overlay consists of two nodes, tags 9999 and 10000, both children of the web view.
        // Both have to be gone after the load.
        EXPECT_TRUE(web->getChildByTag(9999)) << "busy while the page loads";
        EXPECT_TRUE(web->getChildByTag(10000));
        engine::Director::getInstance()->replaceScene(screen);
        // The first frame brings the scene up, and the page has finished loading by the second.
        frames(2);
        EXPECT_TRUE(exists(std::string("99/\"") + c.title + "\""));
        EXPECT_FALSE(web->getChildByTag(9999)) << "the package page finished";
        EXPECT_FALSE(web->getChildByTag(10000));
    }
}

TEST_F(TermsScreens, APageThatFailsHidesTheOverlayAndSaysNothing) {
    ASSERT_TRUE(boot());
    engine::Scene* screen = Agree3::createScene();
    engine::Director::getInstance()->replaceScene(screen);
    frames(1);
    auto* web = findAs<engine::WebView>("99/7890");
    ASSERT_NE(web, nullptr);
    web->loadFile("missing.html");
    // The overlay is put up by hand, so there is certainly one for the failed load to remove,
    // whatever the first page load has done.
    QV_Header::g()->Loading2(web, true, 9999, 9999);
    frames(2);
    EXPECT_FALSE(web->getChildByTag(9999));
    // A failed page is silent: no box appears and the screen stays open, so the user can still go
    // back.
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_EQ(runningScreen(), "Agree3");
}

TEST_F(TermsScreens, BackKeyOnEachScreenShowsTheToastAndASecondPressEndsTheApp) {
    for (auto create : {&Agree::createScene, &Agree2::createScene, &Agree3::createScene}) {
        TearDown();
        SetUp();
        open(create);
        // Placed after open(), because the name of the running screen is known only then.
        SCOPED_TRACE(runningScreen());
        back();
        EXPECT_TRUE(exists("33"));
        EXPECT_TRUE(exists("33/\"백버튼을 한번 더 누르시면 종료됩니다.\""));
        // The toast is gone after 2.1 s, so the press before the wait no longer counts as the
        // first of a pair. The two presses that follow come without a wait between them, and the
        // second ends the app.
        wait(2.1);
        EXPECT_FALSE(exists("33"));
        back();
        back();
        EXPECT_TRUE(appEnded());
    }
}

}  // namespace
