// The settings tab's hand-offs: its rows, the back key to the home screen and the language choice
// it reports to the server.
#include <gtest/gtest.h>

#include "core/QV_Header.h"
#include "core/RecordFill.h"
#include "core/Sel.h"
#include "core/ServiceConfig.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/UserDefault.h"
#include "settings/Setting.h"
#include "support/AppTest.h"

namespace {

class SettingTab : public testkit::AppTest {
protected:
    Setting* open() {
        if (!boot()) return nullptr;
        QV_Header::g()->mainStartPending = false;
        ulvet::storeToken(*QV_Header::g(), "tok");
        QV_Header::g()->myInfo.name = "홍길동";
        engine::Director::getInstance()->replaceScene(Setting::createScene());
        frames(1);
        return dynamic_cast<Setting*>(engine::Director::getInstance()->getRunningScene());
    }
    // The language list laid over the tab as an opener lays the picker, the tab its receiver.
    void openLanguagePicker(Setting* tab) {
        Sel* picker = Sel::createScene();
        picker->SetType(SelMode::Language);
        picker->setDelegate(tab);
        tab->addChild(picker, 100, ScreenTag::PickerPopup);
    }
};

TEST_F(SettingTab, ShowsTheNameAndTheRowsOpenThePinPadAndTheWalletSettings) {
    ASSERT_NE(open(), nullptr);
    EXPECT_NE(find("\"홍길동\""), nullptr);
    for (const char* row : {"\"개인정보 설정\"", "\"지갑 설정\"", "\"이용안내\"", "\"고객센터\""}) {
        EXPECT_NE(find(row), nullptr) << row;
    }
    tapTag(1);
    frames(1);
    EXPECT_EQ(runningScreen(), "MyPass");

    // The tap on row 1 has replaced the tab with MyPass, so row 2 needs a newly created tab.
    engine::Director::getInstance()->replaceScene(Setting::createScene());
    frames(1);
    tapTag(2);
    frames(1);
    EXPECT_EQ(runningScreen(), "WalletSet");
}

TEST_F(SettingTab, BackKeyGoesHomeEvenWithTheExitPopUpOpen) {
    Setting* tab = open();
    ASSERT_NE(tab, nullptr);
    tapTag(ScreenTag::ExitButton);
    // Without the pop-up really open, the back key would prove nothing about its precedence over
    // it.
    ASSERT_NE(tab->getChildByTag(ScreenTag::ExitPopup), nullptr);
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
}

TEST_F(SettingTab, ANewLanguageIsStoredAndSent) {
    server().script("setLanguage", testkit::Reply::json(R"({"success": true})"));
    Setting* tab = open();
    ASSERT_NE(tab, nullptr);
    struct Choice {
        int language;
        const char* row;  // the picker's row that reports it; null for a value no row reports
        const char* code;
    };
    const Choice choices[] = {
        {1, "English", "en"}, {2, "中文", "cn"}, {0, "한국어", "ko"}, {7, nullptr, "ko"}};
    for (const Choice& choice : choices) {
        openLanguagePicker(tab);
        if (choice.row) {
            tap(std::string("100/\"") + choice.row + "\"");
        } else {
            tab->closeM(choice.language);
        }
        EXPECT_EQ(tab->getChildByTag(ScreenTag::PickerPopup), nullptr);
        EXPECT_EQ(QV_Header::g()->language, choice.language);
        frames(2);
        const auto sent = server().requestsTo("setLanguage");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().body, std::string("token=tok&code=") + choice.code);
    }
    // A touch beside the rows dismisses the picker with the current language.
    openLanguagePicker(tab);
    tapAt(360, 300);
    EXPECT_EQ(tab->getChildByTag(ScreenTag::PickerPopup), nullptr);
    frames(2);
    EXPECT_EQ(server().requestsTo("setLanguage").size(), 4u) << "the same language again sends nothing";
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(SettingTab, EachPageOpensOverTheTabWhichTakesNoTapUntilItsBackButtonClosesIt) {
    Setting* tab = open();
    ASSERT_NE(tab, nullptr);
    const std::pair<int, const char*> pages[] = {{Setting::kGuideRow, "\"이용안내\""},
                                                 {Setting::kCentreRow, "\"고객센터\""},
                                                 {Setting::kMyInfoArea, "\"개인 정보\""}};
    for (const auto& [tag, title] : pages) {
        tapTag(tag);
        ASSERT_NE(tab->getChildByTag(Setting::kPage), nullptr) << tag;
        EXPECT_NE(find(std::string("123/") + title), nullptr);
        // Where row 2 and the swap tab lie under the page, nothing happens.
        tapAt(360, 1560 - 584);
        tapAt(270, 55);
        tapTag(ScreenTag::TapSwallower);
        // A tap that got through to row 2 would have replaced the scene with WalletSet, and that
        // change needs a frame before runningScreen() can show it.
        frames(1);
        EXPECT_EQ(runningScreen(), "Setting") << tag;
        ASSERT_NE(tab->getChildByTag(Setting::kPage), nullptr) << tag;
        tapTag(Setting::kPageBack);
        EXPECT_EQ(tab->getChildByTag(Setting::kPage), nullptr) << tag;
    }
    tapTag(9);
    frames(1);
    EXPECT_EQ(runningScreen(), "Setting");

    tapTag(Setting::kGuideRow);
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Main") << "the back key leaves even with a page open";
}

TEST_F(SettingTab, TheGuideOpensAtTheTopOfItsImageAndTheCentreShowsTheSupportAddress) {
    Setting* tab = open();
    ASSERT_NE(tab, nullptr);
    tapTag(Setting::kGuideRow);
    auto* guide = findAs<engine::ScrollView>("123/@ScrollView");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getViewSize().height, 1560 - 140);
    EXPECT_EQ(guide->getContentSize().height, 2150);
    // The view is 1420 high and the image 2150, so the offset is -730. Offsets count from the
    // bottom edge: 0 would show the foot of the image, and -730 brings its top to the top of the
    // view.
    EXPECT_EQ(guide->getContentOffset().y, 1560 - 140 - 2150);
    EXPECT_TRUE(guide->isBounceable());

    tapTag(Setting::kPageBack);
    tapTag(Setting::kCentreRow);
    const std::string address = ulvet::ServiceConfig::instance().supportAddress();
    // With an empty address the lookup below would search for a label without text, so that case
    // is stopped first.
    ASSERT_FALSE(address.empty());
    EXPECT_NE(find("123/\"" + address + "\""), nullptr);
}

TEST_F(SettingTab, MyInfoShowsTheNumberWithoutAKoreanCallingCodeAndTheModifyButtonAsksForThePin) {
    // A leading 82 is dropped, and an 82 further in stays: 6382123 is shown unchanged and
    // 010-82-3333 loses its hyphens but keeps its 82. Other calling codes, such as 63 and 86, are
    // shown in full.
    const std::pair<const char*, const char*> numbers[] = {
        {"821055556666", "1055556666"}, {"639171234567", "639171234567"}, {"8613800001111", "8613800001111"},
        {"6382123", "6382123"},         {"010-82-3333", "010823333"},
    };
    ASSERT_NE(open(), nullptr);
    QV_Header::g()->myInfo.email = "me@example.com";
    for (const auto& [stored, shown] : numbers) {
        engine::UserDefault::instance().setStringForKey("MYPHONENUM", stored);
        // The tab is created again for each number so that the page is opened from a screen made
        // after the number was stored. The tab from open() serves for the boot and the sign-in.
        engine::Director::getInstance()->replaceScene(Setting::createScene());
        frames(1);
        tapTag(Setting::kMyInfoArea);
        EXPECT_TRUE(exists(std::string("123/\"") + shown + "\"")) << stored;
    }
    EXPECT_NE(find("123/\"me@example.com\""), nullptr);
    EXPECT_NE(find("123/\"******\""), nullptr);
    tap("123/1");
    frames(1);
    EXPECT_EQ(runningScreen(), "MyPass");
}

}  // namespace
