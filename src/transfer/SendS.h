// The recipient screen: a member ID typed, or an address pasted or scanned, for one wallet's
// transfer. For now: the page that the home screen's send button opens for wallet i.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Scene.h"

class SendS : public engine::Scene {
public:
    // A new screen, or null when its initialisation fails; SetSend22 names the wallet.
    static SendS* createScene();

    bool init() override;

    std::string_view typeName() const override { return "SendS"; }
    bool isType(std::string_view name) const override { return name == "SendS" || Scene::isType(name); }

    // The wallet (an index into the shared wallet arrays) the transfer goes from.
    void SetSend22(int wallet);

    std::int32_t walletIndex = 0;

    SendS() = default;

protected:
    ~SendS() override = default;
};
