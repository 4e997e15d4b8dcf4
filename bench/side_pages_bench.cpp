// The pages beside the main road on the booted app, each beside a bare parse of the body it reads:
// the history page's reply handler building 100 rows once its pictures and glyphs are cached. The
// invite page has its own program (invite_bench).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/QV_Header.h"
#include "engine/Director.h"
#include "settings/Help.h"
#include "support/AppBench.h"
#include "support/AppTest.h"
#include "support/SideBySide.h"

namespace {

using ulvet::bench::kOneMillisecond;
using ulvet::bench::Running;

constexpr int kRows = 100;

std::string historyBody(int rows) {
    std::string body = R"({"success":true,"payload":[)";
    for (int i = 0; i < rows; ++i) {
        char item[512];
        std::snprintf(
            item, sizeof item,
            R"(%s{"txnid":"tx%d","time":"","regtime":"%d","from_address":"0x52908400098527886E0F7030069857D2E4169E%02d",)"
            R"("from_name":"","to_address":"0x8617E340B3D01FA5F11F306F4090FD50E238070D","to_name":"Member %d",)"
            R"("amount":"1234.5678","symbol":"MXR","fee":"0.1","txn_type_str":"Transfer","txn_type":"1",)"
            R"("status":"%s","direction":"%s","key_relative":""})",
            i ? "," : "", i, 1711843200 + i * 3600, i % 100, i, i % 7 ? "S" : "C", i % 2 ? "out" : "in");
        body += item;
    }
    return body + "]}";
}

class Booted : public testkit::AppTest {
public:
    using AppTest::boot;
    using AppTest::frames;

    template <typename Screen>
    Screen* show(engine::Scene* screen) {
        engine::Director::getInstance()->replaceScene(screen);
        frames(2);
        return dynamic_cast<Screen*>(engine::Director::getInstance()->getRunningScene());
    }
};

[[maybe_unused]] const bool history = ulvet::bench::againstFloor(
    "historyPage100Rows", historyBody(kRows), 0,
    [](benchmark::State& state, const std::string& body) {
        Running<Booted> app;
        Help* page = app.boot() ? app.show<Help>(Help::createScene()) : nullptr;
        if (!page) return state.SkipWithError("the history page did not open");
        const auto response = ulvet::bench::finishedResponse("0", body);
        // Warm: the pictures and glyphs of the rows are cached by a first build.
        page->HttpRequestCompleted(nullptr, response.get());
        for (auto _ : state) {
            page->HttpRequestCompleted(nullptr, response.get());
            ulvet::bench::settle(page);
        }
        if (QV_Header::g()->transactionCount != kRows) state.SkipWithError("the rows were not built");
    },
    kOneMillisecond);

}  // namespace
