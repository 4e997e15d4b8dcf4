#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "CurlSession.h"
#include "engine/Director.h"

namespace engine {

// Reference counts are not atomic, so every retain and release stays on the engine thread: the
// worker sees only copied-out jobs and hands back plain results, matched to requests by id.
class HttpClient::Impl {
public:
    struct Job {
        std::uint64_t id = 0;
        TransferJob transfer;
    };
    struct Finished {
        std::uint64_t id = 0;
        HttpResult result;
    };
    struct Pending {
        std::uint64_t id = 0;
        RefPtr<HttpRequest> request;
    };

    Impl() : worker_([this] { runWorker(); }) {}

    ~Impl() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        workAvailable_.notify_all();
        worker_.join();
    }

    // --- Engine thread --------------------------------------------------------------------
    std::deque<Pending> pending;
    std::uint64_t lastId = 0;
    std::uint64_t generation = 0;  // bumped by cancelAll so a running dispatch stops delivering
    bool dispatching = false;
    int connectTimeoutSeconds = kDefaultConnectTimeoutSeconds;
    int readTimeoutSeconds = kDefaultReadTimeoutSeconds;
    int transferTimeoutSeconds = kDefaultTransferTimeoutSeconds;
    std::string extraCaFile;
    HttpObserver observer;

    void enqueue(Job job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        workAvailable_.notify_one();
    }

    std::deque<Finished> takeFinished() {
        std::lock_guard lock(mutex_);
        return std::exchange(finished_, {});
    }

    bool waitForIdle(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return becameIdle_.wait_for(lock, limit, [this] { return jobs_.empty() && !busy_; });
    }

    // Forgets all jobs up to `lastSentId`: queued ones are removed, the running one is aborted,
    // finished ones are thrown away.
    void abandonThrough(std::uint64_t lastSentId) {
        {
            std::lock_guard lock(mutex_);
            jobs_.clear();
            finished_.clear();
            abandonedThrough_ = lastSentId;
        }
        becameIdle_.notify_all();
    }

private:
    void runWorker() {
        CurlSession session;
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                workAvailable_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                busy_ = true;
            }
            const std::uint64_t id = job.id;
            const std::function<bool()> shouldAbort = [this, id] {
                return stopping_.load() || id <= abandonedThrough_.load();
            };
            HttpResult result = session.perform(job.transfer, shouldAbort);
            {
                std::lock_guard lock(mutex_);
                busy_ = false;
                if (id > abandonedThrough_) finished_.push_back({id, std::move(result)});
            }
            becameIdle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable becameIdle_;
    std::deque<Job> jobs_;
    std::deque<Finished> finished_;
    bool busy_ = false;
    // Atomic as well as guarded, because the abort check reads them while a transfer runs.
    std::atomic<bool> stopping_ = false;
    std::atomic<std::uint64_t> abandonedThrough_ = 0;

    std::thread worker_;  // last: starts after every member it uses exists
};

HttpClient* HttpClient::getInstance() {
    static HttpClient client;
    return &client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl_ = std::make_unique<Impl>();
    // Replies reach their screens during frames, on the engine thread, never on the worker.
    Director::addFrameService([this] { dispatchResponses(); });
}

HttpClient::~HttpClient() {
    cancelAll();
    impl_.reset();  // joins the worker, which cleans up its transfer handle
    curl_global_cleanup();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    Impl::Job job;
    job.id = ++impl_->lastId;
    job.transfer.method = request->getMethod();
    job.transfer.url = request->getUrl();
    if (request->getMethod() == HttpMethod::Post) job.transfer.body = request->getBody();
    job.transfer.connectTimeoutSeconds = impl_->connectTimeoutSeconds;
    job.transfer.readTimeoutSeconds = impl_->readTimeoutSeconds;
    job.transfer.transferTimeoutSeconds = impl_->transferTimeoutSeconds;
    job.transfer.extraCaFile = impl_->extraCaFile;

    impl_->pending.push_back({job.id, RefPtr<HttpRequest>(request)});
    if (impl_->observer.requestSent) impl_->observer.requestSent(*request);
    impl_->enqueue(std::move(job));
}

void HttpClient::setTimeoutForConnect(int seconds) {
    impl_->connectTimeoutSeconds = std::max(seconds, 1);
}
void HttpClient::setTimeoutForRead(int seconds) {
    impl_->readTimeoutSeconds = std::max(seconds, 1);
}
void HttpClient::setTimeoutForTransfer(int seconds) {
    impl_->transferTimeoutSeconds = std::max(seconds, 1);
}
int HttpClient::getTimeoutForConnect() const {
    return impl_->connectTimeoutSeconds;
}
int HttpClient::getTimeoutForRead() const {
    return impl_->readTimeoutSeconds;
}
int HttpClient::getTimeoutForTransfer() const {
    return impl_->transferTimeoutSeconds;
}

void HttpClient::setExtraCaFile(std::string path) {
    impl_->extraCaFile = std::move(path);
}
const std::string& HttpClient::getExtraCaFile() const {
    return impl_->extraCaFile;
}

void HttpClient::dispatchResponses() {
    // A callback that pumps the dispatch itself would deliver out of order; the outer call goes on.
    if (impl_->dispatching) return;
    impl_->dispatching = true;
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clearFlag{impl_->dispatching};

    const std::uint64_t generation = impl_->generation;
    for (auto& done : impl_->takeFinished()) {
        if (impl_->generation != generation) return;  // cancelAll ran inside a callback
        auto& pending = impl_->pending;
        const auto entry = std::find_if(pending.begin(), pending.end(),
                                        [&](const Impl::Pending& p) { return p.id == done.id; });
        if (entry == pending.end()) continue;
        RefPtr<HttpRequest> request = std::move(entry->request);
        pending.erase(entry);

        auto* created = new HttpResponse(request.get(), std::move(done.result));
        RefPtr<HttpResponse> response(created);
        created->release();  // the handle above now holds the only reference

        if (impl_->observer.responseDelivered) impl_->observer.responseDelivered(*response);
        // Taken out first so the target stays alive through its own callback, whatever it does.
        auto [target, callback] = request->takeResponseCallback();
        if (callback) callback(this, response.get());
    }
}

bool HttpClient::waitForIdle(std::chrono::milliseconds limit) {
    return impl_->waitForIdle(limit);
}

std::size_t HttpClient::getPendingCount() const {
    return impl_->pending.size();
}

void HttpClient::cancelAll() {
    impl_->abandonThrough(impl_->lastId);
    ++impl_->generation;
    // Moved out before releasing: a target's destructor may send a new request.
    auto dropped = std::exchange(impl_->pending, {});
    for (auto& entry : dropped) entry.request->takeResponseCallback();
}

void HttpClient::setObserver(HttpObserver observer) {
    impl_->observer = std::move(observer);
}

}  // namespace engine
