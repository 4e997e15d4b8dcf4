// Covers: HelloWorld2 (src/signin/HelloWorld2.h); the fixture of FirstScreenTest.h.
#include "signin/FirstScreenTest.h"

namespace signin_test {

std::string coinItem(std::string_view symbol, std::string_view iconUrl) {
    std::string item = R"({"symbol": ")" + std::string(symbol) + R"(", "name": "Coin )" +
                       std::string(symbol) +
                       R"(", "fee_out": "0.1", "fee_out_ratio": "0.2", "price": "1000", "menu": "Y")";
    if (!iconUrl.empty()) item += R"(, "icon_url": ")" + std::string(iconUrl) + "\"";
    return item + "}";
}

std::string catalogue(std::string_view items) {
    return R"({"success": true, "payload": [)" + std::string(items) + "]}";
}

void FirstScreenTest::bootToCatalogue(const std::string& catalogueReply) {
    server().script("getVersion", testkit::Reply::json(std::string(kAcceptedVersion)));
    server().script("getCurrency", testkit::Reply::json(catalogueReply));
    ASSERT_TRUE(boot());
    reachCatalogueReply();
}

void FirstScreenTest::reachCatalogueReply() {
    // Frame by frame, so the check stops before the login page follows the reply 0.1 s later.
    for (int frame = 0; frame < 120 && requestsTo("getCurrency") == 0; ++frame) frames(1);
    // The reply, and one frame more so that the downloads it starts have reached the server.
    frames(2);
    ASSERT_EQ(requestsTo("getCurrency"), 1u);
}

HelloWorld2* FirstScreenTest::screen() const {
    return dynamic_cast<HelloWorld2*>(engine::Director::getInstance()->getRunningScene());
}

}  // namespace signin_test
