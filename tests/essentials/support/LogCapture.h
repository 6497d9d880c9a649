/*
 * Swaps the library's log sink for one that stores lines, so a test can list or count what was
 * logged, and puts the previous sink back on destruction.
 */
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "essentials/log/Log.h"

namespace brackenkit::essentials::testing {

// Collects the library's log lines for the lifetime of the object.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture() {
        // The sink keeps a pointer to this object, so the object must not move, and nested
        // captures must end in reverse order. The text arrives as a view and is copied to outlive
        // the call.
        m_Previous = SetLogSink([this](LogLevel level, std::string_view text) {
            std::lock_guard lock(m_Mutex);
            m_Lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { SetLogSink(std::move(m_Previous)); }

    std::vector<Line> Lines() const {
        std::lock_guard lock(m_Mutex);
        return m_Lines;
    }
    // Matches the level and the whole text, not a part of it.
    int Count(LogLevel level, const std::string& text) const {
        std::lock_guard lock(m_Mutex);
        return static_cast<int>(std::count_if(m_Lines.begin(), m_Lines.end(), [&](const Line& l) {
            return l.level == level && l.text == text;
        }));
    }
    bool Empty() const {
        std::lock_guard lock(m_Mutex);
        return m_Lines.empty();
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<Line> m_Lines;
    LogSink m_Previous;
};

}  // namespace brackenkit::essentials::testing
