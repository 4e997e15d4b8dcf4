// The home screen of a signed-in member: the total value in won, one row per wallet with its
// receive and send buttons, the add-wallet button, the power button and the bottom tab bar. Each
// creation loads the wallets ("getBalance"); it renews an expired login silently, follows the host's
// logout and shop requests and, the first time in a run, syncs the phone's contacts.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Json.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "wallet/ContactListReader.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class Main : public engine::Scene, public engine::ScrollViewDelegate {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;
    // Leaving while the contact list is being read gives the sync back to the next home screen.
    void onExit() override;

    ENGINE_TYPE_NAME(Main, Scene);

    // The wallet list's scroll callbacks change nothing.
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // Every button of the screen, its history overlay and its exit pop-up, dispatched on the tag.
    void menuCallback(engine::Ref* sender);
    // The add-wallet button: reloads the catalogue, then the add-wallet screen opens.
    void menuCloseCallback(engine::Ref* sender);

    // The reply handler of the balance, catalogue, history and re-sign-in requests.
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // The reply handler of the contact sync's pages.
    void HttpRequestCompleted2(engine::HttpClient* client, engine::HttpResponse* response);

    // Every 0.5 s: the host's logout and shop requests.
    void myTick2(float dt);

    // Shows `total` on the balance card.
    void MyMoney(double total);
    // Builds the balance card and the wallet list from the shared wallet arrays.
    void CoinList();
    // 0.1 s after a balance reply: hides the busy overlay and builds the list.
    void myInfoCallback10();

    // Builds the history overlay of wallet `wallet` from the shared transactions, replacing one
    // that is open.
    void showHistory(int wallet);
    // Makes the rows of the open history that later frames would make.
    void finishHistoryRows();

    // The contact sync: the permission gate, the contact list and page 0; then page `page`.
    void myInfoCallback1777();
    void myInfoCallback1778(int page);

    // The back-key toast: a first press shows it for 2 s, a second press while it shows ends the app.
    void StartBMsg();
    void EndBMsg(engine::Node* node);

    // Request tags of this screen.
    static constexpr int kBalanceTag = 0;
    static constexpr int kCatalogueTag = 1;
    static constexpr int kReSignInTag = 998;
    // Button tags: wallet i's receive, send and row buttons, the history overlay's controls.
    static constexpr int kReceiveBase = 100;
    static constexpr int kSendBase = 200;
    static constexpr int kRowBase = 300;
    static constexpr int kRefreshBase = 9000;
    static constexpr int kHistoryBack = 10000;
    // Child tags: the history overlay on the screen; the card and the list in the content layer.
    static constexpr int kHistoryOverlay = 999;
    static constexpr int kBalanceCard = 999;
    static constexpr int kWalletList = 99;
    static constexpr int kCardTotal = 9999;
    static constexpr int kCardCurrency = 10000;

    // The wallet list's offset when the last history reply arrived; restored when the overlay closes.
    engine::Vec2 savedListOffset;
    // The contact sync's state: contacts read from the host, and whether it showed the busy
    // overlay while waiting for the permissions.
    std::int32_t contactCount = 0;
    bool permissionWaitShown = false;
    // Reads the next part of the host's contact list (a frame's share) and, once all of it is
    // read, sends page 0; runs again next frame until then.
    void readContactList();

    Main() = default;

protected:
    ~Main() override = default;

private:
    void onBalanceReply(const engine::json::Value& payload);
    void onCatalogueReply(const engine::json::Value& payload);
    void requestBalances();
    void sendReSignIn();
    // The renewed token is stored; balances refused for the old one are asked for again. A token
    // that cannot be stored shows the check-information text.
    void onReSignInReply(const engine::json::Value& payload);
    void openShopPage();
    // The pictures every wallet row shows, found for the first row only.
    struct RowPictures;
    void addWalletRow(engine::ScrollView* scroll, int wallet, float centreY, RowPictures& pictures);

    // The wallet history overlay.
    void requestHistory(int wallet);
    // The refresh control: the busy overlay, then the request 1 s later.
    void refreshHistory(int wallet);
    void onHistoryReply(int wallet, const engine::json::Value& payload);
    void closeHistory();
    // Adds up to `rows` more rows to the open history's list.
    void addHistoryRows(int rows);
    void addHistoryRowsNextFrame();
    engine::ScrollView* walletList() const;

    // The contact sync.
    void sendContactPage(int page);
    void classifyContactPage(int page, const engine::json::Value& payload);
    void endContactSync();
    void showSyncBusyOverlay();
    void startContactPages(ContactListReader& reader);

    // Runs `step` on this screen after `seconds`, as an action that ends with the screen.
    void runAfter(float seconds, std::function<void()> step);

    // The busy overlay the contact sync put up itself, so the sync hides it when it stops and never
    // one that a request of the screen put up or showed since.
    engine::WeakPtr<engine::Node> syncBusyOverlay_;
    // The open history's list layer, its wallet and how many of its rows are made.
    engine::WeakPtr<engine::Node> historyRows_;
    int historyWallet_ = 0;
    int historyRowsBuilt_ = 0;
    // A balance request was refused for an expired login and waits for the renewal now out.
    bool balancesAwaitRenewal_ = false;
    // The balances were just asked for again with a renewed login: an expired-login refusal of that
    // reply is shown instead of renewed again.
    bool loginRenewed_ = false;
    // The host's contact list while it is being read, over as many frames as it takes.
    std::unique_ptr<ContactListReader> contactListReader_;
    // The page out and the number each of its contacts was sent as, so that its reply is matched
    // against what was sent.
    int sentPage_ = -1;
    std::vector<std::int64_t> sentNumbers_;
};
