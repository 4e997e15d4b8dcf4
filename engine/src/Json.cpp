#include "engine/Json.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <new>

namespace engine::json {

namespace detail {
void failRapidjsonAssertion(const char* expression, const char* file, int line) {
    throw UsageError(std::string("rapidjson check failed: ") + expression + " (" + file + ":" +
                     std::to_string(line) + ")");
}
}  // namespace detail

namespace {

// Forwards the reader's events to the document being built and stops the parse as soon as a
// container would open past the nesting cap.
class DepthLimitedBuilder {
public:
    explicit DepthLimitedBuilder(Document& document) : document_(document) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned u) { return document_.Uint(u); }
    bool Int64(std::int64_t i) { return document_.Int64(i); }
    bool Uint64(std::uint64_t u) { return document_.Uint64(u); }
    bool Double(double d) { return document_.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.Key(text, length, copy);
    }
    bool StartObject() { return enter() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return enter() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

    bool stoppedTooDeep() const { return stoppedTooDeep_; }

private:
    bool enter() {
        if (depth_ >= kMaxDepth) {
            stoppedTooDeep_ = true;
            return false;
        }
        ++depth_;
        return true;
    }

    Document& document_;
    std::size_t depth_ = 0;
    bool stoppedTooDeep_ = false;
};

const Value& emptyArray() {
    static const Value empty(rapidjson::kArrayType);
    return empty;
}

const Value& emptyObject() {
    static const Value empty(rapidjson::kObjectType);
    return empty;
}

}  // namespace

ParseResult::ParseResult(ParseStatus status, Document document, std::size_t errorOffset)
    : status_(status), errorOffset_(errorOffset), document_(std::move(document)) {}

ParseResult parse(std::string_view body) {
    if (body.size() > kMaxBodyBytes) return ParseResult(ParseStatus::TooLarge, Document(), 0);

    Document document;
    rapidjson::MemoryStream stream(body.data(), body.size());
    bool tooDeep = false;
    rapidjson::ParseResult outcome;
    try {
        auto generate = [&](Document& target) {
            DepthLimitedBuilder builder(target);
            rapidjson::Reader reader;
            outcome = reader.Parse<rapidjson::kParseIterativeFlag>(stream, builder);
            tooDeep = builder.stoppedTooDeep();
            return !outcome.IsError();
        };
        document.Populate(generate);
    } catch (const UsageError&) {
        return ParseResult(ParseStatus::Malformed, Document(), stream.Tell());
    } catch (const std::bad_alloc&) {
        return ParseResult(ParseStatus::Malformed, Document(), stream.Tell());
    }

    if (tooDeep) return ParseResult(ParseStatus::TooDeep, Document(), outcome.Offset());
    if (outcome.IsError()) return ParseResult(ParseStatus::Malformed, Document(), outcome.Offset());
    // The reader takes a NUL byte for the end of the text; anything left after it is not JSON.
    if (stream.Tell() != body.size()) return ParseResult(ParseStatus::Malformed, Document(), stream.Tell());
    return ParseResult(ParseStatus::Ok, std::move(document), 0);
}

std::string text(const Value& value) {
    if (!value.IsString()) return {};
    return std::string(value.GetString(), value.GetStringLength());
}

std::string textOrNumber(const Value& value) {
    if (value.IsString()) return text(value);
    if (value.IsInt64()) return std::to_string(value.GetInt64());
    if (value.IsUint64()) return std::to_string(value.GetUint64());
    if (value.IsDouble()) {
        char buffer[64];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value.GetDouble());
        if (error != std::errc()) return {};
        return std::string(buffer, end);
    }
    return {};
}

std::int64_t integer(const Value& value) {
    if (value.IsInt64()) return value.GetInt64();
    if (value.IsDouble()) {
        const double d = value.GetDouble();
        // 2^63 is exact as a double; the range is half-open so the cast below is defined.
        constexpr double kLimit = 9223372036854775808.0;
        if (std::isfinite(d) && d >= -kLimit && d < kLimit) return static_cast<std::int64_t>(d);
    }
    return 0;
}

double number(const Value& value) {
    return value.IsNumber() ? value.GetDouble() : 0.0;
}

bool isTrue(const Value& value) {
    return value.IsTrue();
}

const Value& array(const Value& value) {
    return value.IsArray() ? value : emptyArray();
}

const Value& object(const Value& value) {
    return value.IsObject() ? value : emptyObject();
}

const Value* find(const Value& parent, std::string_view name) {
    if (!parent.IsObject() || name.size() > std::numeric_limits<rapidjson::SizeType>::max()) return nullptr;
    const char* characters = name.data() != nullptr ? name.data() : "";
    const Value key(rapidjson::StringRef(characters, static_cast<rapidjson::SizeType>(name.size())));
    const auto member = parent.FindMember(key);
    return member == parent.MemberEnd() ? nullptr : &member->value;
}

bool has(const Value& parent, std::string_view name) {
    return find(parent, name) != nullptr;
}

namespace {
const Value& memberOrNull(const Value& parent, std::string_view name) {
    static const Value null;
    const Value* member = find(parent, name);
    return member != nullptr ? *member : null;
}
}  // namespace

std::string text(const Value& parent, std::string_view name) {
    return text(memberOrNull(parent, name));
}

std::string textOrNumber(const Value& parent, std::string_view name) {
    return textOrNumber(memberOrNull(parent, name));
}

std::int64_t integer(const Value& parent, std::string_view name) {
    return integer(memberOrNull(parent, name));
}

double number(const Value& parent, std::string_view name) {
    return number(memberOrNull(parent, name));
}

bool isTrue(const Value& parent, std::string_view name) {
    return isTrue(memberOrNull(parent, name));
}

const Value& array(const Value& parent, std::string_view name) {
    return array(memberOrNull(parent, name));
}

const Value& object(const Value& parent, std::string_view name) {
    return object(memberOrNull(parent, name));
}

}  // namespace engine::json
