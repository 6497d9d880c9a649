#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/analytics/AnalyticsSink.h"
#include "core/analytics/OpenParams.h"
#include "core/analytics/Parameter.h"
#include "essentials/scene/SceneSingleton.h"

namespace quillory::lindrel {

enum class FirebaseStateType { Loading = 0, Initialized = 1, FailedInitialization = 2 };

// The values of the push data key "messageType".
enum class MessageType { Daily = 0, Offer = 1, Theme = 2, Level = 3, Missions = 4, Challenge = 5 };

// The analytics and crash-reporting manager. It lives for the whole run (created by the
// start-up sequence); until the outside services are linked in, everything it reports goes
// to its AnalyticsSink. Reached through FirebaseManager::Instance(), which is null while no
// engine runs: callers check it.
class FirebaseManager : public brackenkit::essentials::SceneSingleton<FirebaseManager> {
public:
    static constexpr std::string_view PARAM_CURRENCY = "currency";
    static constexpr std::string_view PARAM_TYPE = "type";
    static constexpr std::string_view PARAM_VALUE = "value";
    static constexpr std::string_view PARAM_ORIGIN = "origin";
    static constexpr std::string_view EVENT_LVT = "LVT_UPDATE";
    static constexpr std::string_view MSG_TYPE = "messageType";
    static constexpr std::string_view COINS = "coins";
    static constexpr std::string_view WANDS = "wands";
    static constexpr std::string_view THEME_ID = "themeID";
    static constexpr std::string_view DIFFICULTY = "difficulty";

    FirebaseStateType State() const { return m_State; }

    // Starts the services: State is Loading until the dependency check completes, then
    // Initialized or FailedInitialization. With no outside service linked in the check
    // completes at once and succeeds.
    void Init();
    // Ends the dependency check: `available` false leaves the manager FailedInitialization
    // (events are still handed on; the "LVT" property is not set). Used by Init and by tests.
    void CompleteInit(bool available);

    // Events. An empty or missing parameter name (or an empty parameter list) logs the event
    // without parameters.
    void LogEvent(std::string_view eventName);
    void LogEvent(std::string_view eventName, const std::vector<Parameter>& parameters);
    void LogEvent(std::string_view eventName, const Parameter& parameter);
    void LogEvent(std::string_view eventName, std::string_view parameterName,
                  std::string_view parameterValue);
    void LogEvent(std::string_view eventName, std::string_view parameterName,
                  const char* parameterValue) {
        LogEvent(eventName, parameterName, std::string_view(parameterValue ? parameterValue : ""));
    }
    // One integer parameter (any integer type: a template so that a literal 0 is an integer).
    template <std::integral I>
    requires(!std::same_as<I, bool>) void LogEvent(std::string_view eventName,
                                                   std::string_view parameterName,
                                                   I parameterValue) {
        LogIntegerEvent(eventName, parameterName, static_cast<std::int64_t>(parameterValue));
    }
    // One text parameter whose value is "".
    void LogEvent(std::string_view eventName, std::string_view parameterName);

    void SetUserProperty(std::string_view name, std::string_view property);
    // Sets "LVT" to the decimal text of `value`, only once the services are Initialized.
    void SetUserPropertyLVT(std::int64_t value);
    // "paid_ad_impression" with "valuemicros", "currency", "precision", "adunitid", "network".
    void LogLVTFirebase(std::int64_t adValue, std::string_view currencyCode, int precision,
                        std::string_view adUnit, std::string_view network);
    // "LVT_UPDATE" with "currency", "origin", "type" (the precision text) and "value".
    void LogLVT(std::string_view origin, std::string_view currency, std::string_view precision,
                std::int64_t amount);
    // Sends a non-fatal error report with `message` to crash reporting.
    void LogException(std::string_view message);

    // Push messages and links. A message or link that asks for something becomes open
    // parameters, which go to the store when it is ready (see SetOpenParamsDelivery) and are
    // otherwise kept in OpenAppParams, replacing earlier ones, for the store to take.
    void OnMessageReceived(const std::map<std::string, std::string>& data);
    // A link is handled once per run; it must start with the deep-link prefix.
    void OnDynamicLink(const std::string& url);
    // The deep-link domain prefix, a setting.
    void SetDeepLinkPrefix(std::string prefix) { m_DeepLinkPrefix = std::move(prefix); }
    const std::string& DeepLinkPrefix() const { return m_DeepLinkPrefix; }
    // `storeReady` says whether the store takes parameters now; `deliver` hands them over (the
    // store's open-parameters event). Until set, parameters are kept in OpenAppParams.
    void SetOpenParamsDelivery(std::function<bool()> storeReady,
                               std::function<void(std::shared_ptr<IOpenParams>)> deliver);
    // Parameters received before the store was ready; the store takes (and so clears) them.
    std::shared_ptr<IOpenParams> OpenAppParams;
    std::shared_ptr<IOpenParams> TakeOpenAppParams() {
        return std::exchange(OpenAppParams, nullptr);
    }
    const std::vector<std::string>& ReceivedUrls() const { return m_ReceivedUrls; }

    // Turns on messaging; nothing after a failed start.
    void SetupMessaging();
    // Asks for notification permission, then turns on messaging; nothing after a failed start.
    void AskForPermission();
    bool MessagingEnabled() const { return m_MessagingEnabled; }
    bool PermissionRequested() const { return m_PermissionRequested; }
    // Nothing to clear on this platform.
    void ClearIOSBadge() {}

    // Where reports go; the shared sink unless a test gives another.
    AnalyticsSink& Sink() const { return *m_Sink; }
    void SetSink(AnalyticsSink& sink) { m_Sink = &sink; }

private:
    void LogIntegerEvent(std::string_view eventName, std::string_view parameterName,
                         std::int64_t parameterValue);
    void Deliver(std::string_view eventName, std::vector<Parameter> parameters);

    void Deliver(std::shared_ptr<IOpenParams> params);

    FirebaseStateType m_State = FirebaseStateType::Loading;
    std::vector<std::string> m_ReceivedUrls;
    std::string m_DeepLinkPrefix = "https://links.lindrel.quillory.com/";
    std::function<bool()> m_StoreReady;
    std::function<void(std::shared_ptr<IOpenParams>)> m_DeliverParams;
    bool m_MessagingEnabled = false;
    bool m_PermissionRequested = false;
    AnalyticsSink* m_Sink = &AnalyticsSink::Shared();
};

}  // namespace quillory::lindrel
