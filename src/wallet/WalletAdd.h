// The add-wallet screen: the catalogue's coins, each that is not yet one of the member's wallets
// with a check box; Add asks the server for an address of each ticked coin, one request after the
// other, then returns home, where the new wallets load. Back and the back key return home too.
#pragma once

#include <string_view>

#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace engine {
class HttpClient;
class HttpResponse;
class MenuItem;
}  // namespace engine

class WalletAdd : public engine::Scene, public engine::ScrollViewDelegate {
public:
    // A new screen built from the catalogue, or null when its initialisation fails. It does not
    // show itself.
    static engine::Scene* createScene();

    bool init() override;

    ENGINE_TYPE_NAME(WalletAdd, Scene);

    // The list's scroll callbacks change nothing.
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // 0 the back button; 1 to 50 the check box of catalogue record tag - 1.
    void menuCallback(engine::Ref* sender);
    // The Add button.
    void menuCloseCallback(engine::Ref* sender);
    // Sends the request of the first ticked coin, or leaves for home 0.1 s later when none is left.
    void AddWallet();
    // Replaces the running screen with the home screen.
    void AddOkCallback();
    // The reply of "createNewAddress": the next coin, or a message that stops the chain.
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    static constexpr int kBackTag = 0;
    // Child tags: the list in the page, the check box's menu in its row.
    static constexpr int kListTag = 10;
    static constexpr int kCheckBoxTag = 10;

    WalletAdd() = default;

protected:
    ~WalletAdd() override = default;

private:
    // The check box of catalogue record `coin` in its row, with the image of its state.
    void addCheckBox(engine::Node* row, int coin);
    engine::ScrollView* list() const;

    // One tap, one request: while a "createNewAddress" is out, or once the screen is leaving, Add
    // does nothing.
    bool requestOut_ = false;
    bool leaving_ = false;
};
