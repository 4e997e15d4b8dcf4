// Reading JSON from untrusted sources (server replies, the host's contact list). `parse` refuses
// bodies past a size cap or a nesting cap, and recurses no deeper than that cap; the accessors below
// read a member as the wanted type and give "", 0, false or an empty array when it is missing or of
// another type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The configuration has to precede every rapidjson header; include rapidjson through this header.
#include "engine/JsonConfig.h"
// The parts of rapidjson that engine and app use: documents, and writing JSON text.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace engine::json {

using Value = rapidjson::Value;
using Document = rapidjson::Document;

// Containers nested deeper than this make a body unreadable: [[1]] has depth 2.
inline constexpr std::size_t kMaxDepth = 64;
// Bodies larger than this many bytes are unreadable without being looked at.
inline constexpr std::size_t kMaxBodyBytes = std::size_t{16} * 1024 * 1024;

enum class ParseStatus {
    Ok,
    TooLarge,   // more than kMaxBodyBytes
    TooDeep,    // nesting past kMaxDepth
    Malformed,  // not one complete JSON value (an empty body included)
};

namespace detail {
struct ParseSpace;
}  // namespace detail

// The outcome of `parse`: the document when the body was readable, otherwise a null root. Move-only;
// the document's memory goes back to the parser when the result is destroyed.
class ParseResult {
public:
    ParseResult() = default;
    ParseResult(ParseResult&& other) noexcept;
    ParseResult& operator=(ParseResult&& other) noexcept;
    ~ParseResult();

    bool ok() const { return status_ == ParseStatus::Ok; }
    explicit operator bool() const { return ok(); }
    ParseStatus status() const { return status_; }
    // Byte offset where reading stopped; 0 when the body was readable or too large.
    std::size_t errorOffset() const { return errorOffset_; }

    // The root value; a JSON null when the body was unreadable.
    const Value& root() const;

private:
    friend ParseResult parse(std::string_view body);
    ParseResult(ParseStatus status, std::size_t errorOffset) : status_(status), errorOffset_(errorOffset) {}

    ParseStatus status_ = ParseStatus::Malformed;
    std::size_t errorOffset_ = 0;
    // Holds the document of a readable body; null otherwise.
    detail::ParseSpace* space_ = nullptr;
};

// Parses the whole of `body` as one JSON value; the reader's recursion stops at kMaxDepth. Trailing
// bytes after the value, a NUL byte included, make the body malformed.
ParseResult parse(std::string_view body);

// --- Reading a value as a type -------------------------------------------------------------------
std::string text(const Value& value);  // a string's text, else ""
// A string's text, an integer in decimal, a fractional number in its shortest round-trip form; else "".
std::string textOrNumber(const Value& value);
// An integral number that fits; a fractional one cut toward zero when it fits; else 0.
std::int64_t integer(const Value& value);
double number(const Value& value);        // any number, else 0
bool isTrue(const Value& value);          // exactly the JSON literal true
const Value& array(const Value& value);   // the value when it is an array, else an empty array
const Value& object(const Value& value);  // the value when it is an object, else an empty object

// --- Reading a member of an object ----------------------------------------------------------------
// The first member of that name; nullptr when `parent` is no object or has no such member.
const Value* find(const Value& parent, std::string_view name);
bool has(const Value& parent, std::string_view name);

// Each reads the member as the one-value form above does; a missing member reads as "", 0 and so on.
std::string text(const Value& parent, std::string_view name);
std::string textOrNumber(const Value& parent, std::string_view name);
std::int64_t integer(const Value& parent, std::string_view name);
double number(const Value& parent, std::string_view name);
bool isTrue(const Value& parent, std::string_view name);
const Value& array(const Value& parent, std::string_view name);
const Value& object(const Value& parent, std::string_view name);

}  // namespace engine::json
