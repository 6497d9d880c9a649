#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "core/constants/CoreConstants.h"
#include "engine/json/Record.h"
#include "essentials/collections/UDictionary.h"
#include "essentials/persistence/PersistentDataHelper.h"
#include "game/goals/GoalData.h"

namespace quillory::lindrel::goals {

// The day's goals by id, in the order they were made (goal 1, 2, 3).
using GoalsDict = brackenkit::essentials::UDictionary<std::string, GoalData>;

// Progress on one goal: the count rises by `amount` but never above Needed;
// a goal whose count reaches Needed (or that was already completed) is
// Completed. Returns whether the goal is Completed afterwards. A collected
// goal takes no more progress: it would otherwise become collectable again.
bool AddProgress(GoalData& goal, int amount);
// Back to the start: count 0, Progressing.
void Reset(GoalData& goal);
void Collect(GoalData& goal);

// The record of the day's goals, in a data file of its own.
class DailyGoalData : public brackenkit::essentials::PersistentDataHelper<DailyGoalData> {
public:
    static constexpr std::string_view FileName = Constants::DailyGoalData;
    static constexpr std::int32_t CurrentVersion = 1;

    const GoalsDict& Goals() const { return m_Goals; }
    std::int32_t Version() const { return m_Version; }
    std::int32_t RefreshCount() const { return m_RefreshCount; }
    // Time code of the moment the current set was made.
    std::int64_t CurrentTimeStamp() const { return m_CurrentTimeStamp; }
    bool GiftCollected() const { return m_GiftCollected; }
    bool UnlockedGoals() const { return m_UnlockedGoals; }
    bool SeenTut1() const { return m_SeenTut1; }
    bool SeenTut2() const { return m_SeenTut2; }
    bool IsDirty() const { return m_IsDirty; }
    std::int32_t SpecialDailyAdCount() const { return m_SpecialDailyAdCount; }
    // Day of the year (1..366) of CurrentTimeStamp, in local time.
    int LastTaskDay() const;

    // A record of another version (a fresh one included) gets the current
    // version, no goals and the dirty mark, so that the next check makes a
    // set; and is saved. Returns whether it reset.
    bool Initialize();
    // Stores the new set made at `nowTimeCode`, clears the dirty mark; saves.
    void SetGoals(GoalsDict goals, std::int64_t nowTimeCode);
    // Empties the set and clears the gift; saves.
    void ClearGoals();
    void CollectGift();
    void IncreaseRefresh();
    void IncreaseSpecialAdCount();
    void SetUnlockedGoals();
    void SetTutorial1();
    void SetTutorial2();

    // A goal of the set to change in place; the caller saves.
    GoalData* FindGoal(const std::string& id) { return m_Goals.Find(id); }

    // After reading: a goal that fails its checks (GoalCheck.h) drops the day's set, which is
    // made afresh at the next check; the flags and counters are kept.
    brackenkit::essentials::LoadCheck CheckLoaded();

    friend constexpr auto RecordFields(std::type_identity<DailyGoalData>) {
        namespace json = engine::json;
        using R = DailyGoalData;
        return std::tuple{json::Field{"_Goals", &R::m_Goals},
                          json::Field{"_Version", &R::m_Version},
                          json::Field{"_RefreshCount", &R::m_RefreshCount},
                          json::Field{"_CurrentTimeStamp", &R::m_CurrentTimeStamp},
                          json::Field{"_GiftCollected", &R::m_GiftCollected},
                          json::Field{"_UnlockedGoals", &R::m_UnlockedGoals},
                          json::Field{"seenTut1", &R::m_SeenTut1},
                          json::Field{"_SeenTut2", &R::m_SeenTut2},
                          json::Field{"_IsDirty", &R::m_IsDirty},
                          json::Field{"_SpecialDailyAdCount", &R::m_SpecialDailyAdCount}};
    }

private:
    GoalsDict m_Goals;
    std::int32_t m_Version = 0;
    std::int32_t m_RefreshCount = 1;
    std::int64_t m_CurrentTimeStamp = 0;
    bool m_GiftCollected = false;
    bool m_UnlockedGoals = false;
    bool m_SeenTut1 = false;
    bool m_SeenTut2 = false;
    bool m_IsDirty = false;
    std::int32_t m_SpecialDailyAdCount = 0;
};

}  // namespace quillory::lindrel::goals
