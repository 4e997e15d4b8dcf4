// Covers: SendS1 (src/transfer/SendS1.h).
// The amount screen: its page, the mirrored amount, the balance check, the PIN pad as a pop-up,
// the confirmation and the exact transfer requests; what a refused PIN, a No, a double Yes, a
// logout and a screen left while "checkPin" is out do.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MessageBox.h"
#include "support/Replies.h"
#include "transfer/TransferReceipt.h"
#include "transfer/TransferTest.h"
#include "wallet/QRScan.h"

namespace transfer_test {
namespace {

using testkit::refusal;
using testkit::Reply;
using AmountScreen = TransferTest;

// An accepted transfer reply with one payload entry; the tests script it for both "send" and
// "createShareLink" when a transfer has to reach its receipt.
const std::string kSent = R"({"success": true, "payload": [{"txid": "t-1"}]})";

std::string mirror(SendS1* screen) {
    auto* label = dynamic_cast<engine::Label*>(
        screen->getChildByTag(ScreenTag::ContentLayer)->getChildByTag(SendS1::kAmountMirrorTag));
    return label ? label->getString() : "<none>";
}

TEST_F(AmountScreen, ShowsTheRecipientTheBalanceAndTheFeeOfTheWalletsCoin) {
    SendS1* screen = openAmountScreenForId("member2");
    ASSERT_NE(screen, nullptr);
    const float h = engine::Director::getInstance()->getVisibleSize().height;
    EXPECT_NE(lookUp("99/\"MXR 토큰 보내기\""), nullptr);
    auto* line = findAs<engine::Label>("99/\"member2 님에게\"");
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->getFontSize(), 22) << "an ID or address is written small";
    EXPECT_EQ(line->getPosition(), engine::Vec2(40, h - 165));
    EXPECT_NE(lookUp("99/\"얼마를 보낼까요?\""), nullptr);
    EXPECT_NE(lookUp("99/\"잔액: 1,500 MXR\""), nullptr);
    EXPECT_NE(lookUp("99/\"수수료 1 MXR\""), nullptr);
    EXPECT_EQ(screen->amountBox->getPosition(), engine::Vec2(320, h - 507));
    EXPECT_EQ(screen->amountBox->getFontColor().a, 0) << "only the mirror shows the amount";

    struct Fee {
        const char* feeOut;
        const char* ratio;
        int language;
        const char* line;
    };
    // A ratio above zero wins over the flat fee: "1" with "0.29" shows 29%, not 1 MXR. The
    // percentage drops its fraction, so 0.015 gives 1.5 and shows 1%. In doubles 0.29 * 100 falls
    // just below 29, so plain truncation would show 28%. When neither value is a positive number,
    // the line says the transfer is free.
    const Fee fees[] = {
        {"1", "0.29", UiLanguage::Korean, "수수료 29%"},
        {"0", "0.015", UiLanguage::English, "fees 1%"},
        {"2.5", "0", UiLanguage::Korean, "수수료 2.5 MXR"},
        {"0", "0", UiLanguage::Korean, "수수료 무료(회원간 송금 면제)"},
        {"0", "abc", UiLanguage::English, "Free (member)"},
        {"-1", "-0.5", UiLanguage::Chinese, "免费（会员间汇款免除手续费）"},
    };
    for (const Fee& fee : fees) {
        SCOPED_TRACE(fee.line);
        shared().coins[0].feeOut = fee.feeOut;
        shared().coins[0].feeOutRatio = fee.ratio;
        shared().language = fee.language;
        // The coin and language are set before a fresh screen is opened, so each row is checked on
        // a page built from its own values.
        openAmountScreen(0, RecipientRef::Address);
        EXPECT_NE(lookUp(std::string("99/\"") + fee.line + "\""), nullptr) << dump("99");
    }
    // A symbol the catalogue lacks takes the fees of its first entry.
    shared().language = UiLanguage::Korean;
    shared().coins[0].symbol = "OTHER";
    // The first coin still holds "-1" and "-0.5" from the last row, so the free line in Korean is
    // what its fees must give.
    openAmountScreen(0, RecipientRef::Address);
    EXPECT_EQ(amountScreen()->coinIndex, 0);
    EXPECT_NE(lookUp("99/\"수수료 무료(회원간 송금 면제)\""), nullptr);
}

TEST_F(AmountScreen, TheMirrorGroupsTheTypedAmountAndTheBoxHidesWhileEditing) {
    SendS1* screen = openAmountScreenForId("member2");
    ASSERT_NE(screen, nullptr);
    // The typed text is grouped, not reformatted as a number: a trailing point and trailing zeros
    // stay as typed. Text without a number shows 0, and a minus sign is kept outside the grouping.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"1234.5", "1,234.5"}, {"1234.", "1,234."}, {"1234567", "1,234,567"},
        {"0.50", "0.50"},      {"abc", "0"},        {"-3000", "-3,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeAmount(c.typed);
        EXPECT_EQ(mirror(screen), c.shown);
    }
    // Cleared with the keyboard: an empty mirror.
    typeAmount("12");
    // While the keyboard is open the box is moved off the screen and made fully transparent; the
    // mirror goes on following it.
    screen->amountBox->openKeyboard();
    EXPECT_EQ(screen->amountBox->getPosition(), engine::Vec2(-1000, -1000));
    EXPECT_EQ(screen->amountBox->getOpacity(), 0);
    // Two presses, one for each character of "12". The result is an empty mirror, unlike "abc",
    // which shows 0.
    screen->amountBox->pressBackspace();
    screen->amountBox->pressBackspace();
    EXPECT_EQ(mirror(screen), "");
    // Return ends the editing, and the box goes back to the place it had when the screen opened.
    screen->amountBox->pressReturn();
    const float h = engine::Director::getInstance()->getVisibleSize().height;
    EXPECT_EQ(screen->amountBox->getPosition(), engine::Vec2(320, h - 507));
}

// A PIN check answered twice leaves its second answer on the connection; the transfer must read
// its own refusal, not that answer, and show no receipt.
TEST_F(AmountScreen, ARefusedTransferAfterAPinCheckAnsweredTwiceShowsTheRefusal) {
    ASSERT_NE(openAmountScreenForId("member2"), nullptr);
    server().clearScripts();
    server().script("checkPin", Reply::json(std::string(kAccepted)).sentTwice(std::chrono::milliseconds(50)));
    server().script("send", Reply::json(refusal("잔액이 부족합니다")));
    typeAmount("12.5");
    tapSend();
    enterPin();
    ASSERT_TRUE(confirmationShown());
    ASSERT_TRUE(server().waitForRepeats(1, std::chrono::seconds(5)));
    // The repeated answer is on its way over loopback.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    answer(true);
    frames(1);
    wait(1);

    EXPECT_EQ(server().requestsTo("send").size(), 1u);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|잔액이 부족합니다"});
    EXPECT_FALSE(receiptShown());
    EXPECT_EQ(runningScreen(), "SendS1");
}

TEST_F(AmountScreen, SendOpensThePinPadOnlyForAnAmountTheBalanceCovers) {
    ASSERT_NE(openAmountScreenForId("member2"), nullptr);
    const struct {
        const char* typed;
        bool passes;
    } cases[] = {
        {"1500", true}, {"1500.0001", false}, {"0", true},    {"abc", true},     {"", false},
        {"-5", false},  {"1e999", false},     {"nan", false}, {"1499.99", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        openAmountScreen(0, RecipientRef::Address);
        const std::size_t before = messageBoxes().size();
        typeAmount(c.typed);
        tapSend();
        EXPECT_EQ(padShown(), c.passes);
        if (!c.passes) {
            ASSERT_EQ(messageBoxes().size(), before + 1);
            EXPECT_EQ(shownMessages().back(), "확인|정보를 확인해주세요");
        }
    }
}

TEST_F(AmountScreen, TheMainRoadVerifiesThePinAsksAndSendsOnce) {
    server().script("send", Reply::json(kSent));
    // The space, "&" and "=" in the ID show the two forms it takes: raw in the question,
    // form-encoded as member+2%26x%3D1 in the request body.
    ASSERT_NE(openAmountScreenForId("member 2&x=1"), nullptr);
    shared().pinResult = PinResult::Confirming;  // left so by an earlier No
    typeAmount("12.5");
    tapSend();
    ASSERT_TRUE(padShown());
    // Send clears the state left over from before, so an old result can't be read as the answer to
    // this PIN.
    EXPECT_EQ(shared().pinResult, PinResult::None);
    enterPin();
    const auto checks = server().requestsTo("checkPin");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].body, "token=tok-123&pin=123456");
    EXPECT_FALSE(padShown());
    ASSERT_TRUE(confirmationShown());
    EXPECT_EQ(shared().pinResult, PinResult::Confirming);
    engine::Node* popup = withTag(SendS1::kConfirmationTag);
    EXPECT_EQ(popup->getLocalZOrder(), 99);
    const std::vector<std::string> question = textsBelow(popup);
    ASSERT_FALSE(question.empty());
    EXPECT_EQ(question[0], "member 2&x=1 님에게\n\n12.5 MXR 보내는게 맞나요?");
    // A verified PIN alone sends nothing; the transfer waits for the answer to the question.
    EXPECT_TRUE(server().requestsTo("send").empty());

    // Yes twice: the question is gone after the first, and one request leaves.
    engine::Node* yes = withTag(SendS1::kYesTag);
    // The rectangle is taken before the first tap because the button goes away with the question.
    // The second tap therefore aims at a spot on the screen, not at a node that may no longer
    // exist.
    const engine::Rect box = yes->getWorldBoundingBox();
    tapAt(box.midX(), box.midY());
    tapAt(box.midX(), box.midY());
    EXPECT_EQ(shared().pinResult, PinResult::Confirmed);
    // Yes merely sets Confirmed; the request follows as time passes. The waits also leave room for
    // a second request, if there were one, to show up before the count.
    wait(0.5);
    frames(1);
    wait(1);
    const auto sent = server().requestsTo("send");
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, so the order of the fields matters too. The PIN that was checked
    // goes along again, and 12.5 is written with six decimals.
    EXPECT_EQ(
        sent[0].body,
        "token=tok-123&symbol=MXR&receiver_address=member+2%26x%3D1&pin=123456&otppw=&msg=&amount=12.500000");
    EXPECT_EQ(shared().pinResult, PinResult::None);
    EXPECT_TRUE(receiptShown());
    EXPECT_TRUE(server().requestsTo("createShareLink").empty());
}

// The first label below `node`, depth first.
engine::Label* firstLabel(engine::Node* node) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) return label;
    // A null node fails the cast above and then gets an empty list, so the result of a tag lookup
    // can be passed in unchecked. For a real node the children are copied into a temporary that
    // lives as long as the loop.
    for (engine::Node* child : node ? node->getChildren() : std::vector<engine::Node*>{}) {
        if (engine::Label* found = firstLabel(child)) return found;
    }
    return nullptr;
}

TEST_F(AmountScreen, ANameOf36BytesOrMoreIsWrittenSmallerOnTheQuestionAndTheReceipt) {
    server().script("send", Reply::json(kSent));
    openWallets();
    // The limit counts UTF-8 bytes, not characters. Eleven Hangul syllables of 3 bytes plus "xy"
    // make 35 bytes in 13 characters and keep size 32; twelve syllables make 36 bytes in fewer
    // characters and drop to 22.
    const struct {
        std::string name;
        float size;
    } cases[] = {{"가나다라마바사아자차카xy", 32}, {"가나다라마바사아자차카타", 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        // The address recipient is read from this slot, so it has to be filled before the screen
        // is opened.
        shared().qrParts[0] = c.name;
        openAmountScreen(0, RecipientRef::Address);
        typeAmount("1");
        tapSend();
        enterPin();
        engine::Label* question = firstLabel(withTag(SendS1::kConfirmationTag));
        ASSERT_NE(question, nullptr);
        EXPECT_FLOAT_EQ(question->getFontSize(), c.size);
        answer(true);
        frames(1);
        ASSERT_TRUE(receiptShown());
        engine::Label* parties = firstLabel(withTag(9999));
        ASSERT_NE(parties, nullptr);
        EXPECT_EQ(parties->getString(), "member1 님으로 부터\n" + c.name + " 님에게");
        EXPECT_FLOAT_EQ(parties->getFontSize(), c.size);
    }
}

TEST_F(AmountScreen, ARefusedPinKeepsThePadAndARetrySends) {
    server().clearScripts();
    server().script("checkPin", {Reply::json(refusal("비밀번호 오류")), Reply::json(std::string(kAccepted))});
    server().script("send", Reply::json(kSent));
    ASSERT_NE(openAmountScreenForId("member2"), nullptr);
    typeAmount("0");
    tapSend();
    enterPin("111111");
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|비밀번호 오류"});
    EXPECT_TRUE(padShown());
    EXPECT_FALSE(confirmationShown());
    enterPin();
    answer(true);
    frames(1);
    const auto sent = server().requestsTo("send");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("&pin=123456&"), std::string::npos);
    EXPECT_NE(sent[0].body.find("&amount=0.000000"), std::string::npos);
}

TEST_F(AmountScreen, TheAmountSendCheckedIsTheOneAskedAboutAndSent) {
    server().script("send", Reply::json(kSent));
    SendS1* screen = openAmountScreenForId("member2");
    ASSERT_NE(screen, nullptr);
    typeAmount("5");
    tapSend();
    // A keyboard left open goes on typing under the pad: the balance check is not asked again.
    screen->amountBox->openKeyboard();
    // The box now holds more than the 5 that was checked; with the zeros added it would read 5000,
    // above the balance of 1,500. The question and the request must both keep to 5.
    screen->amountBox->typeText("000");
    enterPin();
    ASSERT_TRUE(confirmationShown());
    EXPECT_EQ(textsBelow(withTag(SendS1::kConfirmationTag))[0], "member2 님에게\n\n5 MXR 보내는게 맞나요?");
    answer(true);
    frames(1);
    const auto sent = server().requestsTo("send");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("&amount=5.000000"), std::string::npos);
}

TEST_F(AmountScreen, AfterAVerifiedPhoneOnlyAnAmountTheBalanceCoversIsAskedAbout) {
    SendS1* screen = openAmountScreenForId("member2");
    ASSERT_NE(screen, nullptr);
    shared().phoneVerifyResult = PhoneVerifyResult::Verified;
    wait(0.5);
    EXPECT_TRUE(padShown());
    EXPECT_EQ(shared().phoneVerifyResult, PhoneVerifyResult::None);
    enterPin();
    EXPECT_FALSE(confirmationShown());
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|정보를 확인해주세요"});
    EXPECT_EQ(shared().pinResult, PinResult::None);

    typeAmount("10");
    shared().phoneVerifyResult = PhoneVerifyResult::Verified;
    wait(0.5);
    EXPECT_TRUE(padShown());
    enterPin();
    EXPECT_TRUE(confirmationShown());
}

TEST_F(AmountScreen, NoAndBackLeaveToWhereTheTransferStarted) {
    ASSERT_NE(openAmountScreenForId("member2"), nullptr);
    typeAmount("1");
    tapSend();
    enterPin();
    answer(false);
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
    // No leaves the state at Confirming instead of clearing it, which is why the next Send has to
    // reset it.
    EXPECT_EQ(shared().pinResult, PinResult::Confirming);
    EXPECT_TRUE(server().requestsTo("send").empty());

    // From the QR tab: back, the back key and No return there.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // The screen is built directly here, not through the helper that starts from the home
        // screen, and all three ways out must then end on QRScan.
        SendS1* screen = SendS1::createScene();
        screen->SetSend23(0, RecipientRef::Address);
        engine::Director::getInstance()->replaceScene(screen);
        frames(1);
        if (way == 0) tap("99/@MenuItemSprite");
        if (way == 1) back();
        if (way == 2) {
            typeAmount("1");
            tapSend();
            enterPin();
            answer(false);
        }
        frames(1);
        EXPECT_EQ(runningScreen(), "QRScan");
    }
}

TEST_F(AmountScreen, ThePadsBackKeyClosesOnlyThePadAndNothingFollows) {
    ASSERT_NE(openAmountScreenForId("member2"), nullptr);
    typeAmount("1");
    tapSend();
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "SendS1");
    EXPECT_FALSE(padShown());
    // Send opens a new pad at once.
    tapSend();
    EXPECT_TRUE(padShown());
    back();
    // A full second passes so that anything still pending from either closed pad would show itself
    // before the checks.
    wait(1);
    EXPECT_FALSE(confirmationShown());
    EXPECT_TRUE(server().requestsTo("checkPin").empty());
}

TEST_F(AmountScreen, AYesOnAScreenLeftBeforeItsTickSendsNothingFromTheNextAmountScreen) {
    server().script("send", Reply::json(kSent));
    ASSERT_NE(openAmountScreenForId("member2"), nullptr);
    typeAmount("1");
    tapSend();
    enterPin();
    ASSERT_TRUE(confirmationShown());
    tapNode(withTag(SendS1::kYesTag));
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
    EXPECT_EQ(shared().pinResult, PinResult::Confirmed);
    // The next amount screen has asked nothing: the old PIN and Yes send nothing from it.
    openAmountScreen(0, RecipientRef::Address);
    typeAmount("1");
    wait(1.5);
    EXPECT_TRUE(server().requestsTo("send").empty());
    EXPECT_FALSE(receiptShown());
}

TEST_F(AmountScreen, ALogoutWhileTheQuestionIsAnsweredSendsNothing) {
    ASSERT_NE(openAmountScreenForId("member2"), nullptr);
    typeAmount("1");
    tapSend();
    enterPin();
    ASSERT_TRUE(confirmationShown());
    // This tap gives the answer but does not send yet, which leaves a gap for the logout to fall
    // into.
    tapNode(withTag(SendS1::kYesTag));
    // Set before time moves on, so the answer and the logout are both waiting when the screen next
    // looks. The logout has to win.
    host().setValue("CallLogout", "1");
    wait(0.5);
    frames(1);
    EXPECT_EQ(runningScreen(), "HelloWorld");
    wait(1);
    EXPECT_TRUE(server().requestsTo("send").empty());
}

TEST_F(AmountScreen, ADoubleTapOnTheWayHomeAsksForTheBalancesOnce) {
    server().script("send", Reply::json(kSent));
    for (bool receipt : {false, true}) {
        SCOPED_TRACE(receipt ? "receipt OK" : "back button");
        ASSERT_NE(openAmountScreenForId("member2"), nullptr);
        if (receipt) {
            sendAmount("1");
            ASSERT_TRUE(receiptShown());
        }
        engine::Node* button = receipt ? withTag(ulvet::kReceiptOkTag) : find("99/@MenuItemSprite");
        ASSERT_NE(button, nullptr);
        // Taken just before the taps, so that balance requests made while opening the screen or
        // sending are not counted.
        const std::size_t balances = server().requestsTo("getBalance").size();
        // Both taps reach the button before the next frame puts the home screen up.
        tapNode(button);
        tapNode(button);
        wait(0.2);
        EXPECT_EQ(runningScreen(), "Main");
        EXPECT_EQ(server().requestsTo("getBalance").size(), balances + 1);
    }
}

TEST_F(AmountScreen, ATapAfterTheLogoutTickLeavesTheSignInScreenInPlace) {
    server().script("send", Reply::json(kSent));
    struct Way {
        const char* name;
        bool question;
        bool receipt;
        // A function rather than a node, because the buttons for No and the receipt's OK do not
        // exist when the table is built; each is looked up when the way is taken.
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"back button", false, false, [this] { tap("99/@MenuItemSprite"); }},
        {"back key", false, false, [this] { back(); }},
        {"No", true, false, [this] { tapNode(withTag(SendS1::kNoTag)); }},
        {"receipt OK", false, true, [this] { tapNode(withTag(ulvet::kReceiptOkTag)); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NE(openAmountScreenForId("member2"), nullptr);
        // The two flags bring the screen to the point where the button in question is shown; the
        // back button and back key need neither.
        if (way.question) {
            typeAmount("1");
            tapSend();
            enterPin();
            ASSERT_TRUE(confirmationShown());
        }
        if (way.receipt) {
            sendAmount("1");
            ASSERT_TRUE(receiptShown());
        }
        leaveRightAfterTheLogoutTick(way.leave);
    }
}

TEST_F(AmountScreen, AnAmountScreenLeftWhileItsPinIsCheckedSendsNothingLaterOnAnyScreen) {
    // The reply is held back for 100 ms, which gives the test time to leave the screen between the
    // last digit and the answer.
    server().script("checkPin", Reply::json(std::string(kAccepted)).after(std::chrono::milliseconds(100)));
    ASSERT_NE(openAmountScreenForId("member2"), nullptr);
    typeAmount("1");
    tapSend();
    // The digits are tapped one by one so that the test can act straight after the last of them,
    // with the check still out.
    for (char digit : std::string(kPin)) tap("@MyPass/\"" + std::string(1, digit) + "\"");
    // Left before the reply is handled (a deep link, say): the pad is no longer in the running scene.
    engine::Director::getInstance()->replaceScene(Main::createScene());
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
    EXPECT_EQ(shared().pinResult, PinResult::None);

    // A new amount screen, on its way to its own confirmation, takes nothing from that PIN.
    openAmountScreen(0, RecipientRef::Address);
    // Far longer than the reply's delay of 100 ms, so a late result would have had time to open a
    // question here.
    wait(1.5);
    EXPECT_FALSE(confirmationShown());
    EXPECT_FALSE(padShown());
    EXPECT_TRUE(server().requestsTo("send").empty());
}

TEST_F(AmountScreen, PhoneRecipientsGoOutNormalisedByShareLinkOrToAMember) {
    shared().contactsJson =
        "\xEF\xBB\xBF"
        R"({"payload": [{"name": "Kim", "phone": "010-1234-5678"}, {"name": 5}]})";
    shared().countryCode = "82";
    server().script("createShareLink", Reply::json(kSent));
    server().script("send", Reply::json(kSent));
    openWallets();

    SendS1* screen = openAmountScreen(0, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->recipientName, "Kim");
    EXPECT_FLOAT_EQ(findAs<engine::Label>("99/\"Kim 님에게\"")->getFontSize(), 28);
    sendAmount("2");
    auto links = server().requestsTo("createShareLink");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(
        links[0].body,
        "token=tok-123&share_type=send&symbol=MXR&media=mobile&receiver_address=8201012345678&pin=123456"
        "&otppw=&msg=&version=1.02.7&amount=2.000000");

    openAmountScreen(0, 0, true);
    sendAmount("3");
    const auto sends = server().requestsTo("send");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(
        sends[0].body,
        "token=tok-123&symbol=MXR&receiver_address=8201012345678&pin=123456&otppw=&msg=&amount=3.000000");

    // A contact without texts and recent slots beyond the list have no name, and no number to
    // send to: the code alone would be sent. Nothing goes out and nobody is remembered.
    for (int recipient : {1, 7, RecipientRef::RecentBase + 3, RecipientRef::RecentBase + 12}) {
        SCOPED_TRACE(recipient);
        openAmountScreen(0, recipient);
        EXPECT_EQ(amountScreen()->recipientName, "");
        server().clearRequests();
        engine::clearShownMessageBoxes();
        const int remembered = shared().recentCount;
        sendAmount("1");
        EXPECT_TRUE(server().requestsTo("createShareLink").empty());
        EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|정보를 확인해주세요"});
        EXPECT_FALSE(receiptShown());
        EXPECT_EQ(shared().recentCount, remembered);
    }
}

TEST_F(AmountScreen, APhoneRecipientIsSentOnlyAsOneNumberOfAtMost49Characters) {
    struct Case {
        std::string phone;
        bool sent;
    };
    const Case cases[] = {
        {std::string(47, '1'), true},   // 82 and 47 digits: 49 characters
        {std::string(48, '1'), false},  // 50 characters would be cut
        {"-+-", false},                 // no digit: the code alone
        {"010-1111-2222,010-3333-4444", false},
        {"010-1111-2222", true},
    };
    shared().countryCode = "82";
    server().script("createShareLink", Reply::json(kSent));
    openWallets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        shared().contactsJson = R"({"payload": [{"name": "Kim", "phone": ")" + c.phone + R"("}]})";
        shared().recentCount = 0;
        server().clearRequests();
        engine::clearShownMessageBoxes();
        openAmountScreen(0, 0);
        sendAmount("1");
        EXPECT_EQ(server().requestsTo("createShareLink").size(), c.sent ? 1u : 0u);
        EXPECT_EQ(receiptShown(), c.sent);
        EXPECT_EQ(shared().recentCount, c.sent ? 1 : 0);
        if (!c.sent) {
            EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|정보를 확인해주세요"});
        }
    }
}

TEST_F(AmountScreen, AnAmountOfAnySizeIsShownAskedAndSentInFullAndMinusZeroWithoutASign) {
    server().script("send", Reply::json(kSent));
    openWallets("1e20");
    ASSERT_FALSE(rows().empty());
    EXPECT_EQ(labelTexts(rows()[0])[1], "100,000,000,000,000,000,000");
    tapNode(withTag(Main::kSendBase));
    frames(1);
    type("99/@EditBox", "member2");
    tap("99/\"다음\"");
    frames(1);
    SendS1* screen = amountScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(lookUp("99/\"잔액: 100,000,000,000,000,000,000 MXR\""), nullptr);
    typeAmount("10000000000000000000");
    EXPECT_EQ(mirror(screen), "10,000,000,000,000,000,000");
    tapSend();
    enterPin();
    ASSERT_TRUE(confirmationShown());
    EXPECT_EQ(textsBelow(withTag(SendS1::kConfirmationTag))[0],
              "member2 님에게\n\n10,000,000,000,000,000,000 MXR 보내는게 맞나요?");
    answer(true);
    frames(1);
    auto sent = server().requestsTo("send");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("amount"), "10000000000000000000.000000");
    ASSERT_TRUE(receiptShown());
    EXPECT_EQ(receiptTexts()[4], "10,000,000,000,000,000,000 MXR");

    // "-0" reads as zero: asked as 0 and sent without a sign.
    openAmountScreen(0, RecipientRef::Address);
    typeAmount("-0");
    tapSend();
    enterPin();
    ASSERT_TRUE(confirmationShown());
    EXPECT_EQ(textsBelow(withTag(SendS1::kConfirmationTag))[0], "member2 님에게\n\n0 MXR 보내는게 맞나요?");
    answer(true);
    frames(1);
    sent = server().requestsTo("send");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].field("amount"), "0.000000");

    // A value so large that its last decimal shown is rounded, not cut.
    openAmountScreen(0, RecipientRef::Address);
    typeAmount("929922822366434.38");
    tapSend();
    enterPin();
    ASSERT_TRUE(confirmationShown());
    EXPECT_EQ(textsBelow(withTag(SendS1::kConfirmationTag))[0],
              "member2 님에게\n\n929,922,822,366,434.4 MXR 보내는게 맞나요?");
}

TEST_F(AmountScreen, ABodyTooLongForItsLimitIsNotSentAndSendWorksAgain) {
    ASSERT_NE(openRecipientScreen(0), nullptr);
    tap("99/\"주소/QR코드\"");
    frames(1);
    host().setValue("GetClipBoard", std::string(500, 'a'));
    tapNode(withTag(SendS::kPasteTag));
    frames(1);
    ASSERT_EQ(runningScreen(), "SendS1");
    sendAmount("1");
    EXPECT_TRUE(server().requestsTo("send").empty());
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|정보를 확인해주세요"});
    EXPECT_EQ(shared().pinResult, PinResult::None);
    tapSend();
    EXPECT_TRUE(padShown());
}

}  // namespace
}  // namespace transfer_test
