// The QR tab, the third tab: the QR code of one of the member's wallets with a picker of the wallet
// and a button that copies its address, and the host's camera scanner; a scanned text whose first
// piece is not empty opens the amount screen from the shown wallet to that address.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/QVSelDelegate.h"
#include "engine/Scene.h"

class QRScan : public engine::Scene, public QVSelDelegate {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    bool init() override;

    ENGINE_TYPE_NAME(QRScan, Scene);

    // Shows wallet `wallet`'s card and QR code in `layer` (the content layer).
    void RDraw(engine::Node* layer, int wallet);

    // Every button of the screen, dispatched on the sender's tag.
    void menuCallback(engine::Ref* sender);

    // The token picker: a wallet index below the wallet count is shown; anything else only closes it.
    void closeM(int value) override;
    void closeM2(int mode, int index) override;

    // Every 0.5 s: a text the host scanned.
    void myTick(float dt);

    static constexpr int kPickerButton = 1;
    static constexpr int kScanButton = 45;
    static constexpr int kCopyButton = 50;
    // The card in the content layer.
    static constexpr int kCardTag = 777;

    std::int32_t selectedWallet = 0;

    QRScan() = default;

protected:
    ~QRScan() override = default;
};
