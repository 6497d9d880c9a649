/*
 * Hands each log line to one process-wide sink, or to standard error while that is empty.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace quillory::engine {
namespace {

// Built on first use, so static initialisers elsewhere can already log.
LogSink& Sink() {
    static LogSink sink;
    return sink;
}

}  // namespace

LogSink SetLogSink(LogSink sink) {
    return std::exchange(Sink(), std::move(sink));
}

void Log(LogLevel level, std::string_view line) {
    if (const auto& sink = Sink()) {
        sink(level, line);
        return;
    }
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    // The view may lack a terminating null, so the precision bounds the read.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

}  // namespace quillory::engine
