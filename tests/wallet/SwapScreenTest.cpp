// Covers: Exchange (src/wallet/Exchange.h).
// The swap screen on the booted app: which wallets it swaps, the share and typed amounts with their
// values, the change button, the swap test and its request, one request per tap, and its replies.
#include <gtest/gtest.h>

#include "core/NodeBuilders.h"
#include "core/ValueSets.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "support/Replies.h"
#include "wallet/Exchange.h"
#include "wallet/HomeTest.h"

namespace wallet_test {
namespace {

using testkit::refusal;
using testkit::Reply;

// Numbers are kept as text and go into the shared state as written, so a case can also use "inf",
// "nan" or "1e400".
struct Wallet {
    std::string symbol;
    std::string balance;
    std::string price;
};

class SwapScreen : public HomeTest {
protected:
    // The swap screen over the given wallets.
    Exchange* openSwap(const std::vector<Wallet>& wallets) {
        // The app is started once per test. Later calls in the same test, as in the loops over
        // cases, just rewrite the shared wallets and put up a new swap screen, so requests,
        // message boxes and host records carry over from case to case.
        if (!booted_) {
            openHome(balanceReply(walletItem("MXR", "a", "1", "1")));
            booted_ = true;
        }
        QV_Header& s = shared();
        // The wallets must be in place before createScene, because the new screen picks its From
        // and To from them. Slots past the new count keep what an earlier call wrote, so the count
        // has to be set with the lists.
        s.walletCoinCount = static_cast<int>(wallets.size());
        for (std::size_t i = 0; i < wallets.size(); ++i) {
            s.walletSymbols[i] = wallets[i].symbol;
            s.walletBalances[i] = wallets[i].balance;
            s.walletPrices[i] = wallets[i].price;
        }
        engine::Director::getInstance()->replaceScene(Exchange::createScene());
        frames(1);
        return swap();
    }
    // Looks up the running scene at each call instead of keeping a pointer, since a replaced scene
    // may be gone. Null when another screen is running.
    Exchange* swap() const {
        return dynamic_cast<Exchange*>(engine::Director::getInstance()->getRunningScene());
    }
    engine::Node* panel() const { return content()->getChildByTag(Exchange::kPanelTag); }
    // The panel's texts in order: From symbol, From amount, From value, To symbol, To amount, To
    // value, caption, share.
    std::vector<std::string> shown() const { return labelTexts(panel()); }
    void tapSwap() { tap("99/\"교환하기\""); }
    bool booted_ = false;
};

// QU stands at index 1, so a swap starts from 1000 QU at 100 won. The other side is ETH at index
// 0, at 2000 won.
const std::vector<Wallet> kEthQuBtc = {{"ETH", "2", "2000"}, {"QU", "1000", "100"}, {"BTC", "1", "90000"}};

TEST_F(SwapScreen, SwapsFromTheLastQuWalletToAnother) {
    struct Case {
        std::vector<Wallet> wallets;
        int from;
        int to;
    };
    // From is the last QU wallet, or wallet 0 if there is none. To is wallet 0, or wallet 1 when
    // From already is 0. In the last case QU stands at 0 and 2, so From is 2 and To is 0, although
    // both hold the same coin.
    const Case cases[] = {
        {kEthQuBtc, 1, 0},
        {{{"QU", "1", "1"}, {"ETH", "1", "1"}}, 0, 1},
        {{{"ETH", "1", "1"}, {"BTC", "1", "1"}}, 0, 1},
        {{{"QU", "1", "1"}, {"ETH", "1", "1"}, {"QU", "1", "1"}}, 2, 0},
    };
    for (const Case& c : cases) {
        Exchange* screen = openSwap(c.wallets);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->fromWallet, c.from);
        EXPECT_EQ(screen->toWallet, c.to);
    }
    EXPECT_EQ(labelTexts(find("99/@LayerColor")), (std::vector<std::string>{"토큰 스왑"}));
}

TEST_F(SwapScreen, SharesOfTheFromBalanceWithTheirValuesAndTheChangeButton) {
    openSwap(kEthQuBtc);
    // The screen starts with a 5% share: 5% of 1000 QU is 50 QU, at 100 won that is 5,000 KRW, and
    // divided by the ETH price of 2000 it is 2.5 ETH.
    EXPECT_EQ(shown(), (std::vector<std::string>{"QU", "50", "5,000 KRW", "ETH", "2.5", "5,000 KRW",
                                                 "교환 수량", "5%"}));
    const std::vector<std::pair<std::string, std::string>> rows = {{"50%", "500"}, {"100%", "1,000"}};
    for (const auto& [row, amount] : rows) {
        tapNode(withTag(Exchange::kShareArrow));
        tap("100/\"" + row + "\"");
        EXPECT_FALSE(exists("100")) << "the picker is gone";
        EXPECT_EQ(shown()[1], amount);
        EXPECT_EQ(shown()[7], row);
    }
    // Closing the picker changes nothing.
    tapNode(withTag(Exchange::kShareArrow));
    // The open picker takes the back key for itself. Both checks below are needed: the share is
    // still the last one picked, and the swap screen has not gone home.
    back();
    EXPECT_EQ(shown()[7], "100%");
    EXPECT_EQ(runningScreen(), "Exchange") << "the picker took the back key";

    // The change button exchanges the two wallets and starts again at 5%, not at the 100% picked
    // before: 5% of 2 ETH is 0.1, worth 200 KRW, which buys 2 QU at 100 won.
    tapNode(withTag(Exchange::kChangeButton));
    EXPECT_EQ(swap()->fromWallet, 0);
    EXPECT_EQ(swap()->toWallet, 1);
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"ETH", "0.1", "200 KRW", "QU", "2", "200 KRW", "교환 수량", "5%"}));
}

TEST_F(SwapScreen, ATypedAmountShowsAsTypedAndIsKeptWithinTheBalanceAtTheReturn) {
    Exchange* screen = openSwap(kEthQuBtc);
    engine::EditBox* box = screen->amountBox;
    ASSERT_NE(box, nullptr);
    tapNode(box);
    ASSERT_TRUE(box->isEditing());
    ASSERT_TRUE(exists("9876"));
    // While the box is edited the text stays as typed, without grouping and even above the balance
    // of 1000. The limit comes with the return key.
    box->typeText("2000");
    EXPECT_EQ(shown()[1], "2000");
    EXPECT_EQ(labelTexts(find("9876")), (std::vector<std::string>{"2000", "|"}));
    // The caret blinks every half second while the box is edited.
    wait(0.5);
    EXPECT_TRUE(find("9876")->getChildByTag(Exchange::kCaretTag)->isVisible());
    wait(0.5);
    // The two waits follow the blink: the caret shows after half a second and is hidden again
    // after a full one.
    EXPECT_FALSE(find("9876")->getChildByTag(Exchange::kCaretTag)->isVisible());

    box->pressReturn();
    EXPECT_FALSE(exists("9876"));
    // The amount and the share are checked after this short wait and not right at the return,
    // which so far has just closed the overlay.
    wait(0.12);
    EXPECT_EQ(screen->typedAmount, 1000);
    EXPECT_EQ(shown()[1], "1,000");
    // A share worked out from a typed amount has one decimal, 1000 of 1000 being "100.0%", while a
    // share from the picker reads "100%".
    EXPECT_EQ(shown()[7], "100.0%");

    // A rebuilt panel has a new box, so the pointer is read from the screen again instead of being
    // kept across the return.
    box = screen->amountBox;
    box->openKeyboard();
    box->typeText("7");
    // An emptied box counts as zero; the 1000 from the entry before must not come back.
    box->pressBackspace();
    EXPECT_EQ(shown()[1], "");
    EXPECT_EQ(screen->typedAmount, 0);
    box->pressReturn();
    wait(0.12);
    EXPECT_EQ(shown()[7], "0.0%");
}

TEST_F(SwapScreen, TheTypedAmountIsReadAsDigitsAndOneDecimalPointOnly) {
    struct Case {
        const char* typed;
        double amount;
        const char* share;  // of a balance of 1000, after the return key
    };
    // No exponent and no sign: what follows the digits and their decimals is not part of the amount.
    const Case cases[] = {
        {"1e5", 1, "0.1%"}, {"-5", 0, "0.0%"}, {"25.e3", 25, "2.5%"}, {"30.0.9", 30, "3.0%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Exchange* screen = openSwap({{"QU", "1000", "100"}, {"ETH", "1", "100"}});
        tapNode(screen->amountBox);
        screen->amountBox->typeText(c.typed);
        EXPECT_EQ(shown()[1], c.typed) << "shown as typed while editing";
        // The exact comparison of doubles works because the expected amounts are whole numbers,
        // which a double holds exactly.
        EXPECT_EQ(screen->typedAmount, c.amount);
        screen->amountBox->pressReturn();
        wait(0.12);
        EXPECT_EQ(shown()[7], c.share);
    }
}

TEST_F(SwapScreen, TheSwapButtonKeepsATypedAmountWithinTheBalanceAsTheReturnKeyDoes) {
    // The swap is refused on purpose: a successful one would lead to the home screen, and the
    // amount and share could not be read afterwards.
    server().script("exchange", Reply::json(refusal("잠시 후")));
    Exchange* screen = openSwap({{"QU", "1000", "100"}, {"ETH", "1", "100"}});
    tapNode(screen->amountBox);
    screen->amountBox->typeText("5000");
    // The box is still being edited here and no return key was pressed, so the button itself has
    // to bring 5000 down to 1000 before the request is built.
    tapSwap();
    frames(1);
    const auto sent = server().requestsTo("exchange");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("amount"), "1000.000000");
    EXPECT_EQ(screen->typedAmount, 1000);
    EXPECT_EQ(shown()[1], "1,000") << "the refused swap leaves the amount that was sent on screen";
    EXPECT_EQ(shown()[7], "100.0%");
}

TEST_F(SwapScreen, AnAmountThatIsNotAboveZeroOrNotFiniteIsRefusedWithoutARequest) {
    struct Case {
        std::vector<Wallet> wallets;
        const char* typed;  // nullptr: the 5 percent share
        int language;
        const char* shown;
    };
    // In the first case 5% of -1000 is -50, at -100 won it is worth 5,000 KRW, and that makes 50
    // ETH. A check of the To amount alone would let it pass, so the From amount counts too.
    // "1e400" is beyond the range of a double, and a NaN makes every ordering comparison false, so
    // "not below zero" would not stop it.
    const Case cases[] = {
        // -50 at a negative price makes a positive To amount.
        {{{"QU", "-1000", "-100"}, {"ETH", "1", "100"}},
         nullptr,
         UiLanguage::Korean,
         "확인|정보를 확인해주세요"},
        {{{"QU", "inf", "100"}, {"ETH", "1", "100"}},
         nullptr,
         UiLanguage::English,
         "OK|Please check the information."},
        {{{"QU", "1e400", "100"}, {"ETH", "1", "100"}}, nullptr, UiLanguage::Chinese, "确定|请检查信息"},
        {{{"QU", "nan", "100"}, {"ETH", "1", "100"}},
         nullptr,
         UiLanguage::Korean,
         "확인|정보를 확인해주세요"},
        {{{"QU", "1000", "100"}, {"ETH", "1", "100"}}, "0", UiLanguage::Korean, "확인|정보를 확인해주세요"},
        // A typed amount kept within a negative balance is negative too.
        {{{"QU", "-1000", "-100"}, {"ETH", "1", "100"}}, "5", UiLanguage::Korean, "확인|정보를 확인해주세요"},
    };
    // The server would accept a swap, so a request that slipped through would show up as a success
    // and not hide behind a failed reply.
    server().script("exchange", Reply::json(R"({"success": true})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallets[0].balance + " " + (c.typed ? c.typed : "5%"));
        Exchange* screen = openSwap(c.wallets);
        shared().language = c.language;
        if (c.typed) {
            tapNode(screen->amountBox);
            screen->amountBox->typeText(c.typed);
        }
        // Message boxes pile up over the cases, so each case counts from here and expects one
        // more.
        const std::size_t before = messageBoxes().size();
        tapSwap();
        frames(1);
        EXPECT_TRUE(server().requestsTo("exchange").empty());
        ASSERT_EQ(messageBoxes().size(), before + 1);
        EXPECT_EQ(messageTexts(messageBoxes()).back(), c.shown);
        EXPECT_EQ(runningScreen(), "Exchange");
        // tapSwap finds the button by its Korean text, so the language has to be Korean again
        // before the next case builds its screen.
        shared().language = UiLanguage::Korean;
    }
}

TEST_F(SwapScreen, AfterASuccessfulSwapTheButtonSendsNothingMoreBeforeTheHomeScreen) {
    server().script("exchange", Reply::json(R"({"success": true})"));
    openSwap(kEthQuBtc);
    tapSwap();
    frames(1);
    ASSERT_EQ(messageTexts(messageBoxes()).back(), "확인|교환 완료");
    // Taps once in every frame until the home screen takes over. The running screen is checked
    // first because the button exists on the swap screen, and the limit of 30 frames makes the
    // test fail instead of hanging if home does not come.
    for (int frame = 0; frame < 30 && runningScreen() == "Exchange"; ++frame) {
        tapSwap();
        frames(1);
    }
    EXPECT_EQ(server().requestsTo("exchange").size(), 1u);
    EXPECT_EQ(runningScreen(), "Main");
}

TEST_F(SwapScreen, APanelRebuildWhileEditingTakesTheEntryOverlayWithTheOldBox) {
    Exchange* screen = openSwap(kEthQuBtc);
    tapNode(screen->amountBox);
    screen->amountBox->typeText("30");
    ASSERT_TRUE(exists("9876"));
    tapNode(withTag(Exchange::kChangeButton));
    EXPECT_FALSE(exists("9876")) << "the change button";
    // screen->amountBox is already the box of the rebuilt panel here, so this shows that the entry
    // was not carried over to the new box.
    EXPECT_FALSE(screen->amountBox->isEditing());

    tapNode(screen->amountBox);
    ASSERT_TRUE(exists("9876"));
    tapNode(withTag(Exchange::kShareArrow));
    tap("100/\"50%\"");
    EXPECT_FALSE(exists("9876")) << "a share from the picker";
}

TEST_F(SwapScreen, TheSwapGoesOutOnlyForOneWholeToUnitAndOnlyOncePerTap) {
    struct Case {
        const char* priceTo;
        bool sent;
    };
    // 10 QU at 100 won: 0.5, 1 and no To unit at all.
    const Case cases[] = {{"2000", false}, {"1000", true}, {"0", false}, {"-5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priceTo);
        server().clearRequests();
        server().script("exchange", Reply::json(R"({"success": true})"));
        Exchange* screen = openSwap({{"QU", "1000", "100"}, {"ETH", "1", c.priceTo}});
        screen->amountBox->openKeyboard();
        screen->amountBox->typeText("10");
        screen->amountBox->pressReturn();
        wait(0.12);
        const std::size_t before = messageBoxes().size();
        tapSwap();
        // No frame lies between the two taps. If the swap is refused, nothing is out and each tap
        // shows its own message; if it is sent, the first request is still waiting and the second
        // tap does nothing.
        tapSwap();
        frames(1);
        const auto sent = server().requestsTo("exchange");
        if (!c.sent) {
            EXPECT_TRUE(sent.empty());
            ASSERT_EQ(messageBoxes().size(), before + 2) << "each tap says so";
            EXPECT_EQ(messageTexts(messageBoxes()).back(), "OK|교환 할수 없습니다");
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << "the second tap came while the first was out";
        // The whole body is compared, so the order of the fields and the six decimals of the
        // amount are part of the check.
        EXPECT_EQ(sent[0].body, "token=tok-123&symbol=QU&amount=10.000000&version=1.02.7&exchange=ETH");
        EXPECT_EQ(messageTexts(messageBoxes()).back(), "확인|교환 완료");
        // The success message comes first, with the swap screen still running; the change to the
        // home screen follows about a tenth of a second later.
        EXPECT_EQ(runningScreen(), "Exchange");
        wait(0.12);
        EXPECT_EQ(runningScreen(), "Main");
    }
}

TEST_F(SwapScreen, AFailedSwapLeavesTheScreenAsItWas) {
    struct Case {
        Reply reply;
        std::string shown;
        bool download;
    };
    // Code 99 stands apart: it gives the version message and one CallURL. A refusal shows the
    // server's own text, or a general one if it has none. After an unreadable or dropped reply the
    // app cannot tell whether the swap took place, so the text must not call it failed.
    const Case cases[] = {
        {Reply::json(R"({"success": false, "error": {"code": "99", "message": "x"}})"),
         "Failed|No Match Version", true},
        {Reply::json(refusal("잔액 부족")), "확인|잔액 부족", false},
        {Reply::json(R"({"success": false})"), "확인|정보를 확인해주세요", false},
        {Reply::invalidJson(), std::string(kOutcomeUnknown), false},
        {Reply::dropped(), std::string(kOutcomeUnknown), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        server().clearRequests();
        // Replies scripted for the case before must go, or they could answer this case's request.
        server().clearScripts();
        server().script("exchange", c.reply);
        openSwap(kEthQuBtc);
        // Cleared after the screen is open, so that the CallURL count below covers this swap
        // alone.
        host().clearRecords();
        tapNode(withTag(Exchange::kShareArrow));
        tap("100/\"50%\"");
        tapSwap();
        frames(2);
        EXPECT_EQ(messageTexts(messageBoxes()).back(), c.shown);
        EXPECT_EQ(host().callsTo("CallURL").size(), c.download ? 1u : 0u);
        // Longer than the 0.12 s in which a successful swap reaches the home screen, so a delayed
        // change of screen would be noticed.
        wait(0.2);
        EXPECT_EQ(runningScreen(), "Exchange");
        EXPECT_EQ(shown()[7], "50%");
        tapSwap();
        frames(1);
        // The second request shows that the block on repeated taps is lifted after each kind of
        // failure, the dropped connection included.
        EXPECT_EQ(server().requestsTo("exchange").size(), 2u) << "the member may swap again";
    }
}

TEST_F(SwapScreen, TheArrowsSayThereIsNoOtherCoinAndTheBackKeyGoesHome) {
    openSwap(kEthQuBtc);
    shared().language = UiLanguage::English;
    tapNode(withTag(Exchange::kFromArrow));
    tapNode(withTag(Exchange::kToArrow));
    EXPECT_EQ(messageTexts(messageBoxes()),
              (std::vector<std::string>{"Confirm|There is no coin to change.",
                                        "Confirm|There is no coin to change."}));
    // Unlike the open picker, a box being edited does not hold the back key: one press leads home.
    swap()->amountBox->openKeyboard();
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
}

}  // namespace
}  // namespace wallet_test
