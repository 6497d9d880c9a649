#pragma once

#include <functional>
#include <string_view>

namespace brackenkit::essentials {

enum class LogLevel { Info, Warning, Error, Exception };

// Where the library's log lines go. The application points this at the
// platform log at start-up; tests point it at a capture. The default writes
// to standard error. Lines may arrive from any thread (a dispatch refused on a
// worker thread logs from that thread), so the sink is called under a lock.
using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink and returns the previous one; an empty sink restores the
// standard-error default.
LogSink SetLogSink(LogSink sink);

void Log(LogLevel level, std::string_view line);
inline void LogInfo(std::string_view line) {
    Log(LogLevel::Info, line);
}
inline void LogWarning(std::string_view line) {
    Log(LogLevel::Warning, line);
}
inline void LogError(std::string_view line) {
    Log(LogLevel::Error, line);
}
inline void LogException(std::string_view line) {
    Log(LogLevel::Exception, line);
}

}  // namespace brackenkit::essentials
