#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/analytics/AnalyticsSink.h"
#include "essentials/scene/SceneSingleton.h"

namespace quillory::lindrel {

enum class EventID { Win_2_Games = 0, Play_10_Games = 1 };

// One attribution event: our id and the service's token for it.
struct AdjustEventDef {
    EventID ID = EventID::Win_2_Games;
    std::string EventToken;
};

// Attribution events and ad revenue. The application token and the event tokens are
// settings of the scene; the defaults below serve until the real ones are set. Until the
// outside service is linked in, what it tracks goes to the sink.
class AdjustManager : public brackenkit::essentials::SceneSingleton<AdjustManager> {
public:
    AdjustManager();

    // Starts the service with the application token (production environment, its own
    // logging suppressed).
    void Init();
    bool IsStarted() const { return m_Started; }

    // Tracks the event defined for `id`; an id without a definition is skipped.
    void LogEvent(EventID id);
    // Tracks ad revenue of adValue / 1,000,000 in `currencyCode` from `revenueSource`.
    void LogRevenue(std::int64_t adValue, std::string_view currencyCode,
                    std::string_view revenueSource);
    // The first definition with `id`, or nullptr.
    const AdjustEventDef* GetEventDefinition(EventID id) const;

    const std::string& AppToken() const { return m_AppToken; }
    void SetAppToken(std::string token) { m_AppToken = std::move(token); }
    const std::vector<AdjustEventDef>& EventsDefinition() const { return m_EventsDefinition; }
    void SetEventsDefinition(std::vector<AdjustEventDef> definitions) {
        m_EventsDefinition = std::move(definitions);
    }

    AnalyticsSink& Sink() const { return *m_Sink; }
    void SetSink(AnalyticsSink& sink) { m_Sink = &sink; }

private:
    std::string m_AppToken;
    std::vector<AdjustEventDef> m_EventsDefinition;
    bool m_Started = false;
    AnalyticsSink* m_Sink = &AnalyticsSink::Shared();
};

}  // namespace quillory::lindrel
