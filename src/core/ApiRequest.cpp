#include "core/ApiRequest.h"

#include "core/QV_Header.h"
#include "core/ServiceConfig.h"
#include "core/SignInSession.h"
#include "engine/HttpRequest.h"

namespace ulvet {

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
    request->setResponseCallback(screen, [sentIn = signInGeneration(), handler = std::move(handler)](
                                             engine::HttpClient* client, engine::HttpResponse* response) {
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
