// The swap screen, the second tab: exchanges a share of the From wallet's balance (5 to 100 %, from
// the picker) or a typed amount for the To wallet's token through "exchange", showing both amounts
// and their values in won. The change button swaps From and To; a successful swap returns home.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/QVSelDelegate.h"
#include "engine/EditBox.h"
#include "engine/Scene.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class Exchange : public engine::Scene, public engine::EditBoxDelegate, public QVSelDelegate {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    ENGINE_TYPE_NAME(Exchange, Scene);

    // Rebuilds the swap panel from the wallets, the share and the typed amount.
    void VV();

    // Every button of the screen, dispatched on the sender's tag.
    void menuCallback(engine::Ref* sender);
    // The swap button.
    void menuCloseCallback(engine::Ref* sender);

    // The picker's share (0 to 5); any other value only closes it.
    void closeM(int value) override;
    void closeM2(int mode, int index) override;

    // The amount box: the entry overlay while editing, the typed text mirrored as it is, and at the
    // return the amount kept within the balance.
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;

    // Every 0.5 s: the caret of the entry overlay blinks.
    void myTick2(float dt);

    // The reply of "exchange".
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // 0.1 s after a successful swap: the home screen.
    void ExchangeOkCallback();

    // Button tags.
    static constexpr int kFromArrow = 1;
    static constexpr int kToArrow = 2;
    static constexpr int kShareArrow = 3;
    static constexpr int kChangeButton = 10;
    // Child tags: the panel in the content layer, the amounts in the panel and the overlay, the
    // caret, the entry overlay on the screen.
    static constexpr int kPanelTag = 99;
    static constexpr int kAmountTag = 88;
    static constexpr int kCaretTag = 89;
    static constexpr int kEntryOverlay = 9876;
    // A typed amount instead of a share.
    static constexpr std::int32_t kTypedMode = -99;

    std::int32_t fromWallet = 0;
    std::int32_t toWallet = 1;
    std::int32_t amountMode = 0;
    std::int32_t caretShown = 0;
    // Made by each panel rebuild; it belongs to the panel.
    engine::EditBox* amountBox = nullptr;
    double typedAmount = 0;

    // What the panel shows and the swap button tests, computed from the members above.
    struct Amounts {
        double balance = 0;
        double amount = 0;
        double priceFrom = 0;
        double priceTo = 0;
        double fromValue = 0;
        double toAmount = 0;
        double toValue = 0;
    };
    Amounts amounts() const;

    Exchange() = default;

protected:
    ~Exchange() override = default;

private:
    engine::Node* panel() const;
    // A typed amount above the From balance becomes the balance; true when it changed.
    bool limitTypedAmount();
    // One tap, one request: the swap button does nothing while an "exchange" is out or once the
    // screen is leaving.
    bool exchangeOut_ = false;
};
