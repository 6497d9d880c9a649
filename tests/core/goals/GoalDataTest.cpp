/*
 * Checks how goals get their numbers and how the daily goal record survives saving, damage and a
 * change of version. A goal definition draws its attributes in Generate, MakeGoalData turns the
 * result into a GoalData, and a GoalsDict of these goes into DailyGoalData through SetGoals. The
 * record tests share one temporary folder per test and read the record back through Reload, which
 * flushes queued writes before it loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/goals/DailyGoalData.h"
#include "core/goals/Goal.h"
#include "core/goals/GoalDefinitions.h"
#include "engine/core/Random.h"
#include "engine/core/TimeCode.h"
#include "engine/json/Record.h"
#include "essentials/persistence/PersistentDataPath.h"

namespace quillory::lindrel::goals {
namespace {

namespace fs = std::filesystem;

TEST(GoalAttributeTest, DrawsWithinBothBoundsIncluded) {
    struct Case {
        int min;
        // The last pair has its bounds swapped and must behave as 4..7.
        int max;
    } cases[] = {{1, 3}, {5, 5}, {-2, 1}, {7, 4}};
    engine::Random random(11);
    for (const Case& c : cases) {
        GoalAttribute attribute{c.min, c.max};
        std::set<int> seen;
        // The widest range here holds four values, so 400 draws from a fixed seed are ample to
        // meet both ends and everything between them.
        for (int i = 0; i < 400; ++i) {
            attribute.Generate(random);
            seen.insert(attribute.Value());
        }
        int low = std::min(c.min, c.max), high = std::max(c.min, c.max);
        EXPECT_EQ(*seen.begin(), low) << c.min << ".." << c.max;
        EXPECT_EQ(*seen.rbegin(), high) << c.min << ".." << c.max;
        // Both ends count: -2..1 must give 1 - (-2) + 1 = 4 different values.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(high - low + 1));
    }
    // Without a generator passed in, the draws do not come from the seeded one above, so just the
    // bounds are checked and not which values turn up.
    GoalAttribute shared{10, 20};
    for (int i = 0; i < 50; ++i) {
        shared.Generate();
        EXPECT_GE(shared.Value(), 10);
        EXPECT_LE(shared.Value(), 20);
    }
}

TEST(GoalDefinitionTest, EachClassFillsItsGoalData) {
    struct Case {
        std::shared_ptr<Goal> goal;
        GoalType type;
        // What MakeGoalData should give for each goal. -1 marks a limit the goal does not set, and
        // difficulty is 1 unless the goal asks for another. Equal bounds make each draw certain.
        // Where a goal takes two attributes, the second is the count: GoalWinDealUndo with 5 and 2
        // means two wins with an undo limit of 5.
        int needed, moves, minutes, undos, difficulty;
    } cases[] = {
        {std::make_shared<GoalWinDealInXMoves>("a", "K", GoalAttribute{90, 90}),
         GoalType::WinDealInXMoves, 1, 90, -1, -1, 1},
        {std::make_shared<GoalWinDifficulty>("b", "K", GoalAttribute{4, 4}, GoalAttribute{2, 2}),
         GoalType::WinDifficulty, 2, -1, -1, -1, 4},
        {std::make_shared<GoalWinDealXWithoutHelp>("c", "K"), GoalType::WinDealXWithoutHelp, 1, -1,
         -1, -1, 1},
        {std::make_shared<GoalWinDailyChallenge>("d", "K"), GoalType::WinDailyChallenge, 1, -1, -1,
         -1, 1},
        {std::make_shared<GoalUseMagicWand>("e", "K", GoalAttribute{3, 3}), GoalType::UseMagicWand,
         3, -1, -1, -1, 1},
        {std::make_shared<GoalWinDeal>("f", "K", GoalAttribute{2, 2}), GoalType::WinDeal, 2, -1, -1,
         -1, 1},
        {std::make_shared<GoalWinDealXMinutes>("g", "K", GoalAttribute{12, 12}),
         GoalType::WinDealXMinutes, 1, -1, 12, -1, 1},
        {std::make_shared<GoalWinDealUndo>("h", "K", GoalAttribute{5, 5}, GoalAttribute{2, 2}),
         GoalType::WinDealUndos, 2, -1, -1, 5, 1},
        {std::make_shared<GoalWinDealHints>("i", "K", GoalAttribute{4, 4}), GoalType::WinDealHints,
         4, -1, -1, -1, 1},
        {std::make_shared<GoalWinDealStreak>("j", "K", GoalAttribute{3, 3}),
         GoalType::WinDealsStreak, 3, -1, -1, -1, 1},
    };
    for (const Case& c : cases) {
        // Has to run before MakeGoalData, which reads the drawn values.
        c.goal->Generate();
        GoalData data = MakeGoalData(*c.goal, 75, 2, true);
        SCOPED_TRACE(c.goal->ID());
        EXPECT_EQ(data.Type(), c.type);
        EXPECT_EQ(data.ID(), c.goal->ID());
        EXPECT_EQ(data.Needed(), c.needed);
        EXPECT_EQ(data.InMoves(), c.moves);
        // The number is passed on as the goal holds it: 12 minutes comes back as 12, not as 720.
        EXPECT_EQ(data.InSeconds(), c.minutes);
        EXPECT_EQ(data.Undos(), c.undos);
        EXPECT_EQ(data.Difficulty(), c.difficulty);
        EXPECT_EQ(data.NumSuits(), 1);
        EXPECT_EQ(data.Translation(), "K");
        EXPECT_EQ(data.Reward(), 75);
        EXPECT_EQ(data.Number(), 2);
        EXPECT_TRUE(data.Special());
        EXPECT_EQ(data.State(), GoalState::Progressing);
        EXPECT_EQ(data.Current(), 0);
    }
}

TEST(GoalDefinitionTest, BuiltInListsAreUsable) {
    for (const GoalList& list :
         {DefaultGoalPool(), DefaultTutorialGoals1(), DefaultTutorialGoals2()}) {
        // Goals are stored in a dictionary under their ID, so two equal IDs in one list would
        // clash. A repeated ID makes this set smaller than the list.
        std::set<std::string> ids;
        for (const auto& goal : list) {
            goal->Generate();
            ids.insert(goal->ID());
            EXPECT_NE(goal->Type(), GoalType::None) << goal->ID();
            EXPECT_NE(goal->Type(), GoalType::WinDifficulty) << goal->ID();
            EXPECT_GE(goal->GetNeeded(), 1) << goal->ID();
        }
        EXPECT_EQ(ids.size(), list.size());
        EXPECT_GE(list.size(), 3u);
    }
}

class DailyGoalDataTest : public ::testing::Test {
protected:
    // The test's name is part of the folder, so tests running side by side do not share files.
    // Removing it first clears what an interrupted run may have left.
    void SetUp() override {
        m_Folder = fs::temp_directory_path() /
                   ("lindrel-dailygoals-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        brackenkit::essentials::SetPersistentDataPath(m_Folder.string());
    }
    void TearDown() override {
        // Queued writes are finished before the path changes and the folder goes, so none is left
        // over for the next test.
        DailyGoalData::FlushPendingWrites();
        brackenkit::essentials::SetPersistentDataPath(".");
        fs::remove_all(m_Folder);
    }
    // Returns the record as a later start would see it. Without the flush, the load could meet a
    // file older than the last save.
    DailyGoalData Reload() {
        DailyGoalData::FlushPendingWrites();
        return DailyGoalData::Load(DailyGoalData::FileName);
    }

    fs::path m_Folder;
};

TEST_F(DailyGoalDataTest, AFreshRecordIsMarkedForANewSetAndSaved) {
    DailyGoalData data = DailyGoalData::Load(DailyGoalData::FileName);
    EXPECT_EQ(data.Version(), 0);
    EXPECT_EQ(data.RefreshCount(), 1);
    EXPECT_TRUE(data.Initialize());
    // The first call brought the record up to the current version, so a second has nothing left to
    // do.
    EXPECT_FALSE(data.Initialize());
    DailyGoalData stored = Reload();
    EXPECT_EQ(stored.Version(), DailyGoalData::CurrentVersion);
    EXPECT_TRUE(stored.IsDirty());
    // Pins the saved form exactly, names and order included. "seenTut1" has no leading underscore,
    // unlike its neighbours; renaming it would lose that flag from records already saved.
    EXPECT_EQ(engine::json::ToJson(stored),
              R"({"_Goals":{"keys":[],"values":[]},"_Version":1,"_RefreshCount":1,)"
              R"("_CurrentTimeStamp":0,"_GiftCollected":false,"_UnlockedGoals":false,)"
              R"("seenTut1":false,"_SeenTut2":false,"_IsDirty":true,"_SpecialDailyAdCount":0})");
}

TEST_F(DailyGoalDataTest, AStoredGoalThatFailsItsChecksDropsTheSetAndKeepsTheFlags) {
    DailyGoalData data = DailyGoalData::Load(DailyGoalData::FileName);
    data.Initialize();
    data.SetTutorial1();
    GoalsDict goals;
    GoalData goal;
    goal.m_Type = GoalType::WinDeal;
    goal.m_ID = "win_deal";
    goal.m_NumSuits = 3;  // no deal has three suits
    goals.Add(goal.m_ID, goal);
    // SetGoals clears the dirty mark, so the mark found after the reload was set by the load that
    // dropped the goals.
    data.SetGoals(std::move(goals), 1);
    DailyGoalData::FlushPendingWrites();

    DailyGoalData back = Reload();
    EXPECT_EQ(back.Goals().Count(), 0u);
    EXPECT_TRUE(back.IsDirty());
    EXPECT_TRUE(back.SeenTut1());
    // What was kept is on disk at once, and the damaged file beside it.
    EXPECT_TRUE(Reload().SeenTut1());
    // One file is expected although the record was loaded twice: the first load set the damaged
    // file aside and saved a sound one, which the second load read without complaint.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(m_Folder))
        aside += entry.path().filename().string().find(".bad-") != std::string::npos ? 1 : 0;
    EXPECT_EQ(aside, 1);
}

TEST_F(DailyGoalDataTest, EveryOperationSavesAtOnce) {
    DailyGoalData data = DailyGoalData::Load(DailyGoalData::FileName);
    data.Initialize();
    GoalsDict goals;
    GoalWinDeal definition("win", "K", GoalAttribute{2, 2});
    definition.Generate();
    goals.Add("win", MakeGoalData(definition, 50, 1, false));
    // 2024 is a leap year, so 10 March is day 31 + 29 + 10 = 70, the value LastTaskDay must return
    // below.
    const std::int64_t stamp = engine::TimeCodeFromLocal(engine::CivilDateTime{2024, 3, 10, 12});
    data.SetGoals(goals, stamp);
    data.IncreaseRefresh();
    data.IncreaseSpecialAdCount();
    data.SetUnlockedGoals();
    data.SetTutorial1();
    data.SetTutorial2();
    data.CollectGift();
    DailyGoalData stored = Reload();
    EXPECT_EQ(stored.Goals().Count(), 1u);
    EXPECT_EQ(stored.Goals().At("win").Needed(), 2);
    EXPECT_EQ(stored.CurrentTimeStamp(), stamp);
    EXPECT_EQ(stored.LastTaskDay(), 70);
    EXPECT_FALSE(stored.IsDirty());
    EXPECT_EQ(stored.RefreshCount(), 2);
    EXPECT_EQ(stored.SpecialDailyAdCount(), 1);
    EXPECT_TRUE(stored.UnlockedGoals());
    EXPECT_TRUE(stored.SeenTut1());
    EXPECT_TRUE(stored.SeenTut2());
    EXPECT_TRUE(stored.GiftCollected());

    // Clearing starts a new round: the goals and the collected gift go, while the tutorial flag
    // stays.
    data.ClearGoals();
    stored = Reload();
    EXPECT_EQ(stored.Goals().Count(), 0u);
    EXPECT_FALSE(stored.GiftCollected());
    EXPECT_TRUE(stored.SeenTut1());
}

TEST_F(DailyGoalDataTest, AnOlderVersionLosesItsGoalsButKeepsItsFlags) {
    DailyGoalData data = DailyGoalData::Load(DailyGoalData::FileName);
    data.Initialize();
    GoalsDict goals;
    GoalWinDeal definition("win", "K", GoalAttribute{1, 1});
    definition.Generate();
    goals.Add("win", MakeGoalData(definition, 50, 1, false));
    data.SetGoals(goals, 0);
    data.SetTutorial1();
    std::string text = engine::json::ToJson(data);
    // The 12 is the length of the text "_Version":1 with its quotes. The search is tied to version
    // 1: if CurrentVersion changes, nothing is found and replace throws, so this line has to
    // change with it.
    std::string older = text.replace(text.find("\"_Version\":1"), 12, "\"_Version\":0");
    DailyGoalData loaded;
    ASSERT_TRUE(engine::json::FromJson(older, loaded));
    // Shows that reading the text keeps the goal, so it is Initialize that removes it below.
    ASSERT_EQ(loaded.Goals().Count(), 1u);
    // This record was read from a string and not through Load, so it is given a file of its own
    // inside the test folder.
    loaded.SetFilePath((m_Folder / "older.dat").string());
    EXPECT_TRUE(loaded.Initialize());
    EXPECT_EQ(loaded.Goals().Count(), 0u);
    EXPECT_TRUE(loaded.IsDirty());
    EXPECT_TRUE(loaded.SeenTut1());
}

}  // namespace
}  // namespace quillory::lindrel::goals
