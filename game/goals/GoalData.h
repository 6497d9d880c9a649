/*
 * Holds one daily goal as plain data, together with the field table that ties it to its stored
 * record. The getters hand the values out unchanged, Progression derives a ratio from two of them,
 * and SetState writes the state without looking at the counts. Keeping state and counts in step is
 * therefore up to the caller.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/json/Record.h"

namespace quillory::lindrel::goals {

// The numbers are written out because a goal's type is part of its record: give a new type an
// unused number rather than renumbering the existing ones.
enum class GoalType : std::int32_t {
    None = 0,
    WinDealInXMoves = 1,
    WinDifficulty = 2,
    WinDealXWithoutHelp = 3,
    WinDailyChallenge = 4,
    UseMagicWand = 5,
    WinDeal = 6,
    WinDealXMinutes = 7,
    WinDealUndos = 8,
    WinDealHints = 9,
    WinDealsStreak = 10
};

enum class GoalState : std::int32_t { Progressing = 0, Completed = 1, Collected = 2 };

// One goal of the day, as stored in the day's goal record.
struct GoalData {
    GoalType m_Type = GoalType::None;
    GoalState m_State = GoalState::Progressing;
    std::int32_t m_Needed = 0;
    std::int32_t m_Current = 0;
    std::string m_ID;
    // -1 lies outside the range of a real count, so an unset value differs from 0; m_InSeconds and
    // m_Undos start the same way.
    std::int32_t m_InMoves = -1;
    // Minutes, despite the name: the board compares the game time with 60 times this value.
    std::int32_t m_InSeconds = -1;
    std::int32_t m_Reward = 0;
    std::int32_t m_Difficulty = 0;
    std::int32_t m_NumSuits = 0;
    bool m_Special = false;
    std::string m_Translation;
    std::int32_t m_Number = 0;
    std::int32_t m_Undos = -1;

    GoalType Type() const { return m_Type; }
    GoalState State() const { return m_State; }
    void SetState(GoalState state) { m_State = state; }
    int Needed() const { return m_Needed; }
    int Current() const { return m_Current; }
    const std::string& ID() const { return m_ID; }
    int InMoves() const { return m_InMoves; }
    int InSeconds() const { return m_InSeconds; }
    int Reward() const { return m_Reward; }
    int Difficulty() const { return m_Difficulty; }
    int NumSuits() const { return m_NumSuits; }
    bool Special() const { return m_Special; }
    const std::string& Translation() const { return m_Translation; }
    int Number() const { return m_Number; }
    int Undos() const { return m_Undos; }
    // A goal with no progress returns 0 before the division, so 0 of 0 does not become NaN. The
    // casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0.
    float Progression() const {
        return m_Current == 0 ? 0.0f : static_cast<float>(m_Current) / static_cast<float>(m_Needed);
    }

    friend constexpr auto RecordFields(std::type_identity<GoalData>) {
        namespace json = engine::json;
        // The keys are spelled apart from the members, so renaming a member leaves the record
        // format alone, while changing a key does not.
        return std::tuple{json::Field{"_Type", &GoalData::m_Type},
                          json::Field{"_State", &GoalData::m_State},
                          json::Field{"_Needed", &GoalData::m_Needed},
                          json::Field{"_Current", &GoalData::m_Current},
                          json::Field{"_ID", &GoalData::m_ID},
                          json::Field{"_InMoves", &GoalData::m_InMoves},
                          json::Field{"_InSeconds", &GoalData::m_InSeconds},
                          json::Field{"_Reward", &GoalData::m_Reward},
                          json::Field{"_Difficulty", &GoalData::m_Difficulty},
                          json::Field{"_NumSuits", &GoalData::m_NumSuits},
                          json::Field{"_Special", &GoalData::m_Special},
                          json::Field{"_Translation", &GoalData::m_Translation},
                          json::Field{"_Number", &GoalData::m_Number},
                          json::Field{"_Undos", &GoalData::m_Undos}};
    }
};

}  // namespace quillory::lindrel::goals
