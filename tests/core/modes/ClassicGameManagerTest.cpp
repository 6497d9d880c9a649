/*
 * Runs ClassicGameManager against fake records, a small deal database, a hand-set clock and a
 * private event sink. A typical test sets the number of games played, builds a manager over
 * Context(), starts a game and, where needed, ends it, then checks the state in memory, the saved
 * ClassicGameData and the logged events. A second manager built in the same test reads the same
 * data folder, so it stands for the next run. The last two tests need no fixture and cover stored
 * data and incomplete contexts.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "core/modes/ClassicGameManager.h"
#include "tests/core/modes/ModesTestSupport.h"

namespace quillory::lindrel {
namespace {

using testing::ModesFixture;

class ClassicGameManagerTest : public ::testing::Test, protected ModesFixture {};

// Looks the set up by the suit and difficulty the state itself reports, so a deal stored only
// under another difficulty does not count. A missing set gives false.
bool InDealSet(const deals::DealDB& db, const GameState& state) {
    const deals::DealCollection* set = db.GetDealSet(state.GetDealSuitType(), state.Difficulty());
    return set != nullptr && set->ContainsKey(state.DealID());
}

TEST_F(ClassicGameManagerTest, TheFirstThreeOneSuitGamesUseTheTutorialDeals) {
    struct Case {
        DealSuitType suit;
        int gamesPlayed;
        int tutorialDeal;  // 0: a drawn deal
    };
    // Only the one-suit rows with 0, 1 and 2 games played expect a fixed deal: 343, 270 and 97.
    // The count of 3 marks the end of that range, and the two-suit rows show that a low count
    // alone is not enough.
    const std::vector<Case> cases = {
        {DealSuitType::One, 0, 343}, {DealSuitType::One, 1, 270}, {DealSuitType::One, 2, 97},
        {DealSuitType::One, 3, 0},   {DealSuitType::One, 12, 0},  {DealSuitType::Two, 0, 0},
        {DealSuitType::Two, 2, 0},
    };
    for (const Case& c : cases) {
        records.SetGamesPlayed(c.gamesPlayed);
        ClassicGameManager manager(Context());
        // Plants 3 so that the two branches below differ: a tutorial deal must leave 1 in the
        // saved file, a drawn deal must leave the 3 alone.
        manager.Data().SetLastDifficulty(3);
        manager.StartNewGame(c.suit);

        const GameState* state = manager.GetGameState();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->GetDealSuitType(), c.suit);
        EXPECT_EQ(state->GetDealType(), DealType::Normal);
        EXPECT_EQ(state->Progress(), GameProgressState::Playing);
        EXPECT_GE(state->Difficulty(), 1);
        EXPECT_LE(state->Difficulty(), 4);
        if (c.tutorialDeal != 0) {
            EXPECT_EQ(state->DealID(), c.tutorialDeal) << c.gamesPlayed << " games played";
            EXPECT_EQ(ClassicGameData::Load(Constants::ClassicGameData).LastDifficulty(), 1);
        } else {
            EXPECT_TRUE(InDealSet(*deals, *state))
                << "deal " << state->DealID() << " at difficulty " << state->Difficulty();
            EXPECT_EQ(manager.LastDifficulty(), 3);
        }
    }
}

// Replays the draw on a second generator. The seed is the low 32 bits of the tick count; the
// difficulty is drawn first and the index second, and the order matters. Upper bounds are
// exclusive: Range(1, 5) gives 1 to 4, and with five two-suit deals per difficulty the index runs
// from 0 to 4.
TEST_F(ClassicGameManagerTest, DealAndDifficultyAreDrawnFromTheGeneratorSeededByTheClock) {
    records.SetGamesPlayed(5);
    ClassicGameManager manager(Context());
    manager.StartNewGame(DealSuitType::Two);

    engine::Random expected(static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(engine::TicksOf(clock.Now())))));
    const int difficulty = expected.Range(1, 5);
    const deals::DealCollection* set = deals->GetDealSet(DealSuitType::Two, difficulty);
    const int deal =
        set->KeyAt(static_cast<std::size_t>(expected.Range(0, static_cast<int>(set->Count()))));

    EXPECT_EQ(manager.GetGameState()->Difficulty(), difficulty);
    EXPECT_EQ(manager.GetGameState()->DealID(), deal);
    // Equal states also show that StartNewGame drew nothing more after these two values.
    EXPECT_EQ(random.GetState(), expected.GetState()) << "the shared generator was used";
}

TEST_F(ClassicGameManagerTest, OtherMomentsGiveOtherGames) {
    records.SetGamesPlayed(5);
    ClassicGameManager manager(Context());
    std::set<std::pair<int, int>> games;
    for (int second = 0; second < 40; ++second) {
        clock.Advance(engine::Ticks(engine::TicksPerSecond));
        random.InitState(99);  // whatever ran before does not matter
        manager.StartNewGame(DealSuitType::Two);
        games.insert({manager.GetGameState()->Difficulty(), manager.GetGameState()->DealID()});
    }
    // There are 20 possible pairs, four difficulties with five deals each. Without seeding from
    // the clock, the reset to 99 would yield the same pair on each pass.
    EXPECT_GT(games.size(), 5u);
}

TEST_F(ClassicGameManagerTest, StartingLogsTheDealAsText) {
    records.SetGamesPlayed(0);
    ClassicGameManager manager(Context());
    manager.StartNewGame(DealSuitType::One);
    const GameState& state = *manager.GetGameState();
    EXPECT_EQ(ParametersOf("StartGame"),
              (std::vector<Parameter>{{"DealMode", "Normal"},
                                      {"DealID", "343"},
                                      {"Difficulty", std::to_string(state.Difficulty())},
                                      {"DealSuit", "One"}}));
}

TEST_F(ClassicGameManagerTest, AWonGameIsRecordedClosedAndNotOfferedAgain) {
    records.SetGamesPlayed(4);
    records.user.AddWands(3);
    ClassicGameManager manager(Context());
    manager.StartNewGame(DealSuitType::Two);
    // The win record holds whole seconds and drops the fraction: 187.8 becomes 187, not 188.
    manager.GetGameState()->SetGameTime(187.8f);
    manager.SaveState();
    // Removes the StartGame event, so the list of names below holds only what the win logs.
    sink.Clear();

    manager.OnBoardCompleted();

    // The manager keeps the finished state for its caller, while the saved copy goes back to None;
    // that is why a new manager has no game to offer.
    const GameState& state = *manager.GetGameState();
    EXPECT_EQ(state.Progress(), GameProgressState::Solved);
    EXPECT_EQ(state.MagicWandsRemaining(), 3);
    EXPECT_EQ(records.user.GetLastGamesWonRecords(),
              (std::vector<GameWonRecord>{{state.Difficulty(), 187}}));
    EXPECT_EQ(ClassicGameData::Load(Constants::ClassicGameData).ActiveGameState().Progress(),
              GameProgressState::None);
    EXPECT_EQ(ClassicGameManager(Context()).GetGameState(), nullptr);
    EXPECT_EQ(sink.EventNames(), std::vector<std::string>{"GameWon"});
    EXPECT_EQ(ParametersOf("GameWon"),
              (std::vector<Parameter>{{"DealMode", "Normal"},
                                      {"DealID", std::to_string(state.DealID())},
                                      {"Difficulty", std::to_string(state.Difficulty())},
                                      {"DealSuit", "Two"}}));
    EXPECT_EQ(SocialEvents("Game_Won"), 1u);
}

TEST_F(ClassicGameManagerTest, AnAbandonedGameIsClosedAsFailedWithoutAWinRecord) {
    records.SetGamesPlayed(4);
    records.user.AddWands(1);
    ClassicGameManager manager(Context());
    manager.StartNewGame(DealSuitType::Two);
    manager.OnBoardFailed();

    EXPECT_EQ(manager.GetGameState()->Progress(), GameProgressState::Failed);
    EXPECT_EQ(manager.GetGameState()->MagicWandsRemaining(), 1);
    EXPECT_TRUE(records.user.GetLastGamesWonRecords().empty());
    EXPECT_EQ(ClassicGameManager(Context()).GetGameState(), nullptr);
    // ParametersOf returns an empty list when the event was not logged, so the size must be
    // asserted before element 2 is read.
    ASSERT_EQ(ParametersOf("GameLost").size(), 4u);
    EXPECT_EQ(ParametersOf("GameLost")[2].Name, "Difficulty");
    EXPECT_EQ(SocialEvents("Game_Won"), 0u);
}

TEST_F(ClassicGameManagerTest, AGameInProgressIsContinuedByTheNextRun) {
    records.SetGamesPlayed(8);
    {
        ClassicGameManager manager(Context());
        manager.StartNewGame(DealSuitType::One);
        manager.GetGameState()->SetMoves(17);
        // SetMoves changes the state in memory; this writes it to the folder from which the next
        // manager loads.
        manager.SaveState();
    }
    ClassicGameManager next(Context());
    ASSERT_NE(next.GetGameState(), nullptr);
    EXPECT_EQ(next.GetGameState()->Moves(), 17);
    EXPECT_EQ(next.GetGameState()->Progress(), GameProgressState::Playing);
}

TEST_F(ClassicGameManagerTest, ADealSetMissingFromTheDatabaseDealsDealZeroAndReportsIt) {
    records.SetGamesPlayed(5);
    ClassicGameManager manager(Context());
    // Four suits are stored at difficulties 1 and 2 only: find a moment that draws 3 or 4.
    for (int i = 0; i < 50; ++i) {
        manager.StartNewGame(DealSuitType::Four);
        if (manager.GetGameState()->Difficulty() > 2) break;
        clock.Advance(engine::Ticks(engine::TicksPerSecond));
    }
    // Stops the test if none of the 50 starts drew 3 or 4, since the checks below hold only for a
    // missing set. The loop breaks before another start, so the last message belongs to this deal.
    ASSERT_GT(manager.GetGameState()->Difficulty(), 2);
    EXPECT_EQ(manager.GetGameState()->DealID(), 0);
    ASSERT_FALSE(sink.NonFatalMessages().empty());
    EXPECT_NE(sink.NonFatalMessages().back().find("rebuild the deals bundle"), std::string::npos);
}

TEST(ClassicGameDataTest, InitialisationResetsOtherVersionsAndBoundsTheDifficulty) {
    struct Case {
        const char* json;
        bool keepsGame;
        DealSuitType suit;
        int difficulty;
    };
    // Version 0 loses its game and suit but keeps difficulty 3. Version 1 keeps both, and the
    // difficulty is clamped to the range 1 to 4: 0 and -3 become 1, 7 becomes 4.
    const std::vector<Case> cases = {
        {R"({"_Version":0,"_LastDifficulty":3,"_LastSuitType":2,"_ActiveGameState":{"_DealID":5,"_Progress":1}})",
         false, DealSuitType::One, 3},
        {R"({"_Version":1,"_LastDifficulty":0,"_LastSuitType":2,"_ActiveGameState":{"_DealID":5,"_Progress":1}})",
         true, DealSuitType::Two, 1},
        {R"({"_Version":1,"_LastDifficulty":7,"_LastSuitType":4})", false, DealSuitType::Four, 4},
        {R"({"_Version":1,"_LastDifficulty":-3,"_LastSuitType":1})", false, DealSuitType::One, 1},
    };
    for (const Case& c : cases) {
        testing::DataFolder folder;
        folder.WriteJson(std::string(Constants::ClassicGameData), c.json);
        ClassicGameData data = ClassicGameData::Load(Constants::ClassicGameData);
        data.Initialize();
        EXPECT_EQ(data.ActiveGameState().DealID() == 5, c.keepsGame) << c.json;
        EXPECT_EQ(data.LastSuitType(), c.suit) << c.json;
        EXPECT_EQ(data.LastDifficulty(), c.difficulty) << c.json;
        EXPECT_EQ(data.StoredVersion(), 1);
    }
}

TEST(GameModeContextTest, AModeWithoutItsDealsOrRecordsIsRefused) {
    // Must precede the records, whose constructor already loads the user data and statistics.
    testing::DataFolder folder;
    testing::FakeRecords records;
    EXPECT_THROW(ClassicGameManager(GameModeContext{nullptr, &records}), std::invalid_argument);
    EXPECT_THROW(ClassicGameManager(GameModeContext{testing::SmallDealDB(), nullptr}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace quillory::lindrel
