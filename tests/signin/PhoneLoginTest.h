// Covers: HelloWorld (src/signin/HelloWorld.h).
// The fixture of the phone-number login's tests: the app booted on the loopback server with the host
// stand-in, then the login screen opened as the host's logout request opens it, and short ways to
// press its buttons and read what it stored and sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/QV_Header.h"
#include "engine/Director.h"
#include "signin/HelloWorld.h"
#include "support/AppTest.h"

namespace signin_test {

// A successful "socialLogin" reply; a null step leaves "next_step" out.
std::string signInReply(std::string_view token, const char* nextStep);
// {"success": true, "payload": PAYLOAD}.
std::string accepted(std::string_view payload = "{}");

class PhoneLoginTest : public testkit::AppTest {
protected:
    void TearDown() override;

    // Boots the app (its first screen's requests find no script) and runs a new login screen.
    void openLogin();
    // A stored own number, the login screen, and the start button pressed.
    void pressStartWithStoredNumber(std::string_view number = "821012345678");

    HelloWorld* screen() const;
    QV_Header& shared() const { return *QV_Header::g(); }
    float w() const { return engine::Director::getInstance()->getVisibleSize().width; }
    float h() const { return engine::Director::getInstance()->getVisibleSize().height; }

    // The start button and the permission button lie on the same point.
    void pressStart() { tapAt(w() / 2, 78); }

    std::string setting(std::string_view key) const;
    void setSetting(std::string_view key, std::string_view value);
    // The endpoints of the API requests so far, in order, without the first screen's.
    std::vector<std::string> apiCalls();
};

}  // namespace signin_test
