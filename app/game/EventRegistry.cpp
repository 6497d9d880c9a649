/*
 * Builds store events from an event name and a JSON payload. Store() fills a table that maps each
 * name to a parser, and Make looks the name up, parses the payload into Fields and runs the parser
 * on it. The parsers read their values through the checked getters of Fields, which throw
 * PayloadError at the first value that can't be used. Make catches that and hands back its message
 * with a null event, so a caller sees either a complete event or an error text.
 */
#include "app/game/EventRegistry.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/events/StoreEvents.h"
#include "engine/core/TimeCode.h"
#include "engine/json/NestingDepth.h"
#include "engine/json/Record.h"
#include "game/goals/GoalCheck.h"

namespace quillory::lindrel::app {

namespace flux = brackenkit::essentials::flux;
using nlohmann::json;

// A payload field that cannot be used; its message becomes the answer's error.
struct PayloadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace {

// A JSON whole number within [lo, hi]. An unsigned number past the signed range is refused
// rather than read around to a negative one.
std::int64_t WholeNumber(const json& v, const std::string& what, std::int64_t lo, std::int64_t hi) {
    // A number written with a fraction, such as 3.0, is refused even though its value is whole.
    if (!v.is_number_integer()) throw PayloadError(what + " is a whole number");
    // The JSON library stores a number without a minus sign as unsigned, so the two kinds are
    // compared separately. A negative lo must not be cast to unsigned, where it would become huge
    // and refuse everything; lo <= 0 skips that comparison. The cast of hi needs hi to be at least
    // 0.
    const bool inRange =
        v.is_number_unsigned()
            ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi) &&
                  (lo <= 0 || v.get<std::uint64_t>() >= static_cast<std::uint64_t>(lo))
            : v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi;
    if (!inRange)
        throw PayloadError(what + " lies between " + std::to_string(lo) + " and " +
                           std::to_string(hi));
    // The range check has already shown that the unsigned value is no larger than hi, so it fits
    // the signed type.
    return v.is_number_unsigned() ? static_cast<std::int64_t>(v.get<std::uint64_t>())
                                  : v.get<std::int64_t>();
}

}  // namespace

// What a parser gets to see: the event's name, used as the prefix of each error, and the payload
// object. The getters either return a checked value or throw, so parsers need no error handling of
// their own.
struct EventRegistry::Fields {
    std::string event;
    json object;

    const json& Get(const char* name) const {
        // A field that is present but null is found here and left to the getter to judge; only a
        // missing key gives this error.
        auto it = object.find(name);
        if (it == object.end()) throw PayloadError(event + " needs the field " + name);
        return *it;
    }
    std::int64_t Int(const char* name, std::int64_t lo, std::int64_t hi) const {
        // Both limits are inclusive.
        return WholeNumber(Get(name), event + "." + name, lo, hi);
    }
    // Seconds, from 0 up to an hour.
    float Seconds(const char* name) const {
        const json& v = Get(name);
        // Whole numbers and fractions are both accepted here, unlike in Int.
        if (!v.is_number()) throw PayloadError(event + "." + name + " is a number");
        const double seconds = v.get<double>();
        if (!(seconds >= 0.0 && seconds <= 3600.0))
            throw PayloadError(event + "." + name + " lies between 0 and 3600");
        return static_cast<float>(seconds);
    }
    bool Bool(const char* name) const {
        const json& v = Get(name);
        if (!v.is_boolean()) throw PayloadError(event + "." + name + " is true or false");
        return v.get<bool>();
    }
    std::string Text(const char* name) const {
        const json& v = Get(name);
        if (!v.is_string()) throw PayloadError(event + "." + name + " is a text");
        return v.get<std::string>();
    }
    DealSuitType Suits(const char* name) const {
        // The range lets 3 through, so it is refused separately. The number itself is the enum's
        // value, which makes the cast enough.
        const auto n = Int(name, 1, 4);
        if (n == 3) throw PayloadError(event + "." + name + " is 1, 2 or 4");
        return static_cast<DealSuitType>(n);
    }
    engine::CivilDateTime Date(const char* name) const {
        const std::string text = Text(name);
        engine::CivilDateTime date;
        char rest = 0;
        // The final %c catches trailing text: "2024-02-05" fills 3 values and passes,
        // "2024-02-05x" fills 4 and is refused. Zeros in front aren't required, so "2024-2-5"
        // passes too. The month is tested before DaysInMonth is called with it, and that call
        // turns away days such as 2023-02-29.
        if (std::sscanf(text.c_str(), "%d-%d-%d%c", &date.Year, &date.Month, &date.Day, &rest) !=
                3 ||
            date.Year < 1 || date.Year > 9999 || date.Month < 1 || date.Month > 12 ||
            date.Day < 1 || date.Day > engine::DaysInMonth(date.Year, date.Month))
            throw PayloadError(event + "." + name + " is a date YYYY-MM-DD");
        return date;
    }
};

namespace {

// The parser for events without data: it ignores its argument, so extra fields in the payload are
// no error. The second template argument at each use names the type behind auto, as there is no
// call to deduce it from.
template <class Event>
std::unique_ptr<flux::IFluxEvent> Plain(const auto&) {
    return std::make_unique<Event>();
}

std::shared_ptr<IOpenParams> OpenParamsOf(const json& params, const std::string& event) {
    // An explicit null is valid and means no parameters; any other value needs a Kind that selects
    // the class to build.
    if (params.is_null()) return nullptr;
    if (!params.is_object() || !params.contains("Kind") || !params["Kind"].is_string())
        throw PayloadError(event +
                           ".Params is null or an object with a Kind: Daily, Mission, Offer, "
                           "Theme, PlayLevel or Challenge");
    const std::string kind = params["Kind"].get<std::string>();
    // A missing number counts as 0, but one that is present has to be a whole number within 32
    // bits, or the event is refused.
    auto integer = [&](const char* name) -> std::int32_t {
        if (!params.contains(name)) return 0;
        return static_cast<std::int32_t>(
            WholeNumber(params[name], event + ".Params." + name, INT32_MIN, INT32_MAX));
    };
    if (kind == "Daily") return std::make_shared<DailyParams>();
    if (kind == "Mission") return std::make_shared<MissionParams>();
    if (kind == "Offer") {
        auto p = std::make_shared<OfferParams>();
        p->Coins = integer("Coins");
        p->Wands = integer("Wands");
        return p;
    }
    if (kind == "Theme") {
        auto p = std::make_shared<ThemeParams>();
        // ThemeID is optional: when it is missing or not a string, the parameters keep the value
        // they were constructed with.
        if (params.contains("ThemeID") && params["ThemeID"].is_string())
            p->ThemeID = params["ThemeID"].get<std::string>();
        return p;
    }
    if (kind == "PlayLevel") {
        auto p = std::make_shared<PlayLevelParams>();
        p->Difficulty = integer("Difficulty");
        return p;
    }
    if (kind == "Challenge") {
        auto p = std::make_shared<ChallengeParams>();
        p->Coins = integer("Coins");
        p->Difficulty = integer("Difficulty");
        return p;
    }
    // The unknown kind is cut to 20 characters in the message.
    throw PayloadError(event + ".Params.Kind '" + kind.substr(0, 20) + "' is not known");
}

}  // namespace

const EventRegistry& EventRegistry::Store() {
    // Built on the first call and shared from then on; the language guarantees that a static local
    // is initialised only once, even with several threads.
    static const EventRegistry registry = [] {
        EventRegistry r;
        // A shorthand used only while filling the table. The parsers capture nothing, so none of
        // them still refers to r once it has been returned.
        auto& p = r.m_Parsers;
        using F = const Fields&;
        // The key is what a script has to type, matched exactly. Keys follow the class names,
        // which is why a few of them don't end in Event.
        p["StartClassicGameEvent"] = [](F f) {
            return std::make_unique<StartClassicGameEvent>(f.Suits("SuitType"));
        };
        p["ContinueClassicGameEvent"] = Plain<ContinueClassicGameEvent, Fields>;
        // The date goes in as text, such as {"Date":"2024-02-05"}.
        p["StartDailyGameEvent"] = [](F f) {
            return std::make_unique<StartDailyGameEvent>(f.Date("Date"));
        };
        p["ContinueDailyGameEvent"] = Plain<ContinueDailyGameEvent, Fields>;
        p["ReplayGameEvent"] = Plain<ReplayGameEvent, Fields>;
        p["StartNextDailyGameEvent"] = [](F f) {
            return std::make_unique<StartNextDailyGameEvent>(f.Date("Current"));
        };
        p["StarGoalEvent"] = [](F f) {
            const json& goal = f.Get("Goal");
            goals::GoalData data;
            std::string why;
            // The goal is printed back to text because the record reader takes text. Being an
            // object is tested first, so the reader never gets a bare number or string.
            if (!goal.is_object() || !engine::json::FromJson(goal.dump(), data, &why))
                throw PayloadError(f.event + ".Goal is a goal record: " + why);
            // A goal can have well-formed fields and still make no sense as a goal; this second
            // check refuses it before an event is built.
            if (std::string problem = goals::GoalDataProblem(data); !problem.empty())
                throw PayloadError(f.event + ".Goal: " + problem);
            return std::make_unique<StarGoalEvent>(std::move(data));
        };
        p["GameStartedEvent"] = Plain<GameStartedEvent, Fields>;
        p["GameWonEvent"] = Plain<GameWonEvent, Fields>;
        p["ChangeScoreEvent"] = [](F f) {
            return std::make_unique<ChangeScoreEvent>(
                static_cast<ScoreAction>(f.Int("ScoreAction", 0, 3)));
        };
        p["UseUndoEvent"] = Plain<UseUndoEvent, Fields>;
        p["UseMagicWandEvent"] = [](F f) {
            return std::make_unique<UseMagicWandEvent>(f.Seconds("Delay"));
        };
        p["UseHintEvent"] = Plain<UseHintEvent, Fields>;
        p["ThemeSelectedEvent"] = [](F f) {
            return std::make_unique<ThemeSelectedEvent>(
                static_cast<ThemeCategory>(f.Int("Category", 0, 2)), f.Text("ID"),
                static_cast<std::int32_t>(f.Int("Cost", INT32_MIN, INT32_MAX)));
        };
        p["UserRatedAppEvent"] = [](F f) {
            return std::make_unique<UserRatedAppEvent>(
                static_cast<std::int32_t>(f.Int("Stars", 0, 5)));
        };
        p["ChangeLanguageEvent"] = [](F f) {
            return std::make_unique<ChangeLanguageEvent>(f.Text("IsoCode"));
        };
        p["RegisterOpenParamsEvent"] = [](F f) {
            // The Params key has to be present even when there is nothing to pass: {"Params":null}
            // is accepted, {} is refused by Get.
            return std::make_unique<RegisterOpenParamsEvent>(
                OpenParamsOf(f.Get("Params"), f.event));
        };
        p["ChangeMusicEvent"] = [](F f) {
            return std::make_unique<ChangeMusicEvent>(f.Bool("On"));
        };
        p["ChangeSoundEvent"] = [](F f) {
            return std::make_unique<ChangeSoundEvent>(f.Bool("On"));
        };
        p["ChangeMovesSettingEvent"] = [](F f) {
            return std::make_unique<ChangeMovesSettingEvent>(f.Bool("On"));
        };
        p["ChangeUnrestrictedSetting"] = [](F f) {
            return std::make_unique<ChangeUnrestrictedSetting>(f.Bool("On"));
        };
        p["ChangeAutoHintSettingEvent"] = [](F f) {
            return std::make_unique<ChangeAutoHintSettingEvent>(f.Bool("On"));
        };
        p["ChangeHighlightSettingEvent"] = [](F f) {
            return std::make_unique<ChangeHighlightSettingEvent>(f.Bool("On"));
        };
        p["ChangeTapToMoveSettingEvent"] = [](F f) {
            return std::make_unique<ChangeTapToMoveSettingEvent>(f.Bool("On"));
        };
        p["ChangeDealSuitType"] = [](F f) {
            return std::make_unique<ChangeDealSuitType>(f.Suits("SuitType"));
        };
        p["ShowHintMoveEvent"] = [](F f) {
            return std::make_unique<ShowHintMoveEvent>(
                f.Bool("NoMoreMoves"), f.Bool("Restock"),
                static_cast<std::int32_t>(f.Int("MoveNumber", INT32_MIN, INT32_MAX)),
                static_cast<std::int32_t>(f.Int("MoveMax", INT32_MIN, INT32_MAX)));
        };
        p["StopHintEvent"] = Plain<StopHintEvent, Fields>;
        p["AddCoinsEvent"] = [](F f) {
            return std::make_unique<AddCoinsEvent>(
                static_cast<std::int32_t>(f.Int("Amount", INT32_MIN, INT32_MAX)));
        };
        p["AddMagicWandEvent"] = [](F f) {
            return std::make_unique<AddMagicWandEvent>(
                static_cast<std::int32_t>(f.Int("Amount", INT32_MIN, INT32_MAX)));
        };
        p["ChangedBGThemeEvent"] = Plain<ChangedBGThemeEvent, Fields>;
        p["ResetStatisticsEvent"] = Plain<ResetStatisticsEvent, Fields>;
        p["UIScreenOpenEvent"] = Plain<UIScreenOpenEvent, Fields>;
        p["UIScreenClosedEvent"] = Plain<UIScreenClosedEvent, Fields>;
        p["BalloonWindowClosed"] = Plain<BalloonWindowClosed, Fields>;
        p["MissionTutorialShownEvent"] = Plain<MissionTutorialShownEvent, Fields>;
        p["OnboardingCompletedEvent"] = Plain<OnboardingCompletedEvent, Fields>;
        p["WatchedWinAdEvent"] = Plain<WatchedWinAdEvent, Fields>;
        p["DailyRewardsCollectedEvent"] = [](F f) {
            // Read in order, so that a payload with several faults names its first.
            const auto year = static_cast<int>(f.Int("Year", 1, 9999));
            const auto month = static_cast<int>(f.Int("Month", 1, 12));
            const bool r1 = f.Bool("R1");
            const bool r2 = f.Bool("R2");
            const bool r3 = f.Bool("R3");
            // The values come from locals because C++ doesn't fix the order in which the arguments
            // of a call are evaluated.
            return std::make_unique<DailyRewardsCollectedEvent>(year, month, r1, r2, r3);
        };
        p["CoinGiftCollectedEvent"] = [](F f) {
            return std::make_unique<CoinGiftCollectedEvent>(
                static_cast<std::int32_t>(f.Int("Session", 0, INT32_MAX)));
        };
        p["ThemeRewardedEvent"] = [](F f) {
            return std::make_unique<ThemeRewardedEvent>(f.Text("ThemeID"));
        };
        p["DailyGiftShownEvent"] = Plain<DailyGiftShownEvent, Fields>;
        p["DailyGiftTakenEvent"] = Plain<DailyGiftTakenEvent, Fields>;
        return r;
    }();
    return registry;
}

// Returns the event, owned by the caller, or null with the reason in *error, which must not be
// null. On success *error is left as it was.
std::unique_ptr<flux::IFluxEvent> EventRegistry::Make(std::string_view name,
                                                      std::string_view payload,
                                                      std::string* error) const {
    // The name is looked up first, so an unknown event is reported whatever its payload looks
    // like.
    auto parser = m_Parsers.find(name);
    if (parser == m_Parsers.end()) {
        *error = "unknown event '" + std::string(name.substr(0, 40)) + "'";
        return nullptr;
    }
    Fields fields;
    fields.event = std::string(name);
    // Payloads are a few fields: a text past these bounds is not one, and a deeper one would
    // be recursed into when it is printed back for a record's reader.
    if (payload.size() > MaxPayloadBytes || !engine::json::NestingWithin(payload)) {
        *error = fields.event + ": the payload is larger or deeper than any event's";
        return nullptr;
    }
    // A blank payload stands for {}: events without data can be sent by name alone, and the others
    // name their first missing field, as in "StartClassicGameEvent needs the field SuitType".
    if (payload.find_first_not_of(" \t") == std::string_view::npos) {
        fields.object = json::object();
    } else {
        // With exceptions turned off, broken JSON yields a discarded value, which is no object
        // either. The one test below therefore covers both bad syntax and valid JSON of another
        // type, such as [1].
        fields.object = json::parse(payload.begin(), payload.end(), nullptr, false);
        if (!fields.object.is_object()) {
            *error = fields.event + ": the payload is one JSON object of its fields";
            return nullptr;
        }
    }
    try {
        // Only PayloadError is turned into an answer here; any other exception passes on to the
        // caller.
        return parser->second(fields);
    } catch (const PayloadError& e) {
        *error = e.what();
        return nullptr;
    }
}

// Returns copies of the keys, so the list stays valid on its own.
std::vector<std::string> EventRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, parser] : m_Parsers) names.push_back(name);
    return names;
}

}  // namespace quillory::lindrel::app
