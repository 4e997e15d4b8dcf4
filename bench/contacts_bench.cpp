// The recipient screen's contacts mode on the booted app, beside a bare parse of the phone's
// contact list it reads: the whole mode built warm with 12 recent recipients and 2,000 phone-book
// contacts (half of them members), and one search keystroke over them once its delay has run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/QV_Header.h"
#include "support/AppBench.h"
#include "support/SideBySide.h"
#include "transfer/SendS.h"
#include "transfer/TransferTest.h"

namespace {

using ulvet::bench::Running;

constexpr int kContacts = 2000;
constexpr int kRecent = 12;
const double kOneMillisecond = 1e6 / ulvet::bench::kFrameNanoseconds;

std::string phoneOf(int i) {
    char phone[32];
    std::snprintf(phone, sizeof phone, "010-%04d-%04d", 1000 + i / 10000, i % 10000);
    return phone;
}

std::string contactList() {
    std::string json = R"({"payload":[)";
    for (int i = 0; i < kContacts; ++i) {
        json += std::string(i ? "," : "") + R"({"name":"연락처 )" + std::to_string(i) + R"(","phone":")" +
                phoneOf(i) + R"("})";
    }
    return json + "]}";
}

class Contacts : public transfer_test::TransferTest {
public:
    using TransferTest::host;
    using TransferTest::openRecipientScreen;
    using TransferTest::openWallets;
    using TransferTest::shared;
};

// The recipient screen in its contacts mode over the list, the recent slots and the synchronised
// sections filled; null (and the benchmark skipped) when it did not get there.
SendS* contactsMode(benchmark::State& state, Contacts& app) {
    app.openWallets();
    app.host().setValue("GetPhoneList", contactList());
    QV_Header& shared = app.shared();
    for (int i = 0; i < kContacts; ++i) {
        _J_MYPHONELIST contact{"연락처 " + std::to_string(i), phoneOf(i), i};
        (i % 2 ? shared.nonMemberContacts : shared.memberContacts).push_back(contact);
    }
    for (int i = kRecent - 1; i >= 0; --i) shared.SetSendList("8210" + std::to_string(10000000 + i), "최근");
    SendS* screen = app.openRecipientScreen(0);
    if (!screen) {
        state.SkipWithError("the recipient screen did not open");
        return nullptr;
    }
    screen->menuCallback(nullptr, SendS::kContactsTab);
    ulvet::bench::settle(screen);
    return screen;
}

[[maybe_unused]] const bool mode = ulvet::bench::againstFloor(
    "contactsMode", contactList(), 0,
    [](benchmark::State& state, const std::string&) {
        Running<Contacts> app;
        SendS* screen = contactsMode(state, app);
        if (!screen) return;
        for (auto _ : state) {
            screen->SetSend22(0);
            ulvet::bench::settle(screen);
        }
    },
    5 * kOneMillisecond);

// The keystroke's own work, after its 0.1 s delay: the phone book caption and list built anew for
// a text that 1,111 of the 2,000 contacts hold.
[[maybe_unused]] const bool search = ulvet::bench::againstFloor(
    "searchKeystroke", contactList(), 0,
    [](benchmark::State& state, const std::string&) {
        Running<Contacts> app;
        SendS* screen = contactsMode(state, app);
        if (!screen) return;
        screen->searchText = "연락처 1";
        for (auto _ : state) {
            screen->menuCallback(nullptr, SendS::kSearchTag);
            ulvet::bench::settle(screen);
        }
    },
    kOneMillisecond);

}  // namespace
