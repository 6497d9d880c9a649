#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analytics/Parameter.h"

namespace quillory::lindrel {

// The outside service a record was meant for.
enum class AnalyticsChannel { Analytics, CrashReporting, Social, Attribution };

enum class AnalyticsRecordKind {
    Event,         // name = event name (attribution: the event's token)
    UserProperty,  // name = property, text = its value
    NonFatal,      // text = the error's message
    Revenue,       // name = currency code, text = revenue source, value = amount in currency units
    Activation,    // the social service reported the app as activated
};

struct AnalyticsRecord {
    AnalyticsChannel Channel = AnalyticsChannel::Analytics;
    AnalyticsRecordKind Kind = AnalyticsRecordKind::Event;
    std::string Name;
    std::string Text;
    std::vector<Parameter> Parameters;
    std::optional<double> Value;

    // The parameter named `name`, or nullptr.
    const Parameter* Find(std::string_view name) const;
};

// Where the analytics, crash-reporting, social and attribution managers deliver what they
// report while no outside service is linked in. Every record is kept in memory, in order, so
// tests and tools can read what was reported, and is appended as one JSON line to a log file
// in the persistent data folder. Main thread only.
class AnalyticsSink {
public:
    static constexpr std::string_view LOG_FILE_NAME = "analytics.log";

    // The sink every manager writes to.
    static AnalyticsSink& Shared();

    void Append(AnalyticsRecord record);

    const std::vector<AnalyticsRecord>& Records() const { return m_Records; }
    // Analytics events (channel Analytics, kind Event) in the order logged.
    std::vector<const AnalyticsRecord*> Events() const;
    // Analytics event names in the order logged: the handy form for comparing a flow's events.
    std::vector<std::string> EventNames() const;
    // The last analytics event named `name`, or nullptr.
    const AnalyticsRecord* LastEvent(std::string_view name) const;
    std::size_t CountEvents(std::string_view name) const;
    // The last value set for the analytics user property `name`.
    std::optional<std::string> UserProperty(std::string_view name) const;
    // The messages of the non-fatal reports, in order.
    std::vector<std::string> NonFatalMessages() const;
    // Records of one channel and kind, in order.
    std::vector<const AnalyticsRecord*> Select(AnalyticsChannel channel,
                                               AnalyticsRecordKind kind) const;

    // Forgets the records kept in memory (the log file is left as it is).
    void Clear() { m_Records.clear(); }

    // The log file: by default LOG_FILE_NAME in the persistent data folder as it is at each
    // append. An explicit path replaces that; an empty path restores it.
    void SetLogFilePath(std::string path) { m_LogFilePath = std::move(path); }
    std::string LogFilePath() const;
    // Whether records are appended to the log file (on by default).
    void SetFileLogging(bool enabled) { m_FileLogging = enabled; }
    // The log file's size limit: a line that would take the file past it first moves the file
    // to LogFilePath() + ".1" (replacing the one kept before), so the log holds at most about
    // twice the limit. The file is the player's alone (0600).
    static constexpr std::size_t DefaultLogFileLimit = 1u << 20;
    void SetLogFileLimit(std::size_t bytes) { m_LogFileLimit = bytes; }

    // The JSON line written for `record` (without the line break): "channel", "kind" and
    // "name", then "text" and "value" when set, then "parameters" as [name, value] pairs, e.g.
    // {"channel":"analytics","kind":"event","name":"SpendCoins","parameters":[["BuyTheme",300]]}
    static std::string ToJsonLine(const AnalyticsRecord& record);

private:
    void WriteLine(const AnalyticsRecord& record) const;

    std::vector<AnalyticsRecord> m_Records;
    std::string m_LogFilePath;
    bool m_FileLogging = true;
    std::size_t m_LogFileLimit = DefaultLogFileLimit;
};

}  // namespace quillory::lindrel
