/*
 * Records finished games and checks the summaries drawn from the history, per suit count and
 * overall. A test builds a GameState with Finished, hands it to AddGameRecord together with a won
 * flag, and reads the figures from the same object. AddGameRecord also saves the game, so a second
 * load from the fixture's folder sees it. Because of that file, cases that share one test have to
 * remove it between them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/constants/CoreConstants.h"
#include "core/records/StatisticsData.h"
#include "game/GameState.h"
#include "tests/core/records/RecordsTestSupport.h"

namespace quillory::lindrel {
namespace {

using testing::DataFolder;

// A finished game as the board leaves it.
GameState Finished(DealSuitType suit, float seconds, int moves = 100, int score = 500,
                   DealType type = DealType::Normal) {
    GameState state(7, type, suit, 2);
    state.SetGameTime(seconds);
    state.SetMoves(moves);
    state.SetScoring(Scoring(score, suit));
    return state;
}

class StatisticsDataTest : public ::testing::Test {
protected:
    StatisticsData Load() {
        StatisticsData stats = StatisticsData::Load(Constants::StatsData);
        stats.Initialize();
        return stats;
    }
    DataFolder folder;
};

TEST_F(StatisticsDataTest, WithNoFinishedGamesTheWinRecordsReadAsNone) {
    const StatisticsData stats = Load();
    // No win yet reads as the largest 32-bit int for the shortest time, but as 0 for moves, score
    // and each suit count's best time. Code that shows these values has to know both forms of
    // "none".
    EXPECT_EQ(stats.ShortestWinTime(), 2147483647);
    EXPECT_EQ(stats.FewestWinMoves(), 0);
    EXPECT_EQ(stats.HighestScore(), 0);
    for (const DealSuitType suit : {DealSuitType::One, DealSuitType::Two, DealSuitType::Four})
        EXPECT_EQ(stats.ForSuit(suit)->BestTime, 0);
    EXPECT_EQ(stats.TotalGamesPlayed(), 0);
}

TEST_F(StatisticsDataTest, RecomputationAfterAnOnlyLostGameKeepsTheNoWinValues) {
    StatisticsData stats = Load();
    // A loss updates the summaries too. Its 80 seconds must reach neither the best nor the average
    // time; only the lost count moves.
    stats.AddGameRecord(Finished(DealSuitType::Two, 80.0f), false);
    EXPECT_EQ(stats.ShortestWinTime(), 2147483647);
    EXPECT_EQ(stats.FewestWinMoves(), 0);
    EXPECT_EQ(stats.TwoSuit().BestTime, 0);
    EXPECT_EQ(stats.TwoSuit().AvgTime, 0);
    EXPECT_EQ(stats.TwoSuit().GamesLost, 1);
}

TEST_F(StatisticsDataTest, AverageTimeCountsLostGamesInTheDivisorOnly) {
    StatisticsData stats = Load();
    // Only won time enters the sum, and it is cut to whole seconds first: 300.9 becomes 300, and
    // 300 / (1 win + 3 losses) = 75. The 999-second losses show up only in the divisor.
    stats.AddGameRecord(Finished(DealSuitType::Four, 300.9f), true);
    for (int i = 0; i < 3; ++i) stats.AddGameRecord(Finished(DealSuitType::Four, 999.0f), false);
    EXPECT_EQ(stats.FourSuit().AvgTime, 75);
    EXPECT_EQ(stats.FourSuit().BestTime, 300) << "time truncated to whole seconds";
    EXPECT_EQ(stats.FourSuit().GamesWon, 1);
    EXPECT_EQ(stats.FourSuit().GamesLost, 3);
    EXPECT_EQ(stats.OneSuit(), StatsInfo{});
}

TEST_F(StatisticsDataTest, SummariesSeparateSuitCountsAndTrackOverallRecords) {
    StatisticsData stats = Load();
    // One suit: (200 + 150) / 2 = 175. Two suits: 400 / 2 = 200, because the lost game counts in
    // the divisor. That lost game has the shortest time, the fewest moves and the highest score of
    // the four, so any record that let losses in would show 50, 10 or 5000.
    stats.AddGameRecord(Finished(DealSuitType::One, 200.0f, 120, 900), true);
    stats.AddGameRecord(Finished(DealSuitType::One, 150.0f, 140, 700), true);
    stats.AddGameRecord(Finished(DealSuitType::Two, 400.0f, 90, 1200), true);
    stats.AddGameRecord(Finished(DealSuitType::Two, 50.0f, 10, 5000), false);

    EXPECT_EQ(stats.OneSuit().GamesWon, 2);
    EXPECT_EQ(stats.OneSuit().BestTime, 150);
    EXPECT_EQ(stats.OneSuit().BestScore, 900);
    EXPECT_EQ(stats.OneSuit().AvgTime, 175);
    EXPECT_EQ(stats.TwoSuit().BestTime, 400);
    EXPECT_EQ(stats.TwoSuit().BestScore, 1200) << "a lost game's score is no record";
    EXPECT_EQ(stats.TwoSuit().AvgTime, 200);
    EXPECT_EQ(stats.ShortestWinTime(), 150);
    EXPECT_EQ(stats.FewestWinMoves(), 90);
    EXPECT_EQ(stats.HighestScore(), 1200);
    EXPECT_EQ(stats.TotalGamesWon(), 3);
    EXPECT_EQ(stats.TotalGamesPlayed(), 4);
}

TEST_F(StatisticsDataTest, StreakAndDailyCountFollowTheHistory) {
    struct Game {
        DealSuitType suit;
        bool won;
        DealType type;
    };
    struct Case {
        const char* label;
        std::vector<Game> games;
        int streak;
        int dailies;
    };
    // A value outside One, Two and Four, which have summaries of their own. A loss with it must
    // still break the streak.
    const auto bogus = static_cast<DealSuitType>(3);
    const std::vector<Case> cases = {
        {"wins count up",
         {{DealSuitType::One, true, DealType::Normal}, {DealSuitType::Two, true, DealType::Normal}},
         2,
         0},
        {"a loss of another suit count resets",
         {{DealSuitType::One, true, DealType::Normal},
          {DealSuitType::Four, false, DealType::Normal}},
         0,
         0},
        {"a loss of an unknown suit count resets too",
         {{DealSuitType::One, true, DealType::Normal}, {bogus, false, DealType::Normal}},
         0,
         0},
        {"wins after the loss count again",
         {{DealSuitType::One, false, DealType::Normal},
          {DealSuitType::One, true, DealType::Normal}},
         1,
         0},
        {"won dailies count, lost ones do not",
         {{DealSuitType::One, true, DealType::Daily},
          {DealSuitType::One, false, DealType::Daily},
          {DealSuitType::One, true, DealType::Daily}},
         1,
         2},
    };
    for (const Case& c : cases) {
        StatisticsData stats = Load();
        for (const Game& g : c.games)
            stats.AddGameRecord(Finished(g.suit, 60.0f, 50, 100, g.type), g.won);
        EXPECT_EQ(stats.CurrentWinStreak(), c.streak) << c.label;
        EXPECT_EQ(stats.DailiesCompleted(), c.dailies) << c.label;
        // Without this the next case would load the previous case's games and start with their
        // streak and dailies.
        folder.Remove(std::string(Constants::StatsData));
    }
}

TEST_F(StatisticsDataTest, AnUnknownSuitCountStillCountsAsAWinOverall) {
    StatisticsData stats = Load();
    stats.AddGameRecord(Finished(static_cast<DealSuitType>(3), 42.0f, 33, 77), true);
    // A suit count without its own summary adds nothing to the total of games played, while the
    // overall records and the streak still take the win in.
    EXPECT_EQ(stats.TotalGamesPlayed(), 0);
    EXPECT_EQ(stats.ShortestWinTime(), 42);
    EXPECT_EQ(stats.FewestWinMoves(), 33);
    EXPECT_EQ(stats.CurrentWinStreak(), 1);
}

TEST_F(StatisticsDataTest, EachFinishedGameIsSavedWithWhatTheGameRecordHeld) {
    GameState state = Finished(DealSuitType::Two, 61.7f, 88, 640, DealType::Daily);
    state.SetUndos(4);
    state.SetMagicWands(2);
    // The object is a temporary that ends with this statement, so the check below can only be met
    // by what was saved.
    Load().AddGameRecord(state, true);

    const StatisticsData back = StatisticsData::Load(Constants::StatsData);
    ASSERT_EQ(back.Records().size(), 1u);
    // In order: score, moves, seconds, won, undos, wands, deal type, suit count. The 61.7 seconds
    // are stored as 61.
    const StatsRecord expected{640, 88, 61, true, 4, 2, DealType::Daily, DealSuitType::Two};
    EXPECT_EQ(back.Records()[0], expected);
    EXPECT_EQ(back.TwoSuit().GamesWon, 1);
}

TEST_F(StatisticsDataTest, ResetClearsPerSuitCountsButLeavesTheOtherSummaries) {
    StatisticsData stats = Load();
    stats.AddGameRecord(Finished(DealSuitType::One, 90.0f, 70, 300), true);
    // Reset empties the history and the per-suit counts without recomputing the rest. The shortest
    // time and the streak therefore still describe the removed win until UpdateGameStats derives
    // them again from the empty history.
    stats.Reset();
    EXPECT_EQ(stats.OneSuit(), StatsInfo{});
    EXPECT_TRUE(stats.Records().empty());
    EXPECT_EQ(stats.ShortestWinTime(), 90);
    EXPECT_EQ(stats.CurrentWinStreak(), 1);

    stats.UpdateGameStats();
    EXPECT_EQ(stats.ShortestWinTime(), 2147483647);
    EXPECT_EQ(stats.CurrentWinStreak(), 0);
}

}  // namespace
}  // namespace quillory::lindrel
