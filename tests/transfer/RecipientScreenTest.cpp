// Covers: SendS (src/transfer/SendS.h).
// The recipient screen: its modes by language and tab, a typed member ID, a pasted address, the
// scans it takes (wallet codes, shop links, the app's deep link), the host's logout and the way home.
#include <gtest/gtest.h>

#include <functional>

#include "core/ServiceConfig.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "transfer/TransferTest.h"

namespace transfer_test {
namespace {

using RecipientScreen = TransferTest;
using Calls = std::vector<std::vector<std::string>>;

std::string shop() {
    return ulvet::ServiceConfig::instance().shopPage();
}

// A new recipient screen for wallet 0 replaces the running one, in `mode`.
SendS* showRecipientScreen(TransferTest& test, std::int32_t mode) {
    SendS* screen = SendS::createScene();
    screen->mode = mode;
    screen->SetSend22(0);
    engine::Director::getInstance()->replaceScene(screen);
    test.frames(1);
    return test.recipientScreen();
}

std::string addressLabel(SendS* screen) {
    engine::Node* content = screen->getChildByTag(ScreenTag::ContentLayer);
    auto* label = dynamic_cast<engine::Label*>(content->getChildByTag(SendS::kAddressLabel));
    return label ? label->getString() : "<none>";
}

TEST_F(RecipientScreen, AKoreanDeviceOpensOnTheMemberIdAndTakesAnIdOfThreeBytesOrMore) {
    SendS* screen = openRecipientScreen(0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mode, RecipientMode::MemberId);
    EXPECT_NE(lookUp("99/\"MXR 토큰 보내기\""), nullptr);
    EXPECT_NE(lookUp("99/\"어디로 돈을 보낼까요?\""), nullptr);
    const float w = 720;
    EXPECT_FLOAT_EQ(find("\"아이디\"")->getPositionX(), 0.25f * w);
    EXPECT_FLOAT_EQ(find("\"주소/QR코드\"")->getPositionX(), 0.75f * w);

    // Two bytes are refused, whatever they are; three pass, a Korean syllable among them.
    type("99/@EditBox", "ab");
    tap("99/\"다음\"");
    frames(1);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|아이디를 확인해주세요"});
    EXPECT_EQ(runningScreen(), "SendS");
    EXPECT_EQ(findAs<engine::EditBox>("99/@EditBox")->getText(), "ab") << "the box keeps its text";

    findAs<engine::EditBox>("99/@EditBox")->setText("");
    type("99/@EditBox", "한");
    tap("99/\"다음\"");
    frames(1);
    ASSERT_EQ(runningScreen(), "SendS1");
    EXPECT_EQ(shared().qrParts[0], "한");
    EXPECT_NE(lookUp("99/\"한 님에게\""), nullptr);
}

TEST_F(RecipientScreen, AChineseDeviceOpensOnTheAddressModeAndTakesAScanStillPending) {
    openWallets();
    shared().language = UiLanguage::Chinese;
    host().setValue("GetQR", "0xABCD/821012345678/ETH/Quor");
    tapNode(withTag(Main::kSendBase + 1));
    frames(1);
    ASSERT_NE(recipientScreen(), nullptr);
    EXPECT_EQ(recipientScreen()->mode, RecipientMode::Address);
    EXPECT_NE(lookUp("99/\"扫描二维码。\""), nullptr);
    wait(0.5);
    ASSERT_EQ(runningScreen(), "SendS1");
    EXPECT_EQ(amountScreen()->wallet, 1) << "the wallet of the home screen, not the code's symbol";
    EXPECT_EQ(shared().qrParts[0], "0xABCD");
    EXPECT_EQ(shared().qrParts[1], "821012345678");
    EXPECT_EQ(shared().qrParts[2], "ETH");
}

TEST_F(RecipientScreen, ScannedTextsAreWalletCodesShopLinksOrTheDeepLink) {
    const std::string deepLink = "wenro://" + ulvet::ServiceConfig::instance().deepLinkHost() + "?start=1";
    struct Case {
        std::string scanned;
        std::string screen;    // the running screen after the tick
        std::string shopPage;  // the page the host's shop view opened ("" for none)
        std::string parts[3];
    };
    const Case cases[] = {
        {"0xNOSLASH", "SendS1", "", {"0xNOSLASH", "", ""}},
        {"a/b/c/d/e", "SendS1", "", {"a", "b", "c"}},
        {"a//c", "SendS1", "", {"a", "", "c"}},
        // No address: the label is emptied and the screen stays.
        {"/821012345678/MXR/Quor", "SendS", "", {"", "821012345678", "MXR"}},
        {shop() + "/?branch_code=7", "SendS", shop() + "/?branch_code=7", {"", "", ""}},
        {shop() + "/?branch_code=7&" + deepLink,
         "SendS",
         shop() + "/?branch_code=7&" + deepLink,
         {"", "", ""}},
        {"xx" + deepLink + "yy", "SendS", shop() + "/?branch_code=1", {"", "", ""}},
        // The shop address anywhere but at the start is no shop link: such a code must not choose
        // the page that receives the login token.
        {"https://elsewhere.example/?u=" + shop() + "/?branch_code=1",
         "SendS1",
         "",
         {"https:", "", "elsewhere.example"}},
    };
    openWallets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scanned);
        SendS* screen = showRecipientScreen(*this, RecipientMode::Address);
        ASSERT_NE(screen, nullptr);
        host().clearRecords();
        host().setValue("GetQR", c.scanned);
        wait(0.5);
        EXPECT_EQ(runningScreen(), c.screen);
        const Calls shops = host().callsTo("CallShopView");
        if (c.shopPage.empty()) {
            EXPECT_TRUE(shops.empty());
        } else {
            EXPECT_EQ(shops, (Calls{{c.shopPage, std::string(wallet_test::kToken), "MXR"}}));
            EXPECT_EQ(host().callCount("GetQRInit"), 1u) << "the scan is taken";
        }
        for (int i = 0; i < 3; ++i) EXPECT_EQ(shared().qrParts[i], c.parts[i]) << i;
        if (c.screen == "SendS") {
            EXPECT_EQ(addressLabel(screen), c.parts[0]);
        }
    }
}

TEST_F(RecipientScreen, APastedTextIsAnAddressWhateverItHolds) {
    ASSERT_NE(openRecipientScreen(0), nullptr);
    tap("99/\"주소/QR코드\"");
    frames(1);
    // An empty clipboard: the screen stays with an empty label.
    tapNode(withTag(SendS::kPasteTag));
    frames(1);
    EXPECT_EQ(runningScreen(), "SendS");
    EXPECT_EQ(addressLabel(recipientScreen()), "");

    const std::string link = shop() + "/?branch_code=1";
    host().setValue("GetClipBoard", link);
    shared().qrParts[1] = "stale";
    tapNode(withTag(SendS::kPasteTag));
    frames(1);
    ASSERT_EQ(runningScreen(), "SendS1");
    EXPECT_EQ(shared().qrParts[0], link);
    EXPECT_EQ(shared().qrParts[1], "");
    EXPECT_TRUE(host().callsTo("CallShopView").empty());
}

TEST_F(RecipientScreen, OnlyTheTabOfAnotherModeRebuildsAndTheAddressTabDropsThePendingScan) {
    SendS* screen = openRecipientScreen(0);
    ASSERT_NE(screen, nullptr);
    // Held, so that a rebuilt page cannot reuse the old one's address.
    const engine::RefPtr<engine::Node> memberIdPage(find("99"));
    tap("99/\"아이디\"");
    frames(1);
    EXPECT_EQ(find("99"), memberIdPage.get()) << "the current mode's tab does nothing";

    shared().qrParts[0] = "typed before";
    tap("99/\"주소/QR코드\"");
    frames(1);
    EXPECT_EQ(memberIdPage->getParent(), nullptr);
    EXPECT_EQ(host().callCount("GetQRInit"), 1u);
    EXPECT_EQ(shared().qrParts[0], "");
    const engine::RefPtr<engine::Node> addressPage(find("99"));
    tap("99/\"주소/QR코드\"");
    frames(1);
    EXPECT_EQ(find("99"), addressPage.get());
    EXPECT_EQ(host().callCount("GetQRInit"), 1u);

    // The scan button only starts the host's scanner; the tick reads the result.
    tapNode(withTag(SendS::kScanTag));
    EXPECT_EQ(host().callsTo("CallJavaFuntion").size(), 1u);
}

TEST_F(RecipientScreen, TheHostsLogoutReplacesItWithinATickInEveryModeAndNothingElseFollows) {
    openWallets();
    for (std::int32_t mode : {RecipientMode::MemberId, RecipientMode::Address, RecipientMode::Contacts}) {
        SCOPED_TRACE(mode);
        ASSERT_NE(showRecipientScreen(*this, mode), nullptr);
        // A scan and a shop request come with the logout: the logout wins alone.
        host().setValue("GetQR", "0xAFTER/8210/MXR/Quor");
        host().setValue("GetNFC", "1");
        host().setValue("CallLogout", "1");
        host().clearRecords();
        wait(0.5);
        EXPECT_EQ(runningScreen(), "HelloWorld");
        EXPECT_TRUE(host().callsTo("CallShopView").empty());
    }
}

TEST_F(RecipientScreen, ATapAfterTheLogoutTickLeavesTheSignInScreenInPlace) {
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"back button", [this] { tap("99/@MenuItemSprite"); }},
        {"back key", [this] { back(); }},
        {"Next", [this] { tap("99/\"다음\""); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NE(openRecipientScreen(0), nullptr);
        type("99/@EditBox", "member2");
        leaveRightAfterTheLogoutTick(way.leave);
    }
}

TEST_F(RecipientScreen, TheHostsShopRequestOpensTheShopOverIt) {
    ASSERT_NE(openRecipientScreen(1), nullptr);
    host().setValue("GetNFC", "1");
    wait(0.5);
    EXPECT_EQ(host().callsTo("CallShopView"),
              (Calls{{shop() + "/?branch_code=1", std::string(wallet_test::kToken), "ETH"}}));
    EXPECT_EQ(runningScreen(), "SendS");
}

TEST_F(RecipientScreen, BackButtonAndBackKeyLeadHome) {
    ASSERT_NE(openRecipientScreen(0), nullptr);
    const std::size_t balances = server().requestsTo("getBalance").size();
    // A double tap: the second one, before the next frame, builds no second home screen.
    tap("99/@MenuItemSprite");
    tap("99/@MenuItemSprite");
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
    wait(0.2);
    EXPECT_EQ(server().requestsTo("getBalance").size(), balances + 1);
    wait(0.2);
    tapNode(withTag(Main::kSendBase));
    frames(1);
    ASSERT_EQ(runningScreen(), "SendS");
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
}

}  // namespace
}  // namespace transfer_test
