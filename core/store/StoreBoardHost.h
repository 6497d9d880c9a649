#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/BoardHost.h"

namespace quillory::lindrel {

class LindrelStore;

// The live board's host: what the board reports goes to the store as events, what it asks of
// the outside world (sounds, tooltips, goals, the player's settings and wands, saving) is
// answered from the store's records and environment.
class StoreBoardHost final : public IBoardHost {
public:
    explicit StoreBoardHost(LindrelStore& store) : m_Store(store) {}

    void DispatchChangeScore(ScoreAction action) override;
    void DispatchGameWon() override;
    void DispatchStopHint() override;
    void DispatchShowHintMove(const ShowHintMove& payload) override;
    void PlaySound(std::string_view key) override;
    void ShowTooltip(std::string_view channel, std::string_view textKey, std::string_view color,
                     int layer) override;
    void StopAllTooltips() override;
    void LockScreenRotation(float seconds) override;
    void HighlightCard(int cardID) override;
    void ShowMagicWandInfo() override;
    void LogAnalyticsEvent(std::string_view name) override;
    void LogNonFatal(std::string_view message) override;
    std::vector<goals::GoalData> Goals() override;
    void AddGoalProgress(const std::string& goalID, int progress) override;
    int CurrentWinStreak() override;
    void SaveGame() override;
    bool Unrestricted() override;
    bool TapToMove() override;
    bool AutoHint() override;
    bool HighlightCards() override;
    float AutoHintInterval() override;
    int MagicWands() override;
    void AddWands(int count) override;
    bool UsedWand() override;
    bool IsScreenOpen() override;
    bool IsRewardedAdShowing() override;
    int RandomRange(int minInclusive, int maxExclusive) override;

private:
    LindrelStore& m_Store;
};

}  // namespace quillory::lindrel
