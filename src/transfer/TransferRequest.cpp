#include "transfer/TransferRequest.h"

namespace ulvet {

std::string shareLinkOf(const engine::json::Value& payload) {
    if (!payload.IsArray() || payload.Empty()) return {};
    return engine::json::text(payload[0], "link_url");
}

void textShareLink(const std::string& phone, const std::string& link, double amount,
                   const std::string& symbol) {
    if (link.empty()) return;
    QV_Header* shared = QV_Header::g();
    // The host's SMS takes the amount as a 32-bit float.
    shared->SendSMS(phone.c_str(), link.c_str(), shared->myInfo.name.c_str(), static_cast<float>(amount),
                    symbol.c_str());
}

}  // namespace ulvet
