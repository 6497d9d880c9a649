#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/Enums.h"
#include "game/goals/GoalData.h"

namespace quillory::lindrel {

class GameBoard;

// The payload of a hint display step.
struct ShowHintMove {
    bool NoMoreMoves = false;
    bool Restock = false;
    int MoveNumber = 0;
    int MoveMax = 0;

    bool operator==(const ShowHintMove&) const = default;
};

// Everything the board does to the world outside its piles goes through this
// one interface: events, sounds, tooltips, reports, goals, the mode's save, the
// player's settings and wands, and whether the game is covered. The store
// implements it over the dispatcher and the player records; a terminal tool or
// a test implements it over plain fields (BasicBoardHost below).
class IBoardHost {
public:
    virtual ~IBoardHost() = default;

    // Events. The store answers ChangeScoreEvent by calling GameBoard::ChangeScore;
    // a host that does not, leaves the score unchanged.
    virtual void DispatchChangeScore(ScoreAction action) = 0;
    virtual void DispatchGameWon() = 0;
    virtual void DispatchStopHint() = 0;
    virtual void DispatchShowHintMove(const ShowHintMove& payload) = 0;

    // Presentation.
    virtual void PlaySound(std::string_view key) = 0;
    // `textKey` is a localisation key; `color` a colour name ("yellow").
    virtual void ShowTooltip(std::string_view channel, std::string_view textKey,
                             std::string_view color, int number) = 0;
    virtual void StopAllTooltips() = 0;
    virtual void LockScreenRotation(float seconds) = 0;
    // The highlight of a real card (a hint's card, the stock's top card).
    virtual void HighlightCard(int cardID) = 0;
    // The wand explanation; its confirmation must make UsedWand() true.
    virtual void ShowMagicWandInfo() = 0;

    // Reports.
    virtual void LogAnalyticsEvent(std::string_view name) = 0;
    virtual void LogNonFatal(std::string_view message) = 0;

    // Goals: the day's goals in their stored order, and progress for one of them.
    virtual std::vector<goals::GoalData> Goals() = 0;
    virtual void AddGoalProgress(const std::string& goalID, int progress) = 0;
    virtual int CurrentWinStreak() = 0;

    // The current game mode saves its game record.
    virtual void SaveGame() = 0;

    // Player settings.
    virtual bool Unrestricted() = 0;
    virtual bool TapToMove() = 0;
    virtual bool AutoHint() = 0;
    virtual bool HighlightCards() = 0;
    // Seconds without action before an automatic hint; 0 or less means the default of 5.
    virtual float AutoHintInterval() = 0;

    // Wands.
    virtual int MagicWands() = 0;
    virtual void AddWands(int count) = 0;
    virtual bool UsedWand() = 0;

    // Whether the game is covered: the clock and the idle count stop meanwhile.
    virtual bool IsScreenOpen() = 0;
    virtual bool IsRewardedAdShowing() = 0;

    // A draw from the shared generator, uniform in [minInclusive, maxExclusive).
    virtual int RandomRange(int minInclusive, int maxExclusive) = 0;
};

// A host over plain fields: forwards score changes to `board`, applies goal
// progress to its own goal list, and records what was asked of it so that
// tests and tools can look. The wand explanation counts as confirmed at once.
class BasicBoardHost : public IBoardHost {
public:
    GameBoard* board = nullptr;

    bool unrestricted = true;
    bool tapToMove = true;
    bool autoHint = false;
    bool highlightCards = true;
    float autoHintInterval = 0.0f;
    // A negative count means an endless stock of wands.
    int magicWands = -1;
    bool usedWand = true;
    bool screenOpen = false;
    bool rewardedAdShowing = false;
    int winStreak = 0;
    std::vector<goals::GoalData> goals;

    std::vector<ScoreAction> scoreEvents;
    int gameWonEvents = 0;
    int stopHintEvents = 0;
    std::vector<ShowHintMove> hintEvents;
    std::vector<std::string> sounds;
    std::vector<std::string> tooltips;
    std::vector<std::string> analytics;
    std::vector<std::string> nonFatals;
    std::vector<int> highlightedCards;
    int saves = 0;
    int wandInfoShown = 0;
    int tooltipStops = 0;

    void DispatchChangeScore(ScoreAction action) override;
    void DispatchGameWon() override { ++gameWonEvents; }
    void DispatchStopHint() override { ++stopHintEvents; }
    void DispatchShowHintMove(const ShowHintMove& payload) override {
        hintEvents.push_back(payload);
    }
    void PlaySound(std::string_view key) override { sounds.emplace_back(key); }
    void ShowTooltip(std::string_view channel, std::string_view textKey, std::string_view,
                     int) override;
    void StopAllTooltips() override { ++tooltipStops; }
    void LockScreenRotation(float) override {}
    void HighlightCard(int cardID) override { highlightedCards.push_back(cardID); }
    void ShowMagicWandInfo() override {
        ++wandInfoShown;
        usedWand = true;
    }
    void LogAnalyticsEvent(std::string_view name) override { analytics.emplace_back(name); }
    void LogNonFatal(std::string_view message) override { nonFatals.emplace_back(message); }
    std::vector<goals::GoalData> Goals() override { return goals; }
    void AddGoalProgress(const std::string& goalID, int progress) override;
    int CurrentWinStreak() override { return winStreak; }
    void SaveGame() override { ++saves; }
    bool Unrestricted() override { return unrestricted; }
    bool TapToMove() override { return tapToMove; }
    bool AutoHint() override { return autoHint; }
    bool HighlightCards() override { return highlightCards; }
    float AutoHintInterval() override { return autoHintInterval; }
    int MagicWands() override { return magicWands; }
    void AddWands(int count) override {
        if (magicWands >= 0) magicWands += count;
    }
    bool UsedWand() override { return usedWand; }
    bool IsScreenOpen() override { return screenOpen; }
    bool IsRewardedAdShowing() override { return rewardedAdShowing; }
    // A small fixed-sequence generator, so runs repeat.
    int RandomRange(int minInclusive, int maxExclusive) override;

    // Forgets what was recorded (events, sounds, reports), keeping the settings.
    void ClearRecords();

private:
    unsigned m_RandomState = 12345u;
};

}  // namespace quillory::lindrel
