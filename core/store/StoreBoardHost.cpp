/*
 * Forwards the board's calls and keeps no state beyond the store reference, so answers are looked
 * up afresh on each call. The four Dispatch methods publish through the global dispatcher and
 * never touch the store. The other methods go to the store, the goal manager, the UI or the game
 * configuration. Where a collaborator can be absent (board, game manager, goal manager, UI
 * manager, ads, tooltip hooks), a command does nothing and a query returns an empty or false
 * answer.
 */
#include "core/store/StoreBoardHost.h"

#include "core/config/GameConfig.h"
#include "core/events/StoreEvents.h"
#include "core/goals/GoalManager.h"
#include "core/store/LindrelStore.h"
#include "essentials/flux/SDispatcher.h"
#include "interface/manager/UIManager.h"
#include "interface/messages/UIMessageHelper.h"

namespace quillory::lindrel {

namespace flux = brackenkit::essentials::flux;

void StoreBoardHost::DispatchChangeScore(ScoreAction action) {
    flux::SDispatcher::Instance().Dispatch(ChangeScoreEvent(action));
}
void StoreBoardHost::DispatchGameWon() {
    flux::SDispatcher::Instance().Dispatch(GameWonEvent());
}
void StoreBoardHost::DispatchStopHint() {
    flux::SDispatcher::Instance().Dispatch(StopHintEvent());
}
// The payload's fields are passed by position, so their order here must match the event's
// constructor.
void StoreBoardHost::DispatchShowHintMove(const ShowHintMove& payload) {
    flux::SDispatcher::Instance().Dispatch(ShowHintMoveEvent(payload.NoMoreMoves, payload.Restock,
                                                             payload.MoveNumber, payload.MoveMax));
}

void StoreBoardHost::PlaySound(std::string_view key) {
    m_Store.Media().PlayAudioClip(key);
}

void StoreBoardHost::ShowTooltip(std::string_view channel, std::string_view textKey,
                                 std::string_view color, int layer) {
    // The hook is optional: while the environment leaves it unset, the tooltip is dropped without
    // notice.
    if (m_Store.Environment().ShowTooltip)
        m_Store.Environment().ShowTooltip(channel, textKey, color, layer);
}

void StoreBoardHost::StopAllTooltips() {
    if (m_Store.Environment().StopAllTooltips) m_Store.Environment().StopAllTooltips();
}

void StoreBoardHost::LockScreenRotation(float seconds) {
    // The screens' device is the device handler in the running application.
    if (UIManager::HasInstance()) UIManager::Instance()->MutableDevice().LockRotation(seconds);
}

// The board is fetched anew on each call, so a replaced board is never reached through an old
// pointer.
void StoreBoardHost::HighlightCard(int cardID) {
    if (GameBoardComponent* board = m_Store.CurrentBoard())
        board->Presenter().OnHighlightCard(cardID);
}

void StoreBoardHost::ShowMagicWandInfo() {
    // Any answer counts as having read the explanation; the store may be gone by then.
    UIMessageHelper::ShowMagicWandInfo(
        [life = m_Store.Lifetime(), store = &m_Store](UIMessageResponse) {
            // The raw store pointer may dangle by the time the answer arrives, so the lifetime
            // token must be tested before it is used.
            if (!life.expired()) store->GetUserData().SetUsedWand();
        });
}

void StoreBoardHost::LogAnalyticsEvent(std::string_view name) {
    m_Store.LogAnalyticsEvent(name);
}

void StoreBoardHost::LogNonFatal(std::string_view message) {
    m_Store.LogNonFatal(message);
}

std::vector<goals::GoalData> StoreBoardHost::Goals() {
    // Without a goal manager the board gets an empty list, the same as having no goals.
    if (!goals::GoalManager::HasInstance()) return {};
    return goals::GoalManager::Instance()->GoalsInOrder();
}

void StoreBoardHost::AddGoalProgress(const std::string& goalID, int progress) {
    if (goals::GoalManager::HasInstance())
        goals::GoalManager::Instance()->AddProgress(goalID, progress);
}

int StoreBoardHost::CurrentWinStreak() {
    return m_Store.StatsData().CurrentWinStreak();
}

void StoreBoardHost::SaveGame() {
    // With no current game manager nothing is saved, and the caller is not told.
    if (GameManager* manager = m_Store.CurrentGameManager()) manager->SaveState();
}

bool StoreBoardHost::Unrestricted() {
    return m_Store.ConfigData().Unrestricted();
}
bool StoreBoardHost::TapToMove() {
    return m_Store.ConfigData().TapToMove();
}
bool StoreBoardHost::AutoHint() {
    return m_Store.ConfigData().AutoHint();
}
bool StoreBoardHost::HighlightCards() {
    return m_Store.ConfigData().HighlightCards();
}

float StoreBoardHost::AutoHintInterval() {
    return static_cast<float>(GameConfig::GameSetup().auto_hint_interval);
}

int StoreBoardHost::MagicWands() {
    return m_Store.UserData().MagicWands();
}
void StoreBoardHost::AddWands(int count) {
    // Changes go through GetUserData(), while the wand queries read through UserData().
    m_Store.GetUserData().AddWands(count);
}
bool StoreBoardHost::UsedWand() {
    return m_Store.UserData().UsedWand();
}

bool StoreBoardHost::IsScreenOpen() {
    return m_Store.IsScreenOpen();
}

bool StoreBoardHost::IsRewardedAdShowing() {
    // A missing ads service counts as no ad showing.
    const IStoreAds* ads = m_Store.Environment().Ads.get();
    return ads != nullptr && ads->IsRewardedShowing();
}

int StoreBoardHost::RandomRange(int minInclusive, int maxExclusive) {
    return m_Store.Random().Range(minInclusive, maxExclusive);
}

}  // namespace quillory::lindrel
