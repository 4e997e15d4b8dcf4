/*
 * Gives each accepted connection its own thread, which reads a request, records it, takes the
 * front queued answer and writes that answer's bytes unaltered. One mutex guards the queue, the
 * records, the counters and the list of open descriptors, while blocking reads and writes run
 * outside it. One condition variable announces both a finished answer and the stop.
 */
#include "support/RawHttpServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "support/LoopbackPort.h"

namespace testkit {
namespace {

bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a peer that
        // has gone an error return instead of a SIGPIPE, which would end the test process.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::string lowered(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The Content-Length of a request head (0 when it has none).
std::size_t contentLength(std::string_view head) {
    const std::string lower = lowered(head);
    // The leading line break ties the match to the start of a header line, so "X-Content-Length:"
    // is not taken for it.
    const auto at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    std::size_t value = 0;
    // 17 is the length of the searched text, line break included. Non-digits are skipped, so " 12"
    // gives 1, then 1 * 10 + 2 = 12.
    for (std::size_t i = at + 17; i < lower.size() && lower[i] != '\r'; ++i)
        if (std::isdigit(static_cast<unsigned char>(lower[i]))) value = value * 10 + (lower[i] - '0');
    return value;
}

// Reads one request from `fd` into `request`, keeping bytes beyond it in `buffered`.
// False when the connection ended first.
bool readRequest(int fd, std::string& buffered, RawRequest& request) {
    // Both an orderly close (0) and an error (-1) end the reading; the destructor's shutdown gets
    // a blocked recv out this way.
    const auto receiveMore = [&] {
        char chunk[4096];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        buffered.append(chunk, static_cast<std::size_t>(got));
        return true;
    };
    std::size_t headEnd;
    while ((headEnd = buffered.find("\r\n\r\n")) == std::string::npos)
        if (!receiveMore()) return false;
    const std::string head = buffered.substr(0, headEnd + 2);
    const std::size_t bodyStart = headEnd + 4;
    const std::size_t length = contentLength(head);
    while (buffered.size() < bodyStart + length)
        if (!receiveMore()) return false;
    // In "POST /a HTTP/1.1" the spaces are at 4 and 7, so the path is the 2 characters from 5:
    // "/a".
    const auto pathStart = head.find(' ');
    const auto pathEnd = head.find(' ', pathStart + 1);
    request.path =
        pathStart == std::string::npos ? std::string() : head.substr(pathStart + 1, pathEnd - pathStart - 1);
    request.body = buffered.substr(bodyStart, length);
    // Only this request is dropped; bytes of a next one that arrived in the same read stay for the
    // next call.
    buffered.erase(0, bodyStart + length);
    return true;
}

}  // namespace

std::string httpReply(int status, std::string_view contentType, std::string_view body) {
    return "HTTP/1.1 " + std::to_string(status) + (status < 400 ? " OK" : " Error") +
           "\r\nContent-Type: " + std::string(contentType) +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: keep-alive\r\n\r\n" +
           std::string(body);
}

std::string RawAnswer::reply(std::string_view body) {
    return httpReply(200, "application/json", body);
}

RawAnswer RawAnswer::of(std::string_view body) {
    return {reply(body), {}, {}};
}

RawAnswer RawAnswer::followedBy(std::string_view body, std::chrono::milliseconds pause, std::string extra) {
    return {reply(body), pause, std::move(extra)};
}

class RawHttpServer::Impl {
public:
    Impl() : listener_(::socket(AF_INET, SOCK_STREAM, 0)), port_(bindToFreeLoopbackPort(listener_)) {
        if (port_ == 0 || ::listen(listener_, 16) != 0)
            throw std::runtime_error("RawHttpServer: cannot listen on 127.0.0.1");
        // Started in the body, not the initializer list, because the thread uses the mutex and
        // lists declared after it, which must exist first.
        acceptor_ = std::thread([this] { acceptConnections(); });
    }

    ~Impl() {
        {
            // The flag and the shutdowns share one lock with acceptConnections, so a connection is
            // either in the list here or sees the flag there. The lock must be released before the
            // joins, since the threads need it to finish.
            std::lock_guard lock(mutex_);
            stopping_ = true;
            // Ends the blocking accept and every blocking read.
            ::shutdown(listener_, SHUT_RDWR);
            for (const int fd : connections_) ::shutdown(fd, SHUT_RDWR);
        }
        changed_.notify_all();
        // The acceptor goes first: it alone adds to connectionThreads_, so the loop below walks a
        // list that no longer changes.
        acceptor_.join();
        for (auto& thread : connectionThreads_) thread.join();
        ::close(listener_);
    }

    int port() const { return port_; }

    void queue(RawAnswer answer) {
        std::lock_guard lock(mutex_);
        answers_.push_back(std::move(answer));
    }

    bool waitUntilWritten(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        // Also true at once when no request has come yet, as both counts are then 0.
        return changed_.wait_for(lock, limit, [this] { return written_ == taken_; });
    }

    std::vector<RawRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    std::size_t connectionCount() const {
        std::lock_guard lock(mutex_);
        return accepted_;
    }

private:
    void acceptConnections() {
        for (;;) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            std::lock_guard lock(mutex_);
            // A connection accepted just as the server stops is closed here, because the
            // destructor's pass over the list did not include it.
            if (fd < 0 || stopping_) {
                if (fd >= 0) ::close(fd);
                return;
            }
            connections_.push_back(fd);
            const std::size_t number = ++accepted_;
            connectionThreads_.emplace_back([this, fd, number] { serve(fd, number); });
        }
    }

    void serve(int fd, std::size_t connection) {
        std::string buffered;
        RawRequest request;
        while (readRequest(fd, buffered, request)) {
            request.connection = connection;
            RawAnswer answer;
            {
                std::lock_guard lock(mutex_);
                // Recorded before the answer is sent, so a client that holds its reply finds its
                // request in requests().
                requests_.push_back(request);
                if (answers_.empty()) {
                    answer = RawAnswer::of("{}");
                } else {
                    answer = std::move(answers_.front());
                    answers_.pop_front();
                }
                // Counted under the same lock as the record: whoever sees the request in
                // requests() can rely on waitUntilWritten to wait for its answer.
                ++taken_;
            }
            // Stops at the first failure, so a failed first write skips the pause and the extra
            // bytes.
            const bool open = sendAll(fd, answer.bytes) && pauseFor(answer.pause) &&
                              (answer.afterPause.empty() || sendAll(fd, answer.afterPause));
            {
                std::lock_guard lock(mutex_);
                // Counts answers that failed or were cut short too; otherwise waitUntilWritten
                // would wait out its whole limit for them.
                ++written_;
            }
            changed_.notify_all();
            if (!open) break;
        }
        std::lock_guard lock(mutex_);
        // Removed and closed under one lock, so the destructor can't shut down a descriptor number
        // that the system has since given to something else.
        connections_.erase(std::find(connections_.begin(), connections_.end(), fd));
        ::close(fd);
    }

    // False when the server stops first.
    bool pauseFor(std::chrono::milliseconds duration) {
        std::unique_lock lock(mutex_);
        // The predicate is checked again at each wake-up, so another connection's finished answer
        // does not shorten the pause.
        return !changed_.wait_for(lock, duration, [this] { return stopping_; });
    }

    // Must stay declared before port_, whose initializer binds this socket.
    int listener_;
    int port_ = 0;
    std::thread acceptor_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::vector<int> connections_;
    std::vector<std::thread> connectionThreads_;
    std::size_t accepted_ = 0;
    std::deque<RawAnswer> answers_;
    // Never less than written_; the difference is the number of answers still being written.
    std::size_t taken_ = 0;
    std::size_t written_ = 0;
    std::vector<RawRequest> requests_;
};

RawHttpServer::RawHttpServer() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete, as unique_ptr needs in order to delete it.
RawHttpServer::~RawHttpServer() = default;

int RawHttpServer::port() const {
    return impl_->port();
}

std::string RawHttpServer::urlFor(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + std::string(path);
}

void RawHttpServer::queue(RawAnswer answer) {
    impl_->queue(std::move(answer));
}

bool RawHttpServer::waitUntilWritten(std::chrono::milliseconds limit) {
    return impl_->waitUntilWritten(limit);
}

std::vector<RawRequest> RawHttpServer::requests() const {
    return impl_->requests();
}

std::size_t RawHttpServer::connectionCount() const {
    return impl_->connectionCount();
}

}  // namespace testkit
