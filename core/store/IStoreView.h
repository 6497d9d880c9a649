#pragma once

#include <cstdint>
#include <memory>

#include "core/records/ConfigData.h"
#include "core/records/StatisticsData.h"
#include "core/records/UserData.h"
#include "essentials/flux/IObserver.h"
#include "game/Enums.h"

namespace quillory::lindrel {

class DailyChallengesData;
class GameState;

// The store as screens, the HUD and the win celebration see it: the player records, the
// settings, the game being played, the daily calendar and the goals, to read; observers to
// follow its refreshes. Nothing here changes central state: a screen that wants a change
// dispatches an event.
class IStoreView {
public:
    virtual ~IStoreView() = default;

    virtual const lindrel::UserData& UserData() const = 0;
    virtual const lindrel::ConfigData& ConfigData() const = 0;
    virtual const StatisticsData& StatsData() const = 0;

    // Whether a game manager is current and has a game.
    virtual bool IsGameManagerReady() const = 0;
    // The game being played; null unless IsGameManagerReady.
    virtual const GameState* CurrentGame() const = 0;
    // The live board's phase; None while there is no board.
    virtual GameBoardState BoardPhase() const = 0;

    // The daily challenges' calendar (which days are solved).
    virtual const DailyChallengesData& DailyCalendar() const = 0;
    virtual bool IsDaySolved(std::int64_t dayKey) const = 0;
    // Completed goals whose reward has not been collected (0 without a goal manager).
    virtual int UncollectedGoalCount() const = 0;

    // Follows the store's refreshes: registering refreshes the observer once with null.
    virtual void RegisterObserver(brackenkit::essentials::flux::IObserver* observer) = 0;
    virtual void UnregisterObserver(brackenkit::essentials::flux::IObserver* observer) = 0;
    // Expires when the store goes; an observer made after it unregisters only while it lives.
    virtual std::weak_ptr<const void> Lifetime() const = 0;
};

}  // namespace quillory::lindrel
