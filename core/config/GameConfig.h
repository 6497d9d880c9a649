#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/constants/CoreConstants.h"
#include "core/config/GameConfigData.h"
#include "core/config/RemoteConfigRecords.h"

namespace quillory::lindrel {

class IRemoteConfigService;
class RemoteParameters;

// The game's tunable rules, read through class-wide accessors at the moment a
// rule is applied.
//
// The first use of any accessor starts the configuration: it loads the cached
// copy ("ln_GameConfigData", reset to the built-in defaults when its version is
// not current) and, when a remote service has been given, starts one fetch.
// The fetched values arrive later in the same run, at a frame (Update), and
// from then on every rule reads them. Nothing fetches again during the run.
//
// Main thread only, like everything that reads the rules.
class GameConfig {
public:
    static constexpr std::string_view FileName = Constants::GameConfigData;

    static const RC_LocalPush& Push() { return Data().Push(); }
    static const RC_Ads& Ads() { return Data().Ads(); }
    static const RC_AppRater& AppRater() { return Data().AppRater(); }
    static const RC_Difficulty& Difficulty() { return Data().Difficulty(); }
    static const RC_DailyGoals& DailyGoals() { return Data().DailyGoals(); }
    static const RC_GameSetup& GameSetup() { return Data().GameSetup(); }
    static const RC_Gifts& Gifts() { return Data().Gifts(); }
    static const RC_InApps& InApps() { return Data().InApps(); }
    static const RC_PowerUps& PowerUps() { return Data().PowerUps(); }
    static const RC_Themes& Themes() { return Data().Themes(); }
    static const RC_OurGamesMenu& GamesMenu() { return Data().GamesMenu(); }
    static const RC_IDFA& IDFA() { return Data().IDFA(); }
    static bool RequestAlwaysBanner() { return Data().RequestAlwaysBanner(); }
    static bool MissionExclamation() { return Data().MissionExclamation(); }

    // The single configuration; made (and started) on first use.
    static GameConfig& Instance();
    static const GameConfigData& Data() { return Instance().m_Data; }

    // Set after the first fetch that was applied.
    static bool RemoteConfigProcessed();

    // Listeners called after each applied fetch. AddRemoteConfigUpdatedListener
    // returns an id for RemoveRemoteConfigUpdatedListener; a listener may
    // remove itself while it is called.
    static int AddRemoteConfigUpdatedListener(std::function<void()> listener);
    static void RemoveRemoteConfigUpdatedListener(int id);

    // Gives the source of remote values. Given before the first use, the
    // start fetches from it; given after, the fetch starts now, unless this
    // run has already fetched. Null drops the service.
    static void SetRemoteService(std::unique_ptr<IRemoteConfigService> service);

    // Main thread, once a frame: applies a fetch that has finished. A failed
    // fetch changes nothing and is logged.
    static void Update();
    // A fetch has started and its answer has not been applied yet.
    static bool IsFetching();

    // Applies one parameter set: the two booleans at once (a parameter the set
    // lacks reads false), then each JSON parameter whose text is not empty
    // replaces its record whole; a text that does not parse keeps the record.
    // Then saves, calls the listeners and sets RemoteConfigProcessed.
    static void RefreshRemoteVariables(const RemoteParameters& parameters);

    // Forgets the configuration, its listeners and its service, so that the
    // next use starts again from the data file (tests; the end of a run).
    static void Reset();

    // Kept for the stored shape of the class; never set.
    bool DataFetched() const { return false; }

private:
    GameConfig();
    void StartFetch();

    GameConfigData m_Data;
};

}  // namespace quillory::lindrel
