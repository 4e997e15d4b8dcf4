// Covers: JoinCheck, Reg2 and Reg3 (src/signin/); the fixture of PartnerTest.h.
#include "signin/PartnerTest.h"

#include "app/ScreenRegistry.h"
#include "engine/Director.h"

namespace signin_test {

void PartnerTest::openScreen(std::string_view name) {
    ASSERT_TRUE(boot());
    frames(1);
    server().clearRequests();
    const ulvet::ScreenFactory factory = ulvet::findScreen(name);
    // Stops here when the name is unknown, since calling a null factory would crash the test run.
    ASSERT_NE(factory, nullptr) << name << " is not registered";
    engine::Director::getInstance()->replaceScene(factory());
    frames(1);
    ASSERT_EQ(runningScreen(), name);
}

std::string centreList(int count) {
    std::string items;
    for (int i = 1; i <= count; ++i) {
        // Commas go only between items, so a count of 0 gives an empty payload list and 2 gives C1
        // and C2 with one comma.
        if (i > 1) items += ",";
        items += R"({"center_code": "C)" + std::to_string(i) + R"(", "center_name": "센터)" +
                 std::to_string(i) + "\"}";
    }
    return R"({"success": true, "payload": [)" + items + "]}";
}

std::string PartnerTest::lastField(std::string_view endpoint, std::string_view field) {
    const auto sent = server().requestsTo(endpoint);
    if (sent.empty()) return {};
    // A request that lacks the field gives "" too, so an empty result alone does not show that
    // nothing was sent.
    return sent.back().field(field).value_or("");
}

}  // namespace signin_test
