// The personal-details and security screens on the booted app: each built warm (its pictures and
// fonts already cached) against the frame, the ticks that run while they are up (the phone
// verification's countdown, the personal page's logout poll), and the personal page's reply that
// rebuilds it beside a bare parse of the same body.
#include <benchmark/benchmark.h>

#include <string>

#include "core/QV_Header.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "settings/MyCard.h"
#include "settings/MyPhone.h"
#include "settings/PersonSet.h"
#include "settings/SecuritySet.h"
#include "settings/SettingsPageTest.h"
#include "support/AppBench.h"
#include "support/SideBySide.h"

namespace {

using ulvet::bench::Running;

// 1 ms of the 16.7 ms frame.
constexpr double kBuildGoal = 1e6 / ulvet::bench::kFrameNanoseconds;

class Settings : public settings_test::SettingsPageTest {
public:
    using SettingsPageTest::running;
    using SettingsPageTest::show;
};

void fillAccount() {
    QV_Header* shared = QV_Header::g();
    shared->myInfo.name = "홍길동";
    shared->myInfo.mobile = "821012345678";
    shared->myInfo.email = "hong@example.com";
}

// Builds the screen once untimed, so that what it loads is cached, then again and again.
void buildWarm(benchmark::State& state, engine::Scene* (*create)()) {
    Running<Settings> app;
    fillAccount();
    app.show(create());
    for (auto _ : state) {
        engine::Scene* scene = create();
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        engine::HttpClient::getInstance()->cancelAll();
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}

// The personal page open on the booted app, or null (and the benchmark skipped).
PersonSet* openPersonSet(benchmark::State& state, Running<Settings>& app) {
    fillAccount();
    app.show(PersonSet::createScene());
    PersonSet* screen = app.running<PersonSet>();
    if (!screen) state.SkipWithError("the personal page did not open");
    return screen;
}

engine::Scene* newPhoneScreen() {
    return MyPhone::createScene();
}

[[maybe_unused]] const bool personSet =
    ulvet::bench::againstFrame("personSetConstruction", kBuildGoal,
                               [](benchmark::State& state) { buildWarm(state, &PersonSet::createScene); });
[[maybe_unused]] const bool securitySet =
    ulvet::bench::againstFrame("securitySetConstruction", kBuildGoal,
                               [](benchmark::State& state) { buildWarm(state, &SecuritySet::createScene); });
[[maybe_unused]] const bool myPhone = ulvet::bench::againstFrame(
    "myPhoneConstruction", kBuildGoal, [](benchmark::State& state) { buildWarm(state, &newPhoneScreen); });
[[maybe_unused]] const bool myCard =
    ulvet::bench::againstFrame("myCardConstruction", kBuildGoal,
                               [](benchmark::State& state) { buildWarm(state, &MyCard::createScene); });

// One second of the countdown: the seconds go down and the label is written anew. The seconds are
// put back untimed, so that no iteration reaches the time-out.
[[maybe_unused]] const bool countdown =
    ulvet::bench::againstFrame("phoneCountdownTick", 0.01, [](benchmark::State& state) {
        Running<Settings> app;
        app.show(MyPhone::createScene());
        MyPhone* screen = app.running<MyPhone>();
        if (!screen) {
            state.SkipWithError("the phone verification did not open");
            return;
        }
        screen->CheckCon();
        for (auto _ : state) {
            screen->myTick(1.0f);
            state.PauseTiming();
            if (screen->secondsLeft < 2) screen->secondsLeft = MyPhone::kSecondsToType;
            state.ResumeTiming();
        }
    });

// The 0.5 s tick of the personal page with nothing to do: no logout asked and no change due.
[[maybe_unused]] const bool personTick =
    ulvet::bench::againstFrame("personSetTick", 0.01, [](benchmark::State& state) {
        Running<Settings> app;
        PersonSet* screen = openPersonSet(state, app);
        if (!screen) return;
        for (auto _ : state) screen->myTick(0.5f);
    });

// The reply to a code request: the state moves on and the whole page is rebuilt, its rows laid out
// anew, so its goal is the time itself (within 1 ms), which its small body says nothing about.
[[maybe_unused]] const bool codeReply = ulvet::bench::againstFloor(
    "personSetCodeReply", R"({"success":true,"payload":{}})", 0,
    [](benchmark::State& state, const std::string& body) {
        Running<Settings> app;
        PersonSet* screen = openPersonSet(state, app);
        if (!screen) return;
        const auto response =
            ulvet::bench::finishedResponse(std::to_string(PersonSet::kMobileCodeRequestTag), body);
        for (auto _ : state) {
            screen->HttpRequestCompleted(nullptr, response.get());
            ulvet::bench::settle(screen);
        }
        if (screen->phoneConfirmState != ConfirmState::CodeSent)
            state.SkipWithError("the reply was not taken");
    },
    kBuildGoal);

}  // namespace
