// The one way a screen sends an API request: a form POST to QV_Header::CallURLName of the endpoint,
// with a decimal tag, the screen's reply handler as callback (the request keeps the screen alive
// until it has run) and the client's finite time-outs from the settings. A body that does not fit
// is not sent: the screen's busy overlay is hidden and the check-information text is shown.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/FormEncoding.h"
#include "engine/HttpClient.h"
#include "engine/Node.h"

namespace ulvet {

using ReplyHandler = std::function<void(engine::HttpClient*, engine::HttpResponse*)>;

// Sends `body` (already form text). False when it is nullopt or holds `limit` bytes or more: then
// nothing is sent, the busy overlay (9999) of `screen` is hidden and the check-information text shown.
// False too, silently, for a screen the member logged out of; and a reply that arrives after the
// host's logout was acted on never reaches `handler` (core/SignInSession.h).
bool sendApiRequest(engine::Node* screen, ReplyHandler handler, std::string_view endpoint,
                    std::string_view tag, const std::optional<std::string>& body,
                    std::size_t limit = kRequestBodyLimit);

// The usual form: `sendApiRequest(this, &Screen::HttpRequestCompleted, "getCurrency", "11",
// "symbol=all", {})`, with each text value percent-encoded into the format.
template <typename Screen>
bool sendApiRequest(Screen* screen, void (Screen::*handler)(engine::HttpClient*, engine::HttpResponse*),
                    std::string_view endpoint, std::string_view tag, std::string_view format,
                    std::initializer_list<FormArg> values, std::size_t limit = kRequestBodyLimit) {
    ReplyHandler bound = [screen, handler](engine::HttpClient* client, engine::HttpResponse* response) {
        (screen->*handler)(client, response);
    };
    return sendApiRequest(static_cast<engine::Node*>(screen), std::move(bound), endpoint, tag,
                          formatFormBody(format, values, limit), limit);
}

// The same with a body the screen built itself (already form text).
template <typename Screen>
bool sendApiRequestBody(Screen* screen, void (Screen::*handler)(engine::HttpClient*, engine::HttpResponse*),
                        std::string_view endpoint, std::string_view tag, std::string body,
                        std::size_t limit = kRequestBodyLimit) {
    ReplyHandler bound = [screen, handler](engine::HttpClient* client, engine::HttpResponse* response) {
        (screen->*handler)(client, response);
    };
    return sendApiRequest(static_cast<engine::Node*>(screen), std::move(bound), endpoint, tag,
                          std::optional<std::string>(std::move(body)), limit);
}

// True while a request that `screen` sent to `endpoint` (with `tag`; any tag when empty) waits for
// its handler. One tap, one request: a button whose request is out sends nothing until it is back.
bool requestOut(const engine::Node* screen, std::string_view endpoint, std::string_view tag = {});

// Applies the settings' connect, read and transfer time-outs and CA file to the shared client.
void applyClientSettings(engine::HttpClient& client);

}  // namespace ulvet
