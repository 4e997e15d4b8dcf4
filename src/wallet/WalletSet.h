// The wallet-settings screen: the member's wallets, each but the house token's with a delete
// button that deletes it at once. A deletion the server confirms is announced and the home screen,
// which loads the wallets anew, follows 0.1 s later. Back and the back key return to the settings tab.
#pragma once

#include <bitset>
#include <string_view>

#include "core/QV_Header.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class WalletSet : public engine::Scene, public engine::ScrollViewDelegate {
public:
    // A new screen with its page, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    ENGINE_TYPE_NAME(WalletSet, Scene);

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // The back button (tag 0) and wallet i's delete button (tag i + 1).
    void menuCallback(engine::Ref* sender);
    void menuCallback(int tag);

    // The home screen replaces this one; runs 0.1 s after a confirmed deletion.
    void DeleteOkCallback();

    // The reply handler of "deleteAddress".
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    static constexpr int kBackTag = 0;
    // Child tags: the list on the page, a row's delete menu in the row.
    static constexpr int kWalletList = 10;
    static constexpr int kDeleteMenu = 10;

    WalletSet() = default;

protected:
    ~WalletSet() override = default;

private:
    void buildPage();
    void addRow(engine::Node* list, int wallet, float listHeight, const engine::Rect& window);
    void sendDelete(int wallet);
    void onDeleteReply(int wallet, engine::HttpResponse* response);

    // Wallets whose deletion is out: their button sends nothing more until its reply is handled.
    std::bitset<QV_Header::kMaxWallets> deletePending_;
    // A deletion was confirmed: the home screen is on its way, and no delete button sends again.
    bool homeDue_ = false;
};
