// The amount screen's hot paths on the booted app: one keystroke in the amount box (the mirror
// through CommaNum and its label), set against the frame; the transfer reply handler beside a bare
// parse of its body; and the receipt that the frame after the reply lays out, against the frame.
#include <benchmark/benchmark.h>

#include <string>

#include "core/QV_Header.h"
#include "support/AppBench.h"
#include "support/SideBySide.h"
#include "transfer/SendS1.h"
#include "transfer/TransferRequest.h"
#include "transfer/TransferTest.h"

namespace {

using ulvet::bench::Running;

class Transfer : public transfer_test::TransferTest {
public:
    using TransferTest::openAmountScreenForId;
    using TransferTest::shared;
};

// The amount screen for a member ID with "1234567.8" typed; null (and the benchmark skipped) when
// it did not get there.
SendS1* openedAmountScreen(benchmark::State& state, Transfer& app) {
    SendS1* screen = app.openAmountScreenForId("member2");
    if (!screen || !screen->amountBox) {
        state.SkipWithError("the amount screen did not open");
        return nullptr;
    }
    screen->amountBox->openKeyboard();
    screen->amountBox->typeText("1234567.8");
    return screen;
}

// One keystroke an iteration: a digit typed, then taken back at the next, each with its mirror.
[[maybe_unused]] const bool keystroke =
    ulvet::bench::againstFrame("amountKeystroke", 0.01, [](benchmark::State& state) {
        Running<Transfer> app;
        SendS1* screen = openedAmountScreen(state, app);
        if (!screen) return;
        bool typed = false;
        for (auto _ : state) {
            if (typed) {
                screen->amountBox->pressBackspace();
            } else {
                screen->amountBox->typeText("9");
            }
            typed = !typed;
        }
    });

[[maybe_unused]] const bool reply = ulvet::bench::againstFloor(
    "transferReply",
    R"({"success":true,"payload":[{"txid":"0x7f3e0000000000000000000000000000000000000001"}]})", 3.0,
    [](benchmark::State& state, const std::string& body) {
        Running<Transfer> app;
        SendS1* screen = openedAmountScreen(state, app);
        if (!screen) return;
        screen->sentAmount = 12.5;
        const auto response = ulvet::bench::finishedResponse(std::to_string(ulvet::kTransferTag), body);
        for (auto _ : state) {
            screen->HttpRequestCompleted(nullptr, response.get());
            ulvet::bench::settle(screen);
        }
    });

[[maybe_unused]] const bool receipt =
    ulvet::bench::againstFrame("transferReceipt", 0.06, [](benchmark::State& state) {
        Running<Transfer> app;
        SendS1* screen = openedAmountScreen(state, app);
        if (!screen) return;
        screen->sentAmount = 1234567.89;
        for (auto _ : state) {
            screen->showReceipt();
            screen->removeChildByTag(9999);
            ulvet::bench::settle(screen);
        }
    });

}  // namespace
