// One HTTP request for the shared client: address, method, tag, body and the reply callback.
// The callback is bound to a target object that the request keeps alive until the callback has
// run, so a screen replaced while its request is in flight still gets (and survives) its reply.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

enum class HttpMethod { Get, Post };

class HttpRequest : public Ref {
public:
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    // Starts with one reference, like every Ref: hand it to the client, then release it.
    HttpRequest() = default;

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }
    void setMethod(HttpMethod method) { method_ = method; }
    HttpMethod getMethod() const { return method_; }
    // Free text that comes back with the response so the handler knows which request it was.
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }
    // Sent as an application/x-www-form-urlencoded form on POST; ignored on GET.
    void setBody(std::string_view bytes) { body_.assign(bytes); }
    void setBody(const char* data, std::size_t size) { body_.assign(data, size); }
    const std::string& getBody() const { return body_; }

    // Retains `target` until the callback has run (or the client drops it); a null target is allowed.
    void setResponseCallback(Ref* target, ResponseCallback callback) {
        target_ = target;
        callback_ = std::move(callback);
    }
    // The usual form: a screen and its handler method.
    template <typename T>
    void setResponseCallback(T* target, void (T::*handler)(HttpClient*, HttpResponse*)) {
        setResponseCallback(static_cast<Ref*>(target),
                            [target, handler](HttpClient* client, HttpResponse* response) {
                                (target->*handler)(client, response);
                            });
    }
    Ref* getResponseTarget() const { return target_.get(); }
    bool hasResponseCallback() const { return static_cast<bool>(callback_); }

    // Moves the callback and its target out, leaving none behind; the client uses this to run it
    // exactly once and to let go of the target afterwards.
    std::pair<RefPtr<Ref>, ResponseCallback> takeResponseCallback() {
        return {std::exchange(target_, nullptr), std::exchange(callback_, nullptr)};
    }

protected:
    ~HttpRequest() override = default;

private:
    std::string url_;
    HttpMethod method_ = HttpMethod::Get;
    std::string tag_;
    std::string body_;
    RefPtr<Ref> target_;
    ResponseCallback callback_;
};

}  // namespace engine
