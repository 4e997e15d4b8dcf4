// The wallet history overlay on the booted home screen, each beside a bare parse of a reply of 100
// transactions: the whole overlay of 100 rows built once its glyphs are cached, and the reply
// handler, which fills the records and builds the overlay with the rows of its window (the frames
// after it make the others).
#include <benchmark/benchmark.h>

#include <string>

#include "support/AppBench.h"
#include "support/SideBySide.h"
#include "wallet/HomeTest.h"
#include "wallet/Main.h"

namespace {

using ulvet::bench::kOneMillisecond;

constexpr int kTransactions = 100;

std::string historyBody(int count) {
    std::string items;
    for (int i = 0; i < count; ++i) {
        if (i) items += ',';
        const std::string n = std::to_string(i);
        // Half the parties without a name, so their addresses are cut as a member's history has them.
        items += R"({"txnid":"tx)" + n + R"(","time":"2024-03-01 10:00:00","regtime":")" +
                 std::to_string(1709287200 + 3600 * i) +
                 R"(","from_address":"0x52908400098527886E0F7030069857D2E4169E)" + n + R"(","from_name":")" +
                 (i % 2 ? "" : "김철수") + R"(","to_address":"0x8617E340B3D01FA5F11F306F4090FD50E238070D)" +
                 R"(","to_name":"Lee","amount":")" + std::to_string(1000 + i) + R"(.125","fee":"0.001",)" +
                 R"("symbol":"MXR","txn_type_str":"출금","txn_type":"2","status":")" + (i % 7 ? "S" : "C") +
                 R"(","direction":"out","key_relative":"k)" + n + R"("})";
    }
    return R"({"success":true,"payload":[)" + items + "]}";
}

class Home : public wallet_test::HomeTest {
public:
    using HomeTest::home;
    using HomeTest::openHome;
    using HomeTest::shared;
};

// The home screen with one wallet whose history of 100 transactions has been shown once.
Main* openedHistory(benchmark::State& state, Home& app, const std::string& body) {
    app.openHome(
        wallet_test::balanceReply(wallet_test::walletItem("MXR", "house-addr", "12345.6789", "98765")));
    Main* screen = app.home();
    if (!screen || app.shared().walletCoinCount != 1) {
        state.SkipWithError("the home screen did not list its wallet");
        return nullptr;
    }
    const auto response = ulvet::bench::finishedResponse(std::to_string(Main::kRowBase), body);
    screen->HttpRequestCompleted(nullptr, response.get());
    ulvet::bench::settle(screen);
    if (app.shared().transactionCount != kTransactions || !screen->getChildByTag(Main::kHistoryOverlay)) {
        state.SkipWithError("the history did not open");
        return nullptr;
    }
    return screen;
}

[[maybe_unused]] const bool overlay = ulvet::bench::againstFloor(
    "historyOverlay", historyBody(kTransactions), 0,
    [](benchmark::State& state, const std::string& body) {
        ulvet::bench::Running<Home> app;
        Main* screen = openedHistory(state, app, body);
        if (!screen) return;
        for (auto _ : state) {
            screen->showHistory(0);
            screen->finishHistoryRows();
            ulvet::bench::settle(screen);
        }
    },
    kOneMillisecond);

// It lays out the rows of the overlay's window: within 1 ms besides its ratio.
[[maybe_unused]] const bool reply = ulvet::bench::againstFloor(
    "historyReply", historyBody(kTransactions), 3.0,
    [](benchmark::State& state, const std::string& body) {
        ulvet::bench::Running<Home> app;
        Main* screen = openedHistory(state, app, body);
        if (!screen) return;
        const auto response = ulvet::bench::finishedResponse(std::to_string(Main::kRowBase), body);
        for (auto _ : state) {
            screen->HttpRequestCompleted(nullptr, response.get());
            ulvet::bench::settle(screen);
        }
    },
    kOneMillisecond);

}  // namespace
