/*
 * Passes log lines to one process-wide sink, or to standard error while that sink is empty, with
 * one mutex guarding both its replacement and its use.
 */
#include "essentials/log/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace brackenkit::essentials {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

// Built on first use, so logging during static initialization works too.
LogSink& CurrentSink() {
    static LogSink sink;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

}  // namespace

LogSink SetLogSink(LogSink sink) {
    std::lock_guard lock(SinkMutex());
    return std::exchange(CurrentSink(), std::move(sink));
}

void Log(LogLevel level, std::string_view line) {
    // Held while the sink runs, and not recursive: a sink must not call Log or SetLogSink itself.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()),
                 line.data());
}

}  // namespace brackenkit::essentials
