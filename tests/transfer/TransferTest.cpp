// Covers: SendS and SendS1 (src/transfer/); the fixture of TransferTest.h.
#include "transfer/TransferTest.h"

#include <functional>

#include "core/QV_Header.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Label.h"

namespace transfer_test {

namespace {

std::string walletsReply(std::string_view mxrBalance) {
    return wallet_test::balanceReply(wallet_test::walletItem("MXR", "0xMXR-OWN", mxrBalance, "37500") + "," +
                                     wallet_test::walletItem("ETH", "0xETH-OWN", "0.25", "875000"));
}

void setCoin(_J_COIN& coin, const char* symbol, const char* feeOut, const char* ratio) {
    coin.symbol = symbol;
    coin.name = symbol;
    coin.feeOut = feeOut;
    coin.feeOutRatio = ratio;
}

}  // namespace

void TransferTest::SetUp() {
    HomeTest::SetUp();
    server().script("checkPin", testkit::Reply::json(std::string(kAccepted)));
}

void TransferTest::openWallets(std::string_view mxrBalance) {
    openHome(walletsReply(mxrBalance));
    setCoin(shared().coins[0], "MXR", "1", "0");
    setCoin(shared().coins[1], "ETH", "0", "0.01");
    shared().coinCount = 2;
    shared().myInfo.userid = "member1";
    shared().myInfo.name = "Hong";
}

SendS* TransferTest::openRecipientScreen(int wallet) {
    openWallets();
    tapNode(withTag(Main::kSendBase + wallet));
    frames(1);
    return recipientScreen();
}

SendS1* TransferTest::openAmountScreenForId(std::string_view id, int wallet) {
    if (!openRecipientScreen(wallet)) return nullptr;
    type("99/@EditBox", id);
    tap("99/\"다음\"");
    frames(1);
    // Null when the ID was refused, as the recipient screen is then still running.
    return amountScreen();
}

SendS1* TransferTest::openAmountScreen(int wallet, int recipient, bool member) {
    SendS1* screen = SendS1::createScene();
    screen->recipientIsMember = member;
    screen->SetSend22(wallet, recipient);
    engine::Director::getInstance()->replaceScene(screen);
    frames(1);
    return amountScreen();
}

SendS* TransferTest::recipientScreen() const {
    return dynamic_cast<SendS*>(engine::Director::getInstance()->getRunningScene());
}

SendS1* TransferTest::amountScreen() const {
    return dynamic_cast<SendS1*>(engine::Director::getInstance()->getRunningScene());
}

void TransferTest::typeAmount(std::string_view text) {
    SendS1* screen = amountScreen();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->amountBox, nullptr);
    screen->amountBox->setText("");
    type("99/@EditBox", text);
}

void TransferTest::tapSend() {
    tap("99/\"보내기\"");
}

void TransferTest::enterPin(std::string_view digits) {
    for (char digit : digits) tap("@MyPass/\"" + std::string(1, digit) + "\"");
    frames(1);
    // Leaves time for the answer to the PIN and for the screen's tick that reads it.
    wait(0.5);
}

void TransferTest::answer(bool yes) {
    engine::Node* popup = withTag(SendS1::kConfirmationTag);
    ASSERT_NE(popup, nullptr);
    tapNode(withTag(yes ? SendS1::kYesTag : SendS1::kNoTag));
    wait(0.5);
}

void TransferTest::sendAmount(std::string_view amount) {
    typeAmount(amount);
    tapSend();
    enterPin();
    answer(true);
    frames(1);
}

bool TransferTest::padShown() const {
    SendS1* screen = amountScreen();
    if (!screen) return false;
    for (engine::Node* child : screen->getChildren()) {
        if (child->isType("MyPass")) return true;
    }
    return false;
}

bool TransferTest::confirmationShown() const {
    SendS1* screen = amountScreen();
    engine::Node* popup = screen ? screen->getChildByTag(SendS1::kConfirmationTag) : nullptr;
    const std::vector<std::string> texts = textsBelow(popup);
    // The receipt shares the tag; the question ends with its No label.
    return !texts.empty() && (texts.back() == "아니요" || texts.back() == "No");
}

bool TransferTest::receiptShown() const {
    return !receiptTexts().empty();
}

std::vector<std::string> TransferTest::receiptTexts() const {
    SendS1* screen = amountScreen();
    engine::Node* receipt = screen ? screen->getChildByTag(9999) : nullptr;
    std::vector<std::string> texts = textsBelow(receipt);
    // The confirmation shares the tag; a receipt ends with its OK label.
    if (!texts.empty() && texts.back() != "확인" && texts.back() != "OK") texts.clear();
    return texts;
}

void TransferTest::leaveRightAfterTheLogoutTick(const std::function<void()>& leave) {
    const std::size_t balances = server().requestsTo("getBalance").size();
    host().setValue("CallLogout", "1");
    engine::Director* director = engine::Director::getInstance();
    // Stops when the next scene is set but not yet running. One frame more would close the gap in
    // which `leave` has to tap; 40 frames bound the wait.
    for (int frame = 0; frame < 40 && !director->getNextScene(); ++frame) frames(1);
    ASSERT_NE(director->getNextScene(), nullptr);
    leave();
    frames(1);
    EXPECT_EQ(runningScreen(), "HelloWorld");
    EXPECT_EQ(server().requestsTo("getBalance").size(), balances);
    // Otherwise the next screen the test opens would be logged out too.
    host().setValue("CallLogout", "");
}

}  // namespace transfer_test
