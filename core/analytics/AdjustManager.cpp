/*
 * Builds records on the Attribution channel and passes them to the sink, which keeps them.
 * LogEvent first maps its id to a token through m_EventsDefinition, while LogRevenue needs no
 * lookup. Both work whether or not Init has run.
 */
#include "core/analytics/AdjustManager.h"

namespace quillory::lindrel {

AdjustManager::AdjustManager()
    : m_AppToken("lindrel-app"),
      m_EventsDefinition{{EventID::Win_2_Games, "lindrel-win-2-games"},
                         {EventID::Play_10_Games, "lindrel-play-10-games"}} {}

void AdjustManager::Init() {
    m_Started = true;
}

const AdjustEventDef* AdjustManager::GetEventDefinition(EventID id) const {
    for (const AdjustEventDef& definition : m_EventsDefinition)
        if (definition.ID == id) return &definition;
    return nullptr;
}

void AdjustManager::LogEvent(EventID id) {
    const AdjustEventDef* definition = GetEventDefinition(id);
    if (definition == nullptr) return;
    AnalyticsRecord record;
    record.Channel = AnalyticsChannel::Attribution;
    record.Kind = AnalyticsRecordKind::Event;
    record.Name = definition->EventToken;
    // The record's name is only the token, so the numeric id goes along as a parameter;
    // Play_10_Games is sent as 1.
    record.Parameters.emplace_back("id", static_cast<int>(id));
    m_Sink->Append(std::move(record));
}

void AdjustManager::LogRevenue(std::int64_t adValue, std::string_view currencyCode,
                               std::string_view revenueSource) {
    AnalyticsRecord record;
    record.Channel = AnalyticsChannel::Attribution;
    record.Kind = AnalyticsRecordKind::Revenue;
    record.Name = std::string(currencyCode);
    record.Text = std::string(revenueSource);
    // The cast comes before the division to keep the fraction: 2,500,000 gives 2.5, where integer
    // division would give 2.
    record.Value = static_cast<double>(adValue) / 1'000'000.0;
    m_Sink->Append(std::move(record));
}

}  // namespace quillory::lindrel
