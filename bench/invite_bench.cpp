// The invite-friends page on the booted app, beside a bare parse of the phone's contact list it
// reads, each against its goal of 1 ms: the page built warm together with the frame that shows it,
// its tear-down with the frame that leaves it, and its widest search keystrokes over the list (a
// letter every name holds, and the box emptied again, back to the whole list). The phone book holds
// 2,000 contacts, every second one a member; the page and its tear-down also run over 16,000, as
// what they cost should follow what shows, not the size of the phone book.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/QV_Header.h"
#include "engine/Director.h"
#include "engine/Ref.h"
#include "settings/MyPage.h"
#include "support/AppBench.h"
#include "support/AppTest.h"
#include "support/PhoneBook.h"
#include "support/SideBySide.h"

namespace {

using ulvet::bench::kOneMillisecond;
using ulvet::bench::phoneBookJson;
using ulvet::bench::phoneOf;
using ulvet::bench::Running;

constexpr int kContacts = 2000;
constexpr int kManyContacts = 16000;

class Booted : public testkit::AppTest {
public:
    using AppTest::boot;
    using AppTest::frames;
    using AppTest::host;

    // The app started with `contacts` as the phone's list and every second contact a member, as
    // the contact sync leaves it; false when it did not start.
    bool start(const std::string& contacts, int count) {
        if (!boot()) return false;
        host().setValue("GetPhoneList", contacts);
        QV_Header* shared = QV_Header::g();
        shared->mainStartPending = false;
        for (int i = 1; i < count; i += 2) shared->memberContacts.push_back({"Contact", phoneOf(i), i});
        return true;
    }
    // Replaces the running screen with `screen` and runs the frame that shows it.
    void show(engine::Scene* screen) {
        engine::Director::getInstance()->replaceScene(screen);
        frames(1);
    }
    MyPage* showPage() {
        show(MyPage::createScene());
        return dynamic_cast<MyPage*>(engine::Director::getInstance()->getRunningScene());
    }
    // Leaves for an empty screen, the frame that leaves included.
    void leave() { show(engine::Scene::create()); }
};

bool listsAll(MyPage* page, int count) {
    return page &&
           engine::json::array(page->contactsDoc.root(), "payload").Size() == static_cast<unsigned>(count);
}

// The app started and the page visited once and left, so that the pictures and glyphs of the rows
// are cached, as on a warm phone; false (the benchmark told why) when that failed.
bool startWarm(benchmark::State& state, Booted& app, const std::string& contacts, int count) {
    if (!app.start(contacts, count)) {
        state.SkipWithError("the app did not start");
        return false;
    }
    if (!listsAll(app.showPage(), count)) {
        state.SkipWithError("the invite page did not list the contacts");
        return false;
    }
    app.leave();
    return true;
}

// Each iteration times the page made and shown; leaving it is not timed.
void pageShown(benchmark::State& state, const std::string& contacts, int count) {
    Running<Booted> app;
    if (!startWarm(state, app, contacts, count)) return;
    for (auto _ : state) {
        app.show(MyPage::createScene());
        state.PauseTiming();
        app.leave();
        state.ResumeTiming();
    }
}

// Each iteration times the page left, from the replacement to the end of the frame that leaves it.
void pageLeft(benchmark::State& state, const std::string& contacts, int count) {
    Running<Booted> app;
    if (!startWarm(state, app, contacts, count)) return;
    for (auto _ : state) {
        state.PauseTiming();
        app.showPage();
        engine::RefPtr<engine::Scene> next(engine::Scene::create());
        state.ResumeTiming();
        app.show(next.get());
    }
}

// Each iteration times the keystroke's own work after its 0.1 s delay: the count and the list
// built anew for `to`, from the list shown for `from`, which is built untimed.
void keystroke(benchmark::State& state, const std::string& contacts, const char* from, const char* to) {
    Running<Booted> app;
    if (!app.start(contacts, kContacts)) return state.SkipWithError("the app did not start");
    MyPage* page = app.showPage();
    if (!listsAll(page, kContacts)) return state.SkipWithError("the invite page did not list the contacts");
    for (auto _ : state) {
        state.PauseTiming();
        page->searchText = from;
        page->menuCallback(nullptr, MyPage::kSearchTag);
        ulvet::bench::settle(page);
        page->searchText = to;
        state.ResumeTiming();
        page->menuCallback(nullptr, MyPage::kSearchTag);
        ulvet::bench::settle(page);
    }
}

[[maybe_unused]] const bool shown = ulvet::bench::againstFloor(
    "invitePageShown2000Contacts", phoneBookJson(kContacts), 0,
    [](benchmark::State& state, const std::string& contacts) { pageShown(state, contacts, kContacts); },
    kOneMillisecond);

// Each tear-down needs a page shown first, untimed, at ten times its cost.
[[maybe_unused]] const bool left = ulvet::bench::againstFloorAfterSetUp(
    "invitePageLeft2000Contacts", phoneBookJson(kContacts), kOneMillisecond, 2000,
    [](benchmark::State& state, const std::string& contacts) { pageLeft(state, contacts, kContacts); });

// "C" begins every name: all 2,000 contacts show with the search count.
[[maybe_unused]] const bool everyName = ulvet::bench::againstFloor(
    "inviteSearchEveryName", phoneBookJson(kContacts), 0,
    [](benchmark::State& state, const std::string& contacts) { keystroke(state, contacts, "", "C"); },
    kOneMillisecond);

[[maybe_unused]] const bool backToAll = ulvet::bench::againstFloor(
    "inviteSearchBackToAll", phoneBookJson(kContacts), 0,
    [](benchmark::State& state, const std::string& contacts) { keystroke(state, contacts, "C", ""); },
    kOneMillisecond);

// Eight times the phone book: the page reads and searches a list eight times as long, so only its
// tear-down keeps the goal.
[[maybe_unused]] const bool manyShown = ulvet::bench::againstFloor(
    "invitePageShown16000Contacts", phoneBookJson(kManyContacts), 0,
    [](benchmark::State& state, const std::string& contacts) { pageShown(state, contacts, kManyContacts); });

[[maybe_unused]] const bool manyLeft = ulvet::bench::againstFloorAfterSetUp(
    "invitePageLeft16000Contacts", phoneBookJson(kManyContacts), kOneMillisecond, 300,
    [](benchmark::State& state, const std::string& contacts) { pageLeft(state, contacts, kManyContacts); });

}  // namespace
