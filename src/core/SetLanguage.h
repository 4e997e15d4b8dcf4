// The body of "setLanguage", which the two sign-ins and the settings tab send: the UI language as
// the server's language code.
#pragma once

#include <string_view>

namespace ulvet {

// "token=%s&code=en" for English, "token=%s&code=cn" for Chinese, "token=%s&code=ko" for every
// other value.
std::string_view setLanguageFormat(int language);

}  // namespace ulvet
