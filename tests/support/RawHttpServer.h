// A loopback HTTP/1.1 server on plain sockets that writes exactly the bytes it is given, for what a
// well-behaved server never sends: a reply written twice, a body nobody asked for, garbage after a
// reply. Connections are kept alive. Each request takes the next queued answer, whatever its path.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

// A complete HTTP/1.1 reply with a Content-Length, kept alive.
std::string httpReply(int status, std::string_view contentType, std::string_view body);

struct RawAnswer {
    std::string bytes;  // written at once
    std::chrono::milliseconds pause{0};
    std::string afterPause;  // written on the same connection once `pause` has passed

    // httpReply of a JSON body with status 200.
    static std::string reply(std::string_view body);
    static RawAnswer of(std::string_view body);
    // The reply, then after the pause `extra`.
    static RawAnswer followedBy(std::string_view body, std::chrono::milliseconds pause, std::string extra);
};

struct RawRequest {
    std::string path;
    std::string body;
    std::size_t connection = 0;  // 1 for the first accepted connection, 2 for the next ...
};

class RawHttpServer {
public:
    RawHttpServer();
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    int port() const;
    // "http://127.0.0.1:PORT" + path.
    std::string urlFor(std::string_view path) const;

    // Without a queued answer a request gets `{}`.
    void queue(RawAnswer answer);

    // Blocks (real time) until every answer taken so far is written in full, pauses included,
    // or `limit` passes. True when all are written.
    bool waitUntilWritten(std::chrono::milliseconds limit);

    std::vector<RawRequest> requests() const;
    std::size_t connectionCount() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testkit
