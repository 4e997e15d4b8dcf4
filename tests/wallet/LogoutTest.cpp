// Covers: Main and the sign-in session of src/core/SignInSession.h.
// The host's logout ends the sign-in: replies to the home screen's requests that come back after
// the phone-number login replaced it sign nobody in, store nothing and open no screen, while the
// requests of the screens that follow are answered as usual.
#include <gtest/gtest.h>

#include <chrono>

#include "core/SignInSession.h"
#include "drive/Frames.h"
#include "support/Replies.h"
#include "wallet/HomeTest.h"

namespace wallet_test {
namespace {

using testkit::refusal;
using testkit::Reply;
using namespace std::chrono_literals;

class AfterLogout : public HomeTest {
protected:
    // The host asks for a logout and the home screen's next tick follows it, while the request it
    // sent is still out (its reply was scripted to come late); then the reply arrives.
    void logOutWhileARequestIsOut() {
        host().setValue("CallLogout", "bye");
        const ulvet::drive::FrameRun run = ulvet::drive::runFrames(ulvet::drive::framesFor(0.6), 0ms);
        ASSERT_TRUE(run.networkLate) << "the reply came before the logout";
        ASSERT_EQ(runningScreen(), "HelloWorld");
        wait(0.3);
    }
};

constexpr auto kLate = 1500ms;

TEST_F(AfterLogout, ALateExpiredLoginReplyStartsNoSilentSignIn) {
    server().script("socialLogin", Reply::json(R"({"success": true, "payload": {"token": "fresh-token"}})"));
    // The first balance request is refused late; the home screen opened afterwards gets a wallet.
    server().script("getBalance", Reply::json(refusal("로그인 해주세요.")).after(kLate));
    startHome(balanceReply(walletItem("ETH", "eth-addr", "1", "2")));
    logOutWhileARequestIsOut();
    EXPECT_EQ(requestsTo("getBalance"), 1u);
    EXPECT_EQ(requestsTo("socialLogin"), 0u);
    EXPECT_STREQ(shared().token, kToken.data());
    EXPECT_EQ(runningScreen(), "HelloWorld");
    EXPECT_TRUE(messageBoxes().empty());

    // A home screen opened after it (a new sign-in) has its replies handled again.
    reopenHome();
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(AfterLogout, ALateCatalogueReplyOpensNoAddWalletScreen) {
    openHome(balanceReply(""));
    server().script("getCurrency",
                    Reply::json(R"({"success": true, "payload": [{"symbol":"BTC","name":"Bitcoin",
                                                  "price":"9","crypto_currency":"btc","menu":"Y"}]})")
                        .after(kLate));
    engine::Node* area = nullptr;
    for (engine::Node* child : walletList()->getContainer()->getChildren()) {
        if (child->isType("ScrollMenu")) area = child->getChildren()[0];
    }
    ASSERT_NE(area, nullptr);
    tapNode(area);
    logOutWhileARequestIsOut();
    EXPECT_EQ(requestsTo("getCurrency"), 1u);
    frames(2);
    EXPECT_EQ(runningScreen(), "HelloWorld");
    EXPECT_EQ(shared().coinCount, 0);
}

// The tick that reads the logout asks for the sign-in screen, which takes over at the next frame; a
// tap that comes in between (touches arrive between frames) must not replace it by another screen,
// or the logout, which the host reports once, would be lost.
TEST_F(AfterLogout, ATapBeforeTheSignInScreenTakesOverLosesNoLogout) {
    openHome(balanceReply(walletItem("ETH", "eth-addr", "1", "2")));
    Main* left = home();
    host().setValue("CallLogout", "bye");
    for (int frame = 0; frame < 300 && !ulvet::leftAtLogout(left); ++frame) frames(1);
    ASSERT_TRUE(ulvet::leftAtLogout(left));
    ASSERT_EQ(runningScreen(), "Main");

    tapNode(withTag(Main::kSendBase));
    frames(2);
    EXPECT_EQ(runningScreen(), "HelloWorld");
}

}  // namespace
}  // namespace wallet_test
