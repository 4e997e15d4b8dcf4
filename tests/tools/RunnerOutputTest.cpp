// The runner's event lines: text made safe for a terminal and for JSON.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/Json.h"
#include "tools/RunnerProcess.h"
#include "ulvet-run/EventLog.h"

namespace runner_test {
namespace {

// Sends each text through two logs, one for people and one for JSON. Control characters show as
// visible escapes to a person but come back unchanged from the parsed JSON, while invalid UTF-8
// becomes U+FFFD in both.
TEST(RunnerOutput, TextIsMadeSafeForTheTerminalAndForJson) {
    struct Case {
        std::string text;
        std::string human;  // what a person's line shows
        std::string json;   // what the JSON line's text reads as
    };
    const std::string fffd = "\xEF\xBF\xBD";
    // The length 7 keeps the text whole past its null byte. A sequence cut short gives one
    // replacement for its two bytes, whereas bytes that cannot form a sequence give one each.
    const Case cases[] = {
        {"한글 ok", "한글 ok", "한글 ok"},
        {"\x1b[2J\x07", "\\u001B[2J\\u0007", "\x1b[2J\x07"},
        {std::string("a\0b\tc\nd", 7), "a\\u0000b\\tc\\nd", std::string("a\0b\tc\nd", 7)},
        {"\x7f\xc2\x9b", "\\u007F\\u009B", "\x7f\xc2\x9b"},
        {"a\xff", "a" + fffd, "a" + fffd},
        {"\xe2\x82", fffd, fffd},                                  // cut short
        {"\xc0\xaf", fffd + fffd, fffd + fffd},                    // overlong
        {"\xed\xa0\x80", fffd + fffd + fffd, fffd + fffd + fffd},  // a surrogate
        {"\xf4\x90\x80\x80x", fffd + fffd + fffd + fffd + "x",
         fffd + fffd + fffd + fffd + "x"},  // past U+10FFFF
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.human);
        std::ostringstream person, machine;
        ulvet::run::EventLog(person, false, false).log(0, "t", c.text);
        ulvet::run::EventLog(machine, true, false).log(0, "t", c.text);
        EXPECT_EQ(person.str(), "   0.000  log  t: " + c.human + "\n");
        // Drops the closing newline, which the control character check below would reject.
        const std::string line = machine.str().substr(0, machine.str().size() - 1);
        EXPECT_EQ(ulvet::run::validUtf8(line), line);
        for (char byte : line) EXPECT_GE(static_cast<unsigned char>(byte), 0x20);
        // JSON permits U+009B unescaped, but a terminal may act on it, so the raw bytes must not
        // appear.
        EXPECT_EQ(line.find("\xc2\x9b"), std::string::npos);
        engine::json::ParseResult parsed = engine::json::parse(line);
        ASSERT_TRUE(parsed.ok()) << line;
        EXPECT_EQ(engine::json::text(parsed.root(), "text"), c.json);
    }
}

}  // namespace
}  // namespace runner_test
