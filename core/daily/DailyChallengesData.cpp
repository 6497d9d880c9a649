/*
 * Keeps the solved days and, for each month, the reward flags worked out from how many of its days
 * are solved. Tick counts passed in are cut down to day keys before a lookup, so any time of a day
 * reaches the same entry. Changes are saved at once; with a journal attached, a change to the game
 * in play is appended there when possible, and whole saves go through it too. Initialize and
 * AttachJournal work on a record that has already been read.
 */
#include "core/daily/DailyChallengesData.h"

#include "core/daily/DayKeys.h"

namespace quillory::lindrel {

using daykeys::DayKey;
using daykeys::DayKeyOfTicks;

// The first limit is exclusive and the second inclusive: in a 31-day month 9 solved days earn
// nothing, 10 earn R1, 20 add R2 and 31 add R3.
void DailyChallengesData::Earn(DailyRewardState& state, int solvedDays, int daysInMonth) {
    if (solvedDays > FirstRewardAbove) {
        state.R1 = true;
        if (solvedDays >= SecondRewardFrom) state.R2 = true;
    }
    if (solvedDays >= daysInMonth) state.R3 = true;
}

void DailyChallengesData::Initialize() {
    // Records from before calendar rewards: give each month with solved days its entry, as
    // if its days had been solved since.
    if (m_ChallengeRewards.Count() == 0 && m_Challenges.Count() != 0) {
        for (const std::int64_t day : GetSolvedDays()) {
            const engine::CivilDate date = daykeys::DateOfTicks(day);
            const std::int64_t month = daykeys::MonthKey(date.Year, date.Month);
            // Solved days of one month share its key, so the first of them counts the whole month
            // and the rest stop here.
            if (m_ChallengeRewards.ContainsKey(month)) continue;
            const int solved = CountSolvedDays(date.Year, date.Month);
            if (solved <= 0) continue;
            DailyRewardState state;
            Earn(state, solved, engine::DaysInMonth(date.Year, date.Month));
            m_ChallengeRewards.Add(month, state);
        }
    }
    // Has to follow the loop above, which reads the solved days cleared here; the month entries it
    // built stay. A fresh record holds version 0 and takes this branch as well.
    if (m_Version != _CurrentVersion) {
        m_Challenges.Clear();
        m_ActiveGameState = GameState();
    }
    m_Version = _CurrentVersion;
    Save(false);
}

bool DailyChallengesData::IsDaySolved(std::int64_t timestamp) const {
    const DayFlag* solved = m_Challenges.Find(DayKeyOfTicks(timestamp));
    return solved != nullptr && solved->Value;
}

// Tests for the key alone, where IsDaySolved also wants the flag to be true.
bool DailyChallengesData::IsReplay(std::int64_t dailyTimestamp) const {
    return m_Challenges.ContainsKey(DayKeyOfTicks(dailyTimestamp));
}

std::vector<std::int64_t> DailyChallengesData::GetSolvedDays() const {
    std::vector<std::int64_t> days;
    days.reserve(m_Challenges.Count());
    for (const auto& entry : m_Challenges) days.push_back(entry.first);
    return days;
}

int DailyChallengesData::CountSolvedDays(int year, int month) const {
    const int days = engine::DaysInMonth(year, month);
    int solved = 0;
    for (int day = 1; day <= days; ++day) {
        if (IsDaySolved(DayKey({year, month, day}))) ++solved;
    }
    return solved;
}

void DailyChallengesData::SetGameState(const GameState& gameState) {
    // A change of the game in play is journalled; another game, or a fold that is due, writes
    // the record whole.
    const bool journalled = m_Journal && m_Journal->Append(m_ActiveGameState, gameState);
    m_ActiveGameState = gameState;
    if (!journalled) Save(false);
}

DailyChallengesData::~DailyChallengesData() {
    if (m_Journal && m_Journal->HasAppends()) Save(false);
}

void DailyChallengesData::AttachJournal(SavedGameJournal& journal) {
    m_Journal = &journal;
    journal.Replay(m_ActiveGameState);
}

void DailyChallengesData::Save(bool debugMode) {
    if (m_Journal == nullptr) {
        PersistentDataHelper::Save(debugMode);
        return;
    }
    m_Journal->SaveWhole(*this, &DailyChallengesData::m_ActiveGameState,
                         &DailyChallengesData::m_Journal);
}

void DailyChallengesData::RegisterChallengeCompleted(std::int64_t ticks) {
    const std::int64_t key = DayKeyOfTicks(ticks);
    if (m_Challenges.ContainsKey(key)) return;
    // Added before the count so that this day is included: the tenth solved day of a month gives
    // 10 and earns R1 at once.
    m_Challenges.Add(key, DayFlag{true});

    const engine::CivilDate date = daykeys::DateOfTicks(key);
    const int solved = CountSolvedDays(date.Year, date.Month);
    const std::int64_t month = daykeys::MonthKey(date.Year, date.Month);
    if (DailyRewardState* state = m_ChallengeRewards.Find(month)) {
        Earn(*state, solved, engine::DaysInMonth(date.Year, date.Month));
    } else {
        // The month's first solved day opens its entry; no reward is earned by one day.
        m_ChallengeRewards.Add(month, DailyRewardState{});
    }
    Save(false);
}

const DailyRewardState* DailyChallengesData::GetRewardState(int year, int month) const {
    return m_ChallengeRewards.Find(daykeys::MonthKey(year, month));
}

void DailyChallengesData::SetDailyRewardCollected(int year, int month, bool a, bool b, bool c) {
    DailyRewardState* state = m_ChallengeRewards.Find(daykeys::MonthKey(year, month));
    if (state == nullptr) return;
    if (a) state->R1_C = true;
    if (b) state->R2_C = true;
    if (c) state->R3_C = true;
    Save(false);
}

}  // namespace quillory::lindrel
