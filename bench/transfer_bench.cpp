// The send screens' hot paths on the booted app. The amount screen's: one keystroke in the amount
// box (the mirror through CommaNum and its label), set against the frame; the transfer reply handler
// beside a bare parse of its body; and the receipt that the frame after the reply lays out, against
// the frame. The phone-number send screen's: the share link's reply handler beside a bare parse of
// its body, and its receipt against the frame.
#include <benchmark/benchmark.h>

#include <string>

#include "core/QV_Header.h"
#include "engine/Director.h"
#include "support/AppBench.h"
#include "support/SideBySide.h"
#include "transfer/SendS1.h"
#include "transfer/SendS2.h"
#include "transfer/TransferReceipt.h"
#include "transfer/TransferRequest.h"
#include "transfer/TransferTest.h"

namespace {

using ulvet::bench::Running;

class Transfer : public transfer_test::TransferTest {
public:
    using TransferTest::frames;
    using TransferTest::openAmountScreenForId;
    using TransferTest::openWallets;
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

// The reply to a transfer to a member ID: nothing is texted nor remembered, and the receipt waits for
// the next frame, so the handler touches no file.
[[maybe_unused]] const bool reply = ulvet::bench::againstFloor(
    "transferReply",
    R"({"success":true,"payload":[{"txid":"0x7f3e0000000000000000000000000000000000000001"}]})", 1.5,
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

// The phone-number send screen for 010-1234-5678 behind 82, as the recipient screen opens it, with
// 12.5 MXR sent; null (and the benchmark skipped) when it did not get there.
SendS2* openedPhoneSendScreen(benchmark::State& state, Transfer& app) {
    app.openWallets();
    SendS2* created = SendS2::createScene();
    created->SetSend22(0, "010-1234-5678", "82");
    engine::Director::getInstance()->replaceScene(created);
    app.frames(1);
    auto* screen = dynamic_cast<SendS2*>(engine::Director::getInstance()->getRunningScene());
    if (!screen) {
        state.SkipWithError("the phone-number send screen did not open");
        return nullptr;
    }
    screen->recipientPhone = "01012345678";
    screen->recipientName = screen->recipientPhone;
    screen->sentAmount = 12.5;
    return screen;
}

// The number is among the recent recipients after the first reply, so no later one writes the list.
// The handler texts the notice and the link through the host, which weighs more than reading its
// small body: its ratio is shown, and its goal is the share of a frame that ticks and keystrokes have.
[[maybe_unused]] const bool shareLinkReply = ulvet::bench::againstFloor(
    "shareLinkReply", R"({"success": true, "payload": [{"link_url": "https://s.example/p1"}]})", 0,
    [](benchmark::State& state, const std::string& body) {
        Running<Transfer> app;
        SendS2* screen = openedPhoneSendScreen(state, app);
        if (!screen) return;
        const auto response = ulvet::bench::finishedResponse(std::to_string(ulvet::kTransferTag), body);
        for (auto _ : state) {
            screen->HttpRequestCompleted(nullptr, response.get());
            ulvet::bench::settle(screen);
        }
    },
    0.01);

[[maybe_unused]] const bool shareLinkReceipt =
    ulvet::bench::againstFrame("shareLinkReceipt", 0.06, [](benchmark::State& state) {
        Running<Transfer> app;
        SendS2* screen = openedPhoneSendScreen(state, app);
        if (!screen) return;
        for (auto _ : state) {
            screen->showReceipt();
            screen->removeChildByTag(ulvet::kReceiptTag);
            ulvet::bench::settle(screen);
        }
    });

}  // namespace
