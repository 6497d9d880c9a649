// A goal of the day from start to payment, through the script protocol of the application run
// in this process, with the goal manager's own calls where a player would tap: the goal is
// started and collected through the goal manager (GoalsScreenFlowTest.cpp does both through the
// goals screen's controls).

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game/AppScript.h"
#include "app/game/LindrelApp.h"
#include "core/analytics/AnalyticsSink.h"
#include "core/config/GameConfig.h"
#include "core/goals/GoalManager.h"
#include "core/store/LindrelStore.h"
#include "engine/core/Engine.h"
#include "essentials/persistence/DataFiles.h"
#include "tests/e2e/app/AppRunner.h"
#include "tests/e2e/app/FlowScripts.h"

namespace quillory::lindrel::testing {
namespace {

using nlohmann::json;

// The first set of goals a player is given holds this one: win one deal.
constexpr const char* kWinOneDeal = "tut1_win_deal";

class GoalOfTheDay : public ::testing::Test {
protected:
    void SetUp() override {
        app::LindrelApp::Options options;
        options.DataDir = m_Data.Path().string();
        options.AssetsDir = LINDREL_APP_ASSETS;
        options.DealDBPath = LINDREL_DEALDB_PATH;
        m_App = std::make_unique<app::LindrelApp>(std::move(options));
        std::string error;
        ASSERT_TRUE(m_App->Start(&error)) << error;
        m_Session = std::make_unique<app::AppScript>(*m_App);
    }

    void TearDown() override {
        m_Session.reset();
        m_App.reset();
        // The configuration and the analytics records are class-wide: the next application
        // in this process starts from its own data folder.
        brackenkit::essentials::datafiles::Flush();
        GameConfig::Reset();
        AnalyticsSink::Shared().Clear();
    }

    json Answer(const std::string& line) {
        auto answer = json::parse(m_Session->Execute(line), nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << line;
        return answer;
    }

    goals::GoalManager& Goals() { return *goals::GoalManager::Instance(); }

    TempFolder m_Data;
    std::unique_ptr<app::LindrelApp> m_App;
    std::unique_ptr<app::AppScript> m_Session;
};

TEST_F(GoalOfTheDay, IsPlayedWonThroughTheBoardsReportAndPaidOnce) {
    ASSERT_TRUE(goals::GoalManager::HasInstance());
    Answer("run 1");
    const goals::GoalData* goal = Goals().GetGoal(kWinOneDeal);
    ASSERT_NE(goal, nullptr) << "the first set of goals has no " << kWinOneDeal;
    ASSERT_EQ(goal->State(), goals::GoalState::Progressing);
    const int reward = goal->Reward();
    const int number = goal->Number();
    ASSERT_GT(reward, 0);
    Answer("events");

    // Playing the goal starts its game.
    Goals().StartGoal(kWinOneDeal);
    Answer("run 3");
    const json game = Answer("game");
    ASSERT_EQ(game["mode"], "goals");
    const std::vector<Move> moves = SolvedMoves(game["dealID"].get<int>());
    ASSERT_FALSE(moves.empty()) << "the solver found no win for deal " << game["dealID"];

    for (std::size_t i = 0; i < moves.size(); ++i) {
        ASSERT_EQ(Answer(MoveLine(moves[i])), json::parse(R"({"ok":true})"))
            << "move " << i + 1 << " (" << MoveLine(moves[i]) << ") of the goal's deal "
            << game["dealID"];
        Answer("run 1.1");
    }
    Answer("run 3");
    ASSERT_EQ(Answer("game")["summary"]["progress"], "Solved");

    // The won game completed the goal: reported once, with the goal's type.
    EXPECT_EQ(Goals().GetGoal(kWinOneDeal)->State(), goals::GoalState::Completed);
    EXPECT_EQ(Goals().GetGoal(kWinOneDeal)->Current(), 1);
    const std::string completed = "CompletedMission_" + std::to_string(number);
    const auto completions = EventsNamed(Answer("events"), completed);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0]["parameters"], json::parse(R"({"WinDeal":""})"));

    // Collecting pays the reward once; a second collect finds it collected and pays nothing.
    const int before = Answer("records")["user"]["_Coins"].get<int>();
    Goals().CollectGoal(kWinOneDeal, false);
    Goals().CollectGoal(kWinOneDeal, false);
    Answer("run 1");
    EXPECT_EQ(Answer("records")["user"]["_Coins"].get<int>(), before + reward);
    EXPECT_EQ(Goals().GetGoal(kWinOneDeal)->State(), goals::GoalState::Collected);
    const auto collections =
        EventsNamed(Answer("events"), "CollectedMission_" + std::to_string(number));
    ASSERT_EQ(collections.size(), 1u);
    EXPECT_EQ(collections[0]["parameters"]["WinDeal"], reward);
}

}  // namespace
}  // namespace quillory::lindrel::testing
