#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The HTTP worker may log too, so the sink list is guarded; sinks run on a snapshot of it.
struct SinkRegistry {
    std::mutex mutex;
    std::vector<std::pair<LogSinkId, std::shared_ptr<const LogSink>>> sinks;
    LogSinkId nextId = 1;
    bool stderrEnabled = true;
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

void log(int priority, std::string_view tag, std::string_view text) {
    const LogLine line{priority, std::string(tag), std::string(text)};
    std::vector<std::shared_ptr<const LogSink>> snapshot;
    bool toStderr = false;
    {
        SinkRegistry& sinks = registry();
        std::lock_guard lock(sinks.mutex);
        snapshot.reserve(sinks.sinks.size());
        for (const auto& entry : sinks.sinks) snapshot.push_back(entry.second);
        toStderr = sinks.stderrEnabled;
    }
    if (toStderr) {
        std::fprintf(stderr, "%c/%.*s: %.*s\n", priorityLetter(priority), static_cast<int>(line.tag.size()),
                     line.tag.data(), static_cast<int>(line.text.size()), line.text.data());
    }
    for (const auto& sink : snapshot) (*sink)(line);
}

void logf(int priority, const char* tag, const char* format, ...) {
    char buffer[4096];
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (written < 0) return;
    log(priority, tag != nullptr ? tag : "", buffer);
}

LogSinkId addLogSink(LogSink sink) {
    SinkRegistry& sinks = registry();
    std::lock_guard lock(sinks.mutex);
    const LogSinkId id = sinks.nextId++;
    sinks.sinks.emplace_back(id, std::make_shared<const LogSink>(std::move(sink)));
    return id;
}

void removeLogSink(LogSinkId id) {
    SinkRegistry& sinks = registry();
    std::lock_guard lock(sinks.mutex);
    std::erase_if(sinks.sinks, [id](const auto& entry) { return entry.first == id; });
}

void setStderrLogging(bool enabled) {
    SinkRegistry& sinks = registry();
    std::lock_guard lock(sinks.mutex);
    sinks.stderrEnabled = enabled;
}

}  // namespace engine
