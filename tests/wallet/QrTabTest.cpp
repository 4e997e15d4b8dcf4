// Covers: QRScan (src/wallet/QRScan.h).
// The QR tab on the booted app: the card and code of the chosen wallet, the token picker, the copy
// and scan buttons, and a scanned text handed to the amount screen.
#include <gtest/gtest.h>

#include <array>

#include "core/ValueSets.h"
#include "engine/DrawNode.h"
#include "engine/UserDefault.h"
#include "support/QrReading.h"
#include "transfer/SendS1.h"
#include "wallet/HomeTest.h"
#include "wallet/QRScan.h"

namespace wallet_test {
namespace {

using testkit::Reply;

// The member owns MXR, ETH and BTC; the catalogue lists ETH first, so its entry 0 is another coin
// than wallet 0.
const std::string kWallets = balanceReply(walletItem("MXR", "0xMXRaddress", "1", "1") + "," +
                                          walletItem("ETH", "0xETHaddress", "1", "1") + "," +
                                          walletItem("BTC", "0xBTCaddress", "1", "1"));

class QrTab : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        openHome(kWallets);
        engine::UserDefault::instance().setStringForKey("MYPHONENUM", "82-10-1234-5678");
        shared().coinCount = 2;
        shared().coins[0].symbol = "ETH";
        shared().coins[0].name = "Ethereum";
        shared().coins[1].symbol = "MXR";
        shared().coins[1].name = "Mixer";
        reopenHome();
    }
    QRScan* openTab() {
        tapAt(450, 55);  // the home screen's QR tab
        frames(1);
        return dynamic_cast<QRScan*>(engine::Director::getInstance()->getRunningScene());
    }
    engine::Node* card() const { return content()->getChildByTag(QRScan::kCardTag); }
    std::vector<std::string> cardTexts() const {
        for (engine::Node* child : card()->getChildren()) {
            if (child->debugImage() == "res/addwdel_bg.png") return labelTexts(child);
        }
        return {};
    }
    std::vector<std::string> drawnCode() const {
        for (engine::Node* child : card()->getChildren()) {
            if (child->getContentSize() == engine::Size(310, 310) && child->getChildrenCount() > 0) {
                if (auto* drawing = dynamic_cast<engine::DrawNode*>(child->getChildren()[0]))
                    return testkit::readDrawnQr(*drawing);
            }
        }
        return {};
    }
};

TEST_F(QrTab, TheCardAndTheCodeAreThoseOfTheShownWallet) {
    QRScan* tab = openTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->selectedWallet, 0);
    EXPECT_EQ(cardTexts(), (std::vector<std::string>{"Mixer", "MXR"})) << "not catalogue entry 0";
    EXPECT_EQ(drawnCode(), std::vector<std::string>{"0xMXRaddress/821012345678/MXR/Quor"});
    EXPECT_EQ(labelTexts(find("99/@LayerColor")), (std::vector<std::string>{"QR코드"}));

    // Row 2 of the picker shows wallet 2; its close button keeps it.
    tap("99/777/1/1");  // the picker button on the card
    tap("100/\"BTC\"");
    EXPECT_FALSE(exists("100"));
    EXPECT_EQ(tab->selectedWallet, 2);
    EXPECT_EQ(cardTexts(), (std::vector<std::string>{"BTC", "BTC"})) << "no catalogue entry: its own name";
    EXPECT_EQ(drawnCode(), std::vector<std::string>{"0xBTCaddress/821012345678/BTC/Quor"});
    tap("99/777/3/1");  // the picker button on the card
    tap("100/@MenuItemSprite");
    EXPECT_FALSE(exists("100"));
    EXPECT_EQ(tab->selectedWallet, 2);

    tapNode(withTag(QRScan::kCopyButton));
    tapNode(withTag(QRScan::kScanButton));
    EXPECT_EQ(host().callsTo("CallJavaFuntion2"), (std::vector<std::vector<std::string>>{{"0xBTCaddress"}}));
    EXPECT_EQ(host().callCount("CallJavaFuntion"), 1u) << "the scanner started";
}

TEST_F(QrTab, AScanWithAnAddressOpensTheAmountScreenForTheShownWallet) {
    struct Case {
        const char* scanned;
        std::array<std::string, 3> parts;
    };
    const Case cases[] = {
        {"0xA/01099998888/ETH/Quor", {"0xA", "01099998888", "ETH"}},
        {"0xPlainAddress", {"0xPlainAddress", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scanned);
        reopenHome();
        openTab();
        tap("99/777/1/1");  // the picker button on the card
        tap("100/\"Ethereum\"");
        // A text that begins with "/" opens nothing, and leaves nothing behind for the next scan.
        host().setValue("GetQR", "/01011112222/MXR/Quor");
        wait(0.5);
        EXPECT_EQ(runningScreen(), "QRScan");
        host().setValue("GetQR", c.scanned);
        wait(0.5);
        frames(1);
        auto* amount = dynamic_cast<SendS1*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->wallet, 1) << "the shown wallet, whatever the scanned symbol";
        EXPECT_TRUE(amount->fromQRScan);
        EXPECT_EQ(std::to_array(shared().qrParts), c.parts);
    }
}

TEST_F(QrTab, AScanLeftAtTheHostBeforeTheTabOpenedIsDropped) {
    host().setValue("GetQR", "0xOld/01011112222/MXR/Quor");
    openTab();
    wait(1.1);
    EXPECT_EQ(runningScreen(), "QRScan");
    EXPECT_EQ(shared().qrParts[0], "");
}

TEST_F(QrTab, TheBackKeyGoesHomeAndTheSwapTabWantsTwoWallets) {
    openTab();
    shared().walletCoinCount = 1;
    tapAt(270, 55);
    frames(1);
    EXPECT_EQ(messageTexts(messageBoxes()), (std::vector<std::string>{"확인|2개 이상의 지갑이 필요합니다."}));
    EXPECT_EQ(runningScreen(), "QRScan");
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
}

}  // namespace
}  // namespace wallet_test
