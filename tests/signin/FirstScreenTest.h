// Covers: HelloWorld2 (src/signin/HelloWorld2.h).
// The fixture of the first screen's tests: the app booted on the loopback server with the host
// stand-in, and short ways to script the version and catalogue replies and to reach each phase.
#pragma once

#include <string>
#include <string_view>

#include "core/QV_Header.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "signin/HelloWorld2.h"
#include "support/AppTest.h"

namespace signin_test {

// The version the app accepts, as the server sends it.
inline constexpr std::string_view kAcceptedVersion = R"({"success": true, "payload": {"version": "1.02.7"}})";

// One catalogue item with "menu" "Y".
std::string coinItem(std::string_view symbol, std::string_view iconUrl = {});
// {"success": true, "payload": [items...]} from comma-joined item texts.
std::string catalogue(std::string_view items);

class FirstScreenTest : public testkit::AppTest {
protected:
    // Boots the app with the version accepted and `catalogueReply` for "getCurrency".
    void bootToCatalogue(const std::string& catalogueReply);
    // Runs the frames up to and including the catalogue reply (version, 0.7 s, 0.1 s), and no more
    // than one frame past it.
    void reachCatalogueReply();

    HelloWorld2* screen() const;
    QV_Header& shared() const { return *QV_Header::g(); }
    std::size_t requestsTo(std::string_view endpoint) { return server().requestsTo(endpoint).size(); }
};

}  // namespace signin_test
