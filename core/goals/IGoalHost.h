#pragma once

namespace quillory::lindrel::goals {

// What the goal manager reads from and asks of the application around it: the
// player's counters, and the two screen-layer calls. The store implements it;
// tests implement it over plain fields.
class IGoalHost {
public:
    virtual ~IGoalHost() = default;
    // The number of application starts.
    virtual int Sessions() = 0;
    virtual int TotalGamesPlayed() = 0;
    // The coin balance, already credited with a collected reward.
    virtual int Coins() = 0;
    // Every open screen shows the current state again.
    virtual void RefreshScreens() = 0;
    // Counts the coin display from `startValue` to `endValue` over `seconds`.
    virtual void ShowCoins(int startValue, int endValue, float seconds) = 0;
};

}  // namespace quillory::lindrel::goals
