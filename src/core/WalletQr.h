// The text every wallet QR code of the app encodes, "address/phone/symbol/Quor", and how a scanned
// or pasted text is split back into the recipient pieces of QV_Header::qrParts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ulvet {

// The text holds at most this many characters (it is formatted into a 255-byte buffer).
inline constexpr std::size_t kWalletQrTextLimit = 254;

// "%s/%s/%s/Quor" of address, own number and symbol; nothing when the text would not fit, since a
// cut text would encode a wrong address, and nothing when a piece holds a "/" or a NUL.
std::optional<std::string> walletQrText(std::string_view address, std::string_view phone,
                                        std::string_view symbol);

// Cuts `text` at every "/" as a line reader does and puts pieces 1, 2 and 3 into parts[0], [1] and
// [2]; an absent piece leaves its entry as it was, further pieces are ignored.
void splitQrText(const std::string& text, std::string (&parts)[3]);

}  // namespace ulvet
