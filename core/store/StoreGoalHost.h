#pragma once

#include "core/goals/IGoalHost.h"

namespace quillory::lindrel {

class LindrelStore;

// The goal manager's host: the player's counters from the store's records, and the store's
// screen refresh and coin counter.
class StoreGoalHost final : public goals::IGoalHost {
public:
    explicit StoreGoalHost(LindrelStore& store) : m_Store(store) {}

    int Sessions() override;
    int TotalGamesPlayed() override;
    int Coins() override;
    void RefreshScreens() override;
    void ShowCoins(int startValue, int endValue, float seconds) override;

private:
    LindrelStore& m_Store;
};

}  // namespace quillory::lindrel
