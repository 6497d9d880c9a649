/*
 * Turns analytics calls into records for a sink, and turns push messages and links into requests
 * to open something in the game. On the reporting side, each event, user property and error report
 * becomes an AnalyticsRecord that is appended to m_Sink at once; only the "LVT" property looks at
 * the start-up state first. On the incoming side, text is parsed into one of the IOpenParams
 * types, and input that can't be used ends quietly. Both sides end in a Deliver overload: the one
 * taking a name and parameters feeds the sink, the one taking a shared pointer feeds the store or
 * the single waiting slot OpenAppParams.
 */
#include "core/analytics/FirebaseManager.h"

#include <charconv>
#include <optional>

#include "engine/core/Random.h"

namespace quillory::lindrel {

// Loading is overwritten before this returns, so a caller sees Initialized right after Init.
// Calling it again after a failed start also ends in Initialized.
void FirebaseManager::Init() {
    m_State = FirebaseStateType::Loading;
    CompleteInit(true);
}

void FirebaseManager::CompleteInit(bool available) {
    m_State = available ? FirebaseStateType::Initialized : FirebaseStateType::FailedInitialization;
}

// The name is copied into the record, so the caller's view only has to live for the call. The
// parameters come by value and are moved on: a list built in the call is not copied again, while a
// caller's own vector is copied once.
void FirebaseManager::Deliver(std::string_view eventName, std::vector<Parameter> parameters) {
    AnalyticsRecord record;
    record.Channel = AnalyticsChannel::Analytics;
    record.Kind = AnalyticsRecordKind::Event;
    record.Name = std::string(eventName);
    record.Parameters = std::move(parameters);
    m_Sink->Append(std::move(record));
}

void FirebaseManager::LogEvent(std::string_view eventName) {
    Deliver(eventName, {});
}

void FirebaseManager::LogEvent(std::string_view eventName,
                               const std::vector<Parameter>& parameters) {
    Deliver(eventName, parameters);
}

void FirebaseManager::LogEvent(std::string_view eventName, const Parameter& parameter) {
    if (parameter.Name.empty())
        Deliver(eventName, {});
    else
        Deliver(eventName, {parameter});
}

void FirebaseManager::LogEvent(std::string_view eventName, std::string_view parameterName,
                               std::string_view parameterValue) {
    // The name alone decides: an empty name drops the value too, but an empty value under a real
    // name is still sent.
    if (parameterName.empty())
        Deliver(eventName, {});
    else
        Deliver(eventName, {Parameter(std::string(parameterName), parameterValue)});
}

void FirebaseManager::LogIntegerEvent(std::string_view eventName, std::string_view parameterName,
                                      std::int64_t parameterValue) {
    if (parameterName.empty())
        Deliver(eventName, {});
    else
        Deliver(eventName, {Parameter(std::string(parameterName), parameterValue)});
}

// The explicit string_view selects the three-argument text overload, which also handles an empty
// parameter name.
void FirebaseManager::LogEvent(std::string_view eventName, std::string_view parameterName) {
    LogEvent(eventName, parameterName, std::string_view());
}

void FirebaseManager::SetUserProperty(std::string_view name, std::string_view property) {
    AnalyticsRecord record;
    record.Channel = AnalyticsChannel::Analytics;
    record.Kind = AnalyticsRecordKind::UserProperty;
    record.Name = std::string(name);
    record.Text = std::string(property);
    m_Sink->Append(std::move(record));
}

void FirebaseManager::SetUserPropertyLVT(std::int64_t value) {
    // Before Init the state is Loading, so a value set that early is dropped, not kept for later.
    if (m_State != FirebaseStateType::Initialized) return;
    SetUserProperty("LVT", std::to_string(value));
}

void FirebaseManager::LogLVTFirebase(std::int64_t adValue, std::string_view currencyCode,
                                     int precision, std::string_view adUnit,
                                     std::string_view network) {
    Deliver("paid_ad_impression",
            {Parameter("valuemicros", adValue), Parameter("currency", currencyCode),
             Parameter("precision", precision), Parameter("adunitid", adUnit),
             Parameter("network", network)});
}

void FirebaseManager::LogLVT(std::string_view origin, std::string_view currency,
                             std::string_view precision, std::int64_t amount) {
    // These parameter names differ from those of LogLVTFirebase, and the precision is text here
    // but an integer there.
    Deliver(EVENT_LVT, {Parameter(std::string(PARAM_CURRENCY), currency),
                        Parameter(std::string(PARAM_ORIGIN), origin),
                        Parameter(std::string(PARAM_TYPE), precision),
                        Parameter(std::string(PARAM_VALUE), amount)});
}

void FirebaseManager::LogException(std::string_view message) {
    AnalyticsRecord record;
    record.Channel = AnalyticsChannel::CrashReporting;
    // The record's name is fixed, so the message in Text is what tells one report from another.
    record.Kind = AnalyticsRecordKind::NonFatal;
    record.Name = "non_fatal";
    record.Text = std::string(message);
    m_Sink->Append(std::move(record));
}

namespace {

// The whole text as a 32-bit integer (surrounding blanks and a sign allowed), else none.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    // from_chars accepts neither leading blanks nor a plus sign, hence the trimming above. It
    // stops at the first character that doesn't fit, so "12a" leaves `end` short of the text's end
    // and gives none; "3000000000" exceeds 32 bits and gives none through `error`.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A missing key and a value that isn't a number both give none, so callers treat them alike.
std::optional<std::int32_t> IntEntry(const std::map<std::string, std::string>& data,
                                     std::string_view key) {
    auto it = data.find(std::string(key));
    if (it == data.end()) return std::nullopt;
    return ParseInt(it->second);
}

// A difficulty outside 1 to 4 is replaced by a random one in that range.
std::int32_t ValidDifficulty(std::int32_t difficulty) {
    if (difficulty >= 1 && difficulty <= 4) return difficulty;
    return engine::Random::Shared().Range(1, 5);
}

}  // namespace

void FirebaseManager::OnMessageReceived(const std::map<std::string, std::string>& data) {
    const std::optional<std::int32_t> type = IntEntry(data, MSG_TYPE);
    if (!type) return;
    std::shared_ptr<IOpenParams> params;
    // Any integer may arrive here; one that matches no enumerator, such as 9, reaches the default
    // case and the message is dropped.
    switch (static_cast<MessageType>(*type)) {
        case MessageType::Daily:
            params = std::make_shared<DailyParams>();
            break;
        case MessageType::Offer: {
            auto offer = std::make_shared<OfferParams>();
            // Wands are read only when coins are missing or not a number. With neither, the offer
            // still goes out with both at 0.
            if (auto coins = IntEntry(data, COINS))
                offer->Coins = *coins;
            else if (auto wands = IntEntry(data, WANDS))
                offer->Wands = *wands;
            params = offer;
            break;
        }
        case MessageType::Theme: {
            auto theme = std::make_shared<ThemeParams>();
            if (auto it = data.find(std::string(THEME_ID)); it != data.end())
                theme->ThemeID = it->second;
            params = theme;
            break;
        }
        case MessageType::Level: {
            auto difficulty = IntEntry(data, DIFFICULTY);
            // A missing or unreadable difficulty drops the message, whereas a readable one out of
            // range, such as 7, is replaced and the message goes on.
            if (!difficulty) return;
            auto level = std::make_shared<PlayLevelParams>();
            level->Difficulty = ValidDifficulty(*difficulty);
            params = level;
            break;
        }
        case MessageType::Missions:
            params = std::make_shared<MissionParams>();
            break;
        case MessageType::Challenge: {
            auto coins = IntEntry(data, COINS);
            auto difficulty = IntEntry(data, DIFFICULTY);
            // Both entries are required, unlike in an offer, where each may be missing.
            if (!coins || !difficulty) return;
            auto challenge = std::make_shared<ChallengeParams>();
            challenge->Coins = *coins;
            challenge->Difficulty = ValidDifficulty(*difficulty);
            params = challenge;
            break;
        }
        default:
            return;
    }
    // Every case that gets this far has set params, so the pointer is not null.
    Deliver(std::move(params));
}

void FirebaseManager::OnDynamicLink(const std::string& url) {
    if (url.empty()) return;
    for (const std::string& seen : m_ReceivedUrls)
        if (seen == url) return;
    // The link is recorded before it is examined, so one that asks for nothing also counts as seen
    // and appears in ReceivedUrls.
    m_ReceivedUrls.push_back(url);

    const std::size_t at = url.find(m_DeepLinkPrefix);
    // Searching for an empty prefix succeeds at position 0, so it needs its own test; otherwise
    // any link would pass.
    if (m_DeepLinkPrefix.empty() || at == std::string::npos) return;
    std::string rest = url;
    rest.erase(at, m_DeepLinkPrefix.size());
    // Only the text up to the first slash counts; without a slash, find gives npos and substr
    // keeps the whole rest.
    const std::string piece = rest.substr(0, rest.find('/'));

    // Tested before "offer", so a piece holding both words opens the challenge, with coins and
    // difficulty left at 0.
    if (piece.find("dailyChallenge") != std::string::npos) {
        Deliver(std::make_shared<ChallengeParams>());
        return;
    }
    if (piece.find("offer") == std::string::npos) return;
    // "offer=<coins>;": the part after "=" must hold a ";"; a non-number leaves 0 coins.
    const std::size_t equals = piece.find('=');
    if (equals == std::string::npos) return;
    std::string second = piece.substr(equals + 1);
    // Cuts at a further "=": "offer=50;x=3" gives "50;x" here, and the text before the semicolon
    // then yields 50 coins.
    second = second.substr(0, second.find('='));
    const std::size_t semicolon = second.find(';');
    if (semicolon == std::string::npos) return;
    auto offer = std::make_shared<OfferParams>();
    if (auto coins = ParseInt(std::string_view(second).substr(0, semicolon))) offer->Coins = *coins;
    Deliver(std::move(offer));
}

// Parameters already waiting in OpenAppParams are not sent by this call; they stay until taken or
// replaced.
void FirebaseManager::SetOpenParamsDelivery(
    std::function<bool()> storeReady, std::function<void(std::shared_ptr<IOpenParams>)> deliver) {
    m_StoreReady = std::move(storeReady);
    m_DeliverParams = std::move(deliver);
}

void FirebaseManager::Deliver(std::shared_ptr<IOpenParams> params) {
    // Both functions are tested before use because calling an empty std::function throws.
    // Readiness is asked anew for each delivery, and a direct delivery leaves parameters already
    // waiting in OpenAppParams untouched.
    if (m_DeliverParams && m_StoreReady && m_StoreReady()) {
        m_DeliverParams(std::move(params));
        return;
    }
    OpenAppParams = std::move(params);
}

void FirebaseManager::SetupMessaging() {
    // Only a failed start blocks this; while the state is still Loading, messaging can be turned
    // on.
    if (m_State == FirebaseStateType::FailedInitialization) return;
    m_MessagingEnabled = true;
}

void FirebaseManager::AskForPermission() {
    if (m_State == FirebaseStateType::FailedInitialization) return;
    // With no operating-system prompt to wait for, the request completes at once.
    m_PermissionRequested = true;
    m_MessagingEnabled = true;
}

}  // namespace quillory::lindrel
