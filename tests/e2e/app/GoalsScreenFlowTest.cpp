// The goals screen and the goal balloon in the application run in this process, driven through
// the script protocol as a player's taps would drive them: a goal played from the goals screen,
// won on the board, pointed at by the balloon and collected once; the special goal that no ad
// can unlock; the countdown at chosen times of day; the balloon that never shows again.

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
#include "engine/core/Clock.h"
#include "engine/core/TimeCode.h"
#include "essentials/persistence/DataFiles.h"
#include "interface/layer/Label.h"
#include "interface/manager/UIManager.h"
#include "tests/e2e/app/AppRunner.h"
#include "tests/e2e/app/FlowScripts.h"
#include "ui/goals/UIGoalsScreen.h"
#include "ui/hud/HudLayer.h"
#include "ui/hud/UIGame.h"

namespace quillory::lindrel::testing {
namespace {

using nlohmann::json;

constexpr const char* kOk = R"({"ok":true})";

// 2026-12-23 at a time of day in local time.
engine::UtcTime LocalTime(int hour, int minute, int second, int day = 23) {
    engine::CivilDateTime local{};
    local.Year = 2026;
    local.Month = 12;
    local.Day = day;
    local.Hour = hour;
    local.Minute = minute;
    local.Second = second;
    return engine::FromLocalCivil(local);
}

class GoalsScreenFlow : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }
    void TearDown() override { Stop(); }

    // A start of the application over this test's data folder (a restart after the first).
    void Launch() {
        app::LindrelApp::Options options;
        options.DataDir = m_Data.Path().string();
        options.AssetsDir = LINDREL_APP_ASSETS;
        options.DealDBPath = LINDREL_DEALDB_PATH;
        options.Clock = &m_Clock;
        m_App = std::make_unique<app::LindrelApp>(std::move(options));
        std::string error;
        ASSERT_TRUE(m_App->Start(&error)) << error;
        m_Session = std::make_unique<app::AppScript>(*m_App);
        // A new player's first game opens the how-to-play screen over the board.
        Answer("run 1");
        if (Top() == "UITutorialScreen") {
            Press("UITutorialScreen.Close");
            Answer("run 1");
        }
    }
    void Stop() {
        m_Session.reset();
        m_App.reset();
        brackenkit::essentials::datafiles::Flush();
        GameConfig::Reset();
        AnalyticsSink::Shared().Clear();
    }

    json Answer(const std::string& line) {
        auto answer = json::parse(m_Session->Execute(line), nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << line;
        return answer;
    }
    void Press(const std::string& operation) {
        ASSERT_EQ(Answer("press " + operation), json::parse(kOk)) << operation;
    }
    bool Refused(const std::string& operation) {
        return Answer("press " + operation).contains("error");
    }
    std::vector<std::string> Stack() {
        return Answer("screens")["stack"].get<std::vector<std::string>>();
    }
    std::string Top() {
        const auto stack = Stack();
        return stack.empty() ? std::string() : stack.front();
    }
    void OpenGoals() {
        Press("UIGame.OpenMissions");
        Answer("run 1");
        ASSERT_EQ(Top(), "UIGoalsScreen");
    }
    goals::GoalManager& Goals() { return *goals::GoalManager::Instance(); }
    const ui::UIGame& Hud() { return m_App->Interface()->Hud()->Portrait(); }
    UIGoalsContent* GoalsContent() {
        auto* screen =
            dynamic_cast<UIGoalsScreen*>(UIManager::Instance()->GetScreen(ScreenIDs::GoalsID));
        return screen != nullptr ? screen->Content() : nullptr;
    }
    int Coins() { return Answer("records")["user"]["_Coins"].get<int>(); }

    // Wins the game being played with the solver's moves, then lets the celebration end on
    // its button until the victory screen is up.
    void WinTheGame() {
        const json game = Answer("game");
        const std::vector<Move> moves = SolvedMoves(game["dealID"].get<int>());
        ASSERT_FALSE(moves.empty()) << "no win found for deal " << game["dealID"];
        for (std::size_t i = 0; i < moves.size(); ++i) {
            ASSERT_EQ(Answer(MoveLine(moves[i])), json::parse(kOk)) << "move " << i + 1;
            Answer("run 1.1");
        }
        for (int second = 0; second < 30 && Top() != "UIVictoryScreen"; ++second) {
            const json hide = Answer("control WinAnimationRenderer.Hide");
            if (hide.value("pressable", false)) Answer("press WinAnimationRenderer.Hide");
            Answer("run 1");
        }
        ASSERT_EQ(Top(), "UIVictoryScreen");
    }

    TempFolder m_Data;
    engine::ManualClock m_Clock;
    std::unique_ptr<app::LindrelApp> m_App;
    std::unique_ptr<app::AppScript> m_Session;

public:
    GoalsScreenFlow() { m_Clock.Set(LocalTime(14, 0, 0)); }
};

TEST_F(GoalsScreenFlow, AGoalWonOnTheBoardIsCollectedOnceFromTheGoalsScreen) {
    Answer("run 1");
    const std::vector<goals::GoalData> day = Goals().GoalsInOrder();
    ASSERT_FALSE(day.empty());
    const goals::GoalData first = day.front();
    ASSERT_EQ(first.Type(), goals::GoalType::WinDeal);
    ASSERT_EQ(first.Needed(), 1);

    // Played from the goals screen: its game starts and the screen closes.
    OpenGoals();
    Press("UIGoalsScreen.PlayGoal1");
    Answer("run 3");
    EXPECT_TRUE(Stack().empty()) << ::testing::PrintToString(Stack());
    ASSERT_EQ(Answer("game")["mode"], "goals");
    WinTheGame();
    EXPECT_EQ(Goals().GetGoal(first.ID())->State(), goals::GoalState::Completed);

    // The win may have completed more than the goal played (the first day also asks for a win
    // within a number of moves).
    const int waiting = Goals().GetUncollectedGoalCount();
    ASSERT_GE(waiting, 1);

    // The next game: the goals button's badge counts the waiting goals, and the balloon points
    // at it once, its backdrop closed to taps for its first seconds.
    Press("UIVictoryScreen.NewGame");
    Answer("run 1");
    EXPECT_TRUE(Hud().NotificationMission().ActiveSelf());
    EXPECT_EQ(Hud().NotificationMissionTxt().Text(), std::to_string(waiting));
    Answer("run 2.5");
    ASSERT_EQ(Top(), "UIBalloonScreen");
    EXPECT_TRUE(Refused("UIBalloonScreen.Backdrop"));
    Press("UIBalloonScreen.Close");
    Answer("run 1");
    EXPECT_TRUE(Stack().empty()) << ::testing::PrintToString(Stack());
    EXPECT_TRUE(Answer("records")["user"]["_MissionTut"].get<bool>());
    Answer("events");

    // Each waiting goal pays its reward once; a collected goal has no collect button.
    OpenGoals();
    int paid = 0;
    int expected = Coins();
    for (int place = 1; place <= static_cast<int>(day.size()); ++place) {
        const goals::GoalData goal = day[static_cast<std::size_t>(place - 1)];
        const std::string collect = "UIGoalsScreen.CollectGoal" + std::to_string(place);
        if (Goals().GetGoal(goal.ID())->State() != goals::GoalState::Completed) {
            EXPECT_TRUE(Refused(collect)) << "goal " << place << " is not completed";
            continue;
        }
        Press(collect);
        EXPECT_TRUE(Refused(collect)) << "goal " << place << " collected twice";
        expected += goal.Reward();
        ++paid;
        EXPECT_EQ(Goals().GetGoal(goal.ID())->State(), goals::GoalState::Collected);
    }
    EXPECT_EQ(paid, waiting);
    Answer("run 1");
    EXPECT_EQ(Coins(), expected);
    Press("UIGoalsScreen.Close");
    Answer("run 1");
    EXPECT_FALSE(Hud().NotificationMission().ActiveSelf()) << "the badge follows the collects";

    const json events = Answer("events");
    EXPECT_EQ(EventsNamed(events, "CollectedMission_1").size(), 1u);
    EXPECT_EQ(EventsNamed(events, "ClosedMissions").size(), 1u);
    EXPECT_EQ(EventsNamed(events, "MissionButton_Clicked").size(), 1u);
}

TEST_F(GoalsScreenFlow, TheBalloonIsShownOnceAndNeverAgainAfterItWasClosed) {
    Answer("run 1");
    // The first day's wand goal, completed with a wand.
    Answer(Dispatch("UseMagicWandEvent", {{"Delay", 0}}));
    Answer("run 2");
    // A first wand is explained before it acts.
    ASSERT_EQ(Top(), "MessageWand");
    Press("UIMessageScreen.Close");
    Answer("run 4");
    ASSERT_EQ(Goals().GetUncollectedGoalCount(), 1);
    ASSERT_EQ(Goals().GetGoal("tut1_use_wand")->State(), goals::GoalState::Completed);
    Answer(Dispatch("StartClassicGameEvent", {{"SuitType", 1}}));
    Answer("run 4");
    ASSERT_EQ(Top(), "UIBalloonScreen");
    Press("UIBalloonScreen.Close");
    Answer("run 1");

    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a restart" : "in the same run");
        if (restart) {
            Stop();
            Launch();
            Answer("run 1");
        }
        ASSERT_EQ(Goals().GetUncollectedGoalCount(), 1) << "the goal still waits";
        Answer(Dispatch("StartClassicGameEvent", {{"SuitType", 1}}));
        Answer("run 4");
        EXPECT_TRUE(Stack().empty()) << ::testing::PrintToString(Stack());
        EXPECT_TRUE(Hud().NotificationMission().ActiveSelf());
    }
}

TEST_F(GoalsScreenFlow, WithNoAdReadyTheSpecialGoalStaysLocked) {
    Answer("run 1");
    // The second day's goals end with the special one.
    m_Clock.Set(LocalTime(14, 0, 0, 24));
    Answer("run 1");
    const std::vector<goals::GoalData> day = Goals().GoalsInOrder();
    ASSERT_EQ(day.size(), 3u);
    ASSERT_TRUE(day[2].Special());

    OpenGoals();
    EXPECT_TRUE(Refused("UIGoalsScreen.PlayGoal3"));
    Answer("events");
    for (int attempt = 0; attempt < 2; ++attempt) {
        Press("UIGoalsScreen.WatchAd");
        Answer("run 1");
        EXPECT_EQ(Top(), "MessageNoAd");
        Press("UIMessageScreen.Close");
        Answer("run 1");
        ASSERT_EQ(Top(), "UIGoalsScreen");
    }
    const json events = Answer("events");
    EXPECT_EQ(EventsNamed(events, "ADS_REWARDED_SHOW_FAILED").size(), 2u);
    EXPECT_TRUE(EventsNamed(events, "WatchSpecialGoalAd_1").empty());
    EXPECT_TRUE(EventsNamed(events, "SpecialGoalUnlocked").empty());
    EXPECT_EQ(Goals().SpecialGoalAds(), 0);
    EXPECT_TRUE(Refused("UIGoalsScreen.PlayGoal3"));
}

TEST_F(GoalsScreenFlow, TheCountdownShowsTheTimeLeftUntilTomorrowsGoals) {
    Answer("run 1");
    OpenGoals();
    UIGoalsContent* content = GoalsContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->EndsInTxt().Text(), "10:00:00");
    const struct {
        engine::UtcTime now;
        const char* shown;
    } times[] = {
        {LocalTime(23, 59, 30), "00:00:30"},
        {LocalTime(8, 15, 0), "15:45:00"},
        {LocalTime(0, 0, 1), "23:59:59"},
    };
    for (const auto& t : times) {
        m_Clock.Set(t.now);
        Answer("run 0.1");
        EXPECT_EQ(content->EndsInTxt().Text(), t.shown);
    }
}

}  // namespace
}  // namespace quillory::lindrel::testing
