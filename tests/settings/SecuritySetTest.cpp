// Covers: SecuritySet and MyCard (src/settings/).
// The security-level menu (levels done by the account record and by this run, the buttons to the
// screens that complete them) and the ID-photo screen (the picker, the Apply button that does
// nothing, the way back).
#include <gtest/gtest.h>

#include <string>

#include "SettingsPageTest.h"
#include "core/ValueSets.h"
#include "engine/Label.h"
#include "settings/MyCard.h"
#include "settings/SecuritySet.h"

namespace {

using settings_test::SettingsPageTest;

// Adds nothing to the base; it only gives the menu tests a suite name of their own.
class SecurityMenu : public SettingsPageTest {};

// Creating the menu brings the flags in securityStepDone up to date from the record. It can set a
// flag but does not clear one, and a level that is done loses its button.
TEST_F(SecurityMenu, LevelsShowDoneFromTheAccountRecordAndStayDoneOnceSet) {
    struct Case {
        const char* confirmMobile;
        const char* identifyUrl;
        bool phoneDoneBefore;
        bool phoneDone, cardDone;
    };
    // For the phone, "0" and the empty text mean not done, while "1" and "2" count as done. For
    // the card any text in the address is enough, even "x".
    const Case cases[] = {
        {"0", "", false, false, false},
        {"", "", false, false, false},
        {"1", "", false, true, false},
        {"0", "x", false, false, true},
        {"0", "", true, true, false},  // verified in this run: not cleared by the record
        {"2", "https://id.example/1.png", false, true, true},
    };
    for (const Case& c : cases) {
        QV_Header* shared = QV_Header::g();
        shared->myInfo.boolConfirmMobile = c.confirmMobile;
        shared->myInfo.imageIdentifyUrl = c.identifyUrl;
        // The flags live in the shared header and outlast the screen, so a level done in one case
        // would carry over to the next. Level n is at index n - 1.
        shared->securityStepDone[0] = false;
        shared->securityStepDone[1] = c.phoneDoneBefore;
        shared->securityStepDone[2] = false;
        show(SecuritySet::createScene());
        SCOPED_TRACE(testing::Message() << c.confirmMobile << " / " << c.identifyUrl);
        EXPECT_TRUE(shared->securityStepDone[0]) << "level 1 is always done";
        EXPECT_EQ(shared->securityStepDone[1], c.phoneDone);
        EXPECT_EQ(shared->securityStepDone[2], c.cardDone);
        EXPECT_FALSE(exists("99/1"));
        // The buttons carry the number of their level as tag, and one is there exactly while its
        // level is open.
        EXPECT_EQ(exists("99/2"), !c.phoneDone);
        EXPECT_EQ(exists("99/3"), !c.cardDone);
        const int done = 1 + (c.phoneDone ? 1 : 0) + (c.cardDone ? 1 : 0);
        const std::string tree = dump();
        int badges = 0;
        // Counts the done badges in the printed tree, moving one character past each hit so that
        // the search ends. For the case "0" / "x" the levels 1 and 3 are done, which makes two.
        for (std::size_t at = tree.find("res/languge/sok.png"); at != std::string::npos;
             at = tree.find("res/languge/sok.png", at + 1))
            ++badges;
        EXPECT_EQ(badges, done);
    }
}

// Level 1 is done and a later one is not, so one screen shows both kinds of badge, each in its
// English version.
TEST_F(SecurityMenu, RowsTextsAndBadgesFollowTheLanguage) {
    QV_Header::g()->language = UiLanguage::English;
    show(SecuritySet::createScene());
    for (const char* text :
         {"\"Security Settings\"", "\"Step 1: Transfer password\"", "\"Limit: 1 million won\"",
          "\"Step 2: Phone identity\"", "\"10 million won\"", "\"100 million won\""})
        EXPECT_TRUE(exists(text)) << text;
    const std::string tree = dump();
    EXPECT_NE(tree.find("res/languge/sok_en.png"), std::string::npos);
    EXPECT_NE(tree.find("res/languge/sno_en.png"), std::string::npos);

    QV_Header::g()->language = UiLanguage::Korean;
    show(SecuritySet::createScene());
    // The Korean limit of level 1 has no blank after its colon, the others have one.
    EXPECT_TRUE(exists("\"송금한도 :100만원\""));
    EXPECT_TRUE(exists("\"송금한도 : 1,000만원\""));
    const float h = engine::Director::getInstance()->getVisibleSize().height;
    EXPECT_FLOAT_EQ(find("\"보안3단계 : 신분증 본인 확인\"")->getPosition().y, h - 597);
    // 203.5 + 392 = 595.5, so the button of level 3 sits 1.5 above the position of its text.
    EXPECT_FLOAT_EQ(find("99/3")->getPosition().y, h - 203.5f - 392);
}

TEST_F(SecurityMenu, ButtonsOpenThePhoneVerificationAndTheIdPhotosAndBackLeadsToTheSettingsTab) {
    const struct {
        const char* path;
        const char* screen;
    } steps[] = {{"99/2", "MyPhone"}, {"99/3", "MyCard"}, {"99/0", "Setting"}};
    // A tap leaves the menu, so each step opens it anew.
    for (const auto& step : steps) {
        show(SecuritySet::createScene());
        tap(step.path);
        frames(1);
        EXPECT_EQ(runningScreen(), step.screen) << step.path;
    }
    show(SecuritySet::createScene());
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Setting");
}

// Adds nothing to the base; it only names the suite of the photo screen.
class IdPhotos : public SettingsPageTest {};

TEST_F(IdPhotos, EachPhotoButtonOpensThePickerAgainAndApplyDoesNothing) {
    show(MyCard::createScene());
    const std::string before = dump();
    // The first button is tapped again after the second, to show that a picker opened before does
    // not block another call.
    for (const char* path : {"99/1", "99/2", "99/1"}) tap(path);
    frames(2);
    const auto calls = host().callsTo("CallJavaFuntion3");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], std::vector<std::string>{"test"});

    // The button is found by its text. The tap must send no request, show no message, call the
    // host no further and leave level 3 open.
    tap("\"신청하기\"");
    frames(2);
    EXPECT_EQ(dump(), before) << "neither the picker nor Apply changes the screen";
    EXPECT_TRUE(tags.empty());
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_EQ(host().callsTo("CallJavaFuntion3").size(), 3u);
    EXPECT_FALSE(QV_Header::g()->securityStepDone[2]);
}

// The menu is built anew on the way back and reads the record then. Without a photo address it
// offers the button of level 3; once the address is set the button is gone.
TEST_F(IdPhotos, BackButtonAndBackKeyReturnToTheMenuWhichShowsLevelThreeByTheRecord) {
    show(MyCard::createScene());
    tap("99/0");
    frames(1);
    EXPECT_EQ(runningScreen(), "SecuritySet");
    EXPECT_TRUE(exists("99/3"));

    QV_Header::g()->myInfo.imageIdentifyUrl = "https://id.example/1.png";
    show(MyCard::createScene());
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "SecuritySet");
    EXPECT_FALSE(exists("99/3"));
}

}  // namespace
