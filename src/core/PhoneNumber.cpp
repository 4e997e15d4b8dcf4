// The member's own phone number: the stored one or the host's, without dashes, either bare or led
// by its calling code, which is remembered for normalising contact numbers.
#include <array>
#include <string>
#include <string_view>

#include "core/HostCalls.h"
#include "core/QV_Header.h"
#include "core/StringTools.h"
#include "engine/UserDefault.h"

namespace {

// A normalised number holds at most this many characters; a longer one is refused.
constexpr std::size_t kMaxNumberLength = 49;

constexpr std::array<std::string_view, 3> kCallingCodes = {"82", "63", "86"};

bool startsWithCode(std::string_view number) {
    for (std::string_view code : kCallingCodes) {
        if (number.starts_with(code)) return true;
    }
    return false;
}

std::string codeForCountry(const std::string& country) {
    if (country == "cn" || country == "CN") return "86";
    if (country == "ph" || country == "PH") return "63";
    return "82";
}

}  // namespace

std::string QV_Header::GetMyPhoneNum(bool withCode) {
    std::string number = engine::UserDefault::instance().getStringForKey("MYPHONENUM", "");
    if (number.empty()) number = ulvet::host_call::text("GetMyPhoneNum");

    if (!withCode) {
        // Tested before the dashes go, as the stored form "82-10-..." begins with its code.
        if (startsWithCode(number)) number.erase(0, 2);
        ReplaceString(number, "-", "");
        return number.size() > kMaxNumberLength ? std::string() : number;
    }

    countryCode.clear();
    if (number.empty()) return {};
    ReplaceString(number, "-", "");

    std::string code;
    std::size_t from = std::string::npos;
    for (std::string_view candidate : kCallingCodes) {
        const std::size_t at = number.find(candidate);
        if (at <= 1) {
            code = std::string(candidate);
            from = at;
            break;
        }
    }
    std::string result;
    if (from != std::string::npos) {
        result = number.substr(from);
    } else {
        code = codeForCountry(GetCountry());
        result = code + number;
    }
    if (result.starts_with("8686") || result.starts_with("6363") || result.starts_with("8282"))
        result.erase(0, 2);
    if (result.size() > kMaxNumberLength) return {};
    countryCode = code;
    return result;
}
