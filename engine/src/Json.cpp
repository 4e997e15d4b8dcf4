#include "engine/Json.h"

#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace engine::json {

namespace detail {
void failRapidjsonAssertion(const char* expression, const char* file, int line) {
    throw UsageError(std::string("rapidjson check failed: ") + expression + " (" + file + ":" +
                     std::to_string(line) + ")");
}
}  // namespace detail

namespace {

// Forwards the reader's events to the document being built and stops the parse as soon as a
// container would open past the nesting cap. Texts are copied into the document even when the
// reader decoded them in place: a value copied out of the document with rapidjson then copies them
// too instead of pointing into the parser's buffer, which the next parse reuses.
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
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        return document_.RawNumber(text, length, true);
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        return document_.String(text, length, true);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) { return document_.Key(text, length, true); }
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

namespace detail {

// What a parse needs besides its body, handed from one result to the next: a copy of the body, in
// which the reader decodes texts in place (rather than letter by letter into a buffer of its own),
// the first block of the document's memory, the allocators and the reader with its buffer. Made
// anew for each parse they would cost every reply several allocations and a fresh 64 KiB block.
struct ParseSpace {
    // rapidjson's own block size: a body that fits needs no other block.
    static constexpr std::size_t kFirstBlockBytes = 64 * 1024;

    std::string text;
    alignas(std::max_align_t) unsigned char firstBlock[kFirstBlockBytes];
    rapidjson::CrtAllocator system;
    rapidjson::MemoryPoolAllocator<> pool{firstBlock, sizeof firstBlock, kFirstBlockBytes, &system};
    Document document{&pool, 1024, &system};
    rapidjson::Reader reader{&system, 256};
    // The size of the body read last: after a large one the buffers may be large too.
    std::size_t bodyBytes = 0;
    ParseSpace* next = nullptr;
};

}  // namespace detail

namespace {

// Spaces kept per thread for the next parse; more are freed when their result goes.
constexpr int kKeptSpaces = 2;

// Set once this thread's shelf is gone, so that a result destroyed later (a static one at exit)
// frees its space instead of shelving it. Trivially destructible, so it can still be read then.
thread_local bool tShelfGone = false;

struct SpaceShelf {
    detail::ParseSpace* first = nullptr;
    int count = 0;

    SpaceShelf() = default;
    SpaceShelf(const SpaceShelf&) = delete;
    SpaceShelf& operator=(const SpaceShelf&) = delete;
    ~SpaceShelf() {
        tShelfGone = true;
        while (first) delete std::exchange(first, first->next);
    }
};

SpaceShelf* shelf() {
    if (tShelfGone) return nullptr;
    static thread_local SpaceShelf own;
    return &own;
}

detail::ParseSpace* takeSpace() {
    SpaceShelf* spaces = shelf();
    // Default-initialised: the first block needs no zeroing.
    if (!spaces || !spaces->first) return new detail::ParseSpace;
    --spaces->count;
    return std::exchange(spaces->first, spaces->first->next);
}

void giveBack(detail::ParseSpace* space) noexcept {
    SpaceShelf* spaces = shelf();
    if (!spaces || spaces->count >= kKeptSpaces || space->bodyBytes > detail::ParseSpace::kFirstBlockBytes) {
        delete space;
        return;
    }
    // The values live in the pool, which needs no value destroyed: emptying it frees any further
    // block and leaves the first one for the next document.
    space->document.SetNull();
    space->pool.Clear();
    space->next = spaces->first;
    spaces->first = space;
    ++spaces->count;
}

}  // namespace

ParseResult::ParseResult(ParseResult&& other) noexcept
    : status_(std::exchange(other.status_, ParseStatus::Malformed)),
      errorOffset_(std::exchange(other.errorOffset_, 0)),
      space_(std::exchange(other.space_, nullptr)) {}

ParseResult& ParseResult::operator=(ParseResult&& other) noexcept {
    if (this != &other) {
        if (space_) giveBack(space_);
        status_ = std::exchange(other.status_, ParseStatus::Malformed);
        errorOffset_ = std::exchange(other.errorOffset_, 0);
        space_ = std::exchange(other.space_, nullptr);
    }
    return *this;
}

ParseResult::~ParseResult() {
    if (space_) giveBack(space_);
}

const Value& ParseResult::root() const {
    static const Value null;
    return space_ ? space_->document : null;
}

ParseResult parse(std::string_view body) {
    if (body.size() > kMaxBodyBytes) return ParseResult(ParseStatus::TooLarge, 0);

    // Holds the space from here on, so that every way out below gives it back.
    ParseResult readable(ParseStatus::Ok, 0);
    readable.space_ = takeSpace();
    detail::ParseSpace& space = *readable.space_;
    space.bodyBytes = body.size();
    // Ends in a NUL byte, as the in-place reader needs.
    space.text.assign(body);
    rapidjson::InsituStringStream stream(space.text.data());
    bool tooDeep = false;
    rapidjson::ParseResult outcome;
    try {
        auto generate = [&](Document& target) {
            DepthLimitedBuilder builder(target);
            // The recursive reader, the faster one: it goes one call deeper for each container it
            // opens, and the builder stops it at the nesting cap, so its depth stays bounded.
            outcome = space.reader.Parse<rapidjson::kParseInsituFlag>(stream, builder);
            tooDeep = builder.stoppedTooDeep();
            return !outcome.IsError();
        };
        space.document.Populate(generate);
    } catch (const UsageError&) {
        return ParseResult(ParseStatus::Malformed, stream.Tell());
    } catch (const std::bad_alloc&) {
        return ParseResult(ParseStatus::Malformed, stream.Tell());
    }

    if (tooDeep) return ParseResult(ParseStatus::TooDeep, outcome.Offset());
    if (outcome.IsError()) return ParseResult(ParseStatus::Malformed, outcome.Offset());
    // The reader takes a NUL byte for the end of the text; anything left after it is not JSON.
    if (stream.Tell() != body.size()) return ParseResult(ParseStatus::Malformed, stream.Tell());
    // The document holds its own texts: a large body's copy is not kept alongside it for as long
    // as the result lives (a contact list's for as long as its screen).
    if (space.text.size() > detail::ParseSpace::kFirstBlockBytes) std::string().swap(space.text);
    return readable;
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
    if (!parent.IsObject()) return nullptr;
    // Every handler reads its reply through here, member by member: the names are compared as they
    // lie in the document, without a key value made for the search or a type check on each member.
    for (auto member = parent.MemberBegin(), end = parent.MemberEnd(); member != end; ++member) {
        const Value& key = member->name;
        const std::size_t length = key.GetStringLength();
        if (length != name.size()) continue;
        // Names of one length mostly differ in their first letter: no comparison call for them.
        const char* letters = key.GetString();
        if (length == 0 || (letters[0] == name[0] && std::memcmp(letters, name.data(), length) == 0))
            return &member->value;
    }
    return nullptr;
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
