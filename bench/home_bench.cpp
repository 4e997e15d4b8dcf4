// The home screen's hot paths on the booted app, each beside a bare parse of the body it reads: the
// balance reply handler of 50 wallets; the build of the 50-wallet list once its pictures and glyphs
// are cached; the contact sync of 100,000 contacts, timed as its worst frame from the one that reads
// the host's list to the reply to its last page, one sync in a process that has done nothing else;
// and the frame of one page's reply.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "core/ContactNumber.h"
#include "core/QV_Header.h"
#include "engine/HttpClient.h"
#include "support/AppBench.h"
#include "support/PhoneBook.h"
#include "support/SideBySide.h"
#include "wallet/HomeTest.h"
#include "wallet/Main.h"

namespace {

using ulvet::bench::kOneMillisecond;
using ulvet::bench::phoneBookJson;
using ulvet::bench::phoneOf;
using ulvet::bench::Running;

constexpr int kWallets = 50;
constexpr int kContacts = 100000;
// The page the page-reply benchmark answers.
constexpr int kPage = 50;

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

class Home : public wallet_test::HomeTest {
public:
    using HomeTest::home;
    using HomeTest::host;
    using HomeTest::openHome;
    using HomeTest::shared;
};

// The home screen with its 50 wallets listed (so its pictures and glyphs are cached); null when it
// did not get there.
Main* openedHome(Home& app) {
    app.openHome(balanceBody(kWallets));
    Main* screen = app.home();
    return screen && app.shared().walletCoinCount == kWallets ? screen : nullptr;
}

// As above, the benchmark skipped when it did not get there.
Main* openedHome(benchmark::State& state, Home& app) {
    Main* screen = openedHome(app);
    if (!screen) state.SkipWithError("the home screen did not list its wallets");
    return screen;
}

template <typename Work>
double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

[[maybe_unused]] const bool balance = ulvet::bench::againstFloor(
    "balanceReply", balanceBody(kWallets), 1.5, [](benchmark::State& state, const std::string& body) {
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
    kOneMillisecond / 2);

// The reply to page `page` of the list above: every second contact a member, each id as the app
// sent it (the member's calling code being 82).
std::string pageReply(int page) {
    std::string body = R"({"success":true,"payload":[)";
    for (int i = page * 100; i < std::min(kContacts, page * 100 + 100); i += 2) {
        if (i > page * 100) body += ',';
        body += R"({"status":"1","id":")" + ulvet::normaliseContactNumber(phoneOf(i), "82") + R"("})";
    }
    return body + "]}";
}

// The whole sync of the list in a process that has done nothing else, from the frame that reads the
// host's list through every page sent and every page's reply: its worst frame, or -1 when it did not
// sort every contact. The replies are handed over as the network would, made untimed between frames.
[[maybe_unused]] const bool sync = ulvet::bench::worstFrameInFreshProcess(
    "contactSyncWorstFrame", phoneBookJson(kContacts), kOneMillisecond, [](const std::string& contacts) {
        Running<Home> app;
        Main* screen = openedHome(app);
        if (!screen) return -1.0;
        app.host().setValue("GetPhoneList", contacts);
        app.shared().countryCode = "82";
        screen->contactCount = 0;
        double worst = secondsOf([&] {
            screen->myInfoCallback1777();
            ulvet::bench::settle(screen);
        });
        for (int frames = 1; screen->contactCount == 0 && frames < 10000; ++frames) {
            worst = std::max(worst, secondsOf([&] {
                                 screen->readContactList();
                                 ulvet::bench::settle(screen);
                             }));
        }
        const int pages = (kContacts + 99) / 100;
        for (int page = 0; page < pages; ++page) {
            // Page 0 went out with the last reading frame; each later one in a frame of its own.
            if (page > 0) {
                worst = std::max(worst, secondsOf([&] {
                                     screen->myInfoCallback1778(page);
                                     ulvet::bench::settle(screen);
                                 }));
            }
            engine::HttpClient::getInstance()->cancelAll();
            const auto response = ulvet::bench::finishedResponse(std::to_string(page), pageReply(page));
            worst = std::max(worst, secondsOf([&] {
                                 screen->HttpRequestCompleted2(nullptr, response.get());
                                 ulvet::bench::settle(screen);
                             }));
        }
        const std::size_t sorted = app.shared().memberContacts.size() + app.shared().nonMemberContacts.size();
        const bool done = screen->contactCount == kContacts && sorted == kContacts &&
                          app.shared().memberContacts.size() == kContacts / 2;
        return done ? worst : -1.0;
    });

[[maybe_unused]] const bool page = ulvet::bench::againstFloor(
    "contactPageReply", pageReply(kPage), 1.5,
    [](benchmark::State& state, const std::string& body) {
        Running<Home> app;
        Main* screen = openedHome(state, app);
        if (!screen) return;
        app.host().setValue("GetPhoneList", phoneBookJson(kContacts));
        screen->myInfoCallback1777();
        while (screen->contactCount == 0) screen->readContactList();
        ulvet::bench::settle(screen);
        engine::HttpClient::getInstance()->cancelAll();
        app.shared().countryCode = "82";
        // The page goes out as the app sends it, so the reply answers what it sent.
        screen->myInfoCallback1778(kPage);
        engine::HttpClient::getInstance()->cancelAll();
        const auto response = ulvet::bench::finishedResponse(std::to_string(kPage), body);
        std::size_t members = 0;
        for (auto _ : state) {
            screen->HttpRequestCompleted2(nullptr, response.get());
            ulvet::bench::settle(screen);
            members = app.shared().memberContacts.size();
            app.shared().memberContacts.clear();
            app.shared().nonMemberContacts.clear();
        }
        if (members != 50) state.SkipWithError("the page's members were not matched");
    },
    kOneMillisecond);

}  // namespace
