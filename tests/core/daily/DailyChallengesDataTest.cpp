/*
 * Checks the record of solved daily challenges: which days count as solved, which rewards they
 * earn for their month, and what is left after a reload or a change of version. Days are
 * identified by tick keys from DayKey, and registering a moment marks the day it falls in. Tests
 * load and initialize a record in a data folder, register days and read the reward state of the
 * month; handwritten JSON takes the place of records saved earlier. Loading without Initialize
 * shows exactly what was stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/constants/CoreConstants.h"
#include "core/daily/DailyChallengesData.h"
#include "core/daily/DayKeys.h"
#include "tests/core/records/RecordsTestSupport.h"

namespace quillory::lindrel {
namespace {

using daykeys::DayKey;
using testing::DataFolder;

class DailyChallengesDataTest : public ::testing::Test {
protected:
    DailyChallengesData Load() {
        DailyChallengesData data = DailyChallengesData::Load(Constants::DailyChallengesData);
        // Initialize brings an outdated record to the current version, builds missing month
        // rewards from the solved days and saves, so the tests need it before they look at either.
        data.Initialize();
        return data;
    }
    static void SolveDays(DailyChallengesData& data, int year, int month, int count) {
        // Solves days 1 to count, so count must not exceed the length of the month.
        for (int day = 1; day <= count; ++day)
            data.RegisterChallengeCompleted(DayKey({year, month, day}));
    }
    DataFolder folder;
};

TEST_F(DailyChallengesDataTest, MonthlyRewardsAreEarnedAtTenTwentyAndEverySolvedDay) {
    struct Case {
        int year;
        int month;
        int solved;
        // The cases give only the first three flags, the earned ones. The three after them say
        // which rewards were collected and stay false here.
        DailyRewardState expected;
    };
    // Pairs on either side of each threshold: 9 and 10, 19 and 20, then one day short of the month
    // and the full month. February shows that the third reward follows the calendar: 28 days
    // complete it in 2026 but not in the leap year 2024.
    const std::vector<Case> cases = {
        {2026, 4, 1, {false, false, false}}, {2026, 4, 9, {false, false, false}},
        {2026, 4, 10, {true, false, false}}, {2026, 4, 19, {true, false, false}},
        {2026, 4, 20, {true, true, false}},  {2026, 4, 29, {true, true, false}},
        {2026, 4, 30, {true, true, true}},   {2024, 2, 28, {true, true, false}},
        {2024, 2, 29, {true, true, true}},   {2026, 2, 28, {true, true, true}},
        {2026, 1, 31, {true, true, true}},
    };
    for (const Case& c : cases) {
        DailyChallengesData data = Load();
        SolveDays(data, c.year, c.month, c.solved);
        const DailyRewardState* state = data.GetRewardState(c.year, c.month);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(*state, c.expected) << c.year << "-" << c.month << " with " << c.solved;
        // Registered days are saved, so without this the later April cases would build on the days
        // of the earlier ones.
        folder.Remove(std::string(Constants::DailyChallengesData));
    }
}

TEST_F(DailyChallengesDataTest, SolvedDaysNeedNotBeConsecutiveAndOtherMonthsDoNotCount) {
    DailyChallengesData data = Load();
    // Every third day from 2 to 29 makes exactly 10, just enough for the first reward.
    for (int day = 2; day <= 30; day += 3) data.RegisterChallengeCompleted(DayKey({2026, 6, day}));
    // This day and the next one border on June, so a count that ran over the edge of the month
    // would give 11 or 12.
    data.RegisterChallengeCompleted(DayKey({2026, 5, 31}));
    data.RegisterChallengeCompleted(DayKey({2026, 7, 1}));
    EXPECT_EQ(data.CountSolvedDays(2026, 6), 10);
    EXPECT_TRUE(data.GetRewardState(2026, 6)->R1);
    EXPECT_FALSE(data.GetRewardState(2026, 5)->R1);
}

TEST_F(DailyChallengesDataTest, ADaySolvedTwiceIsCountedOnce) {
    DailyChallengesData data = Load();
    SolveDays(data, 2026, 9, 9);
    EXPECT_FALSE(data.IsReplay(DayKey({2026, 9, 10})));
    // Nine days are solved, and three repeats of the ninth would make 12 if they counted, enough
    // for the first reward.
    for (int i = 0; i < 3; ++i) data.RegisterChallengeCompleted(DayKey({2026, 9, 9}));
    EXPECT_TRUE(data.IsReplay(DayKey({2026, 9, 9})));
    EXPECT_EQ(data.GetSolvedDays().size(), 9u);
    EXPECT_FALSE(data.GetRewardState(2026, 9)->R1);
}

TEST_F(DailyChallengesDataTest, AnyTimeOfADayMeansThatDay) {
    DailyChallengesData data = Load();
    // Ten in the evening of that day, in ticks.
    const std::int64_t evening = DayKey({2026, 12, 23}) + 22 * 3600 * engine::TicksPerSecond;
    data.RegisterChallengeCompleted(evening);
    EXPECT_TRUE(data.IsDaySolved(DayKey({2026, 12, 23})));
    EXPECT_TRUE(data.IsDaySolved(DayKey({2026, 12, 23}) + 1));
    EXPECT_FALSE(data.IsDaySolved(DayKey({2026, 12, 24})));
    EXPECT_FALSE(data.IsDaySolved(DayKey({2026, 12, 22})));
    // The stored value is the key of the day, not the moment that was registered.
    EXPECT_EQ(data.GetSolvedDays(), std::vector<std::int64_t>{DayKey({2026, 12, 23})});
}

TEST_F(DailyChallengesDataTest, MonthsWithoutSolvedDaysHaveNoRewardState) {
    DailyChallengesData data = Load();
    EXPECT_EQ(data.GetRewardState(2026, 3), nullptr);
    data.SetDailyRewardCollected(2026, 3, true, true, true);
    EXPECT_EQ(data.GetRewardState(2026, 3), nullptr) << "collecting creates no entry";
}

TEST_F(DailyChallengesDataTest, CollectingMarksOnlyTheNamedRewardsAndNeverClearsOne) {
    DailyChallengesData data = Load();
    SolveDays(data, 2026, 4, 30);
    data.SetDailyRewardCollected(2026, 4, true, false, false);
    // False means leave as it is: the first reward, collected by the call before, must stay
    // collected.
    data.SetDailyRewardCollected(2026, 4, false, false, true);

    // Loaded without Initialize, so the flags seen here are those the two calls saved.
    const DailyChallengesData back = DailyChallengesData::Load(Constants::DailyChallengesData);
    const DailyRewardState* state = back.GetRewardState(2026, 4);
    ASSERT_NE(state, nullptr);
    // Three earned flags, then three collected ones: all earned by 30 solved days in April, the
    // first and third collected.
    EXPECT_EQ(*state, (DailyRewardState{true, true, true, true, false, true}));
}

TEST_F(DailyChallengesDataTest, SolvedDaysAndRewardsSurviveAReload) {
    {
        DailyChallengesData data = Load();
        SolveDays(data, 2025, 11, 12);
        GameState game(41, DealType::Daily, DealSuitType::One, 1);
        game.SetProgress(GameProgressState::Playing);
        data.SetGameState(game);
    }
    // The first record is gone by now, so everything read here comes from the file.
    const DailyChallengesData back = Load();
    EXPECT_EQ(back.CountSolvedDays(2025, 11), 12);
    EXPECT_TRUE(back.GetRewardState(2025, 11)->R1);
    EXPECT_EQ(back.ActiveGameState().DealID(), 41);
    EXPECT_EQ(back.ActiveGameState().Progress(), GameProgressState::Playing);
}

// Builds a stored record in which the days are two parallel arrays: two keys give
// "values":[true,true]. It has no month rewards, so any that a test finds were built by
// Initialize, and it holds a game in progress with deal 9.
std::string SolvedDaysJson(const std::vector<std::int64_t>& keys, int version) {
    std::string json = R"({"_Challenges":{"keys":[)";
    std::string values;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        json += (i ? "," : "") + std::to_string(keys[i]);
        values += i ? ",true" : "true";
    }
    json += "],\"values\":[" + values + "]},\"_Version\":" + std::to_string(version) +
            R"(,"_ActiveGameState":{"_DealID":9,"_Progress":1}})";
    return json;
}

TEST_F(DailyChallengesDataTest, AnOldVersionKeepsMonthEntriesBuiltFromItsDaysButLosesTheDays) {
    std::vector<std::int64_t> keys;
    for (int day = 1; day <= 12; ++day) keys.push_back(DayKey({2025, 3, day}));
    keys.push_back(DayKey({2025, 4, 2}));
    // Version 0 is outdated. The rewards have to be built before the days are dropped, or nothing
    // would be left to count.
    folder.WriteJson(std::string(Constants::DailyChallengesData), SolvedDaysJson(keys, 0));

    const DailyChallengesData data = Load();
    EXPECT_TRUE(data.GetSolvedDays().empty());
    EXPECT_EQ(data.ActiveGameState().Progress(), GameProgressState::None);
    ASSERT_NE(data.GetRewardState(2025, 3), nullptr);
    EXPECT_EQ(*data.GetRewardState(2025, 3), (DailyRewardState{true, false, false}));
    ASSERT_NE(data.GetRewardState(2025, 4), nullptr);
    // One solved day earns nothing but still creates an entry, unlike a month without solved days,
    // which gives null.
    EXPECT_EQ(*data.GetRewardState(2025, 4), DailyRewardState{});
    EXPECT_EQ(data.StoredVersion(), 1);
    EXPECT_EQ(DailyChallengesData::Load(Constants::DailyChallengesData).StoredVersion(), 1)
        << "initialisation saves";
}

TEST_F(DailyChallengesDataTest, ACurrentRecordWithoutRewardsGetsThemAndKeepsItsDays) {
    std::vector<std::int64_t> keys;
    for (int day = 1; day <= 20; ++day) keys.push_back(DayKey({2025, 8, day}));
    // Version 1 is the current one, so the days and the active game stay and only the missing
    // rewards are added.
    folder.WriteJson(std::string(Constants::DailyChallengesData), SolvedDaysJson(keys, 1));

    const DailyChallengesData data = Load();
    EXPECT_EQ(data.GetSolvedDays().size(), 20u);
    EXPECT_EQ(data.ActiveGameState().DealID(), 9);
    // Twenty days reach the second reward; the third would take all 31 days of August.
    EXPECT_EQ(*data.GetRewardState(2025, 8), (DailyRewardState{true, true, false}));
}

}  // namespace
}  // namespace quillory::lindrel
