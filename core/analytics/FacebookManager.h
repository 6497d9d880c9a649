#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/analytics/AnalyticsSink.h"
#include "essentials/scene/SceneSingleton.h"

namespace quillory::lindrel {

// The social service's app events. Events are logged only once the service is initialised
// (Init) and dropped before. Until the outside service is linked in, they go to the sink.
class FacebookManager : public brackenkit::essentials::SceneSingleton<FacebookManager> {
public:
    // Initialises the service (at once, with none linked in) and reports the app as activated.
    // A second call only reports the activation again.
    void Init();
    bool IsInitialized() const { return m_Initialized; }

    void LogEvent(std::string_view evt, std::optional<float> value = std::nullopt,
                  const std::map<std::string, std::string>& parameters = {});

    AnalyticsSink& Sink() const { return *m_Sink; }
    void SetSink(AnalyticsSink& sink) { m_Sink = &sink; }

private:
    bool m_Initialized = false;
    AnalyticsSink* m_Sink = &AnalyticsSink::Shared();
};

}  // namespace quillory::lindrel
