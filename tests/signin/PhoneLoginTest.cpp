#include "signin/PhoneLoginTest.h"

#include "engine/UserDefault.h"

namespace signin_test {

void PhoneLoginTest::openLogin() {
    ASSERT_TRUE(boot());
    engine::Director::getInstance()->replaceScene(HelloWorld::createScene());
    frames(1);
    ASSERT_EQ(runningScreen(), "HelloWorld");
}

HelloWorld* PhoneLoginTest::screen() const {
    return dynamic_cast<HelloWorld*>(engine::Director::getInstance()->getRunningScene());
}

std::string PhoneLoginTest::setting(std::string_view key) const {
    return engine::UserDefault::instance().getStringForKey(key);
}

void PhoneLoginTest::setSetting(std::string_view key, std::string_view value) {
    engine::UserDefault::instance().setStringForKey(key, value);
}

std::vector<std::string> PhoneLoginTest::messages() const {
    std::vector<std::string> shown;
    for (const auto& box : messageBoxes()) shown.push_back(box.title + "|" + box.text);
    return shown;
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
