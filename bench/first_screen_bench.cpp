// The first screen's hot paths on the booted app: its reply handlers fed a finished response (the
// catalogue of 50 coins whose icons are already on the device, the version check, the sign-in and
// the member's details), each beside a bare parse of the same body; its construction once
// everything it loads is cached; and one tick of the icon poll that waits for a download.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/CoinIcons.h"
#include "core/QV_Header.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "signin/FirstScreenTest.h"
#include "signin/HelloWorld2.h"
#include "support/AppBench.h"
#include "support/SideBySide.h"

namespace {

using ulvet::bench::Running;

constexpr int kCoins = 50;

std::string symbolOf(int i) {
    char symbol[8];
    std::snprintf(symbol, sizeof symbol, "C%02d", i);
    return symbol;
}

// `coins` catalogue items, each with an icon address.
std::string catalogueOf(int coins, const std::string& lastIconUrl = {}) {
    std::string items;
    for (int i = 0; i < coins; ++i) {
        const std::string symbol = symbolOf(i);
        const bool last = i == coins - 1 && !lastIconUrl.empty();
        if (i) items += ",";
        items += signin_test::coinItem(last ? "SLOW" : symbol,
                                       last ? lastIconUrl : "https://icons.example/" + symbol + ".png");
    }
    return signin_test::catalogue(items);
}

class FirstScreen : public signin_test::FirstScreenTest {
public:
    using FirstScreenTest::bootToCatalogue;
    using FirstScreenTest::screen;
    using FirstScreenTest::shared;

    // The icons of the first `count` coins, downloaded earlier: copies of a package icon.
    void putIconsOnTheDevice(int count) {
        const std::string icon = engine::FileUtils::instance().fullPathForFilename("res/coin/ETH.png");
        std::filesystem::create_directories(writablePath() + "res/coin");
        for (int i = 0; i < count; ++i)
            std::filesystem::copy_file(icon, writablePath() + "res/coin/" + symbolOf(i) + ".png");
    }
};

// The booted screen after its catalogue reply of `body`, with every icon on the device; null (and
// the benchmark skipped) when it did not get there.
HelloWorld2* bootedWithIcons(benchmark::State& state, FirstScreen& app, const std::string& body) {
    app.putIconsOnTheDevice(kCoins);
    app.bootToCatalogue(body);
    HelloWorld2* screen = app.screen();
    if (!screen || app.shared().coinCount != kCoins || screen->pendingIconDownloads != 0) {
        state.SkipWithError("the first screen did not reach its catalogue with every icon present");
        return nullptr;
    }
    return screen;
}

void handleCatalogue(benchmark::State& state, const std::string& body, bool firstLook) {
    Running<FirstScreen> app;
    HelloWorld2* screen = bootedWithIcons(state, app, body);
    if (!screen) return;
    const auto response = ulvet::bench::finishedResponse(std::to_string(HelloWorld2::kCurrencyTag), body);
    for (auto _ : state) {
        if (firstLook) ulvet::forgetCoinIconChecks();
        screen->HttpRequestCompleted(nullptr, response.get());
        ulvet::bench::settle(screen);
    }
    if (app.shared().coinCount != kCoins || screen->pendingIconDownloads != 0)
        state.SkipWithError("the handler did not take the catalogue");
}

// The icons are checked the first time the app asks about them and remembered afterwards: the
// catalogue handled again, and as the first reply of a run with every icon still to be looked at.
[[maybe_unused]] const bool catalogue = ulvet::bench::againstFloor(
    "catalogueReply", catalogueOf(kCoins), 3.0,
    [](benchmark::State& state, const std::string& body) { handleCatalogue(state, body, false); });
[[maybe_unused]] const bool catalogueFirstLook = ulvet::bench::againstFloor(
    "catalogueReplyFirstLook", catalogueOf(kCoins), 3.0,
    [](benchmark::State& state, const std::string& body) { handleCatalogue(state, body, true); });

// A reply handed to the booted screen again and again, as `tag`.
void handleReply(benchmark::State& state, const std::string& body, int tag) {
    Running<FirstScreen> app;
    HelloWorld2* screen = bootedWithIcons(state, app, catalogueOf(kCoins));
    if (!screen) return;
    const auto response = ulvet::bench::finishedResponse(std::to_string(tag), body);
    for (auto _ : state) {
        screen->HttpRequestCompleted(nullptr, response.get());
        ulvet::bench::settle(screen);
    }
}

[[maybe_unused]] const bool version =
    ulvet::bench::againstFloor("versionReply", std::string(signin_test::kAcceptedVersion), 1.5,
                               [](benchmark::State& state, const std::string& body) {
                                   handleReply(state, body, HelloWorld2::kVersionTag);
                               });

// A member whose account is complete: the token is taken and the chain goes on.
[[maybe_unused]] const bool signIn = ulvet::bench::againstFloor(
    "signInReply", R"({"success": true, "payload": {"token": "tok-4f9a2c81d7e0", "next_step": "5"}})", 1.5,
    [](benchmark::State& state, const std::string& body) {
        handleReply(state, body, HelloWorld2::kSignInTag);
    });

[[maybe_unused]] const bool myInfo = ulvet::bench::againstFloor(
    "myInfoReply",
    R"({"success": true, "payload": {"userno": "10231", "userid": "member01", "name": "홍길동", )"
    R"("phone": "010-1234-5678", "mobile": "01012345678", "email": "member01@example.com", )"
    R"("bool_email": "1", "bool_sms": "1", "bool_push": "1", "bool_lunar": "0", "level_code": "2", )"
    R"("regdate": "2026-03-14 09:26:53", "otpkey": "JBSWY3DPEHPK3PXP", "bool_confirm_email": "1", )"
    R"("bool_confirm_mobile": "1", "bool_realname": "0", "image_identify_url": "", "image_mix_url": "", )"
    R"("invite_url": "https://quor.example/invite/member01", "permission": "Y"}})",
    1.5, [](benchmark::State& state, const std::string& body) {
        handleReply(state, body, HelloWorld2::kMyInfoTag);
    });

// Warm: the app has built the screen once, so its pictures, fonts and sprite sheet are cached. Each
// new screen sends its version check; that request is dropped untimed.
[[maybe_unused]] const bool construction =
    ulvet::bench::againstFrame("firstScreenConstruction", 0, [](benchmark::State& state) {
        Running<FirstScreen> app;
        if (!bootedWithIcons(state, app, catalogueOf(kCoins))) return;
        for (auto _ : state) {
            engine::Scene* scene = HelloWorld2::createScene();
            benchmark::DoNotOptimize(scene);
            state.PauseTiming();
            engine::HttpClient::getInstance()->cancelAll();
            engine::AutoreleasePool::instance().drain();
            state.ResumeTiming();
        }
    });

// The tick that runs every 0.5 s while a download is out: 49 icons on the device, the 50th still on
// its way (its server answers after a minute), so each tick walks the whole catalogue and waits.
[[maybe_unused]] const bool pollTick =
    ulvet::bench::againstFrame("iconPollTick", 0.01, [](benchmark::State& state) {
        Running<FirstScreen> app;
        app.putIconsOnTheDevice(kCoins - 1);
        app.server().script("icon/SLOW",
                            testkit::Reply::bytes("late", "image/png").after(std::chrono::minutes(1)));
        app.server().script("getVersion", testkit::Reply::json(std::string(signin_test::kAcceptedVersion)));
        app.server().script("getCurrency",
                            testkit::Reply::json(catalogueOf(kCoins, app.server().baseUrl() + "icon/SLOW")));
        const auto polling = [&app] {
            HelloWorld2* screen = app.screen();
            return screen && screen->isScheduled(&HelloWorld2::myTick2) &&
                   screen->pendingIconDownloads == 1 && ulvet::isIconDownloadInFlight("res/coin/SLOW.png");
        };
        // Frame by frame until the catalogue reply has started the download (a frame waits for the
        // network, so none may run once the download is out).
        if (app.boot()) {
            for (int i = 0; i < 120 && !polling(); ++i) app.frames(1);
        }
        if (!polling()) {
            state.SkipWithError("the icon poll did not start");
            return;
        }
        HelloWorld2* screen = app.screen();
        for (auto _ : state) screen->myTick2(0.5f);
        if (!polling()) state.SkipWithError("the poll stopped waiting");
    });

}  // namespace
