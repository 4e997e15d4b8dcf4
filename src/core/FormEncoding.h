// Request bodies as form text. Every text value is percent-encoded (A-Z, a-z, 0-9 and "-._*" stay,
// a space becomes "+", every other byte "%XX"), so a value holding "&" or "=" stays one value.
// Bodies are formatted from the endpoint's format string ("token=%s&symbol=all") and bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ulvet {

// A body holds fewer bytes than this unless its endpoint says otherwise.
inline constexpr std::size_t kRequestBodyLimit = 512;

std::string formEncode(std::string_view value);

// One value for a format directive: a text for "%s", an integer for "%d", "%ld" and "%lld", a number
// for "%f" and "%.Nf".
class FormArg {
public:
    FormArg(std::string_view text) : value_(text) {}
    FormArg(const char* text) : value_(std::string_view(text ? text : "")) {}
    FormArg(const std::string& text) : value_(std::string_view(text)) {}
    FormArg(int number) : value_(static_cast<std::int64_t>(number)) {}
    FormArg(long number) : value_(static_cast<std::int64_t>(number)) {}
    FormArg(long long number) : value_(static_cast<std::int64_t>(number)) {}
    FormArg(double number) : value_(number) {}

    const std::string_view* text() const { return std::get_if<std::string_view>(&value_); }
    const std::int64_t* integer() const { return std::get_if<std::int64_t>(&value_); }
    const double* number() const { return std::get_if<double>(&value_); }

private:
    std::variant<std::string_view, std::int64_t, double> value_;
};

// The body, or nullopt when it would hold `limit` bytes or more (the count includes what the
// encoding adds) or when the format and the values do not match ("%%" writes a "%").
std::optional<std::string> formatFormBody(std::string_view format, std::initializer_list<FormArg> values,
                                          std::size_t limit = kRequestBodyLimit);

}  // namespace ulvet
