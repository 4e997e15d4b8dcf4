#include "core/ContactNumber.h"

#include <array>
#include <cctype>
#include <limits>

#include "core/QV_Header.h"

namespace ulvet {

namespace {

constexpr std::array<std::string_view, 3> kLeadingCodes = {"82", "63", "86"};
constexpr std::array<std::string_view, 3> kDoubledCodes = {"8686", "6363", "8282"};

}  // namespace

bool cutAtCallingCode(std::string_view phone, std::string& number) {
    number.clear();
    number.reserve(phone.size());
    for (char c : phone) {
        if (c != '-') number.push_back(c);
    }
    for (std::string_view code : kLeadingCodes) {
        const std::size_t at = number.find(code);
        // A code that is not found gives npos, which fails this test as well. Position 1 leaves
        // room for one leading character: "+82-10" becomes "+8210" and then "8210".
        if (at <= 1) {
            number.erase(0, at);
            return true;
        }
    }
    return false;
}

std::string normaliseContactNumber(std::string_view phone, std::string_view countryCode) {
    std::string number;
    if (!cutAtCallingCode(phone, number)) number.insert(0, countryCode);

    for (std::string_view doubled : kDoubledCodes) {
        if (number.starts_with(doubled)) {
            number.erase(0, 2);
            break;
        }
    }
    return number;
}

bool isOnePhoneNumber(std::string_view phone) {
    const bool digit = phone.find_first_of("0123456789") != std::string_view::npos;
    return digit && phone.find(',') == std::string_view::npos;
}

bool onKoreanDevice() {
    const std::string country = QV_Header::g()->GetCountry();
    return country == "kr" || country == "KR";
}

void cutBeforeKoreanCode(std::string& phone) {
    const std::size_t code = phone.find("82");
    if (code == 0 || code == 1) phone.erase(0, code);
}

std::int64_t contactNumberValue(std::string_view number) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::size_t i = 0;
    while (i < number.size() && std::isspace(static_cast<unsigned char>(number[i]))) ++i;
    bool negative = false;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
    std::int64_t value = 0;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
        const int digit = number[i] - '0';
        // Tested before the multiplication, so the signed value cannot overflow: after
        // 922337203685477580 a 7 still fits, while an 8 saturates.
        if (value > (kMax - digit) / 10) return negative ? std::numeric_limits<std::int64_t>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

}  // namespace ulvet
