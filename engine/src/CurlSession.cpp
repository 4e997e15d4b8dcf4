#include "CurlSession.h"

#include <curl/curl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/HttpClient.h"

namespace engine {
namespace {

CURL* easy(void* handle) {
    return static_cast<CURL*>(handle);
}

struct BodySink {
    std::vector<char>* body = nullptr;
    bool tooLarge = false;
};

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    if (sink->body->size() + bytes > HttpClient::kMaxBodyBytes) {
        sink->tooLarge = true;
        return 0;  // anything but `bytes` makes libcurl stop with a write error
    }
    sink->body->insert(sink->body->end(), data, data + bytes);
    return bytes;
}

// Watches a transfer for three reasons to end it: the client abandoned it, nothing moved for the
// read time-out, or the whole transfer outlived its deadline. The stall clock starts once the
// connection is ready, so connecting is governed by the connect time-out (and the deadline); any
// header or body byte, in or out, restarts it.
struct TransferWatch {
    const std::function<bool()>* shouldAbort = nullptr;
    std::chrono::seconds readTimeout{30};
    std::chrono::steady_clock::time_point deadline;
    bool connected = false;
    bool stalled = false;
    bool overdue = false;
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;
    std::chrono::steady_clock::time_point lastActivity;

    void sawActivity() { lastActivity = std::chrono::steady_clock::now(); }
};

int onConnected(void* user, char*, char*, int, int) {
    auto* watch = static_cast<TransferWatch*>(user);
    watch->connected = true;
    watch->sawActivity();
    return CURL_PREREQFUNC_OK;
}

std::size_t onHeader(char*, std::size_t size, std::size_t count, void* user) {
    static_cast<TransferWatch*>(user)->sawActivity();
    return size * count;
}

int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto* watch = static_cast<TransferWatch*>(user);
    if ((*watch->shouldAbort)()) return 1;
    if (std::chrono::steady_clock::now() >= watch->deadline) {
        watch->overdue = true;
        return 1;
    }
    if (!watch->connected) return 0;
    if (downloaded != watch->lastDown || uploaded != watch->lastUp) {
        watch->lastDown = downloaded;
        watch->lastUp = uploaded;
        watch->sawActivity();
        return 0;
    }
    if (std::chrono::steady_clock::now() - watch->lastActivity < watch->readTimeout) return 0;
    watch->stalled = true;
    return 1;
}

std::optional<std::string> readWholeFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The body of a POST, handed to libcurl piece by piece. libcurl sends a request again by itself
// when a reused connection turns out dead before any answer came; once body bytes have gone out
// the server may already have acted on them, so such a resend is refused and the transfer fails
// instead: a request is never made twice.
struct UploadSource {
    const std::string* body = nullptr;
    std::size_t offset = 0;
};

std::size_t readUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* source = static_cast<UploadSource*>(user);
    const std::size_t bytes = std::min(size * count, source->body->size() - source->offset);
    std::copy_n(source->body->data() + source->offset, bytes, buffer);
    source->offset += bytes;
    return bytes;
}

int seekUpload(void* user, curl_off_t offset, int origin) {
    auto* source = static_cast<UploadSource*>(user);
    if (origin == SEEK_SET && offset == 0 && source->offset == 0) return CURL_SEEKFUNC_OK;
    return CURL_SEEKFUNC_CANTSEEK;
}

int onSocketOpened(void* user, curl_socket_t fd, curlsocktype purpose) {
    if (purpose == CURLSOCKTYPE_IPCXN) static_cast<CurlSession*>(user)->socketOpened(fd);
    return CURL_SOCKOPT_OK;
}

int onSocketClosed(void* user, curl_socket_t fd) {
    static_cast<CurlSession*>(user)->socketClosed(fd);
    return ::close(fd);
}

using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

HttpResult failure(std::string why) {
    HttpResult result;
    result.errorText = std::move(why);
    return result;
}

}  // namespace

bool isFetchableUrl(std::string_view url) {
    const auto separator = url.find("://");
    if (separator == std::string_view::npos) return false;
    std::string scheme(url.substr(0, separator));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https";
}

CurlSession::CurlSession() : handle_(curl_easy_init()) {}

CurlSession::~CurlSession() {
    if (handle_) curl_easy_cleanup(easy(handle_));
}

void CurlSession::socketOpened(int fd) {
    sockets_.push_back(fd);
}

void CurlSession::socketClosed(int fd) {
    std::erase(sockets_, fd);
}

// Between transfers nothing is owed on a kept connection: a byte there (a reply sent twice, a body
// nobody asked for, garbage) or its end means it cannot carry the next request, whose reply would
// otherwise be read from those bytes. libcurl itself leaves such a connection in its cache.
bool CurlSession::anyKeptConnectionHasInput() const {
    std::vector<pollfd> watched;
    for (const int fd : sockets_) watched.push_back({fd, POLLIN, 0});
    if (watched.empty() || ::poll(watched.data(), watched.size(), 0) <= 0) return false;
    return std::any_of(watched.begin(), watched.end(),
                       [](const pollfd& each) { return (each.revents & (POLLIN | POLLHUP | POLLERR)) != 0; });
}

// What one transfer's callbacks write into and read from. libcurl holds pointers to its pieces, so it
// lives until the transfer has ended (the next reset forgets them).
struct CurlSession::Transfer {
    Transfer(const TransferJob& what, const std::function<bool()>& shouldAbort) : job(what) {
        watch.shouldAbort = &shouldAbort;
        watch.readTimeout = std::chrono::seconds(what.readTimeoutSeconds);
        watch.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(what.transferTimeoutSeconds);
        upload.body = &what.body;
    }

    const TransferJob& job;
    HttpResult result;
    BodySink sink{&result.body};
    TransferWatch watch;
    UploadSource upload;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    HeaderList headers{nullptr, &curl_slist_free_all};
    curl_blob caBlob{};
    std::string caBundle;
    CURLcode code = CURLE_OK;
};

HttpResult CurlSession::perform(const TransferJob& job, const std::function<bool()>& shouldAbort) {
    if (!isFetchableUrl(job.url)) return failure("not fetched: only http and https addresses are allowed");
    dropConnectionsWithStrayInput();
    if (!handle_) return failure("the transfer handle could not be created");

    // Reset clears the options of the previous request but keeps the connection and TLS caches.
    curl_easy_reset(easy(handle_));
    Transfer transfer(job, shouldAbort);
    setTransferOptions(transfer);
    if (!job.extraCaFile.empty() && !trustExtraCa(transfer))
        return failure("the extra CA file cannot be read: " + job.extraCaFile);
    if (job.method == HttpMethod::Post)
        setPostBody(transfer);
    else
        setOption(transfer, CURLOPT_HTTPGET, 1L);
    if (transfer.code != CURLE_OK)
        return failure(std::string("the transfer could not be set up: ") + curl_easy_strerror(transfer.code));

    transfer.code = curl_easy_perform(easy(handle_));
    return outcomeOf(transfer);
}

// libcurl closes no single cached connection on request; a new handle starts without any (the old
// one closes them all), so the request goes out on a fresh connection. (Bytes that come only after
// the request went out cannot be told from its reply.)
void CurlSession::dropConnectionsWithStrayInput() {
    if (!handle_ || !anyKeptConnectionHasInput()) return;
    curl_easy_cleanup(easy(handle_));
    sockets_.clear();  // every connection went with the handle
    handle_ = curl_easy_init();
}

template <typename Value>
void CurlSession::setOption(Transfer& transfer, int option, Value value) {
    if (transfer.code == CURLE_OK)
        transfer.code = curl_easy_setopt(easy(handle_), static_cast<CURLoption>(option), value);
}

void CurlSession::setTransferOptions(Transfer& transfer) {
    const TransferJob& job = transfer.job;
    setOption(transfer, CURLOPT_URL, job.url.c_str());
    setOption(transfer, CURLOPT_PROTOCOLS_STR, "http,https");
    setOption(transfer, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setOption(transfer, CURLOPT_NOSIGNAL, 1L);  // time-outs must not use signals on a worker thread
    setOption(transfer, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    setOption(transfer, CURLOPT_WRITEFUNCTION, &appendBody);
    setOption(transfer, CURLOPT_WRITEDATA, &transfer.sink);
    setOption(transfer, CURLOPT_HEADERFUNCTION, &onHeader);
    setOption(transfer, CURLOPT_HEADERDATA, &transfer.watch);
    setOption(transfer, CURLOPT_PREREQFUNCTION, &onConnected);
    setOption(transfer, CURLOPT_PREREQDATA, &transfer.watch);
    setOption(transfer, CURLOPT_NOPROGRESS, 0L);
    setOption(transfer, CURLOPT_XFERINFOFUNCTION, &onProgress);
    setOption(transfer, CURLOPT_XFERINFODATA, &transfer.watch);
    setOption(transfer, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeoutSeconds));
    // Also enforced by libcurl itself, in case progress calls come too seldom near the deadline.
    setOption(transfer, CURLOPT_TIMEOUT, static_cast<long>(job.transferTimeoutSeconds) + 1);
    // A connection keeps the close callback of the request that opened it, so the list of open
    // sockets follows libcurl's cache across requests.
    setOption(transfer, CURLOPT_SOCKOPTFUNCTION, &onSocketOpened);
    setOption(transfer, CURLOPT_SOCKOPTDATA, this);
    setOption(transfer, CURLOPT_CLOSESOCKETFUNCTION, &onSocketClosed);
    setOption(transfer, CURLOPT_CLOSESOCKETDATA, this);
    setOption(transfer, CURLOPT_SSL_VERIFYPEER, 1L);
    setOption(transfer, CURLOPT_SSL_VERIFYHOST, 2L);
}

// Setting a CA file would replace the system's bundle; a blob of both keeps the system authorities
// trusted and adds the extra ones.
bool CurlSession::trustExtraCa(Transfer& transfer) {
    const auto extra = readWholeFile(transfer.job.extraCaFile.c_str());
    if (!extra) return false;
    char* systemBundlePath = nullptr;
    curl_easy_getinfo(easy(handle_), CURLINFO_CAINFO, &systemBundlePath);
    if (systemBundlePath) transfer.caBundle = readWholeFile(systemBundlePath).value_or("");
    transfer.caBundle += '\n';
    transfer.caBundle += *extra;
    transfer.caBlob = curl_blob{transfer.caBundle.data(), transfer.caBundle.size(), CURL_BLOB_NOCOPY};
    setOption(transfer, CURLOPT_CAINFO_BLOB, &transfer.caBlob);
    return true;
}

void CurlSession::setPostBody(Transfer& transfer) {
    curl_slist* list = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    // Otherwise libcurl asks large bodies to wait for a "100 Continue" the server may never send.
    if (list) list = curl_slist_append(list, "Expect:");
    transfer.headers.reset(list);
    setOption(transfer, CURLOPT_POST, 1L);
    setOption(transfer, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.job.body.size()));
    setOption(transfer, CURLOPT_READFUNCTION, &readUpload);
    setOption(transfer, CURLOPT_READDATA, &transfer.upload);
    setOption(transfer, CURLOPT_SEEKFUNCTION, &seekUpload);
    setOption(transfer, CURLOPT_SEEKDATA, &transfer.upload);
    setOption(transfer, CURLOPT_HTTPHEADER, transfer.headers.get());
}

// The status and body of a finished transfer, or why it failed: the watch's own reasons first, as
// libcurl reports them all as an aborted or timed-out transfer.
HttpResult CurlSession::outcomeOf(Transfer& transfer) {
    HttpResult& result = transfer.result;
    const TransferJob& job = transfer.job;
    long status = 0;
    curl_easy_getinfo(easy(handle_), CURLINFO_RESPONSE_CODE, &status);
    result.statusCode = status;

    if (transfer.code == CURLE_OK) {
        result.succeeded = status >= 200 && status < 300;
        if (!result.succeeded) result.errorText = "HTTP status " + std::to_string(status);
        return std::move(result);
    }

    result.body.clear();
    const std::string detail =
        transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(transfer.code);
    if (transfer.sink.tooLarge) {
        result.errorText = "the body is larger than " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes";
    } else if (transfer.watch.overdue || (transfer.code == CURLE_OPERATION_TIMEDOUT &&
                                          std::chrono::steady_clock::now() >= transfer.watch.deadline)) {
        result.errorText =
            "timed out: the transfer took longer than " + std::to_string(job.transferTimeoutSeconds) + " s";
    } else if (transfer.watch.stalled) {
        result.errorText = "timed out: nothing received for " + std::to_string(job.readTimeoutSeconds) + " s";
    } else if (transfer.code == CURLE_ABORTED_BY_CALLBACK) {
        result.errorText = "cancelled";
    } else if (transfer.code == CURLE_OPERATION_TIMEDOUT) {
        result.errorText = "timed out: " + detail;
    } else {
        result.errorText = detail;
    }
    return std::move(result);
}

}  // namespace engine
