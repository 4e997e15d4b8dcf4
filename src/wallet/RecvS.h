// The receive screen: one wallet's address as a QR code of the wallet QR text, the address as
// text and a button that copies the address. Back and the back key return to the home screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Scene.h"
#include "engine/ScrollView.h"

class RecvS : public engine::Scene, public engine::ScrollViewDelegate {
public:
    // A new screen without its page, or null when its initialisation fails; SetRecv22 builds the page.
    static RecvS* createScene();

    bool init() override;

    ENGINE_TYPE_NAME(RecvS, Scene);

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // Shows wallet `wallet` (an index into the shared wallet arrays).
    void SetRecv22(int wallet);
    // The back button (tag 0) and the copy button (tag 50).
    void menuCallback(engine::Ref* sender);

    static constexpr int kBackTag = 0;
    static constexpr int kCopyTag = 50;

    std::int32_t walletIndex = 0;

    RecvS() = default;

protected:
    ~RecvS() override = default;
};
