// What the shared HTTP client hands to a request's callback: the request itself (for its tag),
// whether the transfer worked, the HTTP status, the body bytes and, on failure, why.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/HttpRequest.h"
#include "engine/Ref.h"

namespace engine {

// The outcome of one transfer, as the worker thread produces it.
struct HttpResult {
    // True when the transfer completed and the server answered with a 2xx status.
    bool succeeded = false;
    // The HTTP status, 0 when no status line arrived (refused, dropped, timed out, not fetched).
    long statusCode = 0;
    // The body as received; kept for non-2xx answers, empty when the transfer itself failed.
    std::vector<char> body;
    // Empty on success; otherwise a human-readable reason (never contains the request body).
    std::string errorText;
};

class HttpResponse : public Ref {
public:
    HttpResponse(HttpRequest* request, HttpResult result) : request_(request), result_(std::move(result)) {}

    HttpRequest* getRequest() const { return request_.get(); }
    bool isSucceeded() const { return result_.succeeded; }
    long getStatusCode() const { return result_.statusCode; }
    const std::vector<char>& getBody() const { return result_.body; }
    std::string_view getBodyText() const { return {result_.body.data(), result_.body.size()}; }
    const std::string& getErrorText() const { return result_.errorText; }

protected:
    ~HttpResponse() override = default;

private:
    RefPtr<HttpRequest> request_;
    HttpResult result_;
};

}  // namespace engine
