// The home screen's hot paths, each beside its floor (a bare parse of the same body) in the same
// run: the balance reply handler, the build of a 50-wallet list (warm), and the per-frame work of a
// contact sync of 10,000 contacts: the worst frame of reading the host's list up to sending page 0,
// and the frame of one page's reply. Floor and path are timed in turns, so that a shared machine's
// load falls on both alike; "floor_us" is the floor's time and "ratio" the path's time over it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/QV_Header.h"
#include "core/RecordFill.h"
#include "core/ServiceConfig.h"
#include "core/UlvetApp.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Json.h"
#include "engine/Ref.h"
#include "host/DesktopHost.h"
#include "wallet/Main.h"

namespace {

std::string balanceBody(int wallets) {
    std::string body = R"({"success":true,"payload":[)";
    for (int i = 0; i < wallets; ++i) {
        if (i) body += ',';
        // Icons from the package, as a member's coins have them (or a downloaded copy).
        body +=
            R"({"symbol":")" + std::string(i % 2 ? "ETH" : "MXR") +
            R"(","address":"0x52908400098527886E0F7030069857D2E4169E)" + std::to_string(10 + i) +
            R"(","confirmed":"12.5","unconfirmed":"0","balance":"12345.6789","balance_evaluated":"98765432.1",)"
            R"("price_close":"8000","menu":"Y"})";
    }
    return body + "]}";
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

// The app launched headless on a server that never answers, with the host stand-in.
struct App {
    host::DesktopHost host;
    App() {
        engine::FileUtils::instance().setSearchPaths({ULVET_PACKAGE_DIR});
        engine::FileUtils::instance().setWritablePath("/tmp/ulvet-home-bench/");
        ulvet::ServiceConfig::instance().setApiBase("http://127.0.0.1:9/v1.0/");
        ulvet::ServiceConfig::instance().setHostClassPath(host.classPath());
        ulvet_native_entry(nullptr);
        engine::platform::launch(engine::Size(1080, 2340));
        QV_Header::g()->mainStartPending = false;
    }
};

App& app() {
    static App* launched = new App();
    return *launched;
}

Main* homeScreen() {
    app();
    static Main* screen = [] {
        auto* created = dynamic_cast<Main*>(Main::createScene());
        if (!created) std::abort();
        created->retain();
        return created;
    }();
    return screen;
}

// The rest of a frame, as the director runs it after the work measured: finished actions leave the
// action manager and what the work let go of is freed. Each measured iteration is one frame.
void endFrame() {
    if (!engine::Director::getInstance()->mainLoop()) engine::AutoreleasePool::instance().drain();
}

engine::HttpResponse* replyWith(const std::string& tag, const std::string& body) {
    auto* request = new engine::HttpRequest();
    request->setTag(tag);
    engine::HttpResult result;
    result.succeeded = true;
    result.statusCode = 200;
    result.body.assign(body.begin(), body.end());
    auto* response = new engine::HttpResponse(request, std::move(result));
    request->release();
    return response;
}

template <typename Work>
double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the floor and then the path in every iteration; the iteration's time is the path's (which
// gives its own seconds, so that it may report its worst frame rather than a sum).
template <typename Floor, typename Path>
void besideFloor(benchmark::State& state, Floor&& floor, Path&& path) {
    double floorSeconds = 0;
    double pathSeconds = 0;
    for (auto _ : state) {
        floorSeconds += secondsOf(floor);
        const double seconds = path();
        pathSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["floor_us"] = floorSeconds * 1e6 / runs;
    state.counters["ratio"] = floorSeconds > 0 ? pathSeconds / floorSeconds : 0;
}

void bareParse(const std::string& body) {
    engine::json::ParseResult parsed = engine::json::parse(body);
    benchmark::DoNotOptimize(engine::json::array(parsed.root(), "payload").Size());
}

void balanceHandler(benchmark::State& state) {
    Main* screen = homeScreen();
    const std::string body = balanceBody(static_cast<int>(state.range(0)));
    engine::HttpResponse* response = replyWith("0", body);
    besideFloor(
        state, [&] { bareParse(body); },
        [&] {
            return secondsOf([&] {
                screen->HttpRequestCompleted(nullptr, response);
                screen->stopAllActions();
                endFrame();
            });
        });
    response->release();
}
BENCHMARK(balanceHandler)->Arg(50)->UseManualTime();

void homeListBuild(benchmark::State& state) {
    Main* screen = homeScreen();
    const std::string body = balanceBody(static_cast<int>(state.range(0)));
    engine::json::ParseResult parsed = engine::json::parse(body);
    ulvet::fillWalletList(*QV_Header::g(), engine::json::array(parsed.root(), "payload"));
    screen->CoinList();  // warm: icons and glyphs are cached from here on
    endFrame();
    besideFloor(
        state, [&] { bareParse(body); },
        [&] {
            return secondsOf([&] {
                screen->CoinList();
                endFrame();
            });
        });
}
BENCHMARK(homeListBuild)->Arg(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every frame from the one that reads the host's list to the one that sends page 0; the time is
// the worst frame's.
void contactSyncWorstFrame(benchmark::State& state) {
    Main* screen = homeScreen();
    const std::string list = contactList(static_cast<int>(state.range(0)));
    app().host.setValue("GetPhoneList", list);
    int frames = 0;
    besideFloor(
        state, [&] { bareParse(list); },
        [&] {
            screen->contactCount = 0;
            double worst = secondsOf([&] {
                screen->myInfoCallback1777();
                screen->stopAllActions();
                endFrame();
            });
            frames = 1;
            while (screen->contactCount == 0 && frames < 1000) {
                worst = std::max(worst, secondsOf([&] {
                                     screen->readContactList();
                                     screen->stopAllActions();
                                     endFrame();
                                 }));
                ++frames;
            }
            return worst;
        });
    state.counters["frames"] = frames;
}
BENCHMARK(contactSyncWorstFrame)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The frame of one full page's reply: half the page are members.
void contactSyncPageReply(benchmark::State& state) {
    Main* screen = homeScreen();
    QV_Header* shared = QV_Header::g();
    app().host.setValue("GetPhoneList", contactList(static_cast<int>(state.range(0))));
    screen->myInfoCallback1777();
    while (screen->contactCount == 0) screen->readContactList();
    screen->stopAllActions();
    shared->countryCode = "82";
    // Page 50 holds contacts 5000 to 5099; every second one is a member.
    std::string body = R"({"success":true,"payload":[)";
    for (int i = 5000; i < 5100; i += 2) {
        char element[64];
        std::snprintf(element, sizeof element, R"(%s{"status":"1","id":"82100%04d%04d"})",
                      i > 5000 ? "," : "", i / 10000, i % 10000);
        body += element;
    }
    body += "]}";
    engine::HttpResponse* response = replyWith("50", body);
    besideFloor(
        state, [&] { bareParse(body); },
        [&] {
            return secondsOf([&] {
                screen->HttpRequestCompleted2(nullptr, response);
                screen->stopAllActions();
                endFrame();
                shared->memberContacts.clear();
                shared->nonMemberContacts.clear();
            });
        });
    response->release();
}
BENCHMARK(contactSyncPageReply)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
