#include "app/ScreenRegistry.h"

#include <array>

#include "core/MyPass.h"
#include "core/OpenScreen.h"
#include "settings/Alliance.h"
#include "settings/EventS.h"
#include "settings/Guide.h"
#include "settings/Help.h"
#include "settings/Info1.h"
#include "settings/MyCard.h"
#include "settings/MyPage.h"
#include "settings/MyPhone.h"
#include "settings/Notice.h"
#include "settings/PersonSet.h"
#include "settings/SecuritySet.h"
#include "settings/Setting.h"
#include "signin/Agree.h"
#include "signin/Agree2.h"
#include "signin/Agree3.h"
#include "signin/HelloWorld.h"
#include "signin/HelloWorld2.h"
#include "signin/Join.h"
#include "signin/JoinCheck.h"
#include "signin/MyName.h"
#include "signin/Reg2.h"
#include "signin/Reg3.h"
#include "transfer/SendS.h"
#include "transfer/SendS1.h"
#include "transfer/SendS2.h"
#include "wallet/Exchange.h"
#include "wallet/Main.h"
#include "wallet/QRScan.h"
#include "wallet/RecvS.h"
#include "wallet/WalletAdd.h"
#include "wallet/WalletSet.h"

namespace ulvet {

namespace {

// One row per screen class; later screens add theirs here.
constexpr std::array kScreens = {
    ScreenEntry{screens::kHelloWorld2.text(), &HelloWorld2::createScene},
    ScreenEntry{screens::kHelloWorld.text(), &HelloWorld::createScene},
    ScreenEntry{screens::kAgree.text(), &Agree::createScene},
    ScreenEntry{screens::kAgree2.text(), &Agree2::createScene},
    ScreenEntry{screens::kAgree3.text(), &Agree3::createScene},
    ScreenEntry{screens::kJoin.text(), &Join::createScene},
    ScreenEntry{screens::kMyName.text(), [] { return static_cast<engine::Scene*>(MyName::createScene()); }},
    ScreenEntry{screens::kMyPass.text(), [] { return static_cast<engine::Scene*>(MyPass::createScene()); }},
    ScreenEntry{screens::kJoinCheck.text(), &JoinCheck::createScene},
    ScreenEntry{screens::kReg2.text(), &Reg2::createScene},
    ScreenEntry{screens::kReg3.text(), &Reg3::createScene},
    ScreenEntry{screens::kMain.text(), &Main::createScene},
    // Opened from outside, the receive screen shows the first wallet.
    ScreenEntry{screens::kRecvS.text(),
                [] {
                    RecvS* screen = RecvS::createScene();
                    if (screen) screen->SetRecv22(0);
                    return static_cast<engine::Scene*>(screen);
                }},
    // Opened from outside, the transfer screens send from the first wallet; the amount screen to
    // the address in qrParts[0].
    ScreenEntry{screens::kSendS.text(),
                [] {
                    SendS* screen = SendS::createScene();
                    if (screen) screen->SetSend22(0);
                    return static_cast<engine::Scene*>(screen);
                }},
    ScreenEntry{screens::kSendS1.text(),
                [] {
                    SendS1* screen = SendS1::createScene();
                    if (screen) screen->SetSend22(0, RecipientRef::Address);
                    return static_cast<engine::Scene*>(screen);
                }},
    // The phone-number send screen to the number in qrParts[0], behind the calling code 82.
    ScreenEntry{screens::kSendS2.text(),
                [] {
                    SendS2* screen = SendS2::createScene();
                    if (screen) screen->SetSend22(0, QV_Header::g()->qrParts[0], "82");
                    return static_cast<engine::Scene*>(screen);
                }},
    ScreenEntry{screens::kExchange.text(), &Exchange::createScene},
    ScreenEntry{screens::kQRScan.text(), &QRScan::createScene},
    ScreenEntry{screens::kWalletAdd.text(), &WalletAdd::createScene},
    ScreenEntry{screens::kWalletSet.text(), &WalletSet::createScene},
    ScreenEntry{screens::kSetting.text(), &Setting::createScene},
    ScreenEntry{screens::kPersonSet.text(), &PersonSet::createScene},
    ScreenEntry{screens::kSecuritySet.text(), &SecuritySet::createScene},
    ScreenEntry{screens::kMyPhone.text(), [] { return static_cast<engine::Scene*>(MyPhone::createScene()); }},
    ScreenEntry{screens::kMyCard.text(), &MyCard::createScene},
    // Nothing on the main road opens these: the history page and the pages behind it.
    ScreenEntry{screens::kHelp.text(), &Help::createScene},
    ScreenEntry{screens::kNotice.text(), &Notice::createScene},
    ScreenEntry{screens::kEventS.text(), &EventS::createScene},
    ScreenEntry{screens::kGuide.text(), &Guide::createScene},
    ScreenEntry{screens::kInfo1.text(), &Info1::createScene},
    ScreenEntry{screens::kMyPage.text(), &MyPage::createScene},
    ScreenEntry{screens::kAlliance.text(), &Alliance::createScene},
};

}  // namespace

// The span views the table without copying it. The table lives as long as the program, so a caller
// may keep the span.
std::span<const ScreenEntry> registeredScreens() {
    return kScreens;
}

// Scans from the top, so a name listed twice would open its first row. Whole names are compared:
// "HelloWorld" passes over the "HelloWorld2" row above it.
ScreenFactory findScreen(std::string_view name) {
    for (const ScreenEntry& entry : kScreens) {
        if (entry.name == name) return entry.create;
    }
    return nullptr;
}

namespace {

engine::Scene* createRegisteredScreen(std::string_view name) {
    const ScreenFactory create = findScreen(name);
    return create ? create() : nullptr;
}

}  // namespace

void installScreenRegistry() {
    setScreenMaker(&createRegisteredScreen);
}

}  // namespace ulvet
