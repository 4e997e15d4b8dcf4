// Engine-wide rapidjson configuration. A failed rapidjson assertion throws `engine::json::UsageError`
// instead of aborting the process or reading a union member of the wrong type. Include this header
// (Json.h does) before any rapidjson header, in every file that uses rapidjson.
#pragma once

#if defined(RAPIDJSON_RAPIDJSON_H_) && !defined(ULVET_JSON_CONFIG_H)
#error "engine/JsonConfig.h must be included before any rapidjson header"
#endif
#define ULVET_JSON_CONFIG_H 1

#include <stdexcept>

namespace engine::json {

// Raised where rapidjson would otherwise assert: a value read as a type it does not hold, an index
// past the end, a missing member read through operator[]. The checked accessors of Json.h never
// raise it; only direct rapidjson calls that skip the type test can.
class UsageError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {
[[noreturn]] void failRapidjsonAssertion(const char* expression, const char* file, int line);
}  // namespace detail

}  // namespace engine::json

#ifndef RAPIDJSON_ASSERT
#define RAPIDJSON_ASSERT(expression)     \
    ((expression) ? static_cast<void>(0) \
                  : ::engine::json::detail::failRapidjsonAssertion(#expression, __FILE__, __LINE__))
#endif
