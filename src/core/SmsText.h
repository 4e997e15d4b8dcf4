// The SMS texts the app asks the host to send: the transfer notice, the bare share link and the
// invitation. A text never exceeds 499 bytes: a long sender name is shortened at a UTF-8 character
// boundary, a link is never cut, and a text that cannot fit even so is not sent at all (nullopt).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ulvet {

inline constexpr std::size_t kSmsTextLimit = 499;

// Up to four decimals, trailing zeros dropped but one kept: 10 gives "10.0", 0.05 gives "0.05".
std::string formatSmsAmount(double amount);

// The longest prefix of `text` of at most `maxBytes` bytes that ends on a character boundary.
std::string_view cutAtCharacterBoundary(std::string_view text, std::size_t maxBytes);

std::optional<std::string> transferNoticeText(std::string_view sender, double amount,
                                              std::string_view symbol);
std::optional<std::string> shareLinkText(std::string_view link);
// nullopt also without a link.
std::optional<std::string> invitationText(std::string_view sender, std::string_view link);

}  // namespace ulvet
