#include "EventLog.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace ulvet::run {

namespace {

constexpr std::string_view kMask = "***";

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Adds the quotes and escapes nothing inside; control characters are dealt with later, when human
// passes the finished text to oneLine.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    out.append(text);
    out += '"';
    return out;
}

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when there is none; for
// none, `invalid` is how many bytes form the broken start (at least 1), all replaced by one U+FFFD.
std::size_t validSequenceAt(std::string_view text, std::size_t& invalid) {
    // Going through unsigned char matters: where char is signed, bytes from 0x80 up would be
    // negative and fail the range comparisons.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    invalid = 1;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Checks the bytes after the lead, and a sequence cut off by the end of the text fails as
    // well. For E2 82 41 the third byte does not fit, so invalid becomes 2: the first two bytes
    // turn into one U+FFFD and the 41 is read again as "A".
    for (std::size_t i = 1; i < length; ++i) {
        const bool fits =
            i < text.size() && byte(i) >= (i == 1 ? low : 0x80) && byte(i) <= (i == 1 ? high : 0xBF);
        if (!fits) {
            invalid = i;
            return 0;
        }
    }
    return length;
}

// Calls `each` with every valid UTF-8 sequence of `text` in turn, and U+FFFD for each broken one.
template <typename Each>
void forEachCharacter(std::string_view text, Each each) {
    // Each round removes at least one byte, since invalid is never 0 when length is, so the loop
    // ends on arbitrary input.
    while (!text.empty()) {
        std::size_t invalid = 0;
        const std::size_t length = validSequenceAt(text, invalid);
        each(length > 0 ? text.substr(0, length) : kReplacement);
        text.remove_prefix(length > 0 ? length : invalid);
    }
}

// A control character that a terminal may act on: C0, DEL, and C1 (U+0080 to U+009F).
bool isControl(std::string_view character) {
    // Expects one whole character from forEachCharacter, never an empty view. The replacement
    // character has three bytes and so does not count as a control.
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
}

std::string unicodeEscape(std::string_view character) {
    unsigned code = static_cast<unsigned char>(character[0]);
    if (character.size() == 2)
        code = ((code & 0x1F) << 6) | (static_cast<unsigned char>(character[1]) & 0x3F);
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", code);
    return escape;
}

// A JSON line that is valid UTF-8 and shows no control character raw. The writer has escaped the
// C0 controls already; DEL and the C1 controls, valid in JSON, can only occur inside strings,
// where an escape means the same.
std::string terminalSafeJson(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    forEachCharacter(line, [&](std::string_view character) {
        if (isControl(character)) {
            out += unicodeEscape(character);
        } else {
            out.append(character);
        }
    });
    return out;
}

// A pair without "=" has no value to hide and counts as not secret.
bool isSecretPair(std::string_view pair) {
    const std::size_t equals = pair.find('=');
    return equals != std::string_view::npos && isSecretField(pair.substr(0, equals));
}

// The `&`-separated pairs with the value of every secret one replaced by ***.
std::string maskPairs(std::string_view pairs) {
    std::string out;
    out.reserve(pairs.size());
    // Runs once more than there are ampersands, so empty pairs and a trailing "&" survive.
    // "userid=a&pin=1234" becomes "userid=a&pin=***"; the name stays readable.
    while (true) {
        const std::size_t amp = pairs.find('&');
        const std::string_view pair = pairs.substr(0, amp);
        if (isSecretPair(pair)) {
            out.append(pair.substr(0, pair.find('=') + 1));
            out.append(kMask);
        } else {
            out.append(pair);
        }
        if (amp == std::string_view::npos) break;
        out += '&';
        pairs.remove_prefix(amp + 1);
    }
    return out;
}

// One word, blanks around it aside: a link with a line break after it is still the link alone.
bool isOneWord(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    return text.find_first_of(kBlanks) == std::string_view::npos;
}

}  // namespace

// Valid text comes back unchanged, control characters included; use oneLine where those must not
// reach a terminal.
std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachCharacter(text, [&](std::string_view character) { out.append(character); });
    return out;
}

// Backslashes already in the text are not doubled, so the result is meant for reading and cannot
// be turned back reliably.
std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachCharacter(text, [&](std::string_view character) {
        if (!isControl(character)) {
            out.append(character);
        } else if (character == "\n") {
            out += "\\n";
        } else if (character == "\r") {
            out += "\\r";
        } else if (character == "\t") {
            out += "\\t";
        } else {
            out += unicodeEscape(character);
        }
    });
    return out;
}

// The one list behind the masking of form bodies and URL queries. Names are compared exactly, case
// included, so a new secret field has to be added here under the name it is sent with.
bool isSecretField(std::string_view name) {
    // Logins, PINs, OTPs and the verification codes of SMS and e-mail.
    static constexpr std::array<std::string_view, 6> kSecrets = {"token", "userpw",   "pin",
                                                                 "otppw", "password", "confirm_number"};
    for (std::string_view secret : kSecrets) {
        if (name == secret) return true;
    }
    return false;
}

std::string maskFormBody(std::string_view body) {
    return maskPairs(body);
}

std::string maskUrlQuery(std::string_view url) {
    const std::size_t question = url.find('?');
    if (question == std::string_view::npos) return std::string(url);
    // The fragment is not part of the query and is put back untouched: "page?token=abc&x=1#top"
    // becomes "page?token=***&x=1#top".
    const std::size_t hash = url.find('#', question);
    const std::size_t end = hash == std::string_view::npos ? url.size() : hash;
    std::string out(url.substr(0, question + 1));
    out += maskPairs(url.substr(question + 1, end - question - 1));
    out.append(url.substr(end));
    return out;
}

std::vector<std::string> maskHostArguments(std::string_view method, std::vector<std::string> arguments) {
    // The shop view and the partner pages get the login token as their second argument.
    if ((method == "CallShopView" || method == "CallURL2") && arguments.size() > 1) arguments[1] = kMask;
    // A text of one word is the transfer's share link alone, which lets whoever holds it claim the
    // tokens; the notice and the invitation are sentences.
    if (method == "sendSMS" && arguments.size() > 1 && isOneWord(arguments[1])) arguments[1] = kMask;
    // An address may carry a secret in its query (a shop link with the login token).
    for (std::string& argument : arguments) {
        if (argument.find("://") != std::string::npos) argument = maskUrlQuery(argument);
    }
    return arguments;
}

// Builds one JSON event line: {"t":..,"event":..,...}.
class EventLog::JsonLine {
public:
    // Opens the object and writes the two fields common to all events; the caller adds its own and
    // must end with finish.
    JsonLine(double t, std::string_view event) : writer_(buffer_) {
        writer_.StartObject();
        key("t");
        // App time in milliseconds precision keeps lines stable across platforms.
        writer_.Double(std::round(t * 1000.0) / 1000.0);
        field("event", event);
    }
    void key(std::string_view name) {
        writer_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    }
    void field(std::string_view name, std::string_view value) {
        key(name);
        writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    void field(std::string_view name, long long value) {
        key(name);
        writer_.Int64(value);
    }
    // Named apart from field on purpose of overload choice: beside a bool overload, a string
    // literal would convert to bool sooner than to string_view.
    void flag(std::string_view name, bool value) {
        key(name);
        writer_.Bool(value);
    }
    void texts(std::string_view name, const std::vector<std::string>& values) {
        key(name);
        writer_.StartArray();
        for (const auto& value : values)
            writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
        writer_.EndArray();
    }
    // Accept replays the value into the writer, so a whole tree nests in the line without being
    // turned into a string first.
    void value(std::string_view name, const engine::json::Value& value) {
        key(name);
        value.Accept(writer_);
    }
    // Call it once, last. The escaping runs over the complete line because the writer lets DEL and
    // C1 characters through.
    void finish(std::ostream& out) {
        writer_.EndObject();
        out << terminalSafeJson(std::string_view(buffer_.GetString(), buffer_.GetSize())) << '\n';
        out.flush();
    }

private:
    rapidjson::StringBuffer buffer_;
    // Holds a reference to buffer_, so it has to stay declared after it.
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

// The stream is borrowed, not owned, and must outlive the log.
EventLog::EventLog(std::ostream& out, bool json, bool showSecrets)
    : out_(out), json_(json), showSecrets_(showSecrets) {}

// The time is padded to eight characters so the event names line up: 12.5 prints as two spaces and
// 12.500. Callers pass text raw, since oneLine is applied here; the event name is printed as it
// is.
void EventLog::human(double t, std::string_view event, std::string_view text) {
    char time[32];
    std::snprintf(time, sizeof time, "%8.3f", t);
    out_ << time << "  " << event;
    if (!text.empty()) out_ << "  " << oneLine(text);
    out_ << '\n';
    out_.flush();
}

void EventLog::scene(double t, std::string_view name) {
    if (!json_) return human(t, "scene", name);
    JsonLine line(t, "scene");
    line.field("name", name);
    line.finish(out_);
}

void EventLog::request(double t, std::string_view method, std::string_view url, std::string_view tag,
                       std::string_view body) {
    // An empty body is left out of the text form but kept as an empty string in JSON, where the
    // set of keys stays the same.
    const std::string shown = showSecrets_ ? std::string(body) : maskFormBody(body);
    const std::string shownUrl = showSecrets_ ? std::string(url) : maskUrlQuery(url);
    if (!json_) {
        std::string text = std::string(method) + " " + shownUrl + "  tag " + quoted(tag);
        if (!shown.empty()) text += "  " + shown;
        return human(t, "request", text);
    }
    JsonLine line(t, "request");
    line.field("method", method);
    line.field("url", shownUrl);
    line.field("tag", tag);
    line.field("body", shown);
    line.finish(out_);
}

// Logs the size of the reply, not its content.
void EventLog::reply(double t, std::string_view tag, bool ok, long status, std::size_t bytes) {
    if (!json_) {
        return human(t, "reply",
                     "tag " + quoted(tag) + (ok ? "  ok" : "  failed") + "  status " +
                         std::to_string(status) + "  " + std::to_string(bytes) + " bytes");
    }
    JsonLine line(t, "reply");
    line.field("tag", tag);
    line.flag("ok", ok);
    line.field("status", static_cast<long long>(status));
    line.field("bytes", static_cast<long long>(bytes));
    line.finish(out_);
}

void EventLog::message(double t, std::string_view title, std::string_view text) {
    if (!json_) return human(t, "message", "[" + std::string(title) + "] " + std::string(text));
    JsonLine line(t, "message");
    line.field("title", title);
    line.field("text", text);
    line.finish(out_);
}

void EventLog::host(double t, std::string_view method, const std::vector<std::string>& arguments,
                    bool reported) {
    // reported changes the text form alone, which then shows just the first argument, or empty
    // quotes if there is none. The JSON line has the same shape either way.
    const std::vector<std::string> shown = showSecrets_ ? arguments : maskHostArguments(method, arguments);
    if (!json_ && reported)
        return human(t, "host", std::string(method) + " reported " + quoted(shown.empty() ? "" : shown[0]));
    if (!json_) {
        std::string text = std::string(method) + "(";
        for (std::size_t i = 0; i < shown.size(); ++i) text += (i ? ", " : "") + quoted(shown[i]);
        return human(t, "host", text + ")");
    }
    JsonLine line(t, "host");
    line.field("method", method);
    line.texts("args", shown);
    line.finish(out_);
}

void EventLog::log(double t, std::string_view tag, std::string_view text) {
    if (!json_) return human(t, "log", std::string(tag) + ": " + std::string(text));
    JsonLine line(t, "log");
    line.field("tag", tag);
    line.field("text", text);
    line.finish(out_);
}

// The caller supplies both forms of the dump: JSON mode uses tree, text mode uses text.
void EventLog::tree(double t, const engine::json::Value& tree, std::string_view text) {
    if (!json_) {
        human(t, "tree", "");
        // Line by line: the dump keeps its lines, the texts in it are made safe like any other.
        while (!text.empty()) {
            // Without a further newline, end is npos and substr takes the rest, after which the
            // loop breaks. A dump that ends in a newline leaves text empty and adds no blank line.
            const std::size_t end = text.find('\n');
            out_ << oneLine(text.substr(0, end)) << '\n';
            if (end == std::string_view::npos) break;
            text.remove_prefix(end + 1);
        }
        out_.flush();
        return;
    }
    JsonLine line(t, "tree");
    line.value("tree", tree);
    line.finish(out_);
}

void EventLog::exit(double t) {
    if (!json_) return human(t, "exit", "the app ended");
    JsonLine line(t, "exit");
    line.finish(out_);
}

// A line number of 0 or less means the error belongs to no line; the text then has no prefix and
// the JSON object no "line" key.
void EventLog::error(double t, std::string_view text, int lineNumber) {
    if (!json_) {
        return human(t, "error",
                     lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " + std::string(text)
                                    : std::string(text));
    }
    JsonLine line(t, "error");
    line.field("text", text);
    if (lineNumber > 0) line.field("line", static_cast<long long>(lineNumber));
    line.finish(out_);
}

void EventLog::command(double t, std::string_view text) {
    // Commands are echoed in text mode only; JSON output has no event for them.
    if (!json_) human(t, ">", text);
}

}  // namespace ulvet::run
