/*
 * Writes request bodies by walking a printf-like format and replacing each directive with the next
 * value, encoded when it is text. The value's type must match its directive, and the values must
 * run out exactly when the format does. A mismatch, an unknown directive or a body that reaches
 * the limit gives nullopt, never a partial body.
 */
#include "core/FormEncoding.h"

#include <cstdio>
#include <vector>

namespace ulvet {

namespace {

bool keptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '*';
}

// A "%f" or "%.Nf" directive's precision, or nullopt for anything else.
std::optional<int> fixedPrecision(std::string_view spec) {
    if (spec == "f") return 6;
    if (spec.size() == 3 && spec[0] == '.' && spec[1] >= '0' && spec[1] <= '9' && spec[2] == 'f')
        return spec[1] - '0';
    return std::nullopt;
}

}  // namespace

std::string formEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (char ch : value) {
        // As a signed char, a byte above 0x7F would be negative and spoil the table index below.
        // Byte 0xEA gives "%EA", and "&" (0x26) gives "%26".
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            encoded.push_back(ch);
        } else if (c == ' ') {
            encoded.push_back('+');
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[c >> 4]);
            encoded.push_back(kHex[c & 0x0F]);
        }
    }
    return encoded;
}

std::optional<std::string> formatFormBody(std::string_view format, std::initializer_list<FormArg> values,
                                          std::size_t limit) {
    std::string body;
    const FormArg* next = values.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c != '%') {
            body.push_back(c);
            ++i;
            continue;
        }
        // The directive runs up to its conversion letter.
        std::size_t end = i + 1;
        // For "%.2f" this stops at "f" and the spec becomes ".2f". An unsupported letter does not
        // stop the scan, so "%x=%s" yields the spec "x=%", which matches no directive and fails.
        while (end < format.size() && format[end] != 's' && format[end] != 'd' && format[end] != 'f' &&
               format[end] != '%')
            ++end;
        if (end >= format.size()) return std::nullopt;
        const std::string_view spec = format.substr(i + 1, end - i);
        i = end + 1;
        if (spec == "%") {
            body.push_back('%');
            continue;
        }
        if (next == values.end()) return std::nullopt;
        const FormArg& value = *next++;
        if (spec == "s") {
            if (!value.text()) return std::nullopt;
            body += formEncode(*value.text());
        } else if (spec == "d" || spec == "ld" || spec == "lld") {
            if (!value.integer()) return std::nullopt;
            body += std::to_string(*value.integer());
        } else if (std::optional<int> precision = fixedPrecision(spec)) {
            const double* number = value.number();
            if (!number) return std::nullopt;
            // Large enough for the longest finite double: a sign, 309 digits, the point and 9
            // decimals make 320 characters.
            std::vector<char> text(400);
            const int length = std::snprintf(text.data(), text.size(), "%.*f", *precision, *number);
            if (length < 0 || static_cast<std::size_t>(length) >= text.size()) return std::nullopt;
            body.append(text.data(), static_cast<std::size_t>(length));
        } else {
            return std::nullopt;
        }
        // Checked after each value, so an oversized body stops early; the test after the loop
        // covers trailing literal text. With a limit of 512, 511 bytes pass.
        if (body.size() >= limit) return std::nullopt;
    }
    // A value left over means the format had too few directives, which is refused like having too
    // many.
    if (next != values.end() || body.size() >= limit) return std::nullopt;
    return body;
}

}  // namespace ulvet
