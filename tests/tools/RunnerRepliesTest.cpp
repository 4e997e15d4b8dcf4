// End-to-end tests of ulvet-run's reply server: each endpoint's replies in turn, a held reply, and the
// one connection the app's client keeps.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "tools/RunnerProcess.h"
#include "ulvet-run/DefaultScenario.h"
#include "ulvet-run/ReplyServer.h"

namespace runner_test {
namespace {

TEST(RunnerReplies, EachEndpointAnswersInTurnAndLargeFormsAreTaken) {
    ulvet::run::ReplyTable table;
    std::string why;
    ASSERT_TRUE(ulvet::run::parseReplyTable(
        R"({"syncContacts": [{"n": 1}, {"n": 2}], "getIcon": {"url": "{{server}}/files/x.png"}})", table,
        why))
        << why;
    ulvet::run::ReplyServer server(std::move(table));
    ASSERT_TRUE(server.start());
    httplib::Client client(server.origin());
    // A contact page is far larger than the 8 KiB a form may have by the library's default.
    const std::string page = "token=t&list=" + std::string(64 * 1024, 'a');
    std::vector<std::string> bodies;
    for (int i = 0; i < 3; ++i) {
        const auto reply = client.Post("/v1.0/syncContacts/", page, "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        bodies.push_back(reply->body);
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{R"({"n":1})", R"({"n":2})", R"({"n":2})"}));
    const auto icon = client.Post("/v1.0/getIcon", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->body, R"({"url":")" + server.origin() + R"(/files/x.png"})");
    const auto unknown = client.Post("/v1.0/nothing/", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    server.stop();
}

// A reply object's "delay" holds that reply back on the wall clock and is not part of its body.
TEST(RunnerReplies, ADelayHoldsItsReplyBackAndIsNotSent) {
    ulvet::run::ReplyTable table;
    std::string why;
    ASSERT_TRUE(ulvet::run::parseReplyTable(
        R"({"send": [{"success": true, "delay": 0.3, "payload": {"delay": 1}}, {"n": 2}]})", table, why))
        << why;
    ulvet::run::ReplyServer server(std::move(table));
    ASSERT_TRUE(server.start());
    httplib::Client client(server.origin());
    std::vector<std::pair<std::string, std::chrono::steady_clock::duration>> answers;
    for (int i = 0; i < 2; ++i) {
        const auto asked = std::chrono::steady_clock::now();
        const auto reply = client.Post("/v1.0/send/", "a=1", "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply);
        answers.emplace_back(reply->body, std::chrono::steady_clock::now() - asked);
    }
    EXPECT_EQ(answers[0].first, R"({"success":true,"payload":{"delay":1}})");
    EXPECT_GE(answers[0].second, std::chrono::milliseconds(300));
    EXPECT_EQ(answers[1].first, R"({"n":2})");
    EXPECT_LT(answers[1].second, std::chrono::milliseconds(300));
    server.stop();

    for (const char* bad : {R"({"send": {"delay": "2"}})", R"({"send": [{"n": 1}, {"delay": -1}]})",
                            R"({"send": {"delay": 601}})", R"({"send": {"delay": null}})"}) {
        SCOPED_TRACE(bad);
        why.clear();
        EXPECT_FALSE(ulvet::run::parseReplyTable(bad, table, why));
        EXPECT_NE(why.find("\"delay\""), std::string::npos) << why;
    }
}

// The app's own client on the default scenario's chain (version, catalogue, an icon from the
// server's files) uses one connection, as against a real server, and stopping the server does not
// wait for that connection to time out.
TEST(RunnerReplies, TheAppsClientKeepsOneConnectionForTheWholeChain) {
    engine::FileUtils::instance().setSearchPaths({ULVET_PACKAGE_DIR});
    ulvet::run::ReplyTable table;
    std::string why;
    ASSERT_TRUE(ulvet::run::parseReplyTable(ulvet::run::defaultReplies(), table, why)) << why;
    ulvet::run::ReplyServer server(std::move(table));
    ASSERT_TRUE(server.start());

    engine::HttpClient* client = engine::HttpClient::getInstance();
    std::vector<long> statuses;
    const auto send = [&](engine::HttpMethod method, const std::string& url) {
        auto* request = new engine::HttpRequest();
        request->setUrl(url);
        request->setMethod(method);
        request->setResponseCallback(nullptr,
                                     [&statuses](engine::HttpClient*, engine::HttpResponse* response) {
                                         statuses.push_back(response->getStatusCode());
                                     });
        client->send(request);
        request->release();
        // One after the other, as the screen sends them: each after the previous reply.
        ASSERT_TRUE(client->waitForIdle(std::chrono::seconds(10)));
        client->dispatchResponses();
    };
    send(engine::HttpMethod::Post, server.baseUrl() + "getVersion/");
    send(engine::HttpMethod::Post, server.baseUrl() + "getCurrency/");
    send(engine::HttpMethod::Get, server.origin() + "/files/res/coin/ETH.png");
    EXPECT_EQ(statuses, (std::vector<long>{200, 200, 200}));
    EXPECT_EQ(server.connectionCount(), 1u);

    const auto before = std::chrono::steady_clock::now();
    server.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1))
        << "an idle kept-alive connection held up the stop";
    engine::FileUtils::instance().reset();
}

}  // namespace
}  // namespace runner_test
