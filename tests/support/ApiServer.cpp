#include "support/ApiServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "drive/HangUp.h"
#include "support/RawHttpServer.h"

namespace testkit {
namespace {

// Returns -1 for a character that is not a hex digit; decodeFormPart relies on that to tell a real
// "%XX" from a stray "%".
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decodeFormPart(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    // Works on one name or value that is already split off. "a%20b+c" becomes "a b c", while "5%"
    // and "%zz" come out unchanged because the test for two hex digits fails and the "%" is copied
    // like any other character.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            // Skips the two digits; the loop's own ++i then steps over the "%".
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

struct ServedFile {
    std::string bytes;
    std::string contentType;
};

// The replies scripted for one endpoint and how many of them have been handed out. Replies stay in
// the vector after use, so the last one can be repeated.
struct ReplyQueue {
    std::vector<Reply> replies;
    std::size_t used = 0;

    // Needs at least one reply, since size() - 1 wraps round on an empty vector; handle() checks
    // this first. With two replies the calls give index 0, 1, 1, 1 and so on.
    Reply next() {
        const Reply& reply = replies[std::min(used, replies.size() - 1)];
        // Stops counting at size() instead of running on, so a reply added after the queue ran out
        // is the next one served: with two used up, used is 2, which is the index of a third.
        used = std::min(used + 1, replies.size());
        return reply;
    }
};

}  // namespace

FormFields decodeForm(std::string_view body) {
    // Splits at "&" and "=" before decoding, so an encoded "%26" or "%3D" inside a value does not
    // split it. "a=1&&b&c=x=y" gives (a, 1), (b, empty) and (c, x=y): empty pairs are skipped, a
    // name without "=" gets an empty value, and only the first "=" separates.
    FormFields fields;
    while (!body.empty()) {
        const auto end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        if (!pair.empty()) {
            const auto equals = pair.find('=');
            if (equals == std::string_view::npos)
                fields.emplace_back(decodeFormPart(pair), "");
            else
                fields.emplace_back(decodeFormPart(pair.substr(0, equals)),
                                    decodeFormPart(pair.substr(equals + 1)));
        }
        // Without this stop, end + 1 would wrap to 0 after the last pair, remove nothing and loop
        // for ever.
        if (end == std::string_view::npos) break;
        body.remove_prefix(end + 1);
    }
    return fields;
}

Reply Reply::json(std::string text, int status) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(text);
    return reply;
}

Reply Reply::jsonWithBom(std::string text) {
    return json("\xEF\xBB\xBF" + text);
}

Reply Reply::emptyBody(int status) {
    // Keeps the JSON content type, so the client sees a reply that is declared as JSON but has no
    // bytes.
    return json("", status);
}

Reply Reply::invalidJson() {
    // The text ends inside a string value with both objects still open, so a parser fails at the
    // end of the input. The status stays 200, which leaves the body as the only sign of trouble.
    return json(R"({"success": true, "payload": {"version": "1.0)");
}

Reply Reply::withStatus(int status, std::string body, std::string contentType) {
    Reply reply = json(std::move(body), status);
    reply.contentType = std::move(contentType);
    return reply;
}

Reply Reply::bytes(std::string data, std::string contentType) {
    return withStatus(200, std::move(data), std::move(contentType));
}

Reply Reply::dropped() {
    Reply reply;
    reply.dropConnection = true;
    return reply;
}

Reply Reply::after(std::chrono::milliseconds wait) const {
    // The modifiers change a copy, so one reply can serve as the base for several and calls can be
    // chained. When they are combined, answer() applies the delay first, then a drop, and lets a
    // drip win over a stall.
    Reply delayed = *this;
    delayed.delay = wait;
    return delayed;
}

Reply Reply::stallingAfter(std::size_t bytes, std::chrono::milliseconds pause) const {
    Reply stalling = *this;
    stalling.stallAfterBytes = bytes;
    stalling.stall = pause;
    return stalling;
}

Reply Reply::dripping(std::chrono::milliseconds every) const {
    Reply dripping = *this;
    dripping.drip = every;
    return dripping;
}

Reply Reply::sentTwice(std::chrono::milliseconds pause) const {
    Reply twice = *this;
    twice.repeatAfter = pause;
    return twice;
}

std::optional<std::string> RecordedRequest::field(std::string_view name) const {
    // Keys repeat in a form, and the fields keep the order they were sent in, so this finds the
    // earliest. A field sent without a value gives an empty string, not nullopt.
    for (const auto& [key, value] : form)
        if (key == name) return value;
    return std::nullopt;
}

class ApiServer::Impl {
public:
    Impl(std::unique_ptr<httplib::Server> server, std::string scheme)
        : server_(std::move(server)), scheme_(std::move(scheme)) {
        // Writing to a connection the client (or a scripted drop) closed must not kill the tests.
        std::signal(SIGPIPE, SIG_IGN);
        // An HTTPS server is invalid when its certificate or key cannot be loaded, so a bad file
        // path fails here and not at the first request.
        if (!server_->is_valid()) throw std::runtime_error("ApiServer: the server could not be set up");
        // Lets a client send many requests over one connection before the library closes it, so
        // equal remotePort values stay a usable sign of reuse.
        server_->set_keep_alive_max_count(100000);
        // Headers and body go out in separate writes; without this each reply waits on a delayed ACK.
        server_->set_tcp_nodelay(true);
        const httplib::Server::Handler withoutBody = [this](const httplib::Request& request,
                                                            httplib::Response& response) {
            handle(request, request.body, response);
        };
        // Bodies are read here rather than by the library, which refuses forms over 8 KiB; the
        // app sends contact pages far larger than that.
        const httplib::Server::HandlerWithContentReader withBody =
            [this](const httplib::Request& request, httplib::Response& response,
                   const httplib::ContentReader& reader) {
                std::string body;
                // Called once for each piece of the body as it arrives; returning true asks for
                // the next one.
                reader([&body](const char* data, std::size_t size) {
                    body.append(data, size);
                    return true;
                });
                handle(request, body, response);
            };
        const std::string anyPath = ".*";
        server_->Get(anyPath, withoutBody);
        server_->Options(anyPath, withoutBody);
        server_->Post(anyPath, withBody);
        server_->Put(anyPath, withBody);
        server_->Patch(anyPath, withBody);
        server_->Delete(anyPath, withBody);
        // Binding comes before the thread starts, so port() is final once the constructor returns
        // and the listening thread needs no lock to share it.
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("ApiServer: cannot bind to 127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // The library's stop() does nothing until the listening loop has started, so a test that
        // ends at once would leave the destructor's join() waiting on accept() for ever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~Impl() {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex so that a handler in pause() cannot check the flag, miss the
            // notification and then sleep through its full wait.
            stopping_ = true;
        }
        stopRequested_.notify_all();  // wakes handlers that wait out a delay or a stall
        server_->stop();
        // Idle kept-alive connections would hold the server's threads until their time-out.
        ulvet::drive::hangUpConnections(port_);
        // The listening loop ends its worker threads before it returns, so after this join no
        // handler can still touch the members about to be destroyed.
        thread_.join();
    }

    int port() const { return port_; }
    const std::string& scheme() const { return scheme_; }

    void script(const std::string& endpoint, std::initializer_list<Reply> replies) {
        std::lock_guard lock(mutex_);
        auto& queue = scripts_[endpoint];
        queue.replies.insert(queue.replies.end(), replies.begin(), replies.end());
    }
    void clearScripts() {
        std::lock_guard lock(mutex_);
        scripts_.clear();
    }
    void setDefaultReply(Reply reply) {
        std::lock_guard lock(mutex_);
        defaultReply_ = std::move(reply);
    }
    void addFile(const std::string& path, ServedFile file) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(file);
    }
    std::vector<RecordedRequest> requests() const {
        std::lock_guard lock(mutex_);
        return records_;
    }
    bool waitForRepeats(std::size_t count, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return repeatWritten_.wait_for(lock, limit, [this, count] { return repeatsWritten_ >= count; });
    }
    void clearRequests() {
        std::lock_guard lock(mutex_);
        records_.clear();
    }

private:
    static std::string endpointOf(const std::string& path) {
        // "/v1.0/coins/" and "/v1.0/coins" both give "coins". "/v1.0/" itself and paths outside
        // the base give an empty string, which handle() never looks up as a script.
        if (!path.starts_with(kBasePath)) return {};
        std::string endpoint = path.substr(kBasePath.size());
        if (endpoint.ends_with('/')) endpoint.pop_back();
        return endpoint;
    }

    void handle(const httplib::Request& request, const std::string& body, httplib::Response& response) {
        RecordedRequest record;
        record.method = request.method;
        record.path = request.path;
        record.endpoint = endpointOf(request.path);
        record.contentType = request.get_header_value("Content-Type");
        record.body = body;
        // Compares the start only, because the header may go on with a parameter such as ";
        // charset=utf-8".
        if (record.contentType.starts_with("application/x-www-form-urlencoded"))
            record.form = decodeForm(body);
        record.remotePort = request.remote_port;

        Reply reply;
        {
            std::lock_guard lock(mutex_);
            // Recorded before the reply is chosen, so requests that are delayed or dropped show up
            // in requests() too, and a waiting test can see them before the answer is sent.
            records_.push_back(record);
            const auto file = files_.find(request.path);
            const auto queue = scripts_.find(record.endpoint);
            // A stored file wins over a script for the same path, but only for GET; other methods
            // fall through to the script or the default.
            if (request.method == "GET" && file != files_.end()) {
                reply = Reply::bytes(file->second.bytes, file->second.contentType);
            } else if (!record.endpoint.empty() && queue != scripts_.end() &&
                       !queue->second.replies.empty()) {
                reply = queue->second.next();
            } else {
                reply = defaultReply_;
            }
        }
        // Runs on a copied reply after the lock is released: pause() locks the same non-recursive
        // mutex, and a slow reply must not hold up other requests.
        answer(reply, request, response);
    }

    // Waits for `duration` unless the server stops first; false when it stopped.
    bool pause(std::chrono::milliseconds duration) {
        std::unique_lock lock(mutex_);
        // wait_for gives up the mutex while it sleeps and returns the value of stopping_, so a
        // spurious wake-up does not end the pause early. If the server is already stopping it
        // returns at once.
        return !stopRequested_.wait_for(lock, duration, [this] { return stopping_; });
    }

    void answer(const Reply& reply, const httplib::Request& request, httplib::Response& response) {
        if (reply.delay.count() > 0 && !pause(reply.delay)) {
            response.status = 503;
            return;
        }
        if (reply.dropConnection) {
            ulvet::drive::hangUpConnections(port_, request.remote_port);
            return;
        }
        response.status = reply.status;
        if (reply.drip.count() > 0 && !reply.body.empty()) {
            const auto body = std::make_shared<std::string>(reply.body);
            response.set_content_provider(
                body->size(), reply.contentType,
                [this, body, every = reply.drip](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset > 0 && !pause(every)) return false;
                    return sink.write(body->data() + offset, 1);
                });
            return;
        }
        if (reply.repeatAfter.count() > 0) {
            // The body goes out as the reply's end, then the whole reply once more: bytes the
            // library writes beyond the announced length, as a repeating server would.
            const auto body = std::make_shared<std::string>(reply.body);
            const auto again =
                std::make_shared<std::string>(httpReply(reply.status, reply.contentType, reply.body));
            response.set_content_provider(body->size(), reply.contentType,
                                          [this, body, again, pauseFor = reply.repeatAfter](
                                              std::size_t, std::size_t, httplib::DataSink& sink) {
                                              const bool written = sink.write(body->data(), body->size()) &&
                                                                   pause(pauseFor) &&
                                                                   sink.write(again->data(), again->size());
                                              {
                                                  std::lock_guard lock(mutex_);
                                                  ++repeatsWritten_;
                                              }
                                              repeatWritten_.notify_all();
                                              return written;
                                          });
            return;
        }
        if (reply.stall.count() > 0 && reply.stallAfterBytes < reply.body.size()) {
            const auto body = std::make_shared<std::string>(reply.body);
            response.set_content_provider(body->size(), reply.contentType,
                                          [this, body, split = reply.stallAfterBytes, stall = reply.stall](
                                              std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset < split)
                                                  return sink.write(body->data() + offset, split - offset);
                                              if (!pause(stall)) return false;
                                              return sink.write(body->data() + offset, body->size() - offset);
                                          });
            return;
        }
        if (!reply.body.empty() || !reply.contentType.empty())
            response.set_content(reply.body, reply.contentType);
    }

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable stopRequested_;
    bool stopping_ = false;
    std::condition_variable repeatWritten_;
    std::size_t repeatsWritten_ = 0;
    std::map<std::string, ReplyQueue> scripts_;
    std::map<std::string, ServedFile> files_;
    Reply defaultReply_ = Reply::withStatus(404, "", "text/plain");
    std::vector<RecordedRequest> records_;
};

ApiServer::ApiServer() : impl_(std::make_unique<Impl>(std::make_unique<httplib::Server>(), "http")) {}

ApiServer::ApiServer(const std::string& certFile, const std::string& keyFile)
    : impl_(std::make_unique<Impl>(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str()),
                                   "https")) {}

// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
ApiServer::~ApiServer() = default;

int ApiServer::port() const {
    return impl_->port();
}

std::string ApiServer::origin() const {
    return impl_->scheme() + "://127.0.0.1:" + std::to_string(port());
}

std::string ApiServer::baseUrl() const {
    return origin() + std::string(kBasePath);
}

std::string ApiServer::urlFor(std::string_view path) const {
    // Joins the two as they are, so the path has to begin with "/".
    return origin() + std::string(path);
}

void ApiServer::script(const std::string& endpoint, Reply reply) {
    impl_->script(endpoint, {std::move(reply)});
}

void ApiServer::script(const std::string& endpoint, std::initializer_list<Reply> replies) {
    impl_->script(endpoint, replies);
}

void ApiServer::clearScripts() {
    impl_->clearScripts();
}

void ApiServer::setDefaultReply(Reply reply) {
    impl_->setDefaultReply(std::move(reply));
}

void ApiServer::addFile(const std::string& path, std::string bytes, std::string contentType) {
    impl_->addFile(path, {std::move(bytes), std::move(contentType)});
}

std::vector<RecordedRequest> ApiServer::requests() const {
    return impl_->requests();
}

std::vector<RecordedRequest> ApiServer::requestsTo(std::string_view endpoint) const {
    std::vector<RecordedRequest> matching;
    // Moves records out of the temporary copy that requests() returned; the server's own list is
    // untouched. Endpoints are compared without their trailing slash, as endpointOf() stores them.
    for (auto& record : impl_->requests())
        if (record.endpoint == endpoint) matching.push_back(std::move(record));
    return matching;
}

bool ApiServer::waitForRepeats(std::size_t count, std::chrono::milliseconds limit) {
    return impl_->waitForRepeats(count, limit);
}

void ApiServer::clearRequests() {
    impl_->clearRequests();
}

}  // namespace testkit
