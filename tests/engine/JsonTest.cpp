/*
 * Parses small documents and checks both the parse status and what the accessors read from the
 * result. A body is accepted, or refused as too deep, too large or malformed, and a refused one
 * has a null root. Values are references into their ParseResult, so the result must be held while
 * they are read. The accessors don't fail on a missing member or a wrong type but return an empty
 * text, zero, false or an empty container, which lets reads be chained without checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Json.h"

namespace json = engine::json;

namespace {

// Depth 2 gives [[]]; the innermost array is empty, so brackets alone make up the depth.
std::string nestedArrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Depth 2 gives {"a":{"a":1}}. The number in the middle is there because a member needs a value
// and adds no level.
std::string nestedObjects(std::size_t depth) {
    std::string body;
    for (std::size_t i = 0; i < depth; ++i) body += "{\"a\":";
    body += "1";
    body += std::string(depth, '}');
    return body;
}

}  // namespace

TEST(JsonParse, NestingUpToTheCapIsReadable) {
    EXPECT_TRUE(json::parse(nestedArrays(json::kMaxDepth)).ok());
    EXPECT_TRUE(json::parse(nestedObjects(json::kMaxDepth)).ok());
    // Scalars inside the deepest container do not count as a level.
    EXPECT_TRUE(json::parse(std::string(63, '[') + "{\"k\":[]}" + std::string(63, ']')).status() ==
                json::ParseStatus::TooDeep);
    // 62 arrays, the object and the array inside it make 64 levels, which is still allowed; 63
    // around the same object make 65 and are refused. The counts are written out, so they have to
    // change along with kMaxDepth.
    EXPECT_TRUE(json::parse(std::string(62, '[') + "{\"k\":[]}" + std::string(62, ']')).ok());
}

TEST(JsonParse, NestingPastTheCapIsUnreadable) {
    // The last body never closes its brackets, yet the answer must be TooDeep and not Malformed:
    // the parser has to stop at the cap. Following such input down by recursion could exhaust the
    // stack.
    for (const std::string& body : {nestedArrays(json::kMaxDepth + 1), nestedObjects(json::kMaxDepth + 1),
                                    nestedArrays(200000), std::string(1000000, '[')}) {
        const json::ParseResult parsed = json::parse(body);
        EXPECT_EQ(parsed.status(), json::ParseStatus::TooDeep) << body.size();
        EXPECT_TRUE(parsed.root().IsNull());
    }
}

TEST(JsonParse, BodiesPastTheSizeCapAreUnreadable) {
    // A string member that makes the body exactly the cap.
    const std::string prefix = "{\"s\":\"";
    const std::string suffix = "\"}";
    // The prefix takes 6 bytes and the suffix 2, so the text fills the cap less 8.
    std::string body =
        prefix + std::string(json::kMaxBodyBytes - prefix.size() - suffix.size(), 'x') + suffix;
    ASSERT_EQ(body.size(), json::kMaxBodyBytes);
    const json::ParseResult atCap = json::parse(body);
    ASSERT_TRUE(atCap.ok());
    EXPECT_EQ(json::text(atCap.root(), "s").size(), json::kMaxBodyBytes - prefix.size() - suffix.size());

    // Trailing space is valid JSON, so this one extra byte can be refused for its size alone.
    body.push_back(' ');
    EXPECT_EQ(json::parse(body).status(), json::ParseStatus::TooLarge);
}

TEST(JsonParse, BrokenBodiesAreMalformed) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after an embedded zero; as a C string, {}\0{"a":1} would end
    // early and read as a valid {}. The list also holds a number beyond the range of a double, a
    // leading byte order mark and a raw control character inside a string.
    for (const std::string& body :
         {""s, " "s, "{"s, "[1,]"s, "{\"a\" 1}"s, "nul"s, "\"open"s, "{} {}"s, "{}x"s, "{}\0{\"a\":1}"s,
          "1e400"s, "NaN"s, "\xEF\xBB\xBF{}"s, "{\"a\":\"\x01\"}"s}) {
        const json::ParseResult parsed = json::parse(body);
        EXPECT_EQ(parsed.status(), json::ParseStatus::Malformed) << "body: " << body;
        EXPECT_FALSE(parsed);
        EXPECT_TRUE(parsed.root().IsNull());
    }
}

TEST(JsonParse, ReadsAStringViewThatIsNotTerminated) {
    const std::string buffer = "[1,2]]]]";
    // The view covers [1,2] and is followed by another bracket instead of a zero. A parser that
    // ran past the given length would meet it and call the body malformed.
    const json::ParseResult parsed = json::parse(std::string_view(buffer).substr(0, 5));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.root().Size(), 2u);
}

TEST(JsonParse, ResultsKeepTheirDocumentsWhileOthersComeAndGo) {
    // The parser hands the memory of a result that is gone to the next parse: a result still held
    // must keep its own, whatever is parsed and dropped meanwhile, and a moved one goes with it.
    json::ParseResult first = json::parse(R"({"s":"one","esc":"a\"b\u00e9\n","a":[1,2,3]})");
    ASSERT_TRUE(first.ok());
    const json::Value& firstRoot = first.root();
    // The bodies differ in size and one fails to parse, so memory is taken and given back in
    // different ways while first is still held.
    for (const std::string& body :
         {std::string(R"({"s":"two"})"), std::string("[\"" + std::string(70000, 'y') + "\"]"),
          std::string("{"), std::string(R"({"s":"three","x":"yyyyyyyyyyyyyyyyyyyyyyyyyy"})")}) {
        json::ParseResult other = json::parse(body);
        EXPECT_EQ(json::text(firstRoot, "s"), "one");
    }
    json::ParseResult kept = json::parse(R"({"s":"four"})");
    json::ParseResult moved = std::move(first);
    EXPECT_TRUE(first.root().IsNull());
    // Moving a result keeps its root at the same address, so references taken before the move
    // remain valid, now through the new owner.
    EXPECT_EQ(&moved.root(), &firstRoot);
    // Assigning over a result that still holds a document, and in the next line over one that was
    // moved from, must leave the others untouched.
    kept = json::parse(R"({"s":"five"})");
    first = json::parse(R"({"s":"six"})");
    EXPECT_EQ(json::text(moved.root(), "s"), "one");
    EXPECT_EQ(json::text(moved.root(), "esc"), "a\"b\xC3\xA9\n");
    EXPECT_EQ(json::array(moved.root(), "a").Size(), 3u);
    EXPECT_EQ(json::text(kept.root(), "s"), "five");
    EXPECT_EQ(json::text(first.root(), "s"), "six");

    // A copy made with rapidjson owns its texts: it outlives the result it came from.
    json::Document copy;
    copy.CopyFrom(moved.root(), copy.GetAllocator());
    moved = json::ParseResult();
    // Has the same members with different and longer texts, so a copy that still pointed into the
    // released memory would show it.
    const json::ParseResult later = json::parse(R"({"s":"xyz","esc":"overwritten, longer than before"})");
    EXPECT_EQ(json::text(copy, "s"), "one");
    EXPECT_EQ(json::text(copy, "esc"), "a\"b\xC3\xA9\n");
}

class JsonAccessors : public ::testing::Test {
protected:
    void SetUp() override {
        // One member for each kind of value and its edges: big is the largest unsigned 64-bit
        // number, too large for a signed one, huge fits just a double, and dup appears twice.
        parsed_ = json::parse(R"({"s":"text","empty":"","i":42,"neg":-7,"big":18446744073709551615,
            "d":2.75,"nd":-3.5,"huge":1e300,"t":true,"f":false,"n":null,"a":[1,"x"],"o":{"k":"v"},
            "ko":"확인","dup":"first","dup":"second"})");
        ASSERT_TRUE(parsed_.ok());
    }
    const json::Value& root() const { return parsed_.root(); }
    json::ParseResult parsed_;
};

TEST_F(JsonAccessors, TextReadsOnlyStrings) {
    EXPECT_EQ(json::text(root(), "s"), "text");
    EXPECT_EQ(json::text(root(), "ko"), "확인");
    // Of two members with the same name, the first one counts.
    EXPECT_EQ(json::text(root(), "dup"), "first");
    // A member that really holds an empty text reads the same as a missing or mistyped one;
    // callers who must tell them apart need find().
    for (const char* name : {"empty", "i", "d", "t", "n", "a", "o", "missing", ""}) {
        EXPECT_EQ(json::text(root(), name), "") << name;
    }
}

TEST_F(JsonAccessors, TextOrNumberReadsStringsAndNumbers) {
    // The 20 digits of big come out exactly, which a detour through a double would not allow. The
    // text of a number may differ from the source: 1e300 becomes 1e+300.
    const std::pair<const char*, const char*> cases[] = {
        {"s", "text"}, {"i", "42"},        {"neg", "-7"},   {"big", "18446744073709551615"},
        {"d", "2.75"}, {"huge", "1e+300"}, {"t", ""},       {"n", ""},
        {"a", ""},     {"o", ""},          {"missing", ""},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(json::textOrNumber(root(), name), expected) << name;
}

TEST_F(JsonAccessors, NumbersReadAsZeroWhenNotNumbers) {
    // Fractions are cut toward zero, so -3.5 gives -3 and not -4. Numbers outside the signed
    // 64-bit range give 0 instead of wrapping, which would turn big into -1.
    const std::pair<const char*, std::int64_t> integers[] = {
        {"i", 42}, {"neg", -7}, {"d", 2}, {"nd", -3}, {"big", 0},     {"huge", 0},
        {"s", 0},  {"t", 0},    {"n", 0}, {"a", 0},   {"missing", 0},
    };
    for (const auto& [name, expected] : integers) EXPECT_EQ(json::integer(root(), name), expected) << name;

    EXPECT_DOUBLE_EQ(json::number(root(), "d"), 2.75);
    EXPECT_DOUBLE_EQ(json::number(root(), "i"), 42.0);
    EXPECT_DOUBLE_EQ(json::number(root(), "s"), 0.0);
    EXPECT_DOUBLE_EQ(json::number(root(), "t"), 0.0);
}

TEST_F(JsonAccessors, IsTrueOnlyForTheLiteralTrue) {
    EXPECT_TRUE(json::isTrue(root(), "t"));
    for (const char* name : {"f", "i", "s", "n", "missing"}) EXPECT_FALSE(json::isTrue(root(), name)) << name;
    const json::ParseResult textTrue = json::parse(R"({"success":"true","one":1})");
    EXPECT_FALSE(json::isTrue(textTrue.root(), "success"));
    EXPECT_FALSE(json::isTrue(textTrue.root(), "one"));
}

TEST_F(JsonAccessors, ContainersAreEmptyWhenMissingOrOfAnotherType) {
    EXPECT_EQ(json::array(root(), "a").Size(), 2u);
    EXPECT_EQ(json::text(json::object(root(), "o"), "k"), "v");
    for (const char* name : {"o", "s", "n", "missing"}) {
        // A reference comes back even when the member is missing, and it refers to a real empty
        // array, so a loop over it runs zero times.
        const json::Value& array = json::array(root(), name);
        EXPECT_TRUE(array.IsArray()) << name;
        EXPECT_EQ(array.Size(), 0u) << name;
        EXPECT_TRUE(array.Begin() == array.End());
    }
    for (const char* name : {"a", "s", "missing"}) {
        const json::Value& object = json::object(root(), name);
        EXPECT_TRUE(object.IsObject()) << name;
        EXPECT_EQ(object.MemberCount(), 0u) << name;
    }
    // Chained reads through absent levels stay safe.
    EXPECT_EQ(json::text(json::object(json::object(root(), "nope"), "deeper"), "message"), "");
}

TEST_F(JsonAccessors, MembersOfANonObjectReadAsDefaults) {
    const json::Value& array = json::array(root(), "a");
    EXPECT_EQ(json::find(array, "s"), nullptr);
    EXPECT_EQ(json::text(array, "s"), "");
    EXPECT_EQ(json::integer(array[0], "x"), 0);
    // Without a name, text() reads the value itself, here the second element.
    EXPECT_EQ(json::text(array[1]), "x");
    EXPECT_EQ(json::find(json::parse("nope").root(), "s"), nullptr);
}

TEST_F(JsonAccessors, NamesAreMatchedByTheirFullLength) {
    // The first name is three bytes long with a zero in the middle. It stands ahead of the plain
    // a, so a comparison that stopped at the zero would find it first and return nul for a.
    const json::ParseResult parsed = json::parse("{\"a\\u0000b\":\"nul\",\"\":\"blank\",\"a\":\"plain\"}");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(json::text(parsed.root(), std::string_view("a\0b", 3)), "nul");
    EXPECT_EQ(json::text(parsed.root(), ""), "blank");
    // A default view has a null data pointer and length 0; it must match the empty name like ""
    // does.
    EXPECT_EQ(json::text(parsed.root(), std::string_view()), "blank");
    EXPECT_EQ(json::text(parsed.root(), "a"), "plain");
}

TEST_F(JsonAccessors, RapidjsonMisuseThrowsInsteadOfAborting) {
    // RapidJSON reports misuse through an assertion, which by default ends the process. Here it
    // has to arrive as an exception for a wrong type, an absent member and an index past the end.
    EXPECT_THROW(static_cast<void>(root()["i"].GetString()), json::UsageError);
    EXPECT_THROW(static_cast<void>(root()["missing"]), json::UsageError);
    EXPECT_THROW(static_cast<void>(json::array(root(), "a")[5]), json::UsageError);
}
