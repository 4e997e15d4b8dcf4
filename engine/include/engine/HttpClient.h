// The shared HTTP client: requests run in send order on one worker thread with one
// connection-reusing handle (http and https only, TLS always verified, no redirects); finished
// responses wait for dispatchResponses() on the engine thread, which the director calls each frame.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Ref.h"

namespace engine {

// Lets a driver (the runner, a test) watch the traffic; both hooks run on the engine thread.
struct HttpObserver {
    std::function<void(const HttpRequest&)> requestSent;
    std::function<void(const HttpResponse&)> responseDelivered;
};

// Every member is for the engine thread; the worker never touches a reference count.
class HttpClient {
public:
    static constexpr int kDefaultConnectTimeoutSeconds = 10;
    static constexpr int kDefaultReadTimeoutSeconds = 30;
    static constexpr int kDefaultTransferTimeoutSeconds = 60;
    // A larger body fails the transfer rather than exhaust memory.
    static constexpr std::size_t kMaxBodyBytes = 64u * 1024u * 1024u;

    static HttpClient* getInstance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

    // Queues the request (retaining it until its callback has run). The request's fields and the
    // client's settings are taken now; changing them later does not affect this request.
    void send(HttpRequest* request);

    // Client-wide; a request uses the values in force when it is sent. Values below 1 s count as
    // 1 s, so no transfer ever waits without limit. The read time-out fails a transfer that
    // receives (and sends) nothing for that long, whether it waits for the reply or stalls
    // inside the body. The transfer time-out is the deadline of the whole transfer, connecting
    // included: a server that keeps sending a trickle cannot hold the worker (and every request
    // queued behind it) past it.
    void setTimeoutForConnect(int seconds);
    void setTimeoutForRead(int seconds);
    void setTimeoutForTransfer(int seconds);
    int getTimeoutForConnect() const;
    int getTimeoutForRead() const;
    int getTimeoutForTransfer() const;

    // A PEM file of certificate authorities trusted in addition to the system's; "" for none.
    // Peer and host verification are always on.
    void setExtraCaFile(std::string path);
    const std::string& getExtraCaFile() const;

    // Engine thread: runs the callbacks of the responses that had finished when it was called,
    // in the order their requests were sent. Responses finishing meanwhile wait for the next call.
    void dispatchResponses();

    // Blocks (real time) until no request is queued or in flight, or `limit` passes. True when idle.
    // Finished responses may still be waiting for dispatchResponses().
    bool waitForIdle(std::chrono::milliseconds limit);

    // Requests sent whose callbacks have not run yet.
    std::size_t getPendingCount() const;

    // Drops every queued, in-flight and undelivered request: their callbacks never run and their
    // targets are released. A transfer in progress is aborted. For shutdown and test resets.
    void cancelAll();

    void setObserver(HttpObserver observer);

private:
    HttpClient();

    // The queues, the worker thread and its transfer handle.
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
