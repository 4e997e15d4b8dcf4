// The partner sign-up form's centre list: its reply handler fed the longest list the form keeps
// (500 centres), beside a bare parse of the same body.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Director.h"
#include "signin/PartnerTest.h"
#include "signin/Reg3.h"
#include "support/AppBench.h"
#include "support/SideBySide.h"

namespace {

using ulvet::bench::Running;

constexpr int kCentres = 500;

class Partner : public signin_test::PartnerTest {
public:
    using PartnerTest::openScreen;
    using PartnerTest::server;
};

[[maybe_unused]] const bool centres = ulvet::bench::againstFloor(
    "centreListReply", signin_test::centreList(kCentres), 1.5,
    [](benchmark::State& state, const std::string& body) {
        Running<Partner> app;
        app.server().script("getCenterList", testkit::Reply::json(body));
        app.openScreen("Reg3");
        auto* form = dynamic_cast<Reg3*>(engine::Director::getInstance()->getRunningScene());
        if (!form || form->centerCount != kCentres) {
            state.SkipWithError("the form did not take its centre list");
            return;
        }
        const auto response = ulvet::bench::finishedResponse(std::to_string(Reg3::kCenterListTag), body);
        for (auto _ : state) {
            form->HttpRequestCompleted(nullptr, response.get());
            ulvet::bench::settle(form);
        }
    });

}  // namespace
