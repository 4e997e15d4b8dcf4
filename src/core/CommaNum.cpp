// Amounts on screen: thousands grouped with ",", a "-" for negative values and, for the double
// form, up to four decimals without trailing zeros. Every text is built in a fixed buffer on the
// stack (these run for each list row and each keystroke). Every finite value is written in full,
// however large, since the transfer requests carry it in full: the longest text is a sign and the
// 309 digits of the largest double with their 102 separators (kAmountTextBytes).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/AmountText.h"
#include "core/QV_Header.h"

namespace {

constexpr std::size_t kMaxText = ulvet::kAmountTextBytes - 1;

// 2 to the power 38: below it two neighbouring doubles are less than 0.0001 apart, so a value lies
// within half of 0.0001 of its shortest text.
constexpr double kFineBelow = 274877906944.0;

// A text of at most kMaxText characters; what would not fit is dropped.
class ShortText {
public:
    void push(char c) {
        if (length_ < kMaxText) text_[length_++] = c;
    }
    void append(std::string_view part) {
        for (char c : part) push(c);
    }
    // The digits with a "," after every third digit from the right, never after the leftmost one.
    void appendGrouped(std::string_view digits) {
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) push(',');
            push(digits[i]);
        }
    }
    int copyTo(char* out) const {
        if (!out) return 0;
        std::memcpy(out, text_, length_);
        out[length_] = '\0';
        return static_cast<int>(length_);
    }
    std::string str() const { return std::string(text_, length_); }

private:
    // Only the first length_ bytes are ever read.
    char text_[kMaxText];
    std::size_t length_ = 0;
};

// The decimal digits of `magnitude` in `buffer` (at least 20 bytes), without a terminator.
std::string_view decimalDigits(std::uint64_t magnitude, char (&buffer)[20]) {
    std::size_t start = sizeof buffer;
    do {
        buffer[--start] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    return std::string_view(buffer + start, sizeof buffer - start);
}

// "-" for a negative value, then its grouped digits; the most negative value has its digits too.
ShortText groupedInteger(std::int64_t value) {
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char digits[20];
    ShortText text;
    if (value < 0) text.push('-');
    text.appendGrouped(decimalDigits(magnitude, digits));
    return text;
}

// The decimal text of a finite `a` >= 0, split at its "." (kept as lengths, so a copy stays whole).
class DecimalText {
public:
    DecimalText() = default;
    // Printed with `decimals` decimals, rounded: the text printf's "%.*f" gives, without its cost
    // (every list row formats two amounts).
    DecimalText(double a, int decimals) {
        take(std::to_chars(buffer_, buffer_ + sizeof buffer_ - 1, a, std::chars_format::fixed, decimals));
    }
    // As written: the shortest text that reads back as `a`. Truncating this text truncates the
    // value the member sees (0.57, not the 0.56999... of its binary form). A value below 0.0001 has
    // no digit in the four decimals shown and reads "0".
    static DecimalText written(double a) {
        DecimalText text;
        if (a < 0.0001) {
            text.buffer_[0] = '0';
            text.length_ = text.point_ = 1;
        } else {
            text.take(std::to_chars(text.buffer_, text.buffer_ + sizeof text.buffer_ - 1, a,
                                    std::chars_format::fixed));
        }
        return text;
    }
    std::string_view integer() const { return std::string_view(buffer_, point_); }
    // The digits after the ".".
    std::string_view fraction() const {
        return point_ < length_ ? std::string_view(buffer_ + point_ + 1, length_ - point_ - 1)
                                : std::string_view();
    }

private:
    void take(std::to_chars_result result) {
        length_ = result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - buffer_) : 0;
        point_ = std::string_view(buffer_, length_).find('.');
        if (point_ == std::string_view::npos) point_ = length_;
    }

    // At most 309 integer digits (the largest double) and a "." with four decimals, or "0." and
    // 4 + 17 decimals. Only the first length_ bytes are ever read.
    char buffer_[320];
    std::size_t length_ = 0;
    std::size_t point_ = 0;
};

// Infinities and NaN are no amounts.
int writeZero(char* out) {
    ShortText text;
    text.push('0');
    return text.copyTo(out);
}

}  // namespace

int QV_Header::CommaNum(double x, char* out, bool integerOnly) {
    const double a = std::fabs(x);
    if (!std::isfinite(a)) return writeZero(out);

    // The integer part and the first four decimals are truncated on the value as written, not by
    // a binary multiply, which reads 0.0401 as 0.0400999... and so drops its last decimal.
    const DecimalText exact = DecimalText::written(a);
    std::string_view integerDigits = exact.integer();
    std::string_view decimals;
    DecimalText rounded;
    if (!integerOnly) {
        const std::string_view kept = exact.fraction().substr(0, 4);
        const std::size_t lastNonZero = kept.find_last_not_of('0');
        const bool anyShown = lastNonZero != std::string_view::npos;
        if (anyShown && exact.fraction().size() <= 4 && a < kFineBelow) {
            // No more decimals written than are shown, and the value within half of the last one
            // shown: rounded to four decimals it reads these very digits.
            decimals = kept.substr(0, lastNonZero + 1);
        } else if (anyShown) {
            // The value rounded to the decimals shown, not a cut of its four-decimal rounding:
            // from 2^38 up a value lies that far from its written text that the cut can read one
            // lower in the last decimal shown (…434.375 written "…434.4" would read "…434.3").
            const int shown = static_cast<int>(lastNonZero + 1);
            rounded = DecimalText(a, shown);
            if (rounded.integer() != exact.integer()) {
                // Rounding carried into the integer part (1.99996): the rounded value, no decimals.
                integerDigits = rounded.integer();
            } else {
                decimals = rounded.fraction();
            }
        }
    }

    ShortText text;
    if (x < 0) text.push('-');
    text.appendGrouped(integerDigits);
    if (!decimals.empty()) {
        text.push('.');
        text.append(decimals);
    }
    return text.copyTo(out);
}

int QV_Header::CommaNum(std::int32_t value, char* out) {
    return groupedInteger(value).copyTo(out);
}

int QV_Header::CommaNum(std::int64_t value, char* out) {
    return groupedInteger(value).copyTo(out);
}

int QV_Header::CommaNum(float value, char* out) {
    const double a = std::fabs(static_cast<double>(value));
    if (!std::isfinite(a)) return writeZero(out);
    // The integer digits come from the same rounded text as the decimals, so 1.99999 reads 2.0000
    // rather than 1.0000.
    const DecimalText rounded(a, 4);
    ShortText text;
    if (value < 0) text.push('-');
    text.appendGrouped(rounded.integer());
    text.push('.');
    text.append(rounded.fraction());
    return text.copyTo(out);
}

std::string QV_Header::CommaNum(std::int64_t value) {
    return groupedInteger(value).str();
}

void QV_Header::CommaNum(char* in, char* out) {
    (void)in;
    (void)out;
}

double ulvet::amountValue(const std::string& text) {
    // A plain decimal text, all a server sends, is read by from_chars, several times faster than
    // atof and to the same correctly rounded double. Anything else is left to atof: spaces, a "+",
    // hexadecimal, words, values out of range.
    const char* first = text.data();
    const char* last = first + text.size();
    const char* digits = first + (first != last && *first == '-' ? 1 : 0);
    const bool plain = digits != last && ((*digits >= '0' && *digits <= '9') || *digits == '.');
    const bool hexadecimal = last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (plain && !hexadecimal) {
        double value = 0;
        if (std::from_chars(first, last, value).ec == std::errc()) return value;
    }
    return std::atof(text.c_str());
}

std::string ulvet::amountText(double value) {
    char text[kAmountTextBytes];
    QV_Header::g()->CommaNum(value, text, false);
    return text;
}
