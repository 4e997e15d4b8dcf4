// A loopback API server for tests: it answers each endpoint from a script of replies (well-formed
// or broken on purpose), serves plain files for GET, and records every request it receives.
// It listens on 127.0.0.1 on a free port, on its own thread, over HTTP or HTTPS.
#pragma once

#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testkit {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Decodes an application/x-www-form-urlencoded body into its fields, in order: "+" is a space,
// "%XX" a byte; a "%" not followed by two hex digits stays as it is.
FormFields decodeForm(std::string_view body);

// One scripted answer.
struct Reply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::chrono::milliseconds delay{0};  // wait this long before answering (or dropping)
    bool dropConnection = false;         // close the connection without sending anything
    // Send the first `stallAfterBytes` bytes of the body, then pause for `stall` before the rest.
    std::size_t stallAfterBytes = 0;
    std::chrono::milliseconds stall{0};
    // Send the body one byte at a time, this long apart (a server that keeps a transfer alive).
    std::chrono::milliseconds drip{0};
    // Send the whole reply once more on the same connection, this long after the first (a server,
    // or anything between, that repeats itself).
    std::chrono::milliseconds repeatAfter{0};

    static Reply json(std::string text, int status = 200);
    // The JSON text behind a UTF-8 byte-order mark (EF BB BF).
    static Reply jsonWithBom(std::string text);
    static Reply emptyBody(int status = 200);
    // A JSON document cut off in the middle.
    static Reply invalidJson();
    static Reply withStatus(int status, std::string body = {}, std::string contentType = "text/plain");
    static Reply bytes(std::string data, std::string contentType);
    static Reply dropped();

    // Copies with a delay before the answer, or with a pause inside the body.
    Reply after(std::chrono::milliseconds wait) const;
    Reply stallingAfter(std::size_t bytes, std::chrono::milliseconds pause) const;
    Reply dripping(std::chrono::milliseconds every) const;
    Reply sentTwice(std::chrono::milliseconds pause) const;
};

struct RecordedRequest {
    std::string method;
    std::string path;      // without the query
    std::string endpoint;  // path after the base path, one trailing "/" dropped; "" outside it
    std::string contentType;
    std::string body;
    FormFields form;     // decoded when the body was sent as a form
    int remotePort = 0;  // the client's port: equal ports mean one reused connection

    // The first value of the form field `name`.
    std::optional<std::string> field(std::string_view name) const;
};

class ApiServer {
public:
    static constexpr std::string_view kBasePath = "/v1.0/";

    // Plain HTTP.
    ApiServer();
    // HTTPS with the given PEM certificate (chain) and private key.
    ApiServer(const std::string& certFile, const std::string& keyFile);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    int port() const;
    // "http://127.0.0.1:PORT" (or https).
    std::string origin() const;
    // origin() + "/v1.0/": what the app takes as its API base URL.
    std::string baseUrl() const;
    // origin() + path, for files and for addresses outside the API.
    std::string urlFor(std::string_view path) const;

    // Adds replies to the endpoint's queue. Requests take them in turn; the last one repeats.
    void script(const std::string& endpoint, Reply reply);
    void script(const std::string& endpoint, std::initializer_list<Reply> replies);
    // Forgets every endpoint's queue.
    void clearScripts();
    // The answer to endpoints without a script and to unknown paths (at first a bare 404).
    void setDefaultReply(Reply reply);

    // Serves `bytes` for GET `path` (an absolute path such as "/icons/BTC.png").
    void addFile(const std::string& path, std::string bytes, std::string contentType = "image/png");

    // Blocks (real time) until `count` replies have been sent a second time in all, or `limit`
    // passes. True when they have.
    bool waitForRepeats(std::size_t count, std::chrono::milliseconds limit);

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(std::string_view endpoint) const;
    void clearRequests();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testkit
