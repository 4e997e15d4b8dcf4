// The platform log: every line has a priority, a tag and a text. Lines go to every registered sink
// that takes their priority (tests and the runner capture them); the standard-error sink is on
// unless switched off. A line no output takes is dropped before its text is made, so a debug line
// costs next to nothing where nothing prints it. Callers keep secrets (tokens, passwords, PINs,
// OTPs, request bodies) out of it: the log stores nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The usual platform priorities.
enum LogPriority : int {
    kLogVerbose = 2,
    kLogDebug = 3,
    kLogInfo = 4,
    kLogWarn = 5,
    kLogError = 6,
};

struct LogLine {
    int priority = kLogDebug;
    std::string tag;
    std::string text;
};

using LogSink = std::function<void(const LogLine&)>;
using LogSinkId = std::size_t;

void log(int priority, std::string_view tag, std::string_view text);
// printf-style; the text is cut at 4095 bytes.
void logf(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// True when some output takes lines of `priority`: for a caller whose text costs to make.
bool isLogged(int priority);

// Sinks are called in the order they were added, on the thread that logs, never under a lock. A
// sink takes the lines of `lowestPriority` and above.
LogSinkId addLogSink(LogSink sink, int lowestPriority = kLogVerbose);
void removeLogSink(LogSinkId id);
void setStderrLogging(bool enabled);

}  // namespace engine
