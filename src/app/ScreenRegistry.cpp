/*
 * Opens a screen from its class name through one constant table of names and factory functions.
 * createScreen looks the name up with findScreen and calls what it gets, while registeredScreens
 * hands out the table itself for listing. Rows whose screen needs a starting state use a small
 * function that creates the screen and then sets that state, so the caller gets it prepared. No
 * screen is created until a factory is called.
 */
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
    ScreenEntry{"HelloWorld2", &HelloWorld2::createScene},
    ScreenEntry{"HelloWorld", &HelloWorld::createScene},
    ScreenEntry{"Agree", &Agree::createScene},
    ScreenEntry{"Agree2", &Agree2::createScene},
    ScreenEntry{"Agree3", &Agree3::createScene},
    ScreenEntry{"Join", &Join::createScene},
    ScreenEntry{"MyName", [] { return static_cast<engine::Scene*>(MyName::createScene()); }},
    ScreenEntry{"MyPass", [] { return static_cast<engine::Scene*>(MyPass::createScene()); }},
    ScreenEntry{"JoinCheck", &JoinCheck::createScene},
    ScreenEntry{"Reg2", &Reg2::createScene},
    ScreenEntry{"Reg3", &Reg3::createScene},
    ScreenEntry{"Main", &Main::createScene},
    // Opened from outside, the receive screen shows the first wallet.
    ScreenEntry{"RecvS",
                [] {
                    // Kept as RecvS* for the SetRecv22 call; the cast comes last because a
                    // ScreenFactory has to return exactly engine::Scene*.
                    RecvS* screen = RecvS::createScene();
                    // Creation can give null. The setup is then skipped and the cast leaves null
                    // as null, so the caller sees the failure.
                    if (screen) screen->SetRecv22(0);
                    return static_cast<engine::Scene*>(screen);
                }},
    // Opened from outside, the transfer screens send from the first wallet; the amount screen to
    // the address in qrParts[0].
    ScreenEntry{"SendS",
                [] {
                    SendS* screen = SendS::createScene();
                    if (screen) screen->SetSend22(0);
                    return static_cast<engine::Scene*>(screen);
                }},
    ScreenEntry{"SendS1",
                [] {
                    SendS1* screen = SendS1::createScene();
                    // Unlike SendS, this screen is also told what kind of recipient to expect; the
                    // address itself is not passed here.
                    if (screen) screen->SetSend22(0, RecipientRef::Address);
                    return static_cast<engine::Scene*>(screen);
                }},
    // The phone-number send screen to the number in qrParts[0], behind the calling code 82.
    ScreenEntry{"SendS2",
                [] {
                    SendS2* screen = SendS2::createScene();
                    // The number is read when the factory runs, not when the table is built, so
                    // qrParts[0] has to be filled before the screen is opened.
                    if (screen) screen->SetSend22(0, QV_Header::g()->qrParts[0], "82");
                    return static_cast<engine::Scene*>(screen);
                }},
    ScreenEntry{"Exchange", &Exchange::createScene},
    ScreenEntry{"QRScan", &QRScan::createScene},
    ScreenEntry{"WalletAdd", &WalletAdd::createScene},
    ScreenEntry{"WalletSet", &WalletSet::createScene},
    ScreenEntry{"Setting", &Setting::createScene},
    ScreenEntry{"PersonSet", &PersonSet::createScene},
    ScreenEntry{"SecuritySet", &SecuritySet::createScene},
    ScreenEntry{"MyPhone", [] { return static_cast<engine::Scene*>(MyPhone::createScene()); }},
    ScreenEntry{"MyCard", &MyCard::createScene},
    // Nothing on the main road opens these: the history page and the pages behind it.
    ScreenEntry{"Help", &Help::createScene},
    ScreenEntry{"Notice", &Notice::createScene},
    ScreenEntry{"EventS", &EventS::createScene},
    ScreenEntry{"Guide", &Guide::createScene},
    ScreenEntry{"Info1", &Info1::createScene},
    ScreenEntry{"MyPage", &MyPage::createScene},
    ScreenEntry{"Alliance", &Alliance::createScene},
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

// Null has two causes here, an unknown name or a screen that failed to initialise; a caller that
// must tell them apart can ask findScreen first.
engine::Scene* createScreen(std::string_view name) {
    const ScreenFactory create = findScreen(name);
    return create ? create() : nullptr;
}

}  // namespace ulvet
