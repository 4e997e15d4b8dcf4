// Covers: HelloWorld2's login page (src/signin/HelloWorld2Login.cpp).
// The fixture of the login page's tests: the first screen booted on the loopback server up to its
// login page, and short ways to type the entries, press the buttons and script the sign-in replies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "signin/FirstScreenTest.h"

namespace signin_test {

// A successful "socialLogin" reply; `nextStep` is put in as JSON as it is (a text needs its quotes).
std::string signInReply(std::string_view token, std::string_view nextStep);

class LoginTest : public FirstScreenTest {
protected:
    // Boots the app and runs it up to its login page (version, catalogue of one coin, 0.1 s).
    void bootToLoginPage();

    // Types into the login page's boxes and presses its button.
    void signInWith(std::string_view id, std::string_view password);
    void pressLogin() { tap("99/99"); }

    // The endpoints of the POST requests the server received, in order.
    std::vector<std::string> postedEndpoints();
    // Runs one more frame, so the server has recorded every request sent so far.
    void settle() { frames(1); }

    static constexpr std::string_view kIdBox = "99/@EditBox[1]";
    static constexpr std::string_view kPasswordBox = "99/@EditBox[2]";
};

}  // namespace signin_test
