// Covers: Main (src/wallet/Main.h).
// The fixture of the home-hub tests: the app booted on the loopback server with the host stand-in,
// a signed-in member's token, and the home screen opened over the first screen as the sign-in
// screens open it. Short ways to script the balance reply and to read back rows and overlays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/QV_Header.h"
#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "support/AppTest.h"
#include "wallet/Main.h"

namespace wallet_test {

inline constexpr std::string_view kToken = "tok-123";
// "title|text" of the message after a missing or unreadable reply to a request that moves tokens
// or creates or deletes a wallet, in Korean.
inline constexpr std::string_view kOutcomeUnknown =
    "확인|처리 결과를 알 수 없습니다. 다시 시도하기 전에 거래 내역을 확인해주세요.";

// One balance item.
std::string walletItem(std::string_view symbol, std::string_view address, std::string_view balance,
                       std::string_view evaluated, std::string_view menu = "Y");
// {"success": true, "payload": [items]} from comma-joined item texts.
std::string balanceReply(std::string_view items);

class HomeTest : public testkit::AppTest {
public:
    // Boots the app, signs the member in (the token) and creates the home screen with the balance
    // reply scripted; no frame has run yet, so the screen is not yet the running one. The contact
    // sync runs only when `syncContacts` is set (the shared object starts with it due).
    Main* startHome(const std::string& balance);
    // The same, then the frames up to the built wallet list.
    void openHome(const std::string& balance);
    // The home screen replaced by a new one (the balance reply as scripted last), list built.
    void reopenHome();

    Main* home() const;
    QV_Header& shared() const { return *QV_Header::g(); }
    engine::Node* content() const;
    engine::ScrollView* walletList() const;
    // The row pictures of the wallet list, top first.
    std::vector<engine::Node*> rows() const;
    // The text of the running screen's balance card total.
    std::string shownTotal() const;
    bool busyShown() const;
    bool fullBusyShown() const;
    std::size_t requestsTo(std::string_view endpoint) { return server().requestsTo(endpoint).size(); }

    bool syncContacts = false;
};

}  // namespace wallet_test
