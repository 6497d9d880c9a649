/*
 * Draws the values of goal definitions and copies them into the GoalData that the day stores.
 * Generate() has to run before MakeGoalData(), since it sets the type, which is None until then,
 * and draws the attributes. The goals here draw through the shared random generator, which is
 * seeded anew for each attribute.
 */
#include "core/goals/Goal.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "engine/core/Random.h"

namespace quillory::lindrel::goals {

namespace {

// A fresh random identifier in the usual 8-4-4-4-12 hexadecimal form.
std::string NewIdentifier() {
    static std::random_device device;
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) text.push_back('-');
        text.push_back(digits[device() & 0xF]);
    }
    return text;
}

}  // namespace

void GoalAttribute::Generate() {
    engine::Random& shared = engine::Random::Shared();
    // The hash is cut to 32 bits to fit the seed. The shared generator carries on from this seed
    // afterwards, so its later users are affected too.
    shared.InitState(static_cast<std::int32_t>(std::hash<std::string>{}(NewIdentifier())));
    Generate(shared);
}

void GoalAttribute::Generate(engine::Random& random) {
    // With bounds 160 and 240, Range(0, 81) gives 0 to 80 and the value lands in 160 to 240. Equal
    // bounds leave Range(0, 1), so the value is the bound itself.
    int low = std::min(m_MinValue, m_MaxValue);
    int high = std::max(m_MinValue, m_MaxValue);
    // Range's upper end is exclusive; the designers' maximum is not.
    m_Value = static_cast<std::int32_t>(
        static_cast<std::int64_t>(low) +
        random.Range(0, static_cast<int>(static_cast<std::int64_t>(high) - low + 1)));
}

void GoalWinDealInXMoves::Generate() {
    m_GoalType = GoalType::WinDealInXMoves;
    m_Moves.Generate();
}

void GoalWinDifficulty::Generate() {
    m_GoalType = GoalType::WinDifficulty;
    m_Difficulty.Generate();
    m_Quantity.Generate();
}

void GoalUseMagicWand::Generate() {
    m_GoalType = GoalType::UseMagicWand;
    m_Quantity.Generate();
}

void GoalWinDeal::Generate() {
    m_GoalType = GoalType::WinDeal;
    m_Quantity.Generate();
}

void GoalWinDealXMinutes::Generate() {
    m_GoalType = GoalType::WinDealXMinutes;
    m_Minutes.Generate();
}

void GoalWinDealUndo::Generate() {
    m_GoalType = GoalType::WinDealUndos;
    m_Undos.Generate();
    m_Quantity.Generate();
}

void GoalWinDealHints::Generate() {
    m_GoalType = GoalType::WinDealHints;
    m_Quantity.Generate();
}

void GoalWinDealStreak::Generate() {
    m_GoalType = GoalType::WinDealsStreak;
    m_Quantity.Generate();
}

// Takes a snapshot: a later Generate() on the definition leaves this GoalData as it is. A limit
// the definition does not override arrives as -1, a needed count as 1.
GoalData MakeGoalData(const Goal& goal, int reward, int number, bool special) {
    GoalData data;
    data.m_ID = goal.ID();
    data.m_Type = goal.Type();
    data.m_State = GoalState::Progressing;
    data.m_Current = 0;
    data.m_Needed = goal.GetNeeded();
    data.m_InMoves = goal.GetMoves();
    data.m_InSeconds = goal.GetTime();
    data.m_Difficulty = goal.GetDifficulty();
    data.m_NumSuits = goal.GetNumSuits();
    data.m_Undos = goal.GetUndos();
    data.m_Translation = goal.GetTranslation();
    data.m_Reward = reward;
    data.m_Number = number;
    data.m_Special = special;
    return data;
}

}  // namespace quillory::lindrel::goals
