#pragma once

#include <functional>
#include <string_view>

namespace quillory::engine {

enum class LogLevel { Info, Warning, Error };

// Receives every log line of the engine. The default writes to standard error; tests install
// their own to check what was logged. Main thread only.
using LogSink = std::function<void(LogLevel level, std::string_view line)>;

// Installs `sink` (an empty one restores the default) and returns the previous sink.
LogSink SetLogSink(LogSink sink);
void Log(LogLevel level, std::string_view line);

}  // namespace quillory::engine
