// Covers: HelloWorld2's login page (src/signin/HelloWorld2Login.cpp); the fixture of LoginTest.h.
#include "signin/LoginTest.h"

namespace signin_test {

// The token goes in unescaped, so it must hold no quote or backslash. Token `t` with `"5"` ends in
// `"next_step": "5"}}`.
std::string signInReply(std::string_view token, std::string_view nextStep) {
    return R"({"success": true, "payload": {"token": ")" + std::string(token) + R"(", "next_step": )" +
           std::string(nextStep) + "}}";
}

void LoginTest::bootToLoginPage() {
    bootToCatalogue(catalogue(coinItem("ETH")));
    wait(0.2);
    // A failed ASSERT leaves only this helper; the calling test runs on unless it checks for the
    // failure itself.
    ASSERT_TRUE(exists(kPasswordBox)) << dump();
}

void LoginTest::signInWith(std::string_view id, std::string_view password) {
    type(kIdBox, id);
    type(kPasswordBox, password);
    pressLogin();
}

std::vector<std::string> LoginTest::postedEndpoints() {
    std::vector<std::string> endpoints;
    for (const auto& request : server().requests()) {
        if (request.method == "POST") endpoints.push_back(request.endpoint);
    }
    return endpoints;
}

}  // namespace signin_test
