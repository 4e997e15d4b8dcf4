/*
 * Turns the runner's command-line arguments into one Options value and holds the help text that
 * describes them. parseOptions walks the arguments once from left to right and passes the two
 * structured values, a screen size and a local time, to the small parsers above it. Those parsers
 * only answer yes or no; the message for a bad value is worded in parseOptions. The first problem
 * ends the walk with an empty optional and its text in `error`, which stays untouched on success.
 * Paths and addresses are stored as given, without a look at the disk or the network.
 */
#include "Options.h"

#include <charconv>
#include <cstdio>

namespace ulvet::run {

namespace {

// Splits at the first 'x' and needs both numbers to use up their whole side: "1080x2340" gives
// 1080 and 2340, while "1080x2340x2" fails because the second number stops before the end. The
// outputs may already be written when the result is false, so a caller must drop them then.
bool parseScreen(const std::string& text, int& width, int& height) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and reports an empty or overflowing number as an error, but it
    // does accept a minus sign, which is why the range check below tests for values above zero.
    auto first = std::from_chars(begin, begin + cross, width);
    if (first.ec != std::errc() || first.ptr != begin + cross) return false;
    auto second = std::from_chars(begin + cross + 1, end, height);
    if (second.ec != std::errc() || second.ptr != end) return false;
    // A phone screen, not a poster: keeps the design height and every layout finite.
    return width > 0 && height > 0 && width <= 20000 && height <= 20000;
}

// A local time in ISO 8601 form, "2026-12-31T23:59:30" (a space may stand for the "T").
bool parseLocalTime(const std::string& text, std::time_t& result) {
    std::tm fields{};
    char separator = 0;
    char rest = 0;
    // Exactly seven conversions must succeed. The eighth, `rest`, catches trailing text:
    // "2026-12-31T23:59:30Z" converts eight and is refused, and a time without seconds converts
    // fewer than seven.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &fields.tm_year, &fields.tm_mon,
                    &fields.tm_mday, &separator, &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &rest) != 7)
        return false;
    if (separator != 'T' && separator != ' ') return false;
    // Copied before mktime, which normalises `fields` in place, and before the month is shifted,
    // hence the -1 in the comparison below.
    const std::tm asGiven = fields;
    // std::tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11.
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    fields.tm_isdst = -1;
    result = std::mktime(&fields);
    // mktime moves a day past the month's end on; such a date is a typing error, not a wish.
    return result != static_cast<std::time_t>(-1) && fields.tm_mday == asGiven.tm_mday &&
           fields.tm_mon == asGiven.tm_mon - 1 && fields.tm_hour == asGiven.tm_hour;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop doesn't
        // read it as an option, even if it starts with a dash. `argument` still refers to the
        // option's own name.
        auto value = [&](std::string& into) {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return false;
            }
            into = arguments[++i];
            return true;
        };
        if (argument == "--assets") {
            if (!value(options.assetsDir)) return std::nullopt;
        } else if (argument == "--data") {
            if (!value(options.dataDir)) return std::nullopt;
        } else if (argument == "--api-base") {
            if (!value(options.apiBase)) return std::nullopt;
        } else if (argument == "--replies") {
            if (!value(options.repliesFile)) return std::nullopt;
        } else if (argument == "--host") {
            if (!value(options.hostFile)) return std::nullopt;
        } else if (argument == "--screen") {
            std::string screen;
            if (!value(screen)) return std::nullopt;
            if (!parseScreen(screen, options.screenWidth, options.screenHeight)) {
                error = "--screen wants WxH in pixels, such as 1080x2340";
                return std::nullopt;
            }
        } else if (argument == "--now") {
            std::string now;
            if (!value(now)) return std::nullopt;
            std::time_t at = 0;
            if (!parseLocalTime(now, at)) {
                error = "--now wants a local time such as 2026-12-31T23:59:30";
                return std::nullopt;
            }
            options.now = at;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--show-secrets") {
            options.showSecrets = true;
        } else if (argument == "--real-time") {
            options.realTime = true;
        } else if (argument == "--help" || argument == "-h") {
            // Help doesn't end the walk, so a bad argument after it still gives an error.
            options.help = true;
        } else if (argument == "-" || argument.empty() || argument[0] != '-') {
            // A lone "-" is tested before the dash rule, so it counts as a script and not as an
            // unknown option.
            if (options.script) {
                error = "only one script may be given";
                return std::nullopt;
            }
            options.script = argument;
        } else {
            error = "unknown option " + argument;
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the two options doesn't matter.
    if (!options.apiBase.empty() && !options.repliesFile.empty()) {
        error = "--api-base and --replies exclude each other";
        return std::nullopt;
    }
    return options;
}

// Adjacent literals join into one string, so a line ends only where a piece has its own \n. Option
// names are spelled out here separately from parseOptions, so a change there needs the same change
// here.
std::string usageText() {
    return "usage: ulvet-run [--assets DIR] [--data DIR] [--api-base URL] [--replies FILE] [--host FILE]\n"
           "                 [--screen WxH] [--now TIME] [--real-time] [--json] [--show-secrets]\n"
           "                 [SCRIPT | -]\n"
           "\n"
           "Plays the app headless. Without SCRIPT it plays the default scenario with built-in replies;\n"
           "'-' reads the script from standard input. One command a line, '#' starts a comment:\n"
           "  wait S | frames N | tap PATH | tap-at X Y | drag X1 Y1 X2 Y2 | type PATH TEXT | return PATH\n"
           "  back | host NAME VALUE | background | foreground | open NAME | dump [PATH]\n"
           "PATH: steps joined by '/', each a child tag (99), a label text (\"로그인\") or a type "
           "(@EditBox),\n"
           "  optionally [N] for the N-th match. A PATH that finds nothing ends the run with status 2.\n"
           "host VALUE: the rest of the line, \"...\" for a quoted text, null for a missing method.\n"
           "open NAME runs one frame, so the next command meets the new screen.\n"
           "\n"
           "--replies FILE  a JSON object: endpoint name -> reply object, or a list of them used in turn\n"
           "                (the last repeats); a text is sent as the raw body. \"{{server}}\" in a reply\n"
           "                is the loopback server's origin, and GET /files/NAME serves package file NAME.\n"
           "                A reply object's \"delay\": S holds that reply back S seconds (not sent).\n"
           "--host FILE     a JSON object: host method name -> text it returns, null for missing.\n"
           "--now TIME      the local time the app reads at start (2026-12-31T23:59:30), moving on with\n"
           "                app time; default: the machine's clock.\n"
           "--real-time     frames follow the wall clock (wait 1 lasts a second) and a reply comes in the\n"
           "                frame it arrives in; by default app time stands still while a request is out\n"
           "                and runs as fast as it can between requests.\n"
           "Exit status: 0 played to the end, 1 could not start, 2 a script or usage error,\n"
           "             128+N stopped by signal N (Ctrl-C: 130).\n";
}

}  // namespace ulvet::run
