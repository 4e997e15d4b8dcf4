#include "core/ApiRequest.h"

#include "core/QV_Header.h"
#include "core/ServiceConfig.h"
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
    request->setResponseCallback(screen, std::move(handler));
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
