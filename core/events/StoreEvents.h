#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/analytics/OpenParams.h"
#include "core/config/ThemeCategory.h"
#include "engine/core/TimeCode.h"
#include "essentials/flux/IFluxEvent.h"
#include "game/Enums.h"
#include "game/goals/GoalData.h"

// The events the application store handles. Each is a small value record built fresh for a
// dispatch; the store tells them apart by exact type. Dates are local calendar date-times.
namespace quillory::lindrel {

using brackenkit::essentials::flux::IFluxEvent;

// Play a new classic deal of this suit count.
struct StartClassicGameEvent : IFluxEvent {
    explicit StartClassicGameEvent(DealSuitType suitType) : SuitType(suitType) {}
    DealSuitType SuitType = DealSuitType::One;
};

struct ContinueClassicGameEvent : IFluxEvent {};

// Play the daily challenge of this day.
struct StartDailyGameEvent : IFluxEvent {
    explicit StartDailyGameEvent(engine::CivilDateTime date) : Date(date) {}
    engine::CivilDateTime Date;
};

struct ContinueDailyGameEvent : IFluxEvent {};

// Play the current deal again from its start.
struct ReplayGameEvent : IFluxEvent {};

// Play the next unsolved daily challenge after `Current`.
struct StartNextDailyGameEvent : IFluxEvent {
    explicit StartNextDailyGameEvent(engine::CivilDateTime current) : Current(current) {}
    engine::CivilDateTime Current;
};

// Play this goal: the store starts (or continues) its goal game.
struct StarGoalEvent : IFluxEvent {
    explicit StarGoalEvent(goals::GoalData goal) : Goal(std::move(goal)) {}
    goals::GoalData Goal;
};

// Emitted to the observers once a game has been set up; never dispatched.
struct GameStartedEvent : IFluxEvent {};

// The last run of the deal has reached the foundation.
struct GameWonEvent : IFluxEvent {};

struct ChangeScoreEvent : IFluxEvent {
    explicit ChangeScoreEvent(lindrel::ScoreAction action) : ScoreAction(action) {}
    lindrel::ScoreAction ScoreAction = lindrel::ScoreAction::ToFoundation;
};

struct UseUndoEvent : IFluxEvent {};

// `Delay`: seconds before the wand starts.
struct UseMagicWandEvent : IFluxEvent {
    explicit UseMagicWandEvent(float delay) : Delay(delay) {}
    float Delay = 0.0f;
};

struct UseHintEvent : IFluxEvent {};

// The player picked a theme; `Cost` is its price in coins (below 1: not for sale).
struct ThemeSelectedEvent : IFluxEvent {
    ThemeSelectedEvent(ThemeCategory category, std::string id, std::int32_t cost)
        : Category(category), ID(std::move(id)), Cost(cost) {}
    ThemeCategory Category = ThemeCategory::BG;
    std::string ID;
    std::int32_t Cost = 0;
};

struct UserRatedAppEvent : IFluxEvent {
    explicit UserRatedAppEvent(std::int32_t stars) : Stars(stars) {}
    std::int32_t Stars = 0;
};

struct ChangeLanguageEvent : IFluxEvent {
    explicit ChangeLanguageEvent(std::string isoCode) : IsoCode(std::move(isoCode)) {}
    std::string IsoCode;
};

// What a notification or a link asked for; null asks for nothing.
struct RegisterOpenParamsEvent : IFluxEvent {
    explicit RegisterOpenParamsEvent(std::shared_ptr<IOpenParams> params)
        : Params(std::move(params)) {}
    std::shared_ptr<IOpenParams> Params;
};

// The settings switches.
struct ChangeMusicEvent : IFluxEvent {
    explicit ChangeMusicEvent(bool on) : On(on) {}
    bool On = false;
};
struct ChangeSoundEvent : IFluxEvent {
    explicit ChangeSoundEvent(bool on) : On(on) {}
    bool On = false;
};
struct ChangeMovesSettingEvent : IFluxEvent {
    explicit ChangeMovesSettingEvent(bool on) : On(on) {}
    bool On = false;
};
struct ChangeUnrestrictedSetting : IFluxEvent {
    explicit ChangeUnrestrictedSetting(bool on) : On(on) {}
    bool On = false;
};
struct ChangeAutoHintSettingEvent : IFluxEvent {
    explicit ChangeAutoHintSettingEvent(bool on) : On(on) {}
    bool On = false;
};

struct ChangeDealSuitType : IFluxEvent {
    explicit ChangeDealSuitType(DealSuitType suitType) : SuitType(suitType) {}
    DealSuitType SuitType = DealSuitType::One;
};

// One step of the board's hint display.
struct ShowHintMoveEvent : IFluxEvent {
    ShowHintMoveEvent(bool noMoreMoves, bool restock, std::int32_t moveNumber, std::int32_t moveMax)
        : NoMoreMoves(noMoreMoves), Restock(restock), MoveNumber(moveNumber), MoveMax(moveMax) {}
    bool NoMoreMoves = false;
    bool Restock = false;
    std::int32_t MoveNumber = 0;
    std::int32_t MoveMax = 0;
};

struct StopHintEvent : IFluxEvent {};

// Add coins to the player's balance (a negative amount spends them).
struct AddCoinsEvent : IFluxEvent {
    explicit AddCoinsEvent(std::int32_t amount) : Amount(amount) {}
    std::int32_t Amount = 0;
};

struct AddMagicWandEvent : IFluxEvent {
    explicit AddMagicWandEvent(std::int32_t amount) : Amount(amount) {}
    std::int32_t Amount = 0;
};

// Emitted to the observers when the background theme changed; never dispatched.
struct ChangedBGThemeEvent : IFluxEvent {};

// Forget every finished game: the statistics start again from nothing. Coins, level, themes and
// the game being played are kept.
struct ResetStatisticsEvent : IFluxEvent {};

struct UIScreenOpenEvent : IFluxEvent {};
struct UIScreenClosedEvent : IFluxEvent {};

struct BalloonWindowClosed : IFluxEvent {};

// The game screen has pointed the player at the goals button once: the balloon is never offered
// again.
struct MissionTutorialShownEvent : IFluxEvent {};

// The tutorial has been closed: it does not open by itself on later starts.
struct OnboardingCompletedEvent : IFluxEvent {};

// The settings screen's card-highlighting and tap-to-move switches: the store writes them into
// the settings record (which saves) and the board reads them at its next use.
struct ChangeHighlightSettingEvent : IFluxEvent {
    explicit ChangeHighlightSettingEvent(bool on) : On(on) {}
    bool On = false;
};
struct ChangeTapToMoveSettingEvent : IFluxEvent {
    explicit ChangeTapToMoveSettingEvent(bool on) : On(on) {}
    bool On = false;
};

// One of the victory screen's free extra-coins offers has been taken (its coins come with their
// own AddCoinsEvent).
struct WatchedWinAdEvent : IFluxEvent {};

// The player collected calendar rewards of a month: the flags set mark those rewards collected
// (none is ever cleared). `Month` counts 1 to 12.
struct DailyRewardsCollectedEvent : IFluxEvent {
    DailyRewardsCollectedEvent(int year, int month, bool r1, bool r2, bool r3)
        : Year(year), Month(month), R1(r1), R2(r2), R3(r3) {}
    int Year = 0;
    int Month = 1;
    bool R1 = false;
    bool R2 = false;
    bool R3 = false;
};

// A coin reward has been paid for this session (its coins come with their own AddCoinsEvent).
struct CoinGiftCollectedEvent : IFluxEvent {
    explicit CoinGiftCollectedEvent(std::int32_t session) : Session(session) {}
    std::int32_t Session = 0;
};

// A theme given as a reward: the player owns it from now on (it is not selected).
struct ThemeRewardedEvent : IFluxEvent {
    explicit ThemeRewardedEvent(std::string themeID) : ThemeID(std::move(themeID)) {}
    std::string ThemeID;
};

// The daily gift's chest has been opened now.
struct DailyGiftShownEvent : IFluxEvent {};
// A prize has been taken from the daily gift's chest now: the gift is gone until tomorrow.
struct DailyGiftTakenEvent : IFluxEvent {};

// The stored name of a theme category: "BG", "Front" or "Back".
const char* ToString(ThemeCategory category);

}  // namespace quillory::lindrel
