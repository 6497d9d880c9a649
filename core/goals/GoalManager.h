#pragma once

#include <string>
#include <vector>

#include "core/goals/DailyGoalData.h"
#include "core/goals/GoalDefinitions.h"
#include "engine/core/Task.h"
#include "engine/core/TimeCode.h"
#include "essentials/scene/SceneSingleton.h"

namespace quillory::engine {
class IClock;
}

namespace quillory::lindrel::goals {

class IGoalHost;

// The day's three goals: made when the day changes, advanced by the board,
// played through StarGoalEvent and paid through AddCoinsEvent when collected.
// Lives in the game scene.
//
// Give it its host, clock and definitions before its first frame; it starts
// (Init) when the engine starts the component, then checks the day every
// CheckInterval seconds of frame time. Without a host the player counts read
// 0 and nothing is shown; without a clock it reads the system clock.
class GoalManager : public brackenkit::essentials::SceneSingleton<GoalManager> {
public:
    // Seconds of frame time between two day checks.
    static constexpr float CheckInterval = 0.1f;

    GoalManager();

    void SetHost(IGoalHost* host) { m_Host = host; }
    void SetClock(const engine::IClock* clock) { m_Clock = clock; }
    // The pool of normal days and the sets of the first two days (the built-in
    // design data unless replaced).
    void SetDefinitions(GoalList pool, GoalList tutorialGoals1, GoalList tutorialGoals2);

    const GoalsDict& Goals() const { return m_DailyGoalData.Goals(); }
    // The day's goals as a list in their order (what the board walks).
    std::vector<GoalData> GoalsInOrder() const;
    bool GiftCollected() const { return m_DailyGoalData.GiftCollected(); }
    int SpecialGoalAds() const { return m_DailyGoalData.SpecialDailyAdCount(); }
    const DailyGoalData& Data() const { return m_DailyGoalData; }

    // The day's goal with that id, or null.
    const GoalData* GetGoal(const std::string& id) const;
    // Plays a goal of the day that is not Completed or Collected.
    void StartGoal(const std::string& id);
    // Progress reported by the board: 1 per success.
    void AddProgress(const std::string& id, int progress);
    // Pays a Completed goal once; showUI also counts the coin display up to
    // the new balance over 2 seconds.
    void CollectGoal(const std::string& id, bool showUI);
    void IncreaseSpecialAdWatched();
    // Goals waiting to be collected (the goals button's badge).
    int GetUncollectedGoalCount() const;
    // Goals not yet collected.
    int GetAvailableGoalsCount() const;
    // No goal of the day is still Progressing (true with no goals).
    bool IsGiftAvailable() const;
    void CollectGift();

    // The start: loads and initialises the record, draws every definition,
    // runs the unlock check and starts the day check. Once per manager.
    void Init();
    // One day check: the unlock check, then a new set when the day of the
    // year differs from the set's or the record is marked dirty. The task
    // calls it every CheckInterval; tests call it directly.
    void CheckDay();

protected:
    bool PersistOnLoad() const override { return false; }
    void Start() override { Init(); }

private:
    engine::Task CheckDayTask();
    void UnlockCheck();
    void GenerateDefinitions();
    void GenerateGoals();
    void AddFrom(GoalsDict& goals, const GoalList& list, bool thirdSpecial) const;
    engine::UtcTime Now() const;

    GoalList m_Goals;
    GoalList m_TutorialGoals1;
    GoalList m_TutorialGoals2;
    DailyGoalData m_DailyGoalData;
    engine::TaskHandle m_CheckDayHandle;
    bool m_Initialized = false;
    IGoalHost* m_Host = nullptr;
    const engine::IClock* m_Clock = nullptr;
};

}  // namespace quillory::lindrel::goals
