// The runner's own loopback API server: answers each endpoint from a table of replies (a list is
// used in turn, the last one repeating; a reply may be held back for a while, as a slow server
// would) and serves package files for GET, so the app can be played without a real server. It
// listens on 127.0.0.1 only, on a free port, on its own thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ulvet::run {

struct ScriptedReply {
    std::string body;
    std::chrono::milliseconds delay{0};  // the reply is held this long before it goes out
};

// Endpoint name (the path after "/v1.0/", one trailing "/" dropped) -> replies in turn.
using ReplyTable = std::map<std::string, std::vector<ScriptedReply>, std::less<>>;

// The member of a reply object that holds the reply back by that many seconds; it is not sent.
inline constexpr std::string_view kDelayMember = "delay";

// Reads a replies file's JSON text: endpoint -> a reply object, or a list of them; a text is
// taken as the raw body. False with `error` set when the text is not such an object or a "delay"
// is not a number of seconds from 0 to kMaxDelaySeconds.
bool parseReplyTable(std::string_view json, ReplyTable& table, std::string& error);
inline constexpr double kMaxDelaySeconds = 600;

class ReplyServer {
public:
    static constexpr std::string_view kBasePath = "/v1.0/";
    // Replaced in every body by origin(), so replies can point at the server's own files.
    static constexpr std::string_view kServerPlaceholder = "{{server}}";
    // GET kFilesPath + NAME serves the package file NAME.
    static constexpr std::string_view kFilesPath = "/files/";

    explicit ReplyServer(ReplyTable table);
    ~ReplyServer();
    ReplyServer(const ReplyServer&) = delete;
    ReplyServer& operator=(const ReplyServer&) = delete;

    // Binds 127.0.0.1 on a free port and starts listening; false when that fails.
    bool start();
    void stop();

    // The client connections that brought requests so far; connections are kept alive, so a client
    // that reuses its connection counts once.
    std::size_t connectionCount() const;

    // "http://127.0.0.1:PORT"; its "/v1.0/" base is what the app takes as its API base URL.
    std::string origin() const;
    std::string baseUrl() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ulvet::run
