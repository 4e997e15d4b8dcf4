/*
 * Turns one line of script text into a Command, an empty result for a blank or comment-only line,
 * or a ScriptError carrying the line number. parseScriptLine cuts the comment, trims, takes the
 * first word as the command name, and lets the matching branch consume the remaining words. The
 * helpers pass string_views into the caller's line and shrink a shared `rest`, so words must be
 * taken in left-to-right order. Whatever a Command keeps is copied into its own strings, so it
 * doesn't depend on the line afterwards.
 */
#include "Script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ulvet::run {

namespace {

// Counting '\r' as a space lets lines with CRLF endings parse like those ending in '\n' alone.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A "#" starts a comment at the start of the line or after a space, outside double quotes, so
// "#" inside a typed word or a quoted label text stays part of it.
std::string_view withoutComment(std::string_view line) {
    // An unclosed quote keeps this true to the end of the line, so a later "#" is then text.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') quoted = !quoted;
        if (c == '#' && !quoted && (i == 0 || isSpace(line[i - 1]))) return line.substr(0, i);
    }
    return line;
}

// Splits off the next word; a PATH word may hold spaces inside double quotes ("로그인 하기").
std::string_view nextWord(std::string_view& rest) {
    // Only leading separators matter here; the one after the word stays in `rest`, which
    // restOfLine relies on. The quotes themselves stay in the returned word, and an empty word
    // means nothing was left.
    rest = trim(rest);
    bool quoted = false;
    std::size_t end = 0;
    while (end < rest.size() && (quoted || !isSpace(rest[end]))) {
        if (rest[end] == '"') quoted = !quoted;
        ++end;
    }
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// The rest of the line after the one space that separates it from the previous word.
std::string_view restOfLine(std::string_view rest) {
    // Only one separator goes, so further leading spaces belong to the text: "type A", three
    // spaces and "hi" gives "hi" with two spaces before it.
    if (!rest.empty() && isSpace(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && isSpace(rest.back())) rest.remove_suffix(1);
    return rest;
}

bool parseNumber(std::string_view word, double& out) {
    if (word.empty()) return false;
    // strtod needs a terminated string, which a view into the middle of a line doesn't provide.
    const std::string text(word);
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole word must be consumed, so "1.5x" fails; isfinite also turns away "inf", "nan" and
    // values that overflow.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

bool parseCoordinate(std::string_view word, float& out) {
    double value = 0;
    // The range is checked as a double, before narrowing to float; `out` is left untouched on
    // failure.
    if (!parseNumber(word, value) || std::fabs(value) > 1e6) return false;
    out = static_cast<float>(value);
    return true;
}

}  // namespace

ParsedLine parseScriptLine(std::string_view rawLine, int lineNumber) {
    std::string_view rest = trim(withoutComment(rawLine));
    if (rest.empty()) return std::optional<Command>{};

    auto fail = [&](std::string message) { return ParsedLine{ScriptError{lineNumber, std::move(message)}}; };
    Command command;
    command.line = lineNumber;
    const std::string word(nextWord(rest));
    // Looks at `rest` as it stands when called, so it must come after the branch has taken its
    // words.
    auto noMoreWords = [&] { return trim(rest).empty(); };
    auto takePath = [&](bool required) {
        const std::string_view path = nextWord(rest);
        command.path = std::string(path);
        return !required || !path.empty();
    };
    // Fills the targets in order and also rejects surplus words: "tap-at 10 20 30" fails.
    auto takeCoordinates = [&](std::initializer_list<float*> into) {
        for (float* target : into) {
            if (!parseCoordinate(nextWord(rest), *target)) return false;
        }
        return noMoreWords();
    };

    if (word == "wait") {
        double seconds = 0;
        if (!parseNumber(nextWord(rest), seconds) || !noMoreWords() || seconds < 0 ||
            seconds > kMaxWaitSeconds)
            return fail("wait wants a number of seconds from 0 to 86400");
        command.kind = CommandKind::Wait;
        command.seconds = seconds;
    } else if (word == "frames") {
        const std::string_view count = nextWord(rest);
        long frames = -1;
        auto parsed = std::from_chars(count.data(), count.data() + count.size(), frames);
        // from_chars stops at the first character that doesn't fit, so "1.5" is caught by the
        // pointer check and an overflowing count by the error code.
        if (count.empty() || parsed.ec != std::errc() || parsed.ptr != count.data() + count.size() ||
            frames < 0 || frames > kMaxFrames || !noMoreWords())
            return fail("frames wants a whole number of frames");
        command.kind = CommandKind::Frames;
        command.frames = frames;
    } else if (word == "tap" || word == "return") {
        command.kind = word == "tap" ? CommandKind::Tap : CommandKind::Return;
        if (!takePath(true) || !noMoreWords()) return fail(word + " wants one PATH");
    } else if (word == "tap-at") {
        command.kind = CommandKind::TapAt;
        if (!takeCoordinates({&command.x1, &command.y1})) return fail("tap-at wants X Y");
    } else if (word == "drag") {
        command.kind = CommandKind::Drag;
        if (!takeCoordinates({&command.x1, &command.y1, &command.x2, &command.y2}))
            return fail("drag wants X1 Y1 X2 Y2");
    } else if (word == "type") {
        command.kind = CommandKind::Type;
        if (!takePath(true)) return fail("type wants PATH TEXT");
        // Text is optional: "type A" alone gives an empty string.
        command.text = std::string(restOfLine(rest));
    } else if (word == "back" || word == "background" || word == "foreground") {
        command.kind = word == "back"         ? CommandKind::Back
                       : word == "background" ? CommandKind::Background
                                              : CommandKind::Foreground;
        if (!noMoreWords()) return fail(word + " takes nothing more");
    } else if (word == "host") {
        command.kind = CommandKind::Host;
        command.text = std::string(nextWord(rest));
        if (command.text.empty()) return fail("host wants NAME VALUE");
        const std::string_view value = restOfLine(rest);
        // A bare null means a missing value, while "null" in quotes is the four-letter string.
        if (value == "null") {
            command.value.reset();
        } else if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            // Drops only the outer pair of quotes, which keeps spaces just inside them; the size
            // check stops a lone quote from counting as both ends.
            command.value = std::string(value.substr(1, value.size() - 2));
        } else {
            command.value = std::string(value);
        }
    } else if (word == "open") {
        command.kind = CommandKind::Open;
        command.text = std::string(nextWord(rest));
        if (command.text.empty() || !noMoreWords()) return fail("open wants the NAME of a screen class");
    } else if (word == "dump") {
        command.kind = CommandKind::Dump;
        // The result can be ignored because an optional path can't fail; an absent one stays "".
        takePath(false);
        if (!noMoreWords()) return fail("dump wants at most one PATH");
    } else {
        return fail("unknown command \"" + word + "\"");
    }
    return std::optional<Command>{std::move(command)};
}

}  // namespace ulvet::run
