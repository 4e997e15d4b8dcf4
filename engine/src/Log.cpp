/*
 * Delivers log lines to stderr and to registered sinks, each with its own priority threshold. A
 * line first passes a lock-free test against the lowest threshold in force; log then copies the
 * matching sinks under the registry's lock and calls them after letting it go, so a sink may
 * itself log or change the sink list without deadlock. Every change to the outputs recomputes that
 * lowest threshold before the lock is released.
 */
#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The HTTP worker may log too, so the sink list is guarded; sinks run on a snapshot of it.
struct Sink {
    LogSinkId id = 0;
    int lowestPriority = kLogVerbose;
    // Shared, so a sink removed while a line is being delivered stays alive for that snapshot and
    // may still receive the line.
    std::shared_ptr<const LogSink> call;
};

struct SinkRegistry {
    std::mutex mutex;
    std::vector<Sink> sinks;
    LogSinkId nextId = 1;
    bool stderrEnabled = true;
    // The lowest priority some output takes (INT_MAX: none), read without the lock.
    std::atomic<int> lowestTaken{kLogVerbose};

    // After any change; the caller holds the lock.
    void updateLowestTaken() {
        // With stderr off and sinks at warn and error the result is warn; with no sinks either it
        // stays INT_MAX.
        int lowest = stderrEnabled ? kLogVerbose : INT_MAX;
        for (const Sink& sink : sinks) lowest = std::min(lowest, sink.lowestPriority);
        // Relaxed order is enough because the value is just an early filter: log compares each
        // sink's own threshold again under the lock.
        lowestTaken.store(lowest, std::memory_order_relaxed);
    }
};

SinkRegistry& registry() {
    static SinkRegistry instance;
    return instance;
}

char priorityLetter(int priority) {
    switch (priority) {
        case kLogVerbose:
            return 'V';
        case kLogDebug:
            return 'D';
        case kLogInfo:
            return 'I';
        case kLogWarn:
            return 'W';
        case kLogError:
            return 'E';
        default:
            return '?';
    }
}

}  // namespace

bool isLogged(int priority) {
    return priority >= registry().lowestTaken.load(std::memory_order_relaxed);
}

void log(int priority, std::string_view tag, std::string_view text) {
    if (!isLogged(priority)) return;
    const LogLine line{priority, std::string(tag), std::string(text)};
    std::vector<std::shared_ptr<const LogSink>> snapshot;
    bool toStderr = false;
    {
        SinkRegistry& sinks = registry();
        std::lock_guard lock(sinks.mutex);
        snapshot.reserve(sinks.sinks.size());
        for (const Sink& sink : sinks.sinks) {
            if (priority >= sink.lowestPriority) snapshot.push_back(sink.call);
        }
        toStderr = sinks.stderrEnabled;
    }
    if (toStderr) {
        std::fprintf(stderr, "%c/%.*s: %.*s\n", priorityLetter(priority), static_cast<int>(line.tag.size()),
                     line.tag.data(), static_cast<int>(line.text.size()), line.text.data());
    }
    for (const auto& sink : snapshot) (*sink)(line);
}

void logf(int priority, const char* tag, const char* format, ...) {
    // Tested before formatting, so a line nobody takes costs no vsnprintf call.
    if (!isLogged(priority)) return;
    char buffer[4096];
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    // A negative result is a formatting error and drops the line; text beyond 4095 characters is
    // cut, still null-terminated.
    if (written < 0) return;
    log(priority, tag != nullptr ? tag : "", buffer);
}

LogSinkId addLogSink(LogSink sink, int lowestPriority) {
    SinkRegistry& sinks = registry();
    std::lock_guard lock(sinks.mutex);
    const LogSinkId id = sinks.nextId++;
    sinks.sinks.push_back({id, lowestPriority, std::make_shared<const LogSink>(std::move(sink))});
    sinks.updateLowestTaken();
    return id;
}

void removeLogSink(LogSinkId id) {
    SinkRegistry& sinks = registry();
    std::lock_guard lock(sinks.mutex);
    std::erase_if(sinks.sinks, [id](const Sink& sink) { return sink.id == id; });
    sinks.updateLowestTaken();
}

void setStderrLogging(bool enabled) {
    SinkRegistry& sinks = registry();
    std::lock_guard lock(sinks.mutex);
    sinks.stderrEnabled = enabled;
    sinks.updateLowestTaken();
}

}  // namespace engine
