// The home screen's hot paths beside their floor in the same run: the balance reply handler against a
// bare parse of its body, the build of a 50-wallet list (warm), and the per-frame work of a contact
// sync of 10,000 contacts: the frame that reads the host's list and sends page 0, and the frame of
// one page's reply.
#include <benchmark/benchmark.h>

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

void balanceParseFloor(benchmark::State& state) {
    const std::string body = balanceBody(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::json::ParseResult parsed = engine::json::parse(body);
        int taken = 0;
        for (const auto& item : engine::json::array(parsed.root(), "payload").GetArray())
            taken += engine::json::text(item, "menu") == "Y";
        benchmark::DoNotOptimize(taken);
    }
}
BENCHMARK(balanceParseFloor)->Arg(50);

void balanceHandler(benchmark::State& state) {
    Main* screen = homeScreen();
    engine::HttpResponse* response = replyWith("0", balanceBody(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        screen->HttpRequestCompleted(nullptr, response);
        screen->stopAllActions();
        endFrame();
    }
    response->release();
}
BENCHMARK(balanceHandler)->Arg(50);

void homeListBuild(benchmark::State& state) {
    Main* screen = homeScreen();
    engine::json::ParseResult parsed = engine::json::parse(balanceBody(static_cast<int>(state.range(0))));
    ulvet::fillWalletList(*QV_Header::g(), engine::json::array(parsed.root(), "payload"));
    screen->CoinList();  // warm: icons and glyphs are cached from here on
    endFrame();
    for (auto _ : state) {
        screen->CoinList();
        endFrame();
    }
}
BENCHMARK(homeListBuild)->Arg(50)->Unit(benchmark::kMicrosecond);

void contactListParseFloor(benchmark::State& state) {
    const std::string list = contactList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::json::ParseResult parsed = engine::json::parse(list);
        benchmark::DoNotOptimize(engine::json::array(parsed.root(), "payload").Size());
    }
}
BENCHMARK(contactListParseFloor)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The frame that reads the host's list, fills the device contacts and sends page 0.
void contactSyncFirstFrame(benchmark::State& state) {
    Main* screen = homeScreen();
    app().host.setValue("GetPhoneList", contactList(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        screen->myInfoCallback1777();
        screen->stopAllActions();
    }
}
BENCHMARK(contactSyncFirstFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The frame of one full page's reply: half the page are members.
void contactSyncPageReply(benchmark::State& state) {
    Main* screen = homeScreen();
    QV_Header* shared = QV_Header::g();
    app().host.setValue("GetPhoneList", contactList(static_cast<int>(state.range(0))));
    screen->myInfoCallback1777();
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
    for (auto _ : state) {
        screen->HttpRequestCompleted2(nullptr, response);
        screen->stopAllActions();
        endFrame();
        shared->memberContacts.clear();
        shared->nonMemberContacts.clear();
    }
    response->release();
}
BENCHMARK(contactSyncPageReply)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
