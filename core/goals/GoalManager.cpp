/*
 * Keeps the day's set of goals: it builds the set, moves goals through their states and pays them
 * out. Init loads the record and starts a task that calls CheckDay, which pays finished goals,
 * redraws the definitions and builds the next set from a tutorial list or the shuffled pool. The
 * day's state sits in m_DailyGoalData, where StartGoal, AddProgress and CollectGoal look a goal up
 * by id and change it in place. Results leave through dispatched events, analytics and the
 * optional host.
 */
#include "core/goals/GoalManager.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "core/analytics/FirebaseManager.h"
#include "core/config/GameConfig.h"
#include "core/config/RemoteConfigRules.h"
#include "core/goals/GoalEvents.h"
#include "core/goals/IGoalHost.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "essentials/collections/ListExtensions.h"
#include "essentials/flux/SDispatcher.h"

namespace quillory::lindrel::goals {

namespace {

// Analytics names a goal's parameter after its type.
const char* GoalTypeName(GoalType type) {
    switch (type) {
        case GoalType::None:
            return "None";
        case GoalType::WinDealInXMoves:
            return "WinDealInXMoves";
        case GoalType::WinDifficulty:
            return "WinDifficulty";
        case GoalType::WinDealXWithoutHelp:
            return "WinDealXWithoutHelp";
        case GoalType::WinDailyChallenge:
            return "WinDailyChallenge";
        case GoalType::UseMagicWand:
            return "UseMagicWand";
        case GoalType::WinDeal:
            return "WinDeal";
        case GoalType::WinDealXMinutes:
            return "WinDealXMinutes";
        case GoalType::WinDealUndos:
            return "WinDealUndos";
        case GoalType::WinDealHints:
            return "WinDealHints";
        case GoalType::WinDealsStreak:
            return "WinDealsStreak";
    }
    return "None";
}

int RewardFor(int number) {
    const RC_DailyGoal_Reward* reward =
        RC_DailyGoal_RewardExt::GetGoalReward(GameConfig::DailyGoals(), number);
    return reward != nullptr ? reward->coins : 0;
}

}  // namespace

GoalManager::GoalManager()
    : m_Goals(DefaultGoalPool()),
      m_TutorialGoals1(DefaultTutorialGoals1()),
      m_TutorialGoals2(DefaultTutorialGoals2()) {}

void GoalManager::SetDefinitions(GoalList pool, GoalList tutorialGoals1, GoalList tutorialGoals2) {
    m_Goals = std::move(pool);
    m_TutorialGoals1 = std::move(tutorialGoals1);
    m_TutorialGoals2 = std::move(tutorialGoals2);
}

engine::UtcTime GoalManager::Now() const {
    if (m_Clock != nullptr) return m_Clock->Now();
    return engine::SystemClock().Now();
}

void GoalManager::Init() {
    if (m_Initialized) return;
    m_Initialized = true;
    m_DailyGoalData = DailyGoalData::Load(DailyGoalData::FileName);
    m_DailyGoalData.Initialize();
    GenerateDefinitions();
    UnlockCheck();
    // An inactive or disabled component gets no task; its days then change only when CheckDay is
    // called directly.
    if (IsActiveAndEnabled()) m_CheckDayHandle.Start(*this, CheckDayTask());
}

engine::Task GoalManager::CheckDayTask() {
    for (;;) {
        CheckDay();
        // What the check looks at changes in frames of their own, but for the day itself: a
        // sleeping window need not wake for it before the next local midnight.
        const engine::CivilDateTime local = engine::ToLocalCivil(Now());
        // At 23:59:58.5 this gives 86398.5, which leaves 1.5 seconds to midnight as the second
        // argument below.
        const double intoDay = local.Hour * 3600.0 + local.Minute * 60.0 + local.Second +
                               static_cast<double>(local.SubSecondTicks) / engine::TicksPerSecond;
        co_await engine::WaitSeconds(CheckInterval, 86400.0 - intoDay);
    }
}

void GoalManager::UnlockCheck() {
    // Once the record has the flag, the counters are not asked again. Without a host both counts
    // are 0 and the config rule decides on those.
    if (m_DailyGoalData.UnlockedGoals()) return;
    int sessions = m_Host != nullptr ? m_Host->Sessions() : 0;
    int games = m_Host != nullptr ? m_Host->TotalGamesPlayed() : 0;
    if (RC_GameSetup_Ext::CanShowGoals(GameConfig::GameSetup(), games, sessions))
        m_DailyGoalData.SetUnlockedGoals();
}

void GoalManager::CheckDay() {
    UnlockCheck();
    if (!m_DailyGoalData.UnlockedGoals()) return;

    // Only the day of the year counts: the same date in another year keeps the set.
    if (!m_DailyGoalData.IsDirty()) {
        // Any difference counts, not only a later day, so a clock moved back also brings a new
        // set. A dirty record skips this comparison and gets its new set even on the same day.
        int today = engine::DayOfYear(engine::ToLocalCivil(Now()).Date());
        if (today == m_DailyGoalData.LastTaskDay()) return;
    }

    // Rewards earned but not collected are paid before the set goes; goals
    // still in progress are dropped. Ids first: collecting saves the record.
    std::vector<std::string> completed;
    for (const auto& [id, goal] : m_DailyGoalData.Goals())
        if (goal.State() == GoalState::Completed) completed.push_back(id);
    for (const std::string& id : completed) CollectGoal(id, false);

    m_DailyGoalData.ClearGoals();
    // Must run before GenerateGoals: MakeGoalData reads each definition as it stands, so without
    // this draw the new set would reuse the previous values.
    GenerateDefinitions();
    GenerateGoals();
    if (m_Host != nullptr) m_Host->RefreshScreens();
}

void GoalManager::GenerateDefinitions() {
    for (const GoalList* list : {&m_Goals, &m_TutorialGoals1, &m_TutorialGoals2})
        for (const auto& goal : *list)
            if (goal) goal->Generate();
}

void GoalManager::AddFrom(GoalsDict& goals, const GoalList& list, bool thirdSpecial) const {
    // Counts the goals added, not the entries walked, so skipped entries leave no gap in numbers
    // or rewards. A list of A, A, null, B, C, D gives A 1, B 2 and C 3, and D is left out; a list
    // with fewer usable goals gives a shorter set.
    int number = 0;
    for (const auto& goal : list) {
        if (number == 3) break;
        // A repeated id would clash in the day's dictionary: the first one stands.
        if (!goal || goals.ContainsKey(goal->ID())) continue;
        ++number;
        goals.Add(goal->ID(),
                  MakeGoalData(*goal, RewardFor(number), number, thirdSpecial && number == 3));
    }
}

// The first set comes from tutorial list 1, the second from list 2 and later ones from the pool.
// Each flag is set as its list is used, so the next call moves on.
void GoalManager::GenerateGoals() {
    GoalsDict goals;
    if (!m_DailyGoalData.SeenTut1()) {
        AddFrom(goals, m_TutorialGoals1, false);
        m_DailyGoalData.SetTutorial1();
    } else if (!m_DailyGoalData.SeenTut2()) {
        AddFrom(goals, m_TutorialGoals2, true);
        m_DailyGoalData.SetTutorial2();
    } else {
        engine::CivilDateTime local = engine::ToLocalCivil(Now());
        char text[48];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", local.Year,
                      local.Month, local.Day, local.Hour, local.Minute, local.Second,
                      static_cast<long long>(local.SubSecondTicks));
        // The hash of the local time, down to its seven-digit fraction, seeds the shared generator
        // just before the shuffle, replacing the state the attribute draws left in it.
        engine::Random::Shared().InitState(
            static_cast<std::int32_t>(std::hash<std::string>{}(text)));
        // A copy, so m_Goals keeps its order; the copied pointers still share the Goal objects and
        // their drawn values.
        GoalList pool = m_Goals;
        brackenkit::essentials::ListExtensions::Shuffle(pool);
        AddFrom(goals, pool, true);
    }
    m_DailyGoalData.SetGoals(std::move(goals),
                             engine::TimeCodeFromLocal(engine::ToLocalCivil(Now())));
    m_DailyGoalData.IncreaseRefresh();
}

std::vector<GoalData> GoalManager::GoalsInOrder() const {
    std::vector<GoalData> list;
    list.reserve(m_DailyGoalData.Goals().Count());
    for (const auto& [id, goal] : m_DailyGoalData.Goals()) list.push_back(goal);
    return list;
}

// The pointer leads into the record's dictionary, so do not hold it across a CheckDay, which may
// clear the set.
const GoalData* GoalManager::GetGoal(const std::string& id) const {
    return m_DailyGoalData.Goals().Find(id);
}

void GoalManager::StartGoal(const std::string& id) {
    GoalData* goal = m_DailyGoalData.FindGoal(id);
    if (goal == nullptr || goal->State() == GoalState::Completed ||
        goal->State() == GoalState::Collected)
        return;
    // A goal already Progressing passes the check and is dispatched again. The state is set first,
    // so the event is built from a goal that is already Progressing.
    goal->SetState(GoalState::Progressing);
    brackenkit::essentials::flux::SDispatcher::Instance().Dispatch(StarGoalEvent(*goal));
}

void GoalManager::AddProgress(const std::string& id, int progress) {
    GoalData* goal = m_DailyGoalData.FindGoal(id);
    if (goal == nullptr) return;
    // The goals:: prefix is needed: inside the class the plain name finds this member, not the
    // free function. Completion is logged only when that function returns true.
    if (goals::AddProgress(*goal, progress)) {
        if (FirebaseManager* firebase = FirebaseManager::Instance())
            firebase->LogEvent("CompletedMission_" + std::to_string(goal->Number()),
                               GoalTypeName(goal->Type()));
    }
    m_DailyGoalData.Save(false);
}

void GoalManager::CollectGoal(const std::string& id, bool showUI) {
    GoalData* goal = m_DailyGoalData.FindGoal(id);
    if (goal == nullptr || goal->State() != GoalState::Completed) return;
    // Comes before the dispatch, so that a listener calling CollectGoal again with the same id is
    // stopped by the Completed check and not paid twice.
    Collect(*goal);
    // Copied: a store that reacts to the coins may look at the goals again.
    const int reward = goal->Reward();
    const int number = goal->Number();
    const GoalType type = goal->Type();
    brackenkit::essentials::flux::SDispatcher::Instance().Dispatch(AddCoinsEvent(reward));
    if (FirebaseManager* firebase = FirebaseManager::Instance())
        firebase->LogEvent("CollectedMission_" + std::to_string(number), GoalTypeName(type),
                           reward);
    m_DailyGoalData.Save(false);
    // The store has credited the coins during the dispatch: count up to the
    // balance it holds now, from where it stood before, so the display ends on
    // the real balance instead of one reward above it.
    if (showUI && m_Host != nullptr) {
        // With a reward of 50 and a balance now at 150, the display runs from 100 to 150.
        int coins = m_Host->Coins();
        m_Host->ShowCoins(coins - reward, coins, 2.0f);
    }
}

void GoalManager::IncreaseSpecialAdWatched() {
    m_DailyGoalData.IncreaseSpecialAdCount();
}

int GoalManager::GetUncollectedGoalCount() const {
    // For a set with one Progressing, one Completed and one Collected goal this returns 1,
    // GetAvailableGoalsCount returns 2 and IsGiftAvailable returns false.
    const GoalsDict& goals = m_DailyGoalData.Goals();
    return static_cast<int>(std::count_if(goals.begin(), goals.end(), [](const auto& entry) {
        return entry.second.State() == GoalState::Completed;
    }));
}

int GoalManager::GetAvailableGoalsCount() const {
    const GoalsDict& goals = m_DailyGoalData.Goals();
    return static_cast<int>(std::count_if(goals.begin(), goals.end(), [](const auto& entry) {
        return entry.second.State() != GoalState::Collected;
    }));
}

bool GoalManager::IsGiftAvailable() const {
    const GoalsDict& goals = m_DailyGoalData.Goals();
    // A Completed goal whose reward is still uncollected does not hold the gift back.
    return std::none_of(goals.begin(), goals.end(), [](const auto& entry) {
        return entry.second.State() == GoalState::Progressing;
    });
}

void GoalManager::CollectGift() {
    m_DailyGoalData.CollectGift();
}

}  // namespace quillory::lindrel::goals
