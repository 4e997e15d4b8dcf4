// One long-lived libcurl easy handle that performs the HTTP client's transfers on its worker
// thread. Keeping the handle between requests keeps its connection cache, TLS session cache and
// DNS cache, so a chain of requests to one host reuses a single connection. A kept connection on
// which anything arrived after its reply is never used again (see perform).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

namespace engine {

// Everything one transfer needs, copied out of the request and the client's settings.
struct TransferJob {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;
    int connectTimeoutSeconds = 10;
    int readTimeoutSeconds = 30;
    int transferTimeoutSeconds = 60;
    std::string extraCaFile;
};

// True for http:// and https:// addresses (scheme in any letter case); nothing else is fetched.
bool isFetchableUrl(std::string_view url);

class CurlSession {
public:
    CurlSession();
    ~CurlSession();
    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;

    // Runs one transfer to its end. `shouldAbort` is polled while it runs; true ends it as failed.
    HttpResult perform(const TransferJob& job, const std::function<bool()>& shouldAbort);

    // libcurl's socket callbacks keep the list of its open connection sockets.
    void socketOpened(int fd);
    void socketClosed(int fd);

private:
    struct Transfer;

    bool anyKeptConnectionHasInput() const;
    void dropConnectionsWithStrayInput();
    template <typename Value>
    void setOption(Transfer& transfer, int option, Value value);
    void setTransferOptions(Transfer& transfer);
    bool trustExtraCa(Transfer& transfer);
    void setPostBody(Transfer& transfer);
    HttpResult outcomeOf(Transfer& transfer);

    void* handle_ = nullptr;  // CURL*, kept opaque so this header stays free of libcurl
    std::vector<int> sockets_;
};

}  // namespace engine
