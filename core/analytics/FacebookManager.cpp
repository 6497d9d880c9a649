/*
 * Sends activation and app events to the sink on the Social channel, with Init setting the flag
 * that lets LogEvent through.
 */
#include "core/analytics/FacebookManager.h"

namespace quillory::lindrel {

void FacebookManager::Init() {
    m_Initialized = true;
    AnalyticsRecord record;
    record.Channel = AnalyticsChannel::Social;
    record.Kind = AnalyticsRecordKind::Activation;
    record.Name = "activated";
    m_Sink->Append(std::move(record));
}

void FacebookManager::LogEvent(std::string_view evt, std::optional<float> value,
                               const std::map<std::string, std::string>& parameters) {
    if (!m_Initialized) return;
    AnalyticsRecord record;
    record.Channel = AnalyticsChannel::Social;
    record.Kind = AnalyticsRecordKind::Event;
    record.Name = std::string(evt);
    // Checks presence, so an explicit 0 is recorded while an omitted value stays unset.
    if (value) record.Value = *value;
    // A std::map iterates in key order, so parameters are stored sorted by name.
    for (const auto& [name, text] : parameters) record.Parameters.emplace_back(name, text);
    m_Sink->Append(std::move(record));
}

}  // namespace quillory::lindrel
