// Covers: SendS and SendS1 (src/transfer/), from the home screen of HomeTest.h.
// The fixture of the transfer tests: a signed-in member on the home screen with two wallets (1,500
// MXR and 0.25 ETH), a catalogue that gives MXR a fixed fee of 1 and ETH a ratio of 1 %, and the
// ways a member walks a transfer: the send button, the recipient screen's modes, the amount, the
// PIN pad over the amount screen and the confirmation, all through touch dispatch and frames.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "transfer/SendS.h"
#include "transfer/SendS1.h"
#include "wallet/HomeTest.h"

namespace transfer_test {

inline constexpr std::string_view kAccepted = R"({"success": true, "payload": {}})";
inline constexpr const char* kPin = "123456";

class TransferTest : public wallet_test::HomeTest {
protected:
    void SetUp() override;

public:
    // The home screen with the two wallets; the catalogue and the member's record are in place.
    void openWallets(std::string_view mxrBalance = "1500");
    // The send button of `wallet` on the home screen: the recipient screen runs.
    SendS* openRecipientScreen(int wallet = 0);
    // The recipient screen's member-ID mode with `id` typed and Next tapped: the amount screen runs.
    SendS1* openAmountScreenForId(std::string_view id, int wallet = 0);
    // An amount screen opened as the recipient screens open it, for any RecipientRef.
    SendS1* openAmountScreen(int wallet, int recipient, bool member = false);

    SendS* recipientScreen() const;
    SendS1* amountScreen() const;

    // The amount box's text replaced by `text`, typed as a keyboard would.
    void typeAmount(std::string_view text);
    // The Send button, the PIN pad's digit keys, the confirmation's answers (each then a tick).
    void tapSend();
    void enterPin(std::string_view digits = kPin);
    void answer(bool yes);
    // The whole sequence after the recipient: amount, Send, PIN, Yes, and the reply.
    void sendAmount(std::string_view amount);
    // The host asks for the logout; once the tick that reads it has asked for the sign-in screen,
    // `leave` taps before the next frame puts it up. The sign-in screen must come, and no home
    // screen that asks for the balances.
    void leaveRightAfterTheLogoutTick(const std::function<void()>& leave);

    bool padShown() const;
    bool confirmationShown() const;
    bool receiptShown() const;
    // The receipt's texts (empty when there is none).
    std::vector<std::string> receiptTexts() const;
};

}  // namespace transfer_test
