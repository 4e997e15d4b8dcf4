/*
 * Turns a JSON table of scripted replies into a small HTTP server that a test run can talk to.
 * parseReplyTable() builds the table, the constructor hands it to Impl, and start() binds a port
 * and leaves the listening loop on its own thread. Requests are handled on the library's threads
 * while the owner may call in from another, so the turn counters, the client ports and the stop
 * flag share one mutex. A request finds its endpoint, takes its turn, sits out the delay and gets
 * the body with the placeholder filled in. stop() undoes this in a fixed order and ends by joining
 * the thread.
 */
#include "ReplyServer.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "drive/HangUp.h"
#include "engine/FileUtils.h"
#include "engine/Json.h"

namespace ulvet::run {

namespace {

std::string serialize(const engine::json::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

// A reply object's own "delay" is for this server: the body is the object without it.
bool readReply(const engine::json::Value& reply, const std::string& endpoint, ScriptedReply& read,
               std::string& error) {
    read = {};
    if (reply.IsString()) {
        read.body = engine::json::text(reply);
        return true;
    }
    if (!reply.IsObject()) {
        read.body = serialize(reply);
        return true;
    }
    // The object is written out again member by member, which leaves the parsed document untouched
    // and keeps the remaining members in their order.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& member : reply.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        if (name != kDelayMember) {
            writer.Key(member.name.GetString(), member.name.GetStringLength());
            member.value.Accept(writer);
            continue;
        }
        // A "delay" that is not a number becomes -1, so the range check below rejects it along
        // with negative and oversized ones.
        const double seconds = member.value.IsNumber() ? member.value.GetDouble() : -1;
        if (!(seconds >= 0 && seconds <= kMaxDelaySeconds)) {
            error = "the \"delay\" of a reply of \"" + endpoint + "\" is not a number of seconds from 0 to " +
                    std::to_string(static_cast<int>(kMaxDelaySeconds));
            return false;
        }
        // Adding 0.5 before the cast rounds to the nearest millisecond: 0.25 gives 250.5, which is
        // cut to 250.
        read.delay = std::chrono::milliseconds(static_cast<long long>(seconds * 1000 + 0.5));
    }
    writer.EndObject();
    read.body.assign(buffer.GetString(), buffer.GetSize());
    return true;
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not expanded again and the loop ends.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string contentTypeOf(std::string_view name) {
    if (name.ends_with(".png")) return "image/png";
    if (name.ends_with(".html")) return "text/html; charset=utf-8";
    if (name.ends_with(".json")) return "application/json";
    return "application/octet-stream";
}

}  // namespace

bool parseReplyTable(std::string_view json, ReplyTable& table, std::string& error) {
    engine::json::ParseResult parsed = engine::json::parse(json);
    if (!parsed.ok() || !parsed.root().IsObject()) {
        error = "the replies are not a JSON object";
        return false;
    }
    // Replies are gathered in a local table and moved out at the end, so a failure halfway leaves
    // the caller's table as it was.
    ReplyTable read;
    for (const auto& member : parsed.root().GetObject()) {
        const std::string endpoint = engine::json::text(member.name);
        // An endpoint named twice in the object adds to the same list, in the order of the text.
        std::vector<ScriptedReply>& replies = read[endpoint];
        const auto take = [&](const engine::json::Value& reply) {
            return readReply(reply, endpoint, replies.emplace_back(), error);
        };
        if (member.value.IsArray()) {
            for (const auto& reply : member.value.GetArray())
                if (!take(reply)) return false;
            // An empty list has to be refused here: answer() indexes with size() - 1, which would
            // wrap round for a list without entries.
            if (replies.empty()) {
                error = "the replies of \"" + endpoint + "\" are an empty list";
                return false;
            }
        } else if (!take(member.value)) {
            return false;
        }
    }
    table = std::move(read);
    return true;
}

class ReplyServer::Impl {
public:
    explicit Impl(ReplyTable table) : table_(std::move(table)) {}

    bool start() {
        // The body is read here and not by the library, which refuses a form over 8 KiB (the
        // contact pages of the sync are larger); the replies do not depend on it.
        server_.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response,
                                      const httplib::ContentReader& reader) {
            // Returning true asks for the next piece, so the body is drained and dropped and the
            // connection stands at the start of its next request.
            reader([](const char*, std::size_t) { return true; });
            noteConnection(request);
            answer(request, response);
        });
        server_.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            noteConnection(request);
            if (request.path.starts_with(kFilesPath)) {
                serveFile(request.path.substr(kFilesPath.size()), response);
            } else {
                answer(request, response);
            }
        });
        // Connections stay open for the next request, as on a real server (stop() hangs up the idle
        // ones). Headers and body go out in separate writes; without no-delay each reply would wait
        // for the client's delayed acknowledgement.
        server_.set_keep_alive_max_count(kKeptAliveRequests);
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        origin_ = "http://127.0.0.1:" + std::to_string(port_);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The library's stop() does nothing until the listening loop has started, so a stop that
        // came too early would leave join() waiting on accept() for ever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }

    void stop() {
        // The joinable check makes a second call do nothing, as when the destructor follows an
        // explicit stop(), and covers a server whose start() failed or was not called.
        if (thread_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                // The flag is set under the mutex so that a handler between testing it and going
                // to sleep cannot miss the notification.
                stopping_ = true;
            }
            stopRequested_.notify_all();  // a reply held back goes out at once
            server_.stop();
            // A kept-alive connection waiting for its next request would hold the server's
            // threads until its time-out.
            drive::hangUpConnections(port_);
            thread_.join();
        }
    }

    const std::string& origin() const { return origin_; }

    std::size_t connectionCount() const {
        std::lock_guard lock(mutex_);
        return clientPorts_.size();
    }

private:
    static constexpr std::size_t kKeptAliveRequests = 100000;

    void noteConnection(const httplib::Request& request) {
        std::lock_guard lock(mutex_);
        // The client's port identifies its connection, so further requests on a kept-alive
        // connection leave the set as it is.
        clientPorts_.insert(request.remote_port);
    }

    void answer(const httplib::Request& request, httplib::Response& response) {
        std::string_view path = request.path;
        if (!path.starts_with(kBasePath)) {
            response.status = 404;
            return;
        }
        path.remove_prefix(kBasePath.size());
        if (path.ends_with('/')) path.remove_suffix(1);
        ScriptedReply reply;
        {
            std::unique_lock lock(mutex_);
            // The comparator std::less<> lets the map be searched with a string_view, without
            // building a string.
            auto found = table_.find(path);
            if (found == table_.end()) {
                response.status = 404;
                return;
            }
            std::size_t& turn = turns_[found->first];
            // The turn is capped at the last entry: with two replies, turns 0, 1 and 2 pick
            // entries 0, 1 and 1. The reply is copied because its body is edited below.
            reply = found->second[std::min(turn, found->second.size() - 1)];
            // The turn is used up before the delay starts, so a second request arriving meanwhile
            // gets the next reply.
            ++turn;
            // Waiting releases the mutex, so other requests and connectionCount() go on during a
            // long delay. The predicate ends the wait early when stop() is called, and the reply
            // is then still sent.
            stopRequested_.wait_for(lock, reply.delay, [this] { return stopping_; });
        }
        std::string& body = reply.body;
        // origin_ can be read without the lock because start() sets it before the listening thread
        // exists and nothing changes it later.
        replaceAll(body, kServerPlaceholder, origin_);
        response.status = 200;
        response.set_content(body, "application/json");
    }

    void serveFile(const std::string& name, httplib::Response& response) {
        auto& files = engine::FileUtils::instance();
        // The name comes from the request, so it must pass the relative-path check before it is
        // looked up; a refused name and a file not found both end as 404.
        const std::string path = engine::isContainedRelativePath(name) ? files.fullPathForFilename(name) : "";
        if (path.empty()) {
            response.status = 404;
            return;
        }
        const std::vector<std::uint8_t> bytes = files.getDataFromFile(path);
        response.status = 200;
        response.set_content(std::string(bytes.begin(), bytes.end()), contentTypeOf(name));
    }

    mutable std::mutex mutex_;
    std::condition_variable stopRequested_;
    bool stopping_ = false;
    std::set<int> clientPorts_;
    ReplyTable table_;
    // Requests answered so far by endpoint name; the count keeps growing past the end of the reply
    // list.
    std::map<std::string, std::size_t, std::less<>> turns_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::string origin_;
};

ReplyServer::ReplyServer(ReplyTable table) : impl_(std::make_unique<Impl>(std::move(table))) {}
// Stopping comes before the members go, since destroying a std::thread that is still joinable
// would terminate the process.
ReplyServer::~ReplyServer() {
    impl_->stop();
}

bool ReplyServer::start() {
    return impl_->start();
}
void ReplyServer::stop() {
    impl_->stop();
}
std::size_t ReplyServer::connectionCount() const {
    return impl_->connectionCount();
}
std::string ReplyServer::origin() const {
    return impl_->origin();
}
// The port is part of the origin, so this is a full address only after start() has succeeded.
std::string ReplyServer::baseUrl() const {
    return impl_->origin() + std::string(kBasePath);
}

}  // namespace ulvet::run
