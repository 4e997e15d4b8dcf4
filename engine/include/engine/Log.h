// The platform log: every line has a priority, a tag and a text. Lines go to every registered sink
// (tests and the runner capture them); the standard-error sink is on unless switched off. Callers
// keep secrets (tokens, passwords, PINs, OTPs, request bodies) out of it: the log stores nothing.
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

// Sinks are called in the order they were added, on the thread that logs, never under a lock.
LogSinkId addLogSink(LogSink sink);
void removeLogSink(LogSinkId id);
void setStderrLogging(bool enabled);

}  // namespace engine
