// The personal-details page as the PIN pad hands over to it: the PIN box filled from the pad's
// entry, the phone-number change sent by its 0.5 s tick, and the picker's results.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/MyPass.h"
#include "core/QV_Header.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "settings/PersonSet.h"
#include "support/AppTest.h"

namespace {

class PersonalPage : public testkit::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(boot());
        std::strcpy(QV_Header::g()->token, "tok-3");
        engine::HttpClient::getInstance()->setObserver(
            {[this](const engine::HttpRequest& sent) { tags.push_back(sent.getTag()); }, {}});
    }

    void show(engine::Scene* screen) {
        engine::Director::getInstance()->replaceScene(screen);
        frames(1);
        tags.clear();
    }

    PersonSet* page() const {
        return dynamic_cast<PersonSet*>(engine::Director::getInstance()->getRunningScene());
    }

    std::vector<std::string> tags;
};

TEST_F(PersonalPage, PhoneChangeIsSentOnceAfterThePadTookThePin) {
    QV_Header::g()->pendingPhoneNumber = "821098765432";
    MyPass* pad = MyPass::createScene();
    pad->SetType(PassMode::VerifyForPhoneChange);
    show(pad);
    for (char digit : std::string("204060")) tap("\"" + std::string(1, digit) + "\"");
    frames(1);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->pinBox->getText(), "204060");
    EXPECT_TRUE(page()->pinBox->isSecret());
    EXPECT_TRUE(server().requestsTo("changePhoneNumber").empty()) << "the tick comes 0.5 s after creation";

    wait(0.5);
    const auto sent = server().requestsTo("changePhoneNumber");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "token=tok-3&social_name=mobile&mobile_number=821098765432&pin=204060");
    EXPECT_EQ(tags, std::vector<std::string>{"33"});
    EXPECT_FALSE(QV_Header::g()->phoneChangePinEntered);

    wait(1.5);
    EXPECT_EQ(server().requestsTo("changePhoneNumber").size(), 1u);
    QV_Header::g()->phoneChangePinEntered = true;  // a further change while the page is up
    wait(0.5);
    EXPECT_EQ(server().requestsTo("changePhoneNumber").size(), 2u);
}

TEST_F(PersonalPage, WithoutAPhoneChangeTheTickSendsNothing) {
    std::memcpy(QV_Header::g()->pinDigits, "111222", 6);
    show(PersonSet::createScene());
    EXPECT_EQ(page()->pinBox->getText(), "111222");
    wait(2);
    EXPECT_TRUE(server().requestsTo("changePhoneNumber").empty());
    EXPECT_TRUE(tags.empty());
}

TEST_F(PersonalPage, PickerResultsRemoveThePickerAndACodeRowIsShown) {
    show(PersonSet::createScene());
    PersonSet* screen = page();
    screen->addChild(engine::Node::create(), 100, ScreenTag::PickerPopup);
    screen->closeM(SelDismissed);
    EXPECT_FALSE(exists("100"));
    EXPECT_STREQ(screen->callingCode, "");

    for (int row = 0; row < static_cast<int>(CallingCodeTable.size()); ++row) {
        screen->addChild(engine::Node::create(), 100, ScreenTag::PickerPopup);
        screen->closeM2(SelMode::CallingCode, row);
        EXPECT_FALSE(exists("100"));
        const std::string code = std::to_string(CallingCodeTable[static_cast<std::size_t>(row)].code);
        EXPECT_EQ(screen->callingCode, code);
        EXPECT_TRUE(exists("99/\"" + code + "\"")) << code;
    }
    screen->closeM2(SelMode::CallingCode, 99);  // no such row: only the picker goes
    EXPECT_STREQ(screen->callingCode, "81");
}

}  // namespace
