#include "core/WalletQr.h"

#include <vector>

#include "core/StringTools.h"

namespace ulvet {

std::optional<std::string> walletQrText(std::string_view address, std::string_view phone,
                                        std::string_view symbol) {
    // A piece holding the separator (or a NUL, which ends the encoded text) would be read back as
    // other pieces: an address of someone else's choosing, a phone number, a coin.
    for (std::string_view piece : {address, phone, symbol}) {
        if (piece.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) return std::nullopt;
    }
    std::string text;
    text.reserve(address.size() + phone.size() + symbol.size() + 8);
    text.append(address).append("/").append(phone).append("/").append(symbol).append("/Quor");
    if (text.size() > kWalletQrTextLimit) return std::nullopt;
    return text;
}

void splitQrText(const std::string& text, std::string (&parts)[3]) {
    const std::vector<std::string> pieces = tokenize_getline(text, '/');
    for (std::size_t i = 0; i < pieces.size() && i < 3; ++i) parts[i] = pieces[i];
}

}  // namespace ulvet
