/*
 * Reads each counter from the store's records at the moment of the call and caches nothing, so a
 * balance read before a change must be fetched again afterwards.
 */
#include "core/store/StoreGoalHost.h"

#include "core/store/LindrelStore.h"

namespace quillory::lindrel {

int StoreGoalHost::Sessions() {
    return m_Store.UserData().Sessions();
}

int StoreGoalHost::TotalGamesPlayed() {
    return m_Store.StatsData().TotalGamesPlayed();
}

int StoreGoalHost::Coins() {
    return m_Store.UserData().Coins();
}

void StoreGoalHost::RefreshScreens() {
    m_Store.RefreshScreens();
}

void StoreGoalHost::ShowCoins(int startValue, int endValue, float seconds) {
    m_Store.ShowCoins(startValue, endValue, seconds);
}

}  // namespace quillory::lindrel
