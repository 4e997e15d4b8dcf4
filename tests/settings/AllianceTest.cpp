// The partnership-inquiry form: its two boxes, the return key that moves on to the text, the
// picture picker of the attach button, and a submit that sends and keeps nothing.
#include <gtest/gtest.h>

#include <string>

#include "core/QV_Header.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/UserDefault.h"
#include "settings/Alliance.h"
#include "support/AppTest.h"

namespace {

class InquiryForm : public testkit::AppTest {
protected:
    // Gives nullptr when the app does not start or another screen is running, so callers check the
    // result before using it. The language is set before the scene is created, so the form is
    // built in it, and one frame is run for the director to switch scenes.
    Alliance* open(int language = UiLanguage::Korean) {
        if (!boot()) return nullptr;
        QV_Header::g()->mainStartPending = false;
        QV_Header::g()->language = language;
        engine::Director::getInstance()->replaceScene(Alliance::createScene());
        frames(1);
        return dynamic_cast<Alliance*>(engine::Director::getInstance()->getRunningScene());
    }
};

TEST_F(InquiryForm, TheSubjectTakesFiftyCharactersAndItsReturnMovesOnOnlyWhenFilled) {
    Alliance* form = open();
    ASSERT_NE(form, nullptr);
    engine::EditBox* subject = form->subjectBox.get();
    engine::EditBox* body = form->bodyBox.get();
    ASSERT_NE(subject, nullptr);
    ASSERT_NE(body, nullptr);

    pressReturn("99/@EditBox[1]");
    EXPECT_FALSE(body->isEditing()) << "an empty subject moves nowhere";

    std::string sixty;
    // This character takes three bytes in UTF-8, so sixty of them are 180 bytes and the fifty that
    // fit are 150. A limit counted in bytes would keep far fewer.
    for (int i = 0; i < 60; ++i) sixty += "가";
    type("99/@EditBox[1]", sixty);
    EXPECT_EQ(subject->getText(), sixty.substr(0, 150)) << "fifty characters, not bytes";
    pressReturn("99/@EditBox[1]");
    EXPECT_TRUE(body->isEditing());

    // The body has no such limit: all 5000 characters must stay.
    std::string long_text(5000, 'x');
    type("99/@EditBox[2]", long_text);
    EXPECT_EQ(body->getText(), long_text);
    // Return in the last box ends editing and does not go round to the subject.
    pressReturn("99/@EditBox[2]");
    EXPECT_FALSE(subject->isEditing());
    EXPECT_FALSE(body->isEditing());
}

TEST_F(InquiryForm, AttachAsksForThePickerEachTimeAndSubmitSendsAndKeepsNothing) {
    Alliance* form = open(UiLanguage::English);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(exists("\"Affiliate Inquiry\""));
    server().clearRequests();  // the first screen's, before this one ran
    tap("99/1");
    tap("99/1");
    // Two taps must make two calls to the host, so the first request does not block the next.
    EXPECT_EQ(host().callsTo("CallJavaFuntion3").size(), 2u);

    type("99/@EditBox[1]", "partnership");
    type("99/@EditBox[2]", "hello");
    tap("99/\"OK\"");
    // Two frames give a request or a message time to appear. The form stays open, and neither may
    // come.
    frames(2);
    EXPECT_EQ(runningScreen(), "Alliance");
    EXPECT_TRUE(server().requests().empty());
    EXPECT_TRUE(messageBoxes().empty());

    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Help");
    // A second form is built after leaving the first, to show that the typed text was not stored
    // anywhere it reads from.
    engine::Director::getInstance()->replaceScene(Alliance::createScene());
    frames(1);
    EXPECT_EQ(findAs<engine::EditBox>("99/@EditBox[1]")->getText(), "") << "a new form starts empty";
    // The form's own button leads to the same screen as the back key did above.
    tap("99/0");
    frames(1);
    EXPECT_EQ(runningScreen(), "Help");
}

}  // namespace
