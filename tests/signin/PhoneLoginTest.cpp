// Covers: HelloWorld (src/signin/HelloWorld.h); the fixture of PhoneLoginTest.h.
#include "signin/PhoneLoginTest.h"

#include "engine/LocalClock.h"
#include "engine/UserDefault.h"

namespace signin_test {

// Token and step are pasted in without JSON escaping, so they must not contain quotes or
// backslashes. For "t" and "s" the result is {"success": true, "payload": {"token": "t",
// "next_step": "s"}}.
std::string signInReply(std::string_view token, const char* nextStep) {
    std::string payload = R"({"token": ")" + std::string(token) + "\"";
    if (nextStep) payload += R"(, "next_step": ")" + std::string(nextStep) + "\"";
    return accepted(payload + "}");
}

std::string accepted(std::string_view payload) {
    return R"({"success": true, "payload": )" + std::string(payload) + "}";
}

void PhoneLoginTest::TearDown() {
    AppTest::TearDown();
    engine::clock::setFixedNow(std::nullopt);
    engine::clock::setTimeZone("");
}

void PhoneLoginTest::pressStartWithStoredNumber(std::string_view number) {
    setSetting("MYPHONENUM", number);
    openLogin();
    pressStart();
}

void PhoneLoginTest::openLogin() {
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
    // whatever scene is running.
    ASSERT_TRUE(boot());
    engine::Director::getInstance()->replaceScene(HelloWorld::createScene());
    frames(1);
    ASSERT_EQ(runningScreen(), "HelloWorld");
}

HelloWorld* PhoneLoginTest::screen() const {
    // Null as soon as another scene runs, so tests must not use it after a press that leaves the
    // login screen.
    return dynamic_cast<HelloWorld*>(engine::Director::getInstance()->getRunningScene());
}

std::string PhoneLoginTest::setting(std::string_view key) const {
    return engine::UserDefault::instance().getStringForKey(key);
}

void PhoneLoginTest::setSetting(std::string_view key, std::string_view value) {
    engine::UserDefault::instance().setStringForKey(key, value);
}

std::vector<std::string> PhoneLoginTest::apiCalls() {
    std::vector<std::string> calls;
    for (const auto& request : server().requests()) {
        if (request.endpoint == "getVersion" || request.method != "POST") continue;
        calls.push_back(request.endpoint);
    }
    return calls;
}

}  // namespace signin_test
