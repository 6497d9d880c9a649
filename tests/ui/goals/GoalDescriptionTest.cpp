// What a goal says it asks for, and how long until the next day's goals.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/TimeCode.h"
#include "ui/goals/UIDailyGoalElement.h"
#include "ui/goals/UIGoalsScreen.h"

namespace quillory::lindrel {
namespace {

using goals::GoalData;
using goals::GoalType;

// Lookup handed to GoalDescription in place of the shipped texts. An unknown key comes back
// unchanged, so a wrong key shows in the compared string, while an empty result can only come from
// GoalDescription itself.
std::string Text(std::string_view key) {
    // The transparent std::less<> lets find() take the string_view directly, without building a
    // std::string for each lookup.
    static const std::map<std::string, std::string, std::less<>> texts{
        {"MOVES", "in {0} moves"},     {"DIFF", "a {0} deal"},     {"HELP", "no help"},
        {"COUNT", "{0} times"},        {"MINUTES", "{0} minutes"}, {"UNDOS", "{0} undos"},
        {"BT_EASY", "easy"},           {"BT_MEDIUM", "medium"},    {"BT_HARD", "hard"},
        {"BT_VERY_HARD", "very hard"},
    };
    const auto it = texts.find(key);
    return it != texts.end() ? it->second : std::string(key);
}

// One row of the table below. -1 fills the moves, minutes and undos that a row does not use, so a
// description that picks the wrong field would print -1 or some other number.
struct DescriptionCase {
    GoalType type;
    const char* key;
    int needed, moves, minutes, difficulty, undos;
    const char* expected;
};

// Each type is formatted with the one value it names; the others must not leak in.
constexpr DescriptionCase kCases[] = {
    {GoalType::WinDealInXMoves, "MOVES", 1, 150, -1, 1, -1, "in 150 moves"},
    {GoalType::WinDifficulty, "DIFF", 2, -1, -1, 3, -1, "a easy deal"},
    {GoalType::WinDifficulty, "DIFF", 2, -1, -1, 4, -1, "a medium deal"},
    {GoalType::WinDifficulty, "DIFF", 2, -1, -1, 8, -1, "a hard deal"},
    {GoalType::WinDifficulty, "DIFF", 2, -1, -1, 9, -1, "a very hard deal"},
    {GoalType::WinDifficulty, "DIFF", 2, -1, -1, 10, -1, "a very hard deal"},
    {GoalType::WinDifficulty, "DIFF", 2, -1, -1, 0, -1, ""},
    {GoalType::WinDifficulty, "DIFF", 2, -1, -1, 11, -1, ""},
    {GoalType::WinDealXWithoutHelp, "HELP", 1, -1, -1, 1, -1, "no help"},
    {GoalType::WinDailyChallenge, "HELP", 1, -1, -1, 1, -1, "no help"},
    {GoalType::UseMagicWand, "COUNT", 3, -1, -1, 1, -1, "3 times"},
    {GoalType::WinDeal, "COUNT", 2, -1, -1, 1, -1, "2 times"},
    {GoalType::WinDealXMinutes, "MINUTES", 1, -1, 12, 1, -1, "12 minutes"},
    {GoalType::WinDealUndos, "UNDOS", 2, -1, -1, 1, 5, "5 undos"},
    {GoalType::WinDealHints, "COUNT", 4, -1, -1, 1, -1, "4 times"},
    {GoalType::WinDealsStreak, "COUNT", 3, -1, -1, 1, -1, "3 times"},
    {GoalType::None, "COUNT", 3, -1, -1, 1, -1, ""},
};

TEST(GoalDescription, NamesWhatEachTypeOfGoalAsksFor) {
    for (const DescriptionCase& c : kCases) {
        // A fresh goal for each row, so no value set for one row can reach the next.
        GoalData goal;
        goal.m_Type = c.type;
        goal.m_Translation = c.key;
        goal.m_Needed = c.needed;
        goal.m_InMoves = c.moves;
        // The minutes go into m_InSeconds as they are. The row with 12 expects "12 minutes", so
        // the description prints that field without converting it.
        goal.m_InSeconds = c.minutes;
        goal.m_Difficulty = c.difficulty;
        goal.m_Undos = c.undos;
        EXPECT_EQ(GoalDescription(goal, Text), c.expected)
            << "type " << static_cast<int>(c.type) << ", difficulty " << c.difficulty;
    }
}

// In the Turkish case the i of "ile" becomes the two UTF-8 bytes C4 B0. The hex escape in the
// literal ends before L because L is not a hex digit.
TEST(GoalReward, IsUpperCasedByTheRulesOfThePlayersLanguage) {
    EXPECT_EQ(UpperInLanguage("100 coins", "en"), "100 COINS");
    // Turkish has a dotted capital I.
    EXPECT_EQ(UpperInLanguage("100 jeton ile", "tr"), "100 JETON \xC4\xB0LE");
    // A language code that is not known still gives plain upper case, not an empty or unchanged
    // text.
    EXPECT_EQ(UpperInLanguage("abc", "no-such-language"), "ABC");
}

// Builds the moment from local wall time, because the countdown runs to local midnight. The rows
// below can then be read as clock times whatever the time zone of the machine.
engine::UtcTime Local(int hour, int minute, int second, std::int64_t subSecondTicks = 0) {
    engine::CivilDateTime local{};
    local.Year = 2026;
    local.Month = 12;
    local.Day = 23;
    local.Hour = hour;
    local.Minute = minute;
    local.Second = second;
    local.SubSecondTicks = subSecondTicks;
    return engine::FromLocalCivil(local);
}

// Fractions are dropped, not rounded: half a second past noon leaves 11:59:59.5 and shows
// 11:59:59, and one tick before midnight already shows 00:00:00. Midnight itself counts as the
// start of a full day, so it gives 24:00:00 and not zero.
TEST(NextGoalsCountdown, CountsTheWholeSecondsLeftUntilLocalMidnight) {
    const struct {
        engine::UtcTime now;
        const char* expected;
    } cases[] = {
        {Local(0, 0, 0), "24:00:00"},
        {Local(0, 0, 1), "23:59:59"},
        {Local(12, 0, 0, engine::TicksPerSecond / 2), "11:59:59"},
        {Local(14, 0, 0), "10:00:00"},
        {Local(23, 59, 30), "00:00:30"},
        {Local(23, 59, 59, engine::TicksPerSecond - 1), "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUntilMidnight(c.now), c.expected);
}

}  // namespace
}  // namespace quillory::lindrel
