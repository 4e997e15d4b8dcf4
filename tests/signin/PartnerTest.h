// Covers: JoinCheck, Reg2 and Reg3 (src/signin/).
// The fixture of the partner-membership screens' tests: the app booted on the loopback server
// (its first screen takes the first "getVersion" reply), then a screen opened by its class name as
// the runner's `open` does, and short ways to read what the screens showed and sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/QV_Header.h"
#include "support/AppTest.h"

namespace signin_test {

inline constexpr std::string_view kVersionOk = R"({"success": true, "payload": {"version": "1.02.7"}})";

// {"success": true, "payload": [...]} with `count` centres: code "C1", name "센터1", ...
std::string centreList(int count);

class PartnerTest : public testkit::AppTest {
protected:
    // Boots, lets the first screen take its version reply, forgets its requests, then replaces it
    // with a new screen of the class `name` through the screen registry and runs one frame.
    void openScreen(std::string_view name);

    QV_Header& shared() const { return *QV_Header::g(); }
    std::size_t requestsTo(std::string_view endpoint) { return server().requestsTo(endpoint).size(); }
    // A form field of the last request to `endpoint` ("" when there is none).
    std::string lastField(std::string_view endpoint, std::string_view field);
};

}  // namespace signin_test
