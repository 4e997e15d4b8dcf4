// Covers: MyPhone as a pop-up over SendS1 (src/settings/MyPhone.h, src/transfer/SendS1.h).
// The phone verification as a pop-up over the amount screen: a verified code lets the amount
// screen go on to the PIN pad, and the back key closes the pop-up without moving the screen behind.
#include <gtest/gtest.h>

#include "core/ValueSets.h"
#include "drive/Input.h"
#include "engine/EditBox.h"
#include "settings/MyPhone.h"
#include "transfer/TransferTest.h"

namespace transfer_test {
namespace {

using testkit::Reply;

class PhonePopupOverAmount : public TransferTest {
protected:
    // Opened as the protocol says: None first, then the pop-up of type Popup as a plain child.
    MyPhone* openPopup(SendS1* screen) {
        shared().phoneVerifyResult = PhoneVerifyResult::None;
        MyPhone* popup = MyPhone::createScene();
        popup->SetType(MyPhoneType::Popup);
        screen->addChild(popup);
        return popup;
    }
    bool popupShown() const { return exists("@MyPhone"); }
};

TEST_F(PhonePopupOverAmount, AVerifiedCodeLetsTheAmountScreenGoOnToThePinPad) {
    SendS1* screen = openAmountScreenForId("member2");
    ASSERT_NE(screen, nullptr);
    const Reply ok = Reply::json(std::string(kAccepted));
    server().script("sendConfirmCode", ok);
    server().script("checkConfirmCode", ok);
    MyPhone* popup = openPopup(screen);
    tap("@MyPhone/99/50/1");
    frames(2);
    ASSERT_TRUE(ulvet::drive::typeInto(*popup->codeBox.get(), "135790"));
    tap("@MyPhone/99/60/2");
    frames(2);
    EXPECT_FALSE(popupShown());
    wait(0.5);
    EXPECT_TRUE(padShown()) << "the amount screen's tick took the result";
    EXPECT_EQ(shared().phoneVerifyResult, PhoneVerifyResult::None);
    EXPECT_EQ(runningScreen(), "SendS1");
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(PhonePopupOverAmount, TheBackKeyClosesThePopupAndLeavesTheAmountScreenWhereItWas) {
    SendS1* screen = openAmountScreenForId("member2");
    ASSERT_NE(screen, nullptr);
    openPopup(screen);
    back();
    frames(1);
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(runningScreen(), "SendS1");
    wait(1);
    EXPECT_FALSE(padShown()) << "a pop-up left with None leads nowhere";

    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Main") << "without the pop-up the amount screen hears its key";
}

}  // namespace
}  // namespace transfer_test
