#include "core/ApiRequest.h"

#include <memory>
#include <vector>

#include "core/QV_Header.h"
#include "core/ServiceConfig.h"
#include "core/SignInSession.h"
#include "engine/HttpRequest.h"

namespace ulvet {

namespace {

// The requests whose replies have not been handled yet, by screen, endpoint and tag. Each entry
// lives as long as its request's callback: handled or dropped, the entry reads as gone.
struct RequestOut {
    const engine::Node* screen;
    std::string endpoint;
    std::string tag;
    std::weak_ptr<const char> out;
};

std::vector<RequestOut>& requestsOut() {
    static std::vector<RequestOut> list;
    return list;
}

std::shared_ptr<const char> noteRequestOut(const engine::Node* screen, std::string_view endpoint,
                                           std::string_view tag) {
    std::vector<RequestOut>& list = requestsOut();
    std::erase_if(list, [](const RequestOut& entry) { return entry.out.expired(); });
    auto out = std::make_shared<const char>('\0');
    list.push_back({screen, std::string(endpoint), std::string(tag), out});
    return out;
}

}  // namespace

bool requestOut(const engine::Node* screen, std::string_view endpoint, std::string_view tag) {
    for (const RequestOut& entry : requestsOut()) {
        if (entry.screen == screen && entry.endpoint == endpoint && (tag.empty() || entry.tag == tag) &&
            !entry.out.expired())
            return true;
    }
    return false;
}

void applyClientSettings(engine::HttpClient& client) {
    const ServiceConfig& config = ServiceConfig::instance();
    client.setTimeoutForConnect(config.connectTimeoutSeconds());
    client.setTimeoutForRead(config.readTimeoutSeconds());
    client.setTimeoutForTransfer(config.transferTimeoutSeconds());
    client.setExtraCaFile(config.caFile());
}

bool sendApiRequest(engine::Node* screen, ReplyHandler handler, std::string_view endpoint,
                    std::string_view tag, const std::optional<std::string>& body, std::size_t limit) {
    // The member logged out of this screen: its requests would act for a sign-in that has ended.
    if (leftAtLogout(screen)) return false;
    QV_Header* shared = QV_Header::g();
    if (!body || body->size() >= limit) {
        // The screen would otherwise wait under its overlay for a reply that never comes.
        shared->Loading(screen, false, ScreenTag::BusyBlocker, ScreenTag::BusyBlocker);
        shared->MSGPop();
        return false;
    }
    auto* request = new engine::HttpRequest();
    request->setUrl(shared->CallURLName(std::string(endpoint)));
    request->setMethod(engine::HttpMethod::Post);
    // A reply that comes back after a logout belongs to the ended sign-in: it is dropped unseen.
    // The request is out until its handler runs, so the handler may send the same one again.
    request->setResponseCallback(
        screen,
        [sentIn = signInGeneration(), out = noteRequestOut(screen, endpoint, tag),
         handler = std::move(handler)](engine::HttpClient* client, engine::HttpResponse* response) mutable {
            out.reset();
            if (sentIn == signInGeneration()) handler(client, response);
        });
    request->setTag(std::string(tag));
    request->setBody(*body);

    engine::HttpClient* client = engine::HttpClient::getInstance();
    applyClientSettings(*client);
    client->send(request);
    request->release();
    return true;
}

}  // namespace ulvet

std::string QV_Header::CallURLName(const std::string& name) const {
    std::string url = ulvet::ServiceConfig::instance().apiBase();
    url += name;
    const std::size_t php = name.find(".php");
    if (php == std::string::npos || php == 0) url += "/";
    return url;
}
