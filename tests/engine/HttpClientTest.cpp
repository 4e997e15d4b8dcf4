// The shared HTTP client against the loopback API server: ordering, delivery on the engine
// thread, target lifetime, failures and time-outs, what goes over the wire, verified HTTPS, and
// bytes a server sends beyond its reply.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpClient.h"
#include "support/ApiServer.h"
#include "support/LoopbackPort.h"
#include "support/RawHttpServer.h"
#include "support/TestCa.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::RefPtr;
using engine::WeakPtr;
using testkit::ApiServer;
using testkit::Reply;

// Hands a newly made object over to a handle that becomes its sole owner. The handle must take its
// reference before release() gives up the one the object was created with; the other way round,
// the count would reach zero and the object would be gone before the handle held it.
template <typename T>
RefPtr<T> adopt(T* created) {
    RefPtr<T> handle(created);
    created->release();
    return handle;
}

// A callback target that reports, from outside, whether it was alive when called and when it died.
struct TargetProbe {
    bool called = false;
    bool aliveWhenCalled = false;
    bool destroyed = false;
    long status = 0;
};

// Writes what happens to it into a probe owned by the test, since the object itself can't be asked
// once it is gone. The probe is held by reference and must outlive the target. The destructor is
// protected, so a target can't live on the stack or be deleted from outside and has to end through
// release().
class Target : public engine::Ref {
public:
    explicit Target(TargetProbe& probe) : probe_(probe) {}
    void onResponse(HttpClient*, HttpResponse* response) {
        probe_.called = true;
        // The destructor sets destroyed, so this records whether the call came before the target's
        // end.
        probe_.aliveWhenCalled = !probe_.destroyed;
        probe_.status = response->getStatusCode();
    }

protected:
    ~Target() override { probe_.destroyed = true; }

private:
    TargetProbe& probe_;
};

// A loopback port where nothing listens: bound but never listening, so connecting is refused
// and no other test can take the port meanwhile.
class RefusingPort {
public:
    RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)), port_(testkit::bindToFreeLoopbackPort(fd_)) {}
    ~RefusingPort() { ::close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/v1.0/getVersion/"; }

private:
    int fd_;
    int port_ = 0;
};

// Values copied out of a response while its callback runs, so that a test can check them after the
// client has let go of the response and its request.
struct Delivered {
    std::string tag;
    bool succeeded = false;
    long status = 0;
    std::string body;
    std::string error;
    std::thread::id thread;
};

// The client is a single shared instance, so settings, queued requests and observers would carry
// over from one test to the next. It is therefore reset on both sides of each test. The reset
// afterwards also matters for lifetime: callbacks made by request() hold a pointer to this fixture
// and observers may refer to locals of the test body.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { resetClient(); }
    void TearDown() override { resetClient(); }

    void resetClient() {
        // Cancelling comes first, so that leftover requests are dropped before the settings they
        // were sent under change.
        client->cancelAll();
        client->setObserver({});
        client->setTimeoutForConnect(HttpClient::kDefaultConnectTimeoutSeconds);
        client->setTimeoutForRead(HttpClient::kDefaultReadTimeoutSeconds);
        client->setTimeoutForTransfer(HttpClient::kDefaultTransferTimeoutSeconds);
        client->setExtraCaFile("");
    }

    // Builds a request whose callback appends to delivered. The callback captures this fixture, so
    // it must run or be cancelled before the fixture is destroyed. A test that calls
    // setResponseCallback again replaces this recorder, and that request then leaves no entry in
    // delivered.
    RefPtr<HttpRequest> request(HttpMethod method, const std::string& url, const std::string& tag,
                                const std::string& body = {}) {
        auto made = adopt(new HttpRequest);
        made->setMethod(method);
        made->setUrl(url);
        made->setTag(tag);
        made->setBody(body);
        made->setResponseCallback(nullptr, [this](HttpClient*, HttpResponse* response) {
            delivered.push_back({response->getRequest()->getTag(), response->isSucceeded(),
                                 response->getStatusCode(), std::string(response->getBodyText()),
                                 response->getErrorText(), std::this_thread::get_id()});
        });
        return made;
    }

    void send(HttpMethod method, const std::string& url, const std::string& tag,
              const std::string& body = {}) {
        // The handle from request() is a temporary that dies at the end of this statement, so from
        // here on the client's own reference keeps the request alive.
        client->send(request(method, url, tag, body).get());
    }

    // What a frame does: let the network finish, then deliver.
    void settleAndDispatch() {
        // A failed ASSERT leaves just this helper, not the calling test. Nothing is dispatched
        // then, so callers check the size of delivered before they index into it.
        ASSERT_TRUE(client->waitForIdle(15s));
        client->dispatchResponses();
    }

    HttpClient* client = HttpClient::getInstance();
    // Filled by callbacks during dispatchResponses, in the order of delivery. No lock is needed as
    // long as dispatching and checking happen on the same thread.
    std::vector<Delivered> delivered;
};

TEST_F(HttpClientTest, RequestsRunInSendOrderAndCallbacksWaitForDispatchOnTheEngineThread) {
    ApiServer server;
    // The first reply is held back 300 ms while the second is immediate, so requests run side by
    // side would finish in the wrong order.
    server.script("slow", Reply::json(R"({"n":1})").after(300ms));
    server.script("fast", Reply::json(R"({"n":2})"));

    send(HttpMethod::Post, server.baseUrl() + "slow/", "1");
    send(HttpMethod::Post, server.baseUrl() + "fast/", "2");
    // A scheme the client refuses. The failure still has to keep its place in the queue and be
    // reported third, not at once from send().
    send(HttpMethod::Get, "ftp://127.0.0.1/file", "3");
    EXPECT_EQ(client->getPendingCount(), 3u);

    ASSERT_TRUE(client->waitForIdle(15s));
    EXPECT_TRUE(delivered.empty()) << "callbacks run only from dispatchResponses";
    client->dispatchResponses();

    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0].tag, "1");
    EXPECT_EQ(delivered[1].tag, "2");
    EXPECT_EQ(delivered[2].tag, "3");
    for (const auto& each : delivered) EXPECT_EQ(each.thread, std::this_thread::get_id());
    EXPECT_EQ(client->getPendingCount(), 0u);

    // Two requests for three sends: the ftp one failed inside the client and made no contact with
    // the server.
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].endpoint, "slow");
    EXPECT_EQ(seen[1].endpoint, "fast");
}

TEST_F(HttpClientTest, TargetStaysAliveUntilItsCallbackHasRun) {
    ApiServer server;
    server.script("getVersion", Reply::json("{}"));
    TargetProbe probe;
    auto* target = new Target(probe);

    auto sent = adopt(new HttpRequest);
    sent->setMethod(HttpMethod::Post);
    sent->setUrl(server.baseUrl() + "getVersion/");
    sent->setResponseCallback(target, &Target::onResponse);
    // The request must already have taken its own reference in setResponseCallback, or this
    // release would destroy the target here.
    target->release();  // the screen is gone from the tree; only the request holds it now
    // A weak handle watches the request without keeping it alive. After the reset below, the test
    // owns neither request nor target, so whatever survives is held by the client.
    WeakPtr<HttpRequest> requestWatch(sent.get());
    client->send(sent.get());
    sent.reset();

    ASSERT_TRUE(client->waitForIdle(15s));
    // The network is finished but nothing has been dispatched: this is the gap in which a target
    // freed too early would leave a dangling callback.
    EXPECT_FALSE(probe.destroyed);
    EXPECT_TRUE(requestWatch);

    client->dispatchResponses();
    EXPECT_TRUE(probe.called);
    EXPECT_TRUE(probe.aliveWhenCalled);
    EXPECT_EQ(probe.status, 200);
    EXPECT_TRUE(probe.destroyed) << "released once its callback has run";
    EXPECT_FALSE(requestWatch);
}

TEST_F(HttpClientTest, CancelAllDropsEveryCallbackAndAbortsTheTransferInFlight) {
    ApiServer server;
    // The 10 s delay is well beyond the 5 s limits below, so the test can't pass by the reply
    // simply arriving.
    server.script("stalled", Reply::json("{}").after(10s));
    TargetProbe probe;
    auto* target = new Target(probe);
    auto waiting = request(HttpMethod::Post, server.baseUrl() + "stalled/", "1");
    // Replaces the recorder set by request(), so request 1 reports to the probe while request 2
    // would report to delivered. Both paths have to stay silent.
    waiting->setResponseCallback(target, &Target::onResponse);
    target->release();
    client->send(waiting.get());
    send(HttpMethod::Post, server.baseUrl() + "stalled/", "2");
    waiting.reset();

    const auto started = std::chrono::steady_clock::now();
    // Waits until the server has seen request 1, so that cancelAll meets one transfer in flight
    // and one still queued. Cancelling sooner might catch both in the queue and leave the abort
    // untested. The 5 s cap keeps a lost request from hanging the loop.
    while (server.requests().empty() && std::chrono::steady_clock::now() - started < 5s)
        std::this_thread::sleep_for(5ms);
    client->cancelAll();
    EXPECT_TRUE(probe.destroyed) << "a dropped request lets go of its target at once";
    EXPECT_EQ(client->getPendingCount(), 0u);
    EXPECT_TRUE(client->waitForIdle(5s));
    // The clock started before the polling loop, so the limit covers waiting for the request,
    // cancelling and becoming idle together.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << "the stalled transfer was aborted";
    client->dispatchResponses();
    EXPECT_FALSE(probe.called);
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(server.requests().size(), 1u) << "the queued request was never sent";

    // The client must remain usable after a cancel. Finding just tag 3 in delivered also shows
    // that no late result of the cancelled requests slipped in.
    server.script("after", Reply::json("{}"));
    send(HttpMethod::Post, server.baseUrl() + "after/", "3");
    settleAndDispatch();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].tag, "3");
    EXPECT_TRUE(delivered[0].succeeded);
}

TEST_F(HttpClientTest, StatusAndBodyBytesPassThroughUnchanged) {
    // The length is given explicitly because the data contains zero bytes: 8 bytes of signature, 4
    // of length and 4 of chunk name make 16. Built from the literal alone, the string would stop
    // at the first zero, after 8.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    struct Case {
        const char* endpoint;
        Reply reply;
        bool succeeded;
        long status;
        std::string body;
    };
    // Success follows the status and not the content: 200 and 201 succeed, even with an empty body
    // or broken JSON, while 500 and 404 fail but keep their status and body.
    const std::vector<Case> cases = {
        {"json", Reply::json(R"({"success":true})"), true, 200, R"({"success":true})"},
        {"bom", Reply::jsonWithBom("{}"), true, 200, "\xEF\xBB\xBF{}"},
        {"empty", Reply::emptyBody(), true, 200, ""},
        {"broken", Reply::invalidJson(), true, 200, R"({"success": true, "payload": {"version": "1.0)"},
        {"created", Reply::json("{}", 201), true, 201, "{}"},
        {"error", Reply::withStatus(500, "server trouble"), false, 500, "server trouble"},
        {"png", Reply::bytes(png, "image/png"), true, 200, png},
        {"unscripted", Reply(), false, 404, ""},
    };
    ApiServer server;
    // The last case is left out on purpose, so that the server answers 404 for an endpoint it
    // doesn't know. Its Reply is a filler.
    for (const auto& each : cases)
        if (std::string(each.endpoint) != "unscripted") server.script(each.endpoint, each.reply);
    for (const auto& each : cases)
        send(HttpMethod::Post, server.baseUrl() + each.endpoint + "/", each.endpoint);
    settleAndDispatch();

    ASSERT_EQ(delivered.size(), cases.size());
    // Index i may pair a delivery with its case because requests are delivered in the order they
    // were sent.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].endpoint);
        EXPECT_EQ(delivered[i].succeeded, cases[i].succeeded);
        EXPECT_EQ(delivered[i].status, cases[i].status);
        EXPECT_EQ(delivered[i].body, cases[i].body);
        // The error text is empty exactly when the request succeeded, so a complete 404 or 500
        // answer also carries one.
        EXPECT_EQ(delivered[i].error.empty(), cases[i].succeeded) << delivered[i].error;
    }
}

TEST_F(HttpClientTest, FailedTransfersStillReachTheCallbackAsFailures) {
    ApiServer server;
    server.script("drop", Reply::dropped());
    const RefusingPort refusing;
    // The ftp URL and the one without a scheme point at the real server's port. If the client
    // guessed http for either, the request would show up in the server's list below.
    const std::vector<std::string> urls = {
        refusing.url(),
        server.baseUrl() + "drop/",
        "ftp://127.0.0.1:" + std::to_string(server.port()) + "/v1.0/getVersion/",
        "file:///etc/hostname",
        "127.0.0.1:" + std::to_string(server.port()) + "/v1.0/getVersion/",
        "",
    };
    for (const auto& url : urls) send(HttpMethod::Post, url, url);
    settleAndDispatch();

    ASSERT_EQ(delivered.size(), urls.size());
    for (const auto& each : delivered) {
        SCOPED_TRACE(each.tag);
        EXPECT_FALSE(each.succeeded);
        // Status 0 means that no HTTP answer came at all, unlike a 500, which is a failure with a
        // status.
        EXPECT_EQ(each.status, 0);
        EXPECT_TRUE(each.body.empty());
        EXPECT_FALSE(each.error.empty());
    }
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u) << "only the dropped request reached the server";
    EXPECT_EQ(seen[0].endpoint, "drop");
}

TEST_F(HttpClientTest, ReadTimeOutFailsASilentServerAndABodyThatStalls) {
    ApiServer server;
    server.script("silent", Reply::json("{}").after(6s));
    server.script("stalling", Reply::json(R"({"success":true,"payload":[]})").stallingAfter(8, 6s));
    // One second is far below the 6 s pauses, and the 4 s limit lies between the two. Passing it
    // means the time-out ended the wait and not the server.
    client->setTimeoutForRead(1);

    for (const char* endpoint : {"silent", "stalling"}) {
        SCOPED_TRACE(endpoint);
        delivered.clear();
        const auto started = std::chrono::steady_clock::now();
        send(HttpMethod::Post, server.baseUrl() + endpoint + "/", endpoint);
        settleAndDispatch();
        EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_FALSE(delivered[0].succeeded);
        // The stalling reply has already sent part of its body by then; a failed transfer must not
        // hand over that fragment.
        EXPECT_TRUE(delivered[0].body.empty());
        EXPECT_NE(delivered[0].error.find("timed out"), std::string::npos) << delivered[0].error;
    }
}

// A server that sends a byte now and then never trips the read time-out; the deadline of the whole
// transfer ends it, and the request queued behind it gets its turn.
TEST_F(HttpClientTest, TransferDeadlineEndsAServerThatDripsBytes) {
    ApiServer server;
    // The body has 29 bytes, so at one every 200 ms it would need about 5.8 s. That is past the 4
    // s limit below, yet each gap is far too short to count as silence.
    server.script("dripping", Reply::json(R"({"success":true,"payload":[]})").dripping(200ms));
    server.script("next", Reply::json("{}"));
    client->setTimeoutForTransfer(1);
    EXPECT_EQ(client->getTimeoutForTransfer(), 1);

    const auto started = std::chrono::steady_clock::now();
    send(HttpMethod::Post, server.baseUrl() + "dripping/", "dripping");
    send(HttpMethod::Post, server.baseUrl() + "next/", "next");
    settleAndDispatch();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);

    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_FALSE(delivered[0].succeeded);
    EXPECT_TRUE(delivered[0].body.empty());
    EXPECT_NE(delivered[0].error.find("timed out"), std::string::npos) << delivered[0].error;
    EXPECT_TRUE(delivered[1].succeeded) << delivered[1].error;
}

TEST_F(HttpClientTest, PostSendsTheBodyAsAFormAndGetSendsNone) {
    ApiServer server;
    server.script("socialLogin", Reply::json("{}"));
    server.addFile("/icons/BTC.png", "icon bytes");
    // Already encoded by the caller: %40 stands for @, %26 for & and + for a space. The raw body
    // must arrive unchanged, since encoding it again would turn %40 into %2540; the decoded fields
    // are compared separately.
    const std::string form = "social_id=a%40b.c&userpw=p%26w+d&social_name=&os=Android";
    const std::string large = "list=" + std::string(60000, 'x');

    send(HttpMethod::Post, server.baseUrl() + "socialLogin/", "1", form);
    send(HttpMethod::Post, server.baseUrl() + "socialLogin/", "2", large);
    // A GET drops the body it was given. The tag is free text that comes back with the response
    // and has no part in the URL.
    send(HttpMethod::Get, server.urlFor("/icons/BTC.png"), "res/coin/BTC.png", "ignored=1");
    settleAndDispatch();

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].body, form);
    const testkit::FormFields expected = {
        {"social_id", "a@b.c"}, {"userpw", "p&w d"}, {"social_name", ""}, {"os", "Android"}};
    EXPECT_EQ(seen[0].form, expected);
    EXPECT_EQ(seen[1].body, large);
    EXPECT_EQ(seen[2].method, "GET");
    EXPECT_EQ(seen[2].path, "/icons/BTC.png");
    EXPECT_TRUE(seen[2].body.empty());

    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[2].tag, "res/coin/BTC.png");
    EXPECT_EQ(delivered[2].body, "icon bytes");
}

// A reply handler that sends the next request of a chain: the new reply waits for the next
// dispatch even when it is already in, and the chain keeps one connection.
TEST_F(HttpClientTest, ChainedRequestsArriveOneDispatchLaterOverOneConnection) {
    ApiServer server;
    server.script("step", Reply::json("{}"));
    int steps = 0;
    // Kept in a std::function so that the callback can call it again. The callbacks capture it and
    // steps by reference, so both must outlive the whole chain.
    std::function<void()> sendStep = [&] {
        auto next = request(HttpMethod::Post, server.baseUrl() + "step/", std::to_string(steps));
        next->setResponseCallback(nullptr, [&](HttpClient*, HttpResponse*) {
            ++steps;
            if (steps < 3) {
                sendStep();
                // Makes sure that the next reply is in while the current dispatch is still
                // running. A dispatch that kept going until nothing was left would deliver it now,
                // and steps would pass 1 in the first frame.
                ASSERT_TRUE(client->waitForIdle(15s));
            }
        });
        client->send(next.get());
    };
    sendStep();
    for (int frame = 1; frame <= 3; ++frame) {
        settleAndDispatch();
        EXPECT_EQ(steps, frame);
    }

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    // The client's port stays the same for the life of a TCP connection, so equal ports mean that
    // the connection was reused.
    EXPECT_EQ(seen[1].remotePort, seen[0].remotePort);
    EXPECT_EQ(seen[2].remotePort, seen[0].remotePort);
}

TEST_F(HttpClientTest, ObserverSeesEachRequestWhenSentAndEachResponseBeforeItsCallback) {
    ApiServer server;
    server.script("getCurrency", Reply::json("{}"));
    std::vector<std::string> events;
    client->setObserver({[&](const HttpRequest& sent) { events.push_back("sent " + sent.getTag()); },
                         [&](const HttpResponse& response) {
                             events.push_back("reply " + response.getRequest()->getTag() + " " +
                                              std::to_string(response.getStatusCode()));
                         }});
    for (const char* tag : {"0", "1"}) {
        auto made = request(HttpMethod::Post, server.baseUrl() + "getCurrency/", tag);
        // The tag is captured as a pointer, which holds because it points at a string literal.
        made->setResponseCallback(nullptr, [&events, tag](HttpClient*, HttpResponse*) {
            events.push_back(std::string("callback ") + tag);
        });
        client->send(made.get());
    }
    settleAndDispatch();

    // Both sends are reported before either reply, since replies wait for the dispatch. There each
    // reply is followed by its own callback, not by the next reply.
    const std::vector<std::string> expected = {"sent 0",     "sent 1",      "reply 0 200",
                                               "callback 0", "reply 1 200", "callback 1"};
    EXPECT_EQ(events, expected);
}

TEST_F(HttpClientTest, HttpsVerifiesTheServerAgainstTheExtraCaAndItsName) {
    const testkit::TestCa ca;
    ApiServer server(ca.serverCertFile(), ca.serverKeyFile());
    server.script("getVersion", Reply::json(R"({"success":true})"));
    const std::string url = server.baseUrl() + "getVersion/";

    send(HttpMethod::Post, url, "system CAs only");
    // The first request has to finish before the CA is added, or it might run under the new
    // setting and succeed.
    settleAndDispatch();
    client->setExtraCaFile(ca.caCertFile());
    send(HttpMethod::Post, url, "with the test CA");
    // The same server reached under a second name, which its certificate must cover as well.
    send(HttpMethod::Post, "https://localhost:" + std::to_string(server.port()) + "/v1.0/getVersion/",
         "by name");
    settleAndDispatch();

    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_FALSE(delivered[0].succeeded);
    EXPECT_EQ(delivered[0].status, 0);
    EXPECT_FALSE(delivered[0].error.empty());
    EXPECT_TRUE(delivered[1].succeeded) << delivered[1].error;
    EXPECT_EQ(delivered[1].body, R"({"success":true})");
    EXPECT_TRUE(delivered[2].succeeded) << delivered[2].error;
    EXPECT_EQ(server.requests().size(), 2u) << "the unverified handshake never got to HTTP";

    // The verified connection is kept: the next request to the same host needs no new handshake.
    send(HttpMethod::Post, url, "again");
    settleAndDispatch();
    ASSERT_EQ(delivered.size(), 4u);
    EXPECT_TRUE(delivered[3].succeeded) << delivered[3].error;
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    // Index 0 is the first verified request, because the refused one isn't in the list. Its
    // connection also survived the request to localhost in between.
    EXPECT_EQ(seen[2].remotePort, seen[0].remotePort);

    // Trusted, but issued for another name: host verification refuses it.
    const testkit::TestCa otherName({"DNS:other.example"});
    ApiServer misnamed(otherName.serverCertFile(), otherName.serverKeyFile());
    // Trusting this CA leaves the name as the one reason to refuse; otherwise the failure could
    // just as well come from an unknown issuer.
    client->setExtraCaFile(otherName.caCertFile());
    delivered.clear();
    send(HttpMethod::Post, misnamed.baseUrl() + "getVersion/", "misnamed");
    settleAndDispatch();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_FALSE(delivered[0].succeeded);
    EXPECT_TRUE(misnamed.requests().empty());
}

}  // namespace

namespace {

// A connection that dies without an answer doesn't tell whether the server acted on the request.
// Repeating a POST could carry out its action twice, so the client has to report the failure and
// leave the decision to the caller.
TEST_F(HttpClientTest, APostWhoseReusedConnectionIsDroppedFailsAndIsNeverSentTwice) {
    ApiServer server;
    server.script("first", Reply::json("{}"));
    server.script("second", Reply::dropped());
    send(HttpMethod::Post, server.baseUrl() + "first/", "1", "a=1");
    // Finishing the first request here leaves an open connection for the second to reuse.
    settleAndDispatch();
    send(HttpMethod::Post, server.baseUrl() + "second/", "2", "transfer=once");
    settleAndDispatch();

    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_TRUE(delivered[0].succeeded);
    EXPECT_FALSE(delivered[1].succeeded);
    EXPECT_EQ(server.requestsTo("second").size(), 1u) << "the dropped request must not be sent again";
}

}  // namespace

namespace {

using testkit::RawAnswer;
using testkit::RawHttpServer;

// Bytes that arrive on a kept-alive connection after its reply was read belong to no request: a
// client that sent the next request there would take them for its reply, and every later request
// on it would get the reply of the one before.
TEST_F(HttpClientTest, BytesArrivingAfterAReplyAreNeverTakenForTheNextRequestsReply) {
    struct Case {
        const char* what;
        std::string extra;  // what follows the first reply, 50 ms after it
    };
    const Case cases[] = {
        {"well-behaved", ""},
        {"the reply sent twice", RawAnswer::reply(R"({"reply":1})")},
        {"an unsolicited body", R"({"success":true,"payload":"unasked"})"},
        {"trailing garbage", "\r\n\r\n\x01garbage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        delivered.clear();
        RawHttpServer server;
        server.queue(RawAnswer::followedBy(R"({"reply":1})", 50ms, c.extra));
        server.queue(RawAnswer::of(R"({"reply":2})"));
        server.queue(RawAnswer::of(R"({"reply":3})"));
        for (int n = 1; n <= 3; ++n) {
            send(HttpMethod::Post, server.urlFor("/v1.0/step/"), std::to_string(n), "n=" + std::to_string(n));
            settleAndDispatch();
            ASSERT_TRUE(server.waitUntilWritten(5s));
            // The bytes written last are on their way over loopback.
            std::this_thread::sleep_for(20ms);
        }

        ASSERT_EQ(delivered.size(), 3u);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_TRUE(delivered[n - 1].succeeded) << delivered[n - 1].error;
            EXPECT_EQ(delivered[n - 1].body, R"({"reply":)" + std::to_string(n) + "}");
        }
        const auto seen = server.requests();
        ASSERT_EQ(seen.size(), 3u);
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(seen[n - 1].body, "n=" + std::to_string(n));
        // One connection, and after a connection that had to be left, one more.
        const std::size_t connections = c.extra.empty() ? 1 : 2;
        EXPECT_EQ(server.connectionCount(), connections);
        EXPECT_EQ(seen[2].connection, seen[1].connection);
        EXPECT_EQ(seen[1].connection, connections);
    }
}

}  // namespace
