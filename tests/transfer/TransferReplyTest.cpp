// Covers: SendS1 (src/transfer/SendS1.h).
// The transfer's reply: the receipt with its figures, the SMS with the share link to a phone
// recipient, the recent list, and the failures, after which the member can send again.
#include <gtest/gtest.h>

#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "transfer/TransferReceipt.h"
#include "transfer/TransferTest.h"

namespace transfer_test {
namespace {

using testkit::Reply;
using TransferReply = TransferTest;
using Calls = std::vector<std::vector<std::string>>;

// Serves two calls: as the answer to createShareLink its link is texted, and as the answer to send
// it must cause no SMS.
const std::string kLinked = R"({"success": true, "payload": [{"link_url": "https://s.example/abc"}]})";

TEST_F(TransferReply, SuccessCoversThePageWithTheReceiptAndOkLeadsHome) {
    server().script("send", Reply::json(R"({"success": true})"));
    ASSERT_NE(openAmountScreenForId("member2"), nullptr);
    sendAmount("12.5");
    ASSERT_TRUE(receiptShown());
    // Wallet 0 is MXR with a fixed fee of 1, so the recipient gets 12.5 while 12.5 + 1 = 13.5
    // leaves the wallet. The list holds every label in drawing order and ends with the OK button's
    // text.
    EXPECT_EQ(receiptTexts(), (std::vector<std::string>{"member1 님으로 부터\nmember2 님에게", "아래와 같이",
                                                        "송금이 완료되었습니다.", "송금 수량.", "12.5 MXR",
                                                        "수수료", "1 MXR", "출금 금액", "13.5 MXR", "확인"}));
    engine::Node* receipt = amountScreen()->getChildByTag(ulvet::kReceiptTag);
    EXPECT_EQ(receipt->getLocalZOrder(), 99);
    // A typed member ID is not remembered, and no SMS goes to it.
    EXPECT_EQ(shared().recentCount, 0);
    EXPECT_TRUE(host().callsTo("sendSMS").empty());

    // The receipt takes every tap but its OK button's.
    tapAt(360, 900);
    // A screen change asked for by a tap shows at the next frame, so without this frame the check
    // below would pass even if the tap had gone through.
    frames(1);
    EXPECT_EQ(runningScreen(), "SendS1");
    tap("9999/\"확인\"");
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
}

TEST_F(TransferReply, TheReceiptShowsTheFeeAndTotalOfTheAmountSent) {
    openWallets();
    struct Case {
        double amount;
        ulvet::TransferFee fee;
        int language;
        std::vector<std::string> figures;  // amount, fee, total
    };
    // The fee is a ratio first and a fixed amount second. A ratio above zero wins: 100 with {0.01,
    // 5} costs 1 and not 5, in total 101. As a double, 0.29 * 100 lies slightly below 29, so
    // cutting off the decimals would show 28%. With both at zero the free text takes the fee's
    // place and the total equals the amount.
    const Case cases[] = {
        {100, {0.01, 5}, UiLanguage::Korean, {"100 ETH", "1%", "101 ETH"}},
        {100, {0.29, 0}, UiLanguage::Korean, {"100 ETH", "29%", "129 ETH"}},
        {2, {0, 0.5}, UiLanguage::Korean, {"2 ETH", "0.5 ETH", "2.5 ETH"}},
        {1234567.89,
         {0, 0},
         UiLanguage::Korean,
         {"1,234,567.89 ETH", "무료(회원간 송금 면제)", "1,234,567.89 ETH"}},
        {0.1, {0, 0}, UiLanguage::English, {"0.1 ETH", "Free (Kiv member)", "0.1 ETH"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        shared().language = c.language;
        engine::Node* holder = engine::Node::create();
        const std::string_view freeText =
            c.language == UiLanguage::English ? "Free (Kiv member)" : "무료(회원간 송금 면제)";
        ulvet::addTransferReceipt(holder, {.parties = "", .freeText = freeText},
                                  {.amount = c.amount, .fee = c.fee, .symbol = "ETH"}, {});
        const std::vector<std::string> texts = textsBelow(holder);
        // Empty parties add no label, so there are nine texts instead of the ten of a full
        // receipt, and amount, fee and total lie at 3, 5 and 7 instead of 4, 6 and 8.
        ASSERT_EQ(texts.size(), 9u);
        EXPECT_EQ((std::vector<std::string>{texts[3], texts[5], texts[7]}), c.figures);
    }
}

TEST_F(TransferReply, APhoneRecipientGetsTheLinkBySmsAndIsRemembered) {
    shared().contactsJson = R"({"payload": [{"name": "Kim", "phone": "+82-10-1234-5678"}]})";
    shared().countryCode = "82";
    shared().myInfo.name = "Hong";
    struct Case {
        std::string reply;
        bool texted;
    };
    // Only a non-empty string in link_url counts as a link. In the other cases no SMS goes out,
    // yet the transfer still succeeds, with a receipt and a remembered contact.
    const Case cases[] = {
        {kLinked, true},
        {R"({"success": true})", false},
        {R"({"success": true, "payload": []})", false},
        {R"({"success": true, "payload": [{"link_url": ""}]})", false},
        {R"({"success": true, "payload": [{"link_url": 7}]})", false},
    };
    openWallets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Clearing the scripts also removes the PIN answer set in SetUp, so it is scripted again
        // in each round. A contact's transfer goes out as createShareLink, not as send.
        server().clearScripts();
        server().script("checkPin", Reply::json(std::string(kAccepted)));
        server().script("createShareLink", Reply::json(c.reply));
        host().clearRecords();
        openAmountScreen(1, 0);
        sendAmount("0.1");
        EXPECT_TRUE(receiptShown());
        // In Korea the SMS goes to the number from its 82 on, and under it the contact is remembered.
        if (c.texted) {
            // Two messages go out, the words and then the bare link. The words name the 0.1 ETH
            // sent, without the 1 % fee.
            EXPECT_EQ(
                host().callsTo("sendSMS"),
                (Calls{
                    {"821012345678",
                     "'Hong'님이 귀하에게 0.1 ETH 를 송금하였습니다.\nQuor 월렛을 설치하고 코인을 받으세요."},
                    {"821012345678", "https://s.example/abc"}}));
        } else {
            EXPECT_TRUE(host().callsTo("sendSMS").empty());
        }
        // The count is not reset between the rounds, so staying at 1 shows that sending to the
        // same number again takes no second place in the list.
        EXPECT_EQ(shared().recentCount, 1);
        EXPECT_EQ(shared().recentPhones[0], "821012345678");
        EXPECT_EQ(shared().recentNames[0], "Kim");
    }
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("LPHONE0", ""), "821012345678");
}

// The reply carries a link all the same, so the missing SMS is due to the kind of recipient and
// not to the reply. No contact gives the scanned phone a name, so the number is stored as both.
TEST_F(TransferReply, AnAddressRecipientGetsNoSmsAndAScannedPhonePieceIsRemembered) {
    server().script("send", Reply::json(kLinked));
    openWallets();
    shared().qrParts[0] = "0xABCD";
    shared().qrParts[1] = "821099998888";
    openAmountScreen(0, RecipientRef::Address);
    sendAmount("1");
    ASSERT_TRUE(receiptShown());
    EXPECT_TRUE(host().callsTo("sendSMS").empty());
    ASSERT_EQ(shared().recentCount, 1);
    EXPECT_EQ(shared().recentPhones[0], "821099998888");
    EXPECT_EQ(shared().recentNames[0], "821099998888");
}

TEST_F(TransferReply, OnlyThePhonePieceOfTheCodeSentToIsRemembered) {
    server().script("send", Reply::json(kLinked));
    // A code without an address leaves its phone piece; a member ID typed after it is the recipient.
    ASSERT_NE(openRecipientScreen(0), nullptr);
    tap("99/\"주소/QR코드\"");
    frames(1);
    host().setValue("GetQR", "/821012345678/MXR/Quor");
    wait(0.5);
    ASSERT_EQ(runningScreen(), "SendS");
    host().setValue("GetQR", "");
    tap("99/\"아이디\"");
    frames(1);
    type("99/@EditBox", "member2");
    tap("99/\"다음\"");
    frames(1);
    ASSERT_EQ(runningScreen(), "SendS1");
    sendAmount("1");
    ASSERT_TRUE(receiptShown());
    EXPECT_EQ(server().requestsTo("send").back().field("receiver_address"), "member2");
    EXPECT_EQ(shared().recentCount, 0) << "the scanned phone received nothing";

    // A scanned code with both: its phone piece is remembered, also when the reply comes after a
    // new recipient screen has cleared the shared pieces.
    openRecipientScreen(0);
    tap("99/\"주소/QR코드\"");
    frames(1);
    host().setValue("GetQR", "0xABCD/821099998888/MXR/Quor");
    wait(0.5);
    ASSERT_EQ(runningScreen(), "SendS1");
    typeAmount("1");
    tapSend();
    enterPin();
    tapNode(withTag(SendS1::kYesTag));
    while (shared().pinResult == PinResult::Confirmed) frames(1);
    engine::RefPtr<SendS> next(SendS::createScene());
    EXPECT_EQ(shared().qrParts[1], "");
    frames(1);
    ASSERT_EQ(shared().recentCount, 1);
    EXPECT_EQ(shared().recentPhones[0], "821099998888");
}

TEST_F(TransferReply, FailuresLeaveThePageAsItWasAndSendWorksAgain) {
    struct Case {
        Reply reply;
        std::string message;  // "title|text"
        bool downloadPage;
    };
    const Case cases[] = {
        {Reply::json(R"({"success": false, "error": {"code": "99", "message": "old"}})"),
         "Failed|No Match Version", true},
        {Reply::json(R"({"success": false, "error": {"code": 99}})"), "Failed|No Match Version", true},
        {Reply::json(R"({"success": false, "error": {"code": "12", "message": "잔액 부족"}})"),
         "확인|잔액 부족", false},
        {Reply::json(R"({"success": false})"), "확인|정보를 확인해주세요", false},
        {Reply::json(R"({"success": "true"})"), "확인|정보를 확인해주세요", false},
        {Reply::invalidJson(), std::string(wallet_test::kOutcomeUnknown), false},
        {Reply::dropped(), std::string(wallet_test::kOutcomeUnknown), false},
        {Reply::withStatus(502, "<html>Bad Gateway</html>", "text/html"),
         std::string(wallet_test::kOutcomeUnknown), false},
    };
    openWallets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        server().clearScripts();
        server().script("checkPin", Reply::json(std::string(kAccepted)));
        server().script("send", {c.reply, Reply::json(R"({"success": true})")});
        host().clearRecords();
        shared().qrParts[0] = "member2";
        shared().qrParts[1] = "821099998888";
        openAmountScreen(0, RecipientRef::Address);
        sendAmount("5");
        EXPECT_FALSE(receiptShown());
        ASSERT_FALSE(shownMessages().empty());
        EXPECT_EQ(shownMessages().back(), c.message);
        EXPECT_EQ(host().callsTo("CallURL").size(), c.downloadPage ? 1u : 0u);
        EXPECT_EQ(shared().recentCount, 0);
        EXPECT_EQ(amountScreen()->amountBox->getText(), "5");
        // Send again: a new PIN, a new question, and this time the receipt.
        tapSend();
        enterPin();
        answer(true);
        frames(1);
        EXPECT_TRUE(receiptShown());
        shared().recentCount = 0;
    }
}

TEST_F(TransferReply, SendWaitsWhileATransferIsOut) {
    server().script("send", Reply::json(R"({"success": true})"));
    ASSERT_NE(openAmountScreenForId("member2"), nullptr);
    typeAmount("1");
    tapSend();
    enterPin();
    // Tapped directly and not through answer(), whose half-second wait would let the reply be
    // handled before the second Send.
    tapNode(withTag(SendS1::kYesTag));
    while (shared().pinResult == PinResult::Confirmed) frames(1);
    // The request left at that tick; before its reply is handled Send opens nothing.
    tapSend();
    EXPECT_FALSE(padShown());
    frames(1);
    EXPECT_TRUE(receiptShown());
    EXPECT_EQ(server().requestsTo("send").size(), 1u);
}

TEST_F(TransferReply, AReplyAfterTheScreenWasLeftStillTextsAndRemembers) {
    shared().contactsJson = R"({"payload": [{"name": "Kim", "phone": "01055556666"}]})";
    shared().countryCode = "82";
    server().script("createShareLink", Reply::json(kLinked));
    openWallets();
    openAmountScreen(0, 0);
    typeAmount("1");
    tapSend();
    enterPin();
    tapNode(withTag(SendS1::kYesTag));
    while (shared().pinResult == PinResult::Confirmed) frames(1);
    // The request is out; the member leaves before its reply.
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
    // The words and the link, as when the screen is still there. The number has no 82 in it and is
    // remembered whole.
    EXPECT_EQ(host().callsTo("sendSMS").size(), 2u);
    EXPECT_EQ(shared().recentPhones[0], "01055556666");
}

}  // namespace
}  // namespace transfer_test
