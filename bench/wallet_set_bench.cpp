// The wallet-settings screen on the booted app, beside a bare parse of the balance reply that filled
// its wallets: the whole page built for 50 wallets (the most there are), warm, and the reply of one
// confirmed deletion.
#include <benchmark/benchmark.h>

#include <string>

#include "core/QV_Header.h"
#include "engine/Director.h"
#include "support/AppBench.h"
#include "support/SideBySide.h"
#include "wallet/HomeTest.h"
#include "wallet/WalletSet.h"

namespace {

using ulvet::bench::kOneMillisecond;
using ulvet::bench::Running;

constexpr int kWallets = 50;

std::string balanceBody() {
    std::string items;
    for (int i = 0; i < kWallets; ++i) {
        if (i) items += ',';
        items += wallet_test::walletItem(i % 2 ? "ETH" : "C" + std::to_string(i),
                                         "0xADDR" + std::to_string(i), "12345.6789", "98765432.1");
    }
    return wallet_test::balanceReply(items);
}

class Wallets : public wallet_test::HomeTest {
public:
    using HomeTest::openHome;
    using HomeTest::shared;
};

// The home screen with its 50 wallets, then the wallet-settings screen running; null (and the
// benchmark skipped) when it did not get there.
WalletSet* walletSettings(benchmark::State& state, Wallets& app) {
    app.openHome(balanceBody());
    engine::Director::getInstance()->replaceScene(WalletSet::createScene());
    app.frames(1);
    auto* screen = dynamic_cast<WalletSet*>(engine::Director::getInstance()->getRunningScene());
    if (!screen || app.shared().walletCoinCount != kWallets) {
        state.SkipWithError("the wallet-settings screen did not open with its wallets");
        return nullptr;
    }
    return screen;
}

[[maybe_unused]] const bool page = ulvet::bench::againstFloor(
    "walletSettingsPage", balanceBody(), 0,
    [](benchmark::State& state, const std::string&) {
        Running<Wallets> app;
        if (!walletSettings(state, app)) return;
        for (auto _ : state) {
            engine::Scene* screen = WalletSet::createScene();
            ulvet::bench::settle(screen);
        }
    },
    kOneMillisecond);

[[maybe_unused]] const bool reply =
    ulvet::bench::againstFloor("deletionReply", R"({"success": true, "payload": null})", 3.0,
                               [](benchmark::State& state, const std::string& body) {
                                   Running<Wallets> app;
                                   WalletSet* screen = walletSettings(state, app);
                                   if (!screen) return;
                                   const auto response = ulvet::bench::finishedResponse("0", body);
                                   for (auto _ : state) {
                                       screen->HttpRequestCompleted(nullptr, response.get());
                                       ulvet::bench::settle(screen);
                                   }
                               });

}  // namespace
