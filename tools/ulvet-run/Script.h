// The runner's script language: one command a line, "#" starts a comment. A line becomes a
// Command or a parse error with its reason; running the commands is the Runner's business.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ulvet::run {

enum class CommandKind {
    Wait,        // wait S
    Frames,      // frames N
    Tap,         // tap PATH
    TapAt,       // tap-at X Y
    Drag,        // drag X1 Y1 X2 Y2
    Type,        // type PATH TEXT
    Return,      // return PATH
    Back,        // back
    Host,        // host NAME VALUE
    Background,  // background
    Foreground,  // foreground
    Open,        // open NAME
    Dump,        // dump [PATH]
};

struct Command {
    CommandKind kind = CommandKind::Frames;
    int line = 0;
    std::string path;                      // tap, type, return, dump ("" = the running screen)
    std::string text;                      // type: the text; host and open: the name
    std::optional<std::string> value;      // host: the value, nullopt for `null` (missing)
    double seconds = 0;                    // wait
    long frames = 0;                       // frames
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // tap-at (x1, y1), drag
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// nullopt (inside the variant's Command alternative) for a blank or comment-only line.
using ParsedLine = std::variant<std::optional<Command>, ScriptError>;

ParsedLine parseScriptLine(std::string_view line, int lineNumber);

// The longest wait one command may ask for, in app seconds.
inline constexpr double kMaxWaitSeconds = 24 * 60 * 60;
// The most frames one command may ask for (a day at 60 frames a second).
inline constexpr long kMaxFrames = 24L * 60 * 60 * 60;

}  // namespace ulvet::run
