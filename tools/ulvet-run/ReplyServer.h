// The runner's own loopback API server: answers each endpoint from a table of reply bodies (a list
// is used in turn, the last one repeating) and serves package files for GET, so the app can be
// played without a real server. It listens on 127.0.0.1 only, on a free port, on its own thread.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ulvet::run {

// Endpoint name (the path after "/v1.0/", one trailing "/" dropped) -> reply bodies in turn.
using ReplyTable = std::map<std::string, std::vector<std::string>, std::less<>>;

// Reads a replies file's JSON text: endpoint -> a reply object, or a list of them; a text is
// taken as the raw body. False with `error` set when the text is not such an object.
bool parseReplyTable(std::string_view json, ReplyTable& table, std::string& error);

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
