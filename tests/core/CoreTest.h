// The fixture of the core tests: the engine fixture plus a fresh shared state, the settings back to
// their defaults with the API pointed at a loopback server, and the busy animation's frames loaded.
// TestScreen is a plain screen with a reply handler that keeps what the envelope made of each reply.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ApiReply.h"
#include "core/QV_Header.h"
#include "core/ServiceConfig.h"
#include "engine/Scene.h"
#include "support/ApiServer.h"
#include "support/EngineTest.h"

namespace coretest {

class TestScreen : public engine::Scene {
public:
    static TestScreen* create() { return engine::createNode<TestScreen>(); }
    std::string_view typeName() const override { return "TestScreen"; }

    void HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
        replies.push_back(ulvet::ApiReply::open(this, response, rules, refusalFilter));
        if (handled) handled->push_back(replies.back().tag());
    }

    ulvet::ReplyRules rules;
    ulvet::ApiReply::RefusalFilter refusalFilter;
    std::vector<ulvet::ApiReply> replies;
    // Where the tags of handled replies also go, for a test that outlives the screen.
    std::vector<int>* handled = nullptr;
};

class CoreTest : public testkit::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A test screen run as the running scene.
    TestScreen* runTestScreen();
    QV_Header& shared() { return *QV_Header::g(); }

    testkit::ApiServer server;
};

}  // namespace coretest
