// Covers: RecvS (src/wallet/RecvS.h).
// The receive screen: its page for one wallet, the wallet QR text read back from the drawn code,
// the copy button and the way home.
#include <gtest/gtest.h>

#include "core/ValueSets.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/UserDefault.h"
#include "support/QrReading.h"
#include "wallet/HomeTest.h"
#include "wallet/RecvS.h"

namespace wallet_test {
namespace {

using ReceiveScreen = HomeTest;

// Two wallets, ETH at index 0 and KRW at index 1. The tests hand these indexes to openReceive, so
// a new wallet belongs at the end.
const std::string kWallets =
    balanceReply(walletItem("ETH", "0x52908400098527886E0F7030069857D2E4169EE7", "1", "1") + "," +
                 walletItem("KRW", "krw-addr", "1", "1"));

// The home screen's receive button of `wallet`, tapped.
RecvS* openReceive(ReceiveScreen& test, int wallet) {
    // Each call builds the home screen anew from kWallets and then taps the button whose tag is
    // kReceiveBase plus the wallet's index. The frame after the tap is needed because a requested
    // scene starts running only at the next frame. If another screen is running by then, the cast
    // gives null, so callers check the result before they use it.
    test.openHome(kWallets);
    test.tapNode(test.withTag(Main::kReceiveBase + wallet));
    test.frames(1);
    return dynamic_cast<RecvS*>(engine::Director::getInstance()->getRunningScene());
}

engine::Node* qrArea(RecvS* screen) {
    // The area is recognised by its size alone, among the direct children of the content layer. If
    // its size changes on the screen, this number has to change too, or every lookup here gives
    // null.
    for (engine::Node* child : screen->getChildByTag(ScreenTag::ContentLayer)->getChildren()) {
        if (child->getContentSize() == engine::Size(328, 328)) return child;
    }
    return nullptr;
}

// Gives null both when there is no area and when the area is empty, which is how the tests below
// see that no code was drawn. The drawing is expected to be the first child of the area.
engine::DrawNode* drawnQr(RecvS* screen) {
    engine::Node* area = qrArea(screen);
    if (!area || area->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<engine::DrawNode*>(area->getChildren()[0]);
}

TEST_F(ReceiveScreen, ShowsTheAddressAsQrCodeWithTheOwnNumberAndSymbol) {
    // The number is stored with dashes and has to be in place before the screen is opened. Its
    // first piece, 82, is read as the country code, and the QR text carries all the digits without
    // dashes: 82-10-1234-5678 becomes 821012345678.
    engine::UserDefault::instance().setStringForKey("MYPHONENUM", "82-10-1234-5678");
    RecvS* screen = openReceive(*this, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shared().countryCode, "82") << "the own number was read with its code";
    const float h = engine::Director::getInstance()->getVisibleSize().height;

    engine::Node* area = qrArea(screen);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getPosition(), engine::Vec2(196, h - 733));
    engine::DrawNode* drawing = drawnQr(screen);
    ASSERT_NE(drawing, nullptr);
    EXPECT_FLOAT_EQ(drawing->getPositionY(), 333 - 5);
    // The text read back from the drawing has four pieces joined by slashes: address, own number,
    // symbol and a fixed last word. The one-element vector also shows that the drawing holds a
    // single code.
    EXPECT_EQ(testkit::readDrawnQr(*drawing),
              std::vector<std::string>{"0x52908400098527886E0F7030069857D2E4169EE7/821012345678/ETH/Quor"});

    EXPECT_NE(find("\"ETH 받기\""), nullptr);
    EXPECT_NE(find("\"내 지갑 주소\""), nullptr);
    auto* address = findAs<engine::Label>("\"0x52908400098527886E0F7030069857D2E4169EE7\"");
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->getPosition(), engine::Vec2(360, h - 999));

    // The copy button copies the address alone.
    tapNode(withTag(RecvS::kCopyTag));
    // Each inner vector holds the arguments of one call, so this proves one call with one
    // argument, without the phone number or symbol that the QR text adds.
    EXPECT_EQ(host().callsTo("CallJavaFuntion2"),
              std::vector<std::vector<std::string>>{{"0x52908400098527886E0F7030069857D2E4169EE7"}});
    EXPECT_EQ(runningScreen(), "RecvS");
}

TEST_F(ReceiveScreen, WithoutAnOwnNumberThePhonePieceIsEmpty) {
    // With no number the phone piece stays as an empty one between two slashes, so a reader that
    // counts pieces still finds the symbol in third place.
    host().setValue("GetMyPhoneNum", "");
    RecvS* screen = openReceive(*this, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(drawnQr(screen), nullptr);
    EXPECT_EQ(testkit::readDrawnQr(*drawnQr(screen)),
              std::vector<std::string>{"0x52908400098527886E0F7030069857D2E4169EE7//ETH/Quor"});
}

TEST_F(ReceiveScreen, AKrwWalletsCodeSitsHigherAndTitlesFollowTheLanguage) {
    RecvS* screen = openReceive(*this, 1);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(drawnQr(screen), nullptr);
    // The KRW code sits 50 higher than the ETH one, 383 against 333, with the same 5 taken off.
    EXPECT_FLOAT_EQ(drawnQr(screen)->getPositionY(), 383 - 5);

    shared().language = UiLanguage::English;
    // The language changes while the KRW page is open, and this call then sets up the page of
    // wallet 0. The new title therefore shows both the other wallet and the other language.
    screen->SetRecv22(0);
    EXPECT_NE(find("\"ETH Receive Token\""), nullptr);
    EXPECT_NE(find("\"My wallet address\""), nullptr);
}

TEST_F(ReceiveScreen, AQrTextTooLongForItsBufferDrawsNoCode) {
    // The address alone takes 240 bytes. The separators, ETH and the last word add 10, so the QR
    // text has at least 250 bytes before any phone digits. The address label does not depend on
    // the code and must still appear.
    openHome(balanceReply(walletItem("ETH", std::string(240, 'a'), "1", "1")));
    tapNode(withTag(Main::kReceiveBase));
    frames(1);
    auto* screen = dynamic_cast<RecvS*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(drawnQr(screen), nullptr);
    EXPECT_NE(find("\"" + std::string(240, 'a') + "\""), nullptr) << "the address is still shown";
}

TEST_F(ReceiveScreen, AnAddressPhoneOrSymbolHoldingASeparatorOrNulDrawsNoCode) {
    // A reader would take "0xEVIL/01011112222/BTC" as address, phone and coin of their own.
    struct Case {
        const char* name;
        // Kept apart from `address` because JSON spells a NUL as an escape: the reply's text holds
        // no real NUL, and the parsed address does. Copied as a C text, that address ends after
        // its first three characters, 0xA.
        std::string addressJson;  // as the balance reply spells it
        std::string address;      // as the screen copies it
        std::string symbol;
        std::string phone;
    };
    const Case cases[] = {
        {"separators in the address", "0xEVIL/01011112222/BTC", "0xEVIL/01011112222/BTC", "ETH",
         "01012345678"},
        // The clipboard takes a C text: the address up to its NUL.
        {"a NUL in the address", "0xA\\u0000x", "0xA", "ETH", "01012345678"},
        {"a separator in the symbol", "0xA", "0xA", "ETH/X", "01012345678"},
        {"a separator in the own number", "0xA", "0xA", "ETH", "010/1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number is set before the home screen opens, and each case gets a home screen of its
        // own, so neither the phone nor the address of an earlier case is used.
        host().setValue("GetMyPhoneNum", c.phone);
        openHome(balanceReply(walletItem(c.symbol, c.addressJson, "1", "1")));
        tapNode(withTag(Main::kReceiveBase));
        frames(1);
        auto* screen = dynamic_cast<RecvS*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(drawnQr(screen), nullptr);
        tapNode(withTag(RecvS::kCopyTag));
        // back() on an empty vector is undefined, hence the ASSERT before it. The host's records
        // add up over the cases, so the last call is the one to compare.
        ASSERT_FALSE(host().callsTo("CallJavaFuntion2").empty());
        EXPECT_EQ(host().callsTo("CallJavaFuntion2").back(), std::vector<std::string>{c.address})
            << "the address is still copied";
    }
}

// "받" takes three bytes in UTF-8. After 252 + 1 = 253 bytes of the title two are left, so a cut by
// bytes alone would leave a broken character. The expected title therefore ends with the space.
TEST_F(ReceiveScreen, ALongTitleIsCutBeforeACharacterItCannotHoldWhole) {
    // 252 bytes of symbol and a space leave two bytes of the three of "받".
    const std::string symbol(252, 'S');
    openHome(balanceReply(walletItem(symbol, "addr", "1", "1")));
    tapNode(withTag(Main::kReceiveBase));
    frames(1);
    auto* screen = dynamic_cast<RecvS*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(lookUp("\"" + symbol + " \""), nullptr) << dump();
}

TEST_F(ReceiveScreen, BackButtonAndBackKeyReturnToANewHomeScreen) {
    ASSERT_NE(openReceive(*this, 0), nullptr);
    tapNode(withTag(RecvS::kBackTag));
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
    wait(0.2);
    tapNode(withTag(Main::kReceiveBase));
    frames(1);
    ASSERT_EQ(runningScreen(), "RecvS");
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
    // One load for the first home screen, one after the back button and one after the back key.
    EXPECT_EQ(requestsTo("getBalance"), 3u) << "each home screen loads the balances again";
}

// Taps come between frames, and the home screen asked for takes over only at the next one.
TEST_F(ReceiveScreen, TheWayHomeTakenTwiceBeforeTheNextFrameBuildsOneHomeScreen) {
    ASSERT_NE(openReceive(*this, 0), nullptr);
    tapNode(withTag(RecvS::kBackTag));
    // No frame passes between the two taps and the back key, so the receive screen is still
    // running and gets all three. A second home screen would show as a third getBalance request.
    tapNode(withTag(RecvS::kBackTag));
    back();
    wait(0.2);
    EXPECT_EQ(runningScreen(), "Main");
    EXPECT_EQ(requestsTo("getBalance"), 2u) << "the first home screen's and the new one's";
}

}  // namespace
}  // namespace wallet_test
