// Covers: SendS2 (src/transfer/SendS2.h).
// The phone-number send screen: its page, the amount test, the PIN pad with no question after it,
// the share link with the receiving number by the device's country, the SMS, receipt and recent
// entry, the failed replies, and a PIN result this screen did not ask for.
#include <gtest/gtest.h>

#include <functional>

#include "core/NodeBuilders.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/UserDefault.h"
#include "support/Replies.h"
#include "transfer/SendS2.h"
#include "transfer/TransferTest.h"

namespace transfer_test {
namespace {

using testkit::refusal;
using testkit::Reply;
using Calls = std::vector<std::vector<std::string>>;

// The link in this reply is what the second text message must carry unchanged.
constexpr std::string_view kLinked =
    R"({"success": true, "payload": [{"link_url": "https://s.example/p1"}]})";

// A send runs in fixed steps: the amount is typed, Send opens the PIN pad, the pad leaves its
// outcome in the shared pinResult, the screen's tick takes it and sends createShareLink, and the
// reply is handled a frame later. That reply brings the two messages, the recent entry and the
// receipt, so tests run one more frame after send() before they look. The screen is fetched from
// the director each time, because open() replaces it.
class PhoneSend : public TransferTest {
protected:
    // The home screen's wallets, then the screen for `number` behind `code`, as the recipient
    // screen opens it.
    SendS2* open(int wallet = 0, const std::string& number = "010-1234-5678",
                 const std::string& code = "82") {
        // The home screen is opened only when another screen is running. Called again from a send
        // screen, this goes straight to the next one, and the wallets stay as the test left them.
        if (!screen()) openWallets();
        SendS2* created = SendS2::createScene();
        // The screen gets its wallet, number and code before it becomes the running scene.
        created->SetSend22(wallet, number, code);
        engine::Director::getInstance()->replaceScene(created);
        frames(1);
        return screen();
    }
    SendS2* screen() const {
        return dynamic_cast<SendS2*>(engine::Director::getInstance()->getRunningScene());
    }
    void typeAmountHere(std::string_view text) {
        // Tests type several amounts into one screen, and without this the new digits would follow
        // the old ones.
        screen()->amountBox->setText("");
        type("99/10/@EditBox", text);
    }
    bool padOpen() const {
        // After the screen has been left there is no pad to look for, so the answer is false
        // rather than a null dereference.
        if (!screen()) return false;
        for (engine::Node* child : screen()->getChildren()) {
            if (child->isType("MyPass")) return true;
        }
        return false;
    }
    // Amount, Send and the PIN; the request goes at the next tick.
    void send(std::string_view amount) {
        typeAmountHere(amount);
        tap("99/\"보내기\"");
        enterPin();
        frames(1);
    }
    // Empty as long as no receipt is up, which is how the failure tests use it.
    std::vector<std::string> receipt() const { return textsBelow(screen()->getChildByTag(9999)); }
};

TEST_F(PhoneSend, ShowsTheNumberWithoutDashesTheBalanceAndTheFee) {
    ASSERT_NE(open(), nullptr);
    const float w = ulvet::visibleSize().width;
    EXPECT_NE(find("\"MXR 토큰 보내기\""), nullptr);
    // The code and the number without its dashes, 82 and 01012345678, shown in two places on the
    // page.
    EXPECT_NE(find("99/\"8201012345678\""), nullptr);
    EXPECT_NE(find("99/\"8201012345678\"[2]"), nullptr);
    EXPECT_EQ(textsBelow(find("99/10")),
              (std::vector<std::string>{"1,500 MXR", "1,500 MXR", "1 MXR", "1일 최대 500만원", "MXR", ""}));
    EXPECT_FLOAT_EQ(find("99/10/\"MXR\"")->getPositionX(), w - 62);

    // A symbol of four letters sits further right; a coin without fees is free.
    shared().walletSymbols[1] = "USDT";
    // The third coin entry only counts once coinCount is 3.
    shared().coins[2].symbol = "USDT";
    shared().coinCount = 3;
    shared().language = UiLanguage::English;
    // A send screen is already running, so open() does not go back through the wallets and the
    // symbols changed above are the ones shown.
    open(1);
    EXPECT_FLOAT_EQ(find("99/10/\"USDT\"")->getPositionX(), w - 58);
    EXPECT_NE(find("99/10/\"Free (member)\""), nullptr);
}

TEST_F(PhoneSend, TheAmountMayReachTheBalanceButNotPassIt) {
    ASSERT_NE(open(), nullptr);
    // Nothing typed, and half a coin more than the balance of 1,500.
    for (const char* refused : {"", "1500.5"}) {
        typeAmountHere(refused);
        tap("99/\"보내기\"");
        EXPECT_FALSE(padOpen()) << refused;
        EXPECT_EQ(shownMessages().back(), "확인|정보를 확인해주세요");
    }
    typeAmountHere("1234.5");
    // The thousands comma appears in the label over the box, so typing needs no comma of its own.
    EXPECT_EQ(dynamic_cast<engine::Label*>(find("99/10/10"))->getString(), "1,234.5");
    for (const char* passed : {"1500", "0"}) {
        typeAmountHere(passed);
        tap("99/\"보내기\"");
        EXPECT_TRUE(padOpen()) << passed;
        back();
        // The pad needs a moment to go after its back control; the next round must not find it
        // still there.
        wait(0.5);
        EXPECT_FALSE(padOpen());
    }
    wait(1);
    EXPECT_TRUE(server().requestsTo("createShareLink").empty())
        << "a pad left by its back control sends nothing";
}

TEST_F(PhoneSend, AVerifiedPinSendsTheLinkAndItsReplyTextsTheNumberTheCountryGives) {
    struct Case {
        const char* country;
        const char* code;
        const char* texted;
    };
    // The code is left off only when the device's country is Korea, in either case of letters, and
    // the code is 82. Under ph the same number is texted as 8201012345678, and with code 63 it is
    // 6301012345678 even in Korea.
    const Case cases[] = {
        {"kr", "82", "01012345678"},
        {"KR", "82", "01012345678"},
        {"ph", "82", "8201012345678"},
        {"kr", "63", "6301012345678"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " + c.code);
        server().clearScripts();
        // The form and the messages are compared whole, so what the former case recorded has to go
        // first.
        server().clearRequests();
        server().script("checkPin", Reply::json(std::string(kAccepted)));
        server().script("createShareLink", Reply::json(std::string(kLinked)));
        host().clearRecords();
        host().setValue("GetCountry", c.country);
        ASSERT_NE(open(0, "010-1234-5678", c.code), nullptr);
        send("12.5");
        const auto requests = server().requestsTo("createShareLink");
        ASSERT_EQ(requests.size(), 1u) << "no question between the PIN and the request";
        const testkit::RecordedRequest& request = requests[0];
        // The server gets code and number in each case, whatever form is texted. The amount goes
        // with six decimals, so 12.5 becomes 12.500000.
        EXPECT_EQ(request.form,
                  (testkit::FormFields{{"token", std::string(wallet_test::kToken)},
                                       {"share_type", "send"},
                                       {"symbol", "MXR"},
                                       {"media", "mobile"},
                                       {"receiver_address", std::string(c.code) + "01012345678"},
                                       {"pin", kPin},
                                       {"otppw", ""},
                                       {"msg", ""},
                                       {"version", "1.02.7"},
                                       {"amount", "12.500000"}}));
        // The request went at the tick inside send(); this frame handles its reply.
        frames(1);
        EXPECT_EQ(
            host().callsTo("sendSMS"),
            (Calls{{c.texted,
                    "'Hong'님이 귀하에게 12.5 MXR 를 송금하였습니다.\nQuor 월렛을 설치하고 코인을 받으세요."},
                   {c.texted, "https://s.example/p1"}}));
        // The newest entry stands first. No name is known for a typed number, so the number serves
        // as the name.
        EXPECT_EQ(shared().recentPhones[0], c.texted);
        EXPECT_EQ(shared().recentNames[0], c.texted);
        // The total is the amount and the fee together: 12.5 and 1 make 13.5.
        EXPECT_EQ(receipt(),
                  (std::vector<std::string>{"아래와 같이", "송금이 완료되었습니다.", "송금 수량.", "12.5 MXR",
                                            "수수료", "1 MXR", "출금 금액", "13.5 MXR", "확인"}));
    }
    // Four sends but three different numbers, since kr and KR text the same one.
    EXPECT_EQ(shared().recentCount, 3) << "a number already listed is not stored again";
    EXPECT_EQ(engine::UserDefault::instance().getIntegerForKey("LCNT", 0), 3);
}

TEST_F(PhoneSend, AReplyWithoutALinkTextsNothingButStillShowsTheReceiptAndRemembersTheNumber) {
    server().script("createShareLink", Reply::json(R"({"success": true})"));
    ASSERT_NE(open(), nullptr);
    send("1");
    frames(1);
    EXPECT_TRUE(host().callsTo("sendSMS").empty());
    EXPECT_FALSE(receipt().empty());
    // The transfer was accepted, so the number is remembered even though there was no link to
    // text.
    EXPECT_EQ(shared().recentCount, 1);
    tap("9999/\"확인\"");
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
}

TEST_F(PhoneSend, AFailedRequestShowsWhyAndLeavesThePageToSendAgain) {
    struct Case {
        Reply reply;
        std::string shown;
        std::size_t downloadPages;
    };
    // Error code 99 has its own text and opens the download page once. With an unreadable or
    // missing reply the sender cannot tell whether the transfer was made, so those two share the
    // text for an unknown outcome instead of reporting a failure.
    const Case cases[] = {
        {Reply::json(refusal("잔액 부족")), "확인|잔액 부족", 0},
        {Reply::json(R"({"success": false, "error": {"code": "99", "message": "x"}})"),
         "Failed|No Match Version", 1},
        {Reply::invalidJson(), std::string(wallet_test::kOutcomeUnknown), 0},
        {Reply::dropped(), std::string(wallet_test::kOutcomeUnknown), 0},
    };
    ASSERT_NE(open(), nullptr);
    for (const Case& c : cases) {
        server().clearScripts();
        // clearScripts took this reply away as well, and without an accepted PIN the request would
        // not be reached.
        server().script("checkPin", Reply::json(std::string(kAccepted)));
        server().script("createShareLink", c.reply);
        host().clearRecords();
        // Runs on the same screen each time, so each round also shows that the failure before it
        // left Send usable.
        send("1");
        frames(1);
        EXPECT_EQ(shownMessages().back(), c.shown);
        EXPECT_EQ(host().callsTo("CallURL").size(), c.downloadPages) << c.shown;
        EXPECT_TRUE(receipt().empty());
        EXPECT_TRUE(host().callsTo("sendSMS").empty());
    }
    EXPECT_EQ(server().requestsTo("createShareLink").size(), std::size(cases));
    EXPECT_EQ(shared().recentCount, 0);
}

TEST_F(PhoneSend, OnlyThePinOfAPadThisScreenOpenedSendsAndOnlyOnce) {
    server().script("createShareLink", Reply::json(std::string(kLinked)));
    ASSERT_NE(open(), nullptr);
    // A verified PIN this screen did not ask for.
    shared().pinResult = PinResult::PinVerified;
    // Long enough for the screen's tick to have seen the result, had it been waiting for one.
    wait(1);
    EXPECT_TRUE(server().requestsTo("createShareLink").empty());

    typeAmountHere("1");
    tap("99/\"보내기\"");
    enterPin();
    // Send again while the request is out, and a second verified result: nothing more goes.
    tap("99/\"보내기\"");
    // Send stays dead until the reply is handled, so a second tap cannot begin a second transfer.
    EXPECT_FALSE(padOpen());
    shared().pinResult = PinResult::PinVerified;
    wait(1);
    EXPECT_EQ(server().requestsTo("createShareLink").size(), 1u);
    // One PIN check as well: the result set by hand never went through a pad.
    EXPECT_EQ(server().requestsTo("checkPin").size(), 1u);
}

TEST_F(PhoneSend, SendWaitsWhileTheLinkIsOutAndAReplyAfterTheMemberLeftStillTextsAndRemembers) {
    server().script("createShareLink", Reply::json(std::string(kLinked)));
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "left" : "stayed");
        server().clearRequests();
        host().clearRecords();
        ASSERT_NE(open(), nullptr);
        typeAmountHere("1");
        tap("99/\"보내기\"");
        // The digits are tapped one by one because send() would run on too far. The first loop
        // below waits until the pad reports the verified PIN, the second until the screen's tick
        // has taken it, which is the exact moment the request is out and unanswered.
        for (char digit : std::string(kPin)) tap("@MyPass/\"" + std::string(1, digit) + "\"");
        while (shared().pinResult != PinResult::PinVerified) frames(1);
        while (shared().pinResult == PinResult::PinVerified) frames(1);
        // The request left at that tick; its reply is handled at the next frame.
        if (leave) {
            back();
        } else {
            tap("99/\"보내기\"");
            EXPECT_FALSE(padOpen());
        }
        frames(1);
        EXPECT_EQ(runningScreen(), leave ? "Main" : "SendS2");
        // The text and the link, also when the screen has gone: the transfer is made by then, and
        // the receiver needs the link to get the coins.
        EXPECT_EQ(host().callsTo("sendSMS").size(), 2u);
        EXPECT_EQ(shared().recentPhones[0], "01012345678");
        wait(1);
        EXPECT_EQ(server().requestsTo("createShareLink").size(), 1u);
        EXPECT_EQ(server().requestsTo("checkPin").size(), 1u);
        server().clearRequests();
    }
}

TEST_F(PhoneSend, ANumberWithoutADigitIsNotSentTo) {
    server().script("createShareLink", Reply::json(std::string(kLinked)));
    for (const char* number : {"", "--"}) {
        SCOPED_TRACE(number);
        // The screen still opens with such a number; the refusal comes only once a send is tried.
        ASSERT_NE(open(0, number), nullptr);
        send("1");
        frames(1);
        // With no digits the address would be just 82.
        EXPECT_TRUE(server().requestsTo("createShareLink").empty())
            << "the calling code alone reaches nobody";
        ASSERT_FALSE(shownMessages().empty());
        EXPECT_EQ(shownMessages().back(), "확인|정보를 확인해주세요");
        EXPECT_TRUE(receipt().empty());
    }
}

TEST_F(PhoneSend, BackTheBackKeyAndALogoutLeaveTheScreen) {
    ASSERT_NE(open(), nullptr);
    tap("99/0");
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
    // Main is running now, so open() goes through the wallets again before it shows the screen.
    open();
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
    open();
    host().setValue("CallLogout", "1");
    // The logout is read by a tick and not at once, so a single frame would not do.
    wait(0.6);
    EXPECT_EQ(runningScreen(), "HelloWorld");
}

TEST_F(PhoneSend, ATapAfterTheLogoutTickLeavesTheSignInScreenInPlace) {
    struct Way {
        const char* name;
        bool onReceipt;
        std::function<void()> leave;
    };
    // The receipt covers the page and has its own way out, so that case must finish a send first.
    const Way ways[] = {
        {"back button", false, [this] { tap("99/0"); }},
        {"back key", false, [this] { back(); }},
        {"receipt's OK", true, [this] { tap("9999/\"확인\""); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // The round before ended with the logout set, and it would take this screen down too
        // early.
        host().setValue("CallLogout", "");
        ASSERT_NE(open(), nullptr);
        if (way.onReceipt) {
            server().script("checkPin", Reply::json(std::string(kAccepted)));
            server().script("createShareLink", Reply::json(std::string(kLinked)));
            send("1");
            frames(1);
            ASSERT_FALSE(receipt().empty());
        }
        // Going home asks for the balances, so an unchanged count at the end shows that the home
        // screen was not started behind the sign-in screen either.
        const std::size_t balances = server().requestsTo("getBalance").size();
        // The tick that reads the logout asks for the sign-in screen; the tap comes before the
        // next frame puts it up.
        host().setValue("CallLogout", "1");
        for (int frame = 0; frame < 40 && !engine::Director::getInstance()->getNextScene(); ++frame)
            frames(1);
        // Without a waiting scene the tap would be an ordinary exit and the test would prove
        // nothing.
        ASSERT_NE(engine::Director::getInstance()->getNextScene(), nullptr);
        way.leave();
        frames(1);
        EXPECT_EQ(runningScreen(), "HelloWorld");
        EXPECT_EQ(server().requestsTo("getBalance").size(), balances);
    }
}

}  // namespace
}  // namespace transfer_test
