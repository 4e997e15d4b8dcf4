// The swap screen's work for one keystroke in its amount box, on the booted app: the typed text
// read as the amount and mirrored in the panel and in the entry overlay, against one frame.
#include <benchmark/benchmark.h>

#include <string>

#include "core/QV_Header.h"
#include "engine/Director.h"
#include "support/AppBench.h"
#include "support/SideBySide.h"
#include "wallet/Exchange.h"
#include "wallet/HomeTest.h"

namespace {

class Home : public wallet_test::HomeTest {
public:
    using HomeTest::frames;
    using HomeTest::openHome;
    using HomeTest::shared;
};

[[maybe_unused]] const bool keystroke =
    ulvet::bench::againstFrame("swapKeystroke", 0.01, [](benchmark::State& state) {
        ulvet::bench::Running<Home> app;
        app.openHome(wallet_test::balanceReply(wallet_test::walletItem("QU", "qu-addr", "123456.789", "1") +
                                               "," + wallet_test::walletItem("ETH", "eth-addr", "2", "1")));
        auto* screen = dynamic_cast<Exchange*>(Exchange::createScene());
        engine::Director::getInstance()->replaceScene(screen);
        app.frames(1);
        if (!screen || !screen->amountBox) {
            state.SkipWithError("the swap screen did not open");
            return;
        }
        screen->amountBox->openKeyboard();
        // A digit typed and taken back, as the keyboard reports them: the text after each key.
        const std::string texts[] = {"12345.678", "12345.67"};
        int k = 0;
        for (auto _ : state) {
            screen->editBoxTextChanged(screen->amountBox, texts[k]);
            k ^= 1;
            ulvet::bench::settle(screen);
        }
    });

}  // namespace
