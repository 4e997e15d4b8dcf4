// The home screen's hot paths on the booted app, each beside a bare parse of the body it reads: the
// balance reply handler of 50 wallets; the build of the 50-wallet list once its pictures and glyphs
// are cached; the contact sync of 10,000 contacts, timed as its worst frame from the one that reads
// the host's list to the one that sends page 0; and the frame of one page's reply.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "core/QV_Header.h"
#include "engine/HttpClient.h"
#include "support/AppBench.h"
#include "support/SideBySide.h"
#include "wallet/HomeTest.h"
#include "wallet/Main.h"

namespace {

using ulvet::bench::Running;

constexpr int kWallets = 50;
constexpr int kContacts = 10000;
// A millisecond, as a share of one frame.
const double kOneMillisecond = 1e6 / ulvet::bench::kFrameNanoseconds;

std::string balanceBody(int wallets) {
    std::string items;
    for (int i = 0; i < wallets; ++i) {
        if (i) items += ',';
        // Icons from the package, as a member's coins have them (or a downloaded copy).
        items += wallet_test::walletItem(i % 2 ? "ETH" : "MXR",
                                         "0x52908400098527886E0F7030069857D2E4169E" + std::to_string(10 + i),
                                         "12345.6789", "98765432.1");
    }
    return wallet_test::balanceReply(items);
}

std::string contactList(int count) {
    std::string json = R"({"payload":[)";
    for (int i = 0; i < count; ++i) {
        char phone[32];
        std::snprintf(phone, sizeof phone, "010-%04d-%04d", i / 10000, i % 10000);
        json += std::string(i ? "," : "") + R"({"name":"Contact )" + std::to_string(i) + R"(","phone":")" +
                phone + R"("})";
    }
    return json + "]}";
}

// Page 50 of the list above (contacts 5000 to 5099), every second one a member.
std::string pageReply() {
    std::string body = R"({"success":true,"payload":[)";
    for (int i = 5000; i < 5100; i += 2) {
        char element[64];
        std::snprintf(element, sizeof element, R"(%s{"status":"1","id":"82100%04d%04d"})",
                      i > 5000 ? "," : "", i / 10000, i % 10000);
        body += element;
    }
    return body + "]}";
}

class Home : public wallet_test::HomeTest {
public:
    using HomeTest::home;
    using HomeTest::host;
    using HomeTest::openHome;
    using HomeTest::shared;
};

// The home screen with its 50 wallets listed (so its pictures and glyphs are cached); null (and
// the benchmark skipped) when it did not get there.
Main* openedHome(benchmark::State& state, Home& app) {
    app.openHome(balanceBody(kWallets));
    Main* screen = app.home();
    if (!screen || app.shared().walletCoinCount != kWallets) {
        state.SkipWithError("the home screen did not list its wallets");
        return nullptr;
    }
    return screen;
}

template <typename Work>
double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

[[maybe_unused]] const bool balance = ulvet::bench::againstFloor(
    "balanceReply", balanceBody(kWallets), 3.0, [](benchmark::State& state, const std::string& body) {
        Running<Home> app;
        Main* screen = openedHome(state, app);
        if (!screen) return;
        const auto response = ulvet::bench::finishedResponse(std::to_string(Main::kBalanceTag), body);
        for (auto _ : state) {
            screen->HttpRequestCompleted(nullptr, response.get());
            ulvet::bench::settle(screen);
        }
    });

// The list rebuilt as a balance reply rebuilds it: the old list goes, the new one is made.
[[maybe_unused]] const bool list = ulvet::bench::againstFloor(
    "walletList", balanceBody(kWallets), 0,
    [](benchmark::State& state, const std::string&) {
        Running<Home> app;
        Main* screen = openedHome(state, app);
        if (!screen) return;
        for (auto _ : state) {
            screen->CoinList();
            ulvet::bench::settle(screen);
        }
    },
    kOneMillisecond);

// Each iteration is one whole reading of the list; its time is its worst frame. The page request
// each reading sends is dropped untimed.
[[maybe_unused]] const bool sync = ulvet::bench::worstFrameAgainstFloor(
    "contactListWorstFrame", contactList(kContacts), kOneMillisecond,
    [](benchmark::State& state, const std::string& contacts) {
        Running<Home> app;
        Main* screen = openedHome(state, app);
        if (!screen) return;
        app.host().setValue("GetPhoneList", contacts);
        int frames = 0;
        for (auto _ : state) {
            screen->contactCount = 0;
            double worst = secondsOf([&] {
                screen->myInfoCallback1777();
                ulvet::bench::settle(screen);
            });
            for (frames = 1; screen->contactCount == 0 && frames < 1000; ++frames) {
                worst = std::max(worst, secondsOf([&] {
                                     screen->readContactList();
                                     ulvet::bench::settle(screen);
                                 }));
            }
            state.SetIterationTime(worst);
            engine::HttpClient::getInstance()->cancelAll();
        }
        state.counters["frames"] = frames;
        if (screen->contactCount != kContacts) state.SkipWithError("the list was not read");
    });

[[maybe_unused]] const bool page = ulvet::bench::againstFloor(
    "contactPageReply", pageReply(), 0,
    [](benchmark::State& state, const std::string& body) {
        Running<Home> app;
        Main* screen = openedHome(state, app);
        if (!screen) return;
        app.host().setValue("GetPhoneList", contactList(kContacts));
        screen->myInfoCallback1777();
        while (screen->contactCount == 0) screen->readContactList();
        ulvet::bench::settle(screen);
        engine::HttpClient::getInstance()->cancelAll();
        app.shared().countryCode = "82";
        const auto response = ulvet::bench::finishedResponse("50", body);
        for (auto _ : state) {
            screen->HttpRequestCompleted2(nullptr, response.get());
            ulvet::bench::settle(screen);
            app.shared().memberContacts.clear();
            app.shared().nonMemberContacts.clear();
        }
    },
    kOneMillisecond);

}  // namespace
