// Texts chosen by the UI language, and the fixed texts of the shared pop-ups. A screen shows its
// Chinese text when the language is Chinese, its English text when it is English, and its Korean
// text for every other value.
#pragma once

#include <string_view>

namespace ulvet {

std::string_view byLanguage(int language, std::string_view korean, std::string_view english,
                            std::string_view chinese);
// The same for the running UI language (QV_Header's), the one way a screen picks its text.
std::string_view uiText(std::string_view korean, std::string_view english, std::string_view chinese);

// The title of the app's message boxes.
std::string_view messageTitle(int language);
// The title of the boxes that say "Confirm" in English rather than "OK" (the two-wallet rule, the
// invitation limit, the phone verification, the swap screen's arrows).
std::string_view confirmTitle(int language);
// The text shown when a reply is missing or a request could not be made.
std::string_view checkInformationText(int language);
// The text shown when the reply of a request that moves tokens or changes wallets is missing or
// unreadable: the request may have reached the server, so its outcome is not known.
std::string_view outcomeUnknownText(int language);
// The band a first back-key press shows on the root screens.
std::string_view backToastText(int language);

inline constexpr std::string_view kParseErrorText = "Parse error";
inline constexpr std::string_view kNoMatchVersionText = "No Match Version";
inline constexpr std::string_view kFailedTitle = "Failed";

}  // namespace ulvet
