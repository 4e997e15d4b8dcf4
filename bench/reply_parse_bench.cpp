// Every reply goes through the capped parser on the engine thread; the largest are the catalogue
// and the balance list (50 items) and the contact-sync answer.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Json.h"
#include "support/SideBySide.h"

namespace {

std::string catalogueReply(int items) {
    std::string body = R"({"success":true,"payload":[)";
    for (int i = 0; i < items; ++i) {
        if (i) body += ',';
        body += R"({"symbol":"C)" + std::to_string(i) +
                R"(","name":"Coin","fee_out":"0.001","fee_out_ratio":"0.1","price":"1234.5","menu":"Y",)"
                R"("icon_url":"https://icons.example/c.png"})";
    }
    return body + "]}";
}

void parseCatalogue(benchmark::State& state) {
    const std::string body = catalogueReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::json::ParseResult parsed = engine::json::parse(body);
        int taken = 0;
        for (const auto& item : engine::json::array(parsed.root(), "payload").GetArray())
            taken += engine::json::text(item, "menu") == "Y";
        benchmark::DoNotOptimize(taken);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
}
BENCHMARK(parseCatalogue)->Arg(50)->Arg(1000);

// The engine's own reading of a body (iterative, under the nesting and size caps) beside the floor's
// plain parse: the part of every handler's ratio that no handler can win back.
[[maybe_unused]] const bool engineParse = ulvet::bench::againstFloor(
    "engineParse/catalogue50", catalogueReply(50), 0, [](benchmark::State& state, const std::string& body) {
        for (auto _ : state) benchmark::DoNotOptimize(engine::json::parse(body).ok());
    });

}  // namespace
