/*
 * Keeps the one game configuration, loaded from its file, and overlays it with values fetched from
 * a remote service. Instance creates the configuration and starts the fetch; if no service is set
 * yet, SetRemoteService starts it later. Update must be called regularly, as it polls the service.
 * A successful result goes through RefreshRemoteVariables, which replaces the records, saves them
 * and then tells the listeners. All of this shares the single ClassState.
 */
#include "core/config/GameConfig.h"

#include <string>
#include <utility>
#include <vector>

#include "core/config/RemoteConfigService.h"
#include "core/config/RemoteParameters.h"
#include "engine/json/Record.h"
#include "essentials/log/Log.h"

namespace quillory::lindrel {

namespace {

struct Listener {
    int id = 0;
    std::function<void()> call;
};

// The class-wide state. Kept apart from the instance so that a service and
// listeners may be given before the configuration starts.
struct ClassState {
    std::unique_ptr<GameConfig> instance;
    std::unique_ptr<IRemoteConfigService> service;
    std::vector<Listener> listeners;
    int nextListenerId = 1;
    bool processed = false;
    bool fetchStarted = false;
};

// Built on first use, so a call made during the start-up of other static objects still finds it
// constructed.
ClassState& State() {
    static ClassState state;
    return state;
}

// True for " null\n", where first is 1 and last is 4; false for "nullable" and for blank text.
bool IsNullText(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r\n");
    auto last = text.find_last_not_of(" \t\r\n");
    return first != std::string_view::npos && text.substr(first, last - first + 1) == "null";
}

// Parses `text` into a fresh record and puts it in place of the old one; an
// empty text keeps the record silently, one that does not parse with a log line.
template <class Record, class Setter>
void ReplaceFromText(std::string_view parameter, const std::string& text, Setter set) {
    if (text.empty()) return;
    // The old record is never merged in: fields the text leaves out do not keep their previous
    // values.
    Record fresh;
    std::string error;
    // A bare null would leave an all-zero record in place: treat it as unparsable.
    if (IsNullText(text) || !engine::json::FromJson(text, fresh, &error)) {
        brackenkit::essentials::LogWarning(
            "[GameConfig] remote parameter \"" + std::string(parameter) +
            "\" does not parse; keeping the previous values. " + error);
        return;
    }
    set(std::move(fresh));
}

}  // namespace

// The file is read first, as Initialize works on the loaded data.
GameConfig::GameConfig() : m_Data(GameConfigData::Load(FileName)) {
    m_Data.Initialize();
}

GameConfig& GameConfig::Instance() {
    ClassState& state = State();
    if (!state.instance) {
        // Stored before the fetch starts: a service that answers inside Fetch leads back to
        // Instance, which must find the object instead of creating a second one.
        state.instance.reset(new GameConfig());
        state.instance->StartFetch();
    }
    return *state.instance;
}

void GameConfig::StartFetch() {
    ClassState& state = State();
    // Without a service the flag stays unset, so a later SetRemoteService can still start the
    // fetch. Once set, it holds until Reset: a failed fetch is not repeated, and a replacement
    // service is not asked.
    if (state.fetchStarted || !state.service) return;
    state.fetchStarted = true;
    state.service->Fetch([](RemoteFetchResult result) {
        // On failure no listener is called and RemoteConfigProcessed does not change.
        if (!result.Success) {
            brackenkit::essentials::LogWarning("[GameConfig] remote configuration fetch failed (" +
                                               result.Error + "); the cached values stay in force");
            return;
        }
        RefreshRemoteVariables(result.Parameters);
    });
}

bool GameConfig::RemoteConfigProcessed() {
    return State().processed;
}

// The listener hears only of later refreshes; a caller that may come late should also ask
// RemoteConfigProcessed. Ids start at 1, and an unknown id passed to the removal does nothing.
int GameConfig::AddRemoteConfigUpdatedListener(std::function<void()> listener) {
    ClassState& state = State();
    int id = state.nextListenerId++;
    state.listeners.push_back(Listener{id, std::move(listener)});
    return id;
}

void GameConfig::RemoveRemoteConfigUpdatedListener(int id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

void GameConfig::SetRemoteService(std::unique_ptr<IRemoteConfigService> service) {
    ClassState& state = State();
    state.service = std::move(service);
    if (state.instance) state.instance->StartFetch();
}

bool GameConfig::IsFetching() {
    const ClassState& state = State();
    return state.service && state.service->IsFetching();
}

// Does not create the configuration; without a service it does nothing.
void GameConfig::Update() {
    ClassState& state = State();
    if (state.service) state.service->Poll();
}

// Each text is parsed and replaced on its own, so one that is empty or broken leaves its record as
// it was and the others still take effect. The two flags are set in every case.
void GameConfig::RefreshRemoteVariables(const RemoteParameters& parameters) {
    GameConfigData& data = Instance().m_Data;
    data.SetRequestAlwaysBanner(parameters.GetBool("b_request_always_banner"));
    data.SetMissionExclamation(parameters.GetBool("b_mission_exclamation"));

    ReplaceFromText<RC_LocalPush>("local_push", parameters.GetString("local_push"),
                                  [&](RC_LocalPush v) { data.SetPush(std::move(v)); });
    ReplaceFromText<RC_AppRater>("app_rater", parameters.GetString("app_rater"),
                                 [&](RC_AppRater v) { data.SetAppRater(std::move(v)); });
    ReplaceFromText<RC_DailyGoals>("daily_goals", parameters.GetString("daily_goals"),
                                   [&](RC_DailyGoals v) { data.SetDailyGoals(std::move(v)); });
    ReplaceFromText<RC_GameSetup>("game_setup", parameters.GetString("game_setup"),
                                  [&](RC_GameSetup v) { data.SetGameSetup(std::move(v)); });
    ReplaceFromText<RC_Gifts>("gifts", parameters.GetString("gifts"),
                              [&](RC_Gifts v) { data.SetGifts(std::move(v)); });
    ReplaceFromText<RC_InApps>("in_apps", parameters.GetString("in_apps"),
                               [&](RC_InApps v) { data.SetInApps(std::move(v)); });
    ReplaceFromText<RC_PowerUps>("power_ups", parameters.GetString("power_ups"),
                                 [&](RC_PowerUps v) { data.SetPowerUps(std::move(v)); });
    ReplaceFromText<RC_IDFA>("idfa", parameters.GetString("idfa"),
                             [&](RC_IDFA v) { data.SetIDFA(std::move(v)); });
    ReplaceFromText<RC_Ads>("ads", parameters.GetString("ads"),
                            [&](RC_Ads v) { data.SetAds(std::move(v)); });
    ReplaceFromText<RC_OurGamesMenu>("games_mainmenu", parameters.GetString("games_mainmenu"),
                                     [&](RC_OurGamesMenu v) { data.SetGamesMenu(std::move(v)); });
    ReplaceFromText<RC_Difficulty>("difficulty", parameters.GetString("difficulty"),
                                   [&](RC_Difficulty v) { data.SetDifficulty(std::move(v)); });

    // Saved before the listeners run, so the file already holds the new values when they are
    // called.
    data.Save(false);
    // A listener may add or remove listeners: call a copy.
    std::vector<Listener> listeners = State().listeners;
    // A listener removed during this round is still called from the copy; one added waits for the
    // next refresh.
    for (const Listener& listener : listeners)
        if (listener.call) listener.call();
    // Set after the listeners, so during the first refresh they still see RemoteConfigProcessed
    // return false.
    State().processed = true;
}

// The id counter goes on, so an id from before the reset cannot remove a listener added after it.
void GameConfig::Reset() {
    ClassState& state = State();
    state.service.reset();
    state.instance.reset();
    state.listeners.clear();
    state.processed = false;
    state.fetchStarted = false;
}

}  // namespace quillory::lindrel
