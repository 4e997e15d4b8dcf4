// Amounts on screen: thousands grouped with ",", a "-" for negative values and, for the double
// form, up to four decimals without trailing zeros.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "core/QV_Header.h"

namespace {

// Every caller hands a buffer of at least this many bytes.
constexpr std::size_t kOutSize = 255;

// The digits with a "," after every third digit from the right, never after the leftmost one.
std::string grouped(std::string_view digits) {
    std::string text;
    text.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

std::string groupedMagnitude(std::uint64_t magnitude) {
    return grouped(std::to_string(magnitude));
}

std::uint64_t magnitudeOf(std::int64_t value) {
    return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                     : static_cast<std::uint64_t>(value);
}

// |x| truncated, kept inside the 64-bit range (huge values, infinities and NaN are not amounts).
std::int64_t truncatedMagnitude(double a) {
    if (!(a >= 0)) return 0;
    if (a >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(a);
}

int writeOut(const std::string& text, char* out) {
    if (!out) return 0;
    const std::size_t length = std::min(text.size(), kOutSize - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
    return static_cast<int>(length);
}

}  // namespace

int QV_Header::CommaNum(double x, char* out, bool integerOnly) {
    const double a = std::fabs(x);
    std::string integerDigits = std::to_string(truncatedMagnitude(a));
    std::string decimals;
    if (!integerOnly) {
        const std::int64_t f = truncatedMagnitude(a * 10000) % 10000;
        if (f != 0) {
            const int shown = f % 10 != 0 ? 4 : f % 100 != 0 ? 3 : f % 1000 != 0 ? 2 : 1;
            char rounded[400];
            const int length = std::snprintf(rounded, sizeof rounded, "%.4f", a);
            const std::string_view text(rounded, length > 0 ? static_cast<std::size_t>(length) : 0);
            const std::size_t point = text.find('.');
            if (point != std::string_view::npos) {
                if (text.substr(0, point) != integerDigits) {
                    // The fraction rounded up into the integer part (1.99996): show the rounded
                    // value rather than the old integer followed by ".0000".
                    integerDigits = std::string(text.substr(0, point));
                } else {
                    decimals = std::string(text.substr(point, 1 + static_cast<std::size_t>(shown)));
                }
            }
        }
    }
    std::string result = x < 0 ? "-" : "";
    result += grouped(integerDigits);
    result += decimals;
    return writeOut(result, out);
}

int QV_Header::CommaNum(std::int32_t value, char* out) {
    return CommaNum(static_cast<std::int64_t>(value), out);
}

int QV_Header::CommaNum(std::int64_t value, char* out) {
    std::string result = value < 0 ? "-" : "";
    result += groupedMagnitude(magnitudeOf(value));
    return writeOut(result, out);
}

int QV_Header::CommaNum(float value, char* out) {
    char text[400];
    const int length = std::snprintf(text, sizeof text, "%.4f", std::fabs(static_cast<double>(value)));
    const std::string_view formatted(text, length > 0 ? static_cast<std::size_t>(length) : 0);
    const std::size_t point = formatted.find('.');
    if (point == std::string_view::npos) return writeOut(std::string(formatted), out);  // inf, nan
    // The integer digits come from the same rounded text as the decimals, so 1.99999 reads 2.0000.
    std::string result = value < 0 ? "-" : "";
    result += grouped(formatted.substr(0, point));
    result += formatted.substr(point);
    return writeOut(result, out);
}

std::string QV_Header::CommaNum(std::int64_t value) {
    std::string result = value < 0 ? "-" : "";
    result += groupedMagnitude(magnitudeOf(value));
    return result;
}

void QV_Header::CommaNum(char* in, char* out) {
    (void)in;
    (void)out;
}
