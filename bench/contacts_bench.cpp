// The recipient screen's contacts mode on the booted app, beside a bare parse of the phone's
// contact list it reads: the whole mode built warm with 12 recent recipients and 2,000 phone-book
// contacts (half of them members), and one search keystroke over them once its delay has run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/QV_Header.h"
#include "support/AppBench.h"
#include "support/PhoneBook.h"
#include "support/SideBySide.h"
#include "transfer/SendS.h"
#include "transfer/TransferTest.h"

namespace {

using ulvet::bench::kOneMillisecond;
using ulvet::bench::phoneBookJson;
using ulvet::bench::phoneOf;
using ulvet::bench::Running;

constexpr int kContacts = 2000;
// The numbers of this phone book start at 010-1000-0000.
constexpr int kFirstBlock = 1000;
constexpr int kRecent = 12;

class Contacts : public transfer_test::TransferTest {
public:
    using TransferTest::host;
    using TransferTest::openRecipientScreen;
    using TransferTest::openWallets;
    using TransferTest::shared;
};

// The recipient screen in its contacts mode over the list, the recent slots and the synchronised
// sections filled, `contacts` being the host's list; null (and the benchmark skipped) when it did
// not get there.
SendS* contactsMode(benchmark::State& state, Contacts& app, const std::string& contacts) {
    app.openWallets();
    app.host().setValue("GetPhoneList", contacts);
    QV_Header& shared = app.shared();
    for (int i = 0; i < kContacts; ++i) {
        _J_MYPHONELIST contact{"연락처 " + std::to_string(i), phoneOf(i, kFirstBlock), i};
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
    "contactsMode", phoneBookJson(kContacts, "연락처", kFirstBlock), 0,
    [](benchmark::State& state, const std::string& contacts) {
        Running<Contacts> app;
        SendS* screen = contactsMode(state, app, contacts);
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
    "searchKeystroke", phoneBookJson(kContacts, "연락처", kFirstBlock), 0,
    [](benchmark::State& state, const std::string& contacts) {
        Running<Contacts> app;
        SendS* screen = contactsMode(state, app, contacts);
        if (!screen) return;
        screen->searchText = "연락처 1";
        for (auto _ : state) {
            screen->menuCallback(nullptr, SendS::kSearchTag);
            ulvet::bench::settle(screen);
        }
    },
    kOneMillisecond);

}  // namespace
