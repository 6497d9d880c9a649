// The game flows through the headless application, as a script author sees them: the first
// win, new games, the daily challenge and its next-day walk, goal games, and continuing after
// a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/app/AppRunner.h"
#include "tests/e2e/app/FlowScripts.h"

namespace quillory::lindrel::testing {
namespace {

using nlohmann::json;

constexpr int kFirstDeal = 343;
// The first win ever beats all three records: 3 x 10 record coins and 25 for the win.
constexpr int kFirstWinCoins = 3 * 10 + 25;
// Reaching level 2 pays 100 + 2 x 100 (bounded by 100 and 500).
constexpr int kLevelTwoCoins = 300;

const json kOk = json::parse(R"({"ok":true})");

std::string StartClassic(int suits) {
    return Dispatch("StartClassicGameEvent", {{"SuitType", suits}});
}

int GamesPlayed(const json& records) {
    int played = 0;
    for (const char* suits : {"_OneSuit", "_TwoSuit", "_FourSuit"})
        played += records["stats"][suits]["GamesWon"].get<int>() +
                  records["stats"][suits]["GamesLost"].get<int>();
    return played;
}

int GamesLost(const json& records) {
    int lost = 0;
    for (const char* suits : {"_OneSuit", "_TwoSuit", "_FourSuit"})
        lost += records["stats"][suits]["GamesLost"].get<int>();
    return lost;
}

// The social network's events in the analytics log of the run in `dataDir`.
std::vector<std::string> SocialEvents(const TempFolder& dataDir) {
    std::vector<std::string> names;
    std::ifstream log(dataDir.Path() / "analytics.log");
    for (std::string line; std::getline(log, line);) {
        auto record = json::parse(line, nullptr, false);
        if (record.is_discarded() || record.value("channel", "") != "social" ||
            record.value("kind", "") != "event")
            continue;
        names.push_back(record.value("name", ""));
    }
    return names;
}

// A new player's first game won with the stored winning moves, then the win animation hidden.
// The run is shared by the tests below, each reading its own part of it.
class FirstWin : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Moves = StoredWinningMoves(kFirstDeal);
        ASSERT_FALSE(s_Moves.empty()) << "assets/deals/DealProofs.json lacks deal 343";
        s_Data = std::make_unique<TempFolder>();
        Script script;
        s_StartGame = script.Add("game");
        s_StartRecords = script.Add("records");
        script.Add("events");
        // A new player meets the tutorial 2.5 seconds into the first game, and closes it: the
        // game's clock stands still while a screen covers the board.
        script.Add("run 3");
        s_Tutorial = script.Add("screens");
        s_TutorialClosed = script.Add("press UITutorialScreen.Close");
        script.Add("run 1");
        s_MoveAnswers = script.AddMoves(s_Moves);
        // The last move's fill, the win's coins and level, then the win animation under way.
        script.Add("run 2");
        s_Game = script.Add("game");
        s_Records = script.Add("records");
        s_Events = script.Add("events");
        s_ScreensBefore = script.Add("screens");
        s_Press = script.Add("press WinAnimationRenderer.Hide");
        // The animation's exit, then the victory screen.
        script.Add("run 1");
        s_ScreensAfter = script.Add("screens");
        // The victory screen's play button: the next game is dealt and takes input.
        s_NextPress = script.Add("press UIVictoryScreen.NewGame");
        script.Add("run 5");
        s_NextScreens = script.Add("screens");
        s_NextGame = script.Add("game");
        s_Run = RunApp(s_Data->Path(), script.Lines());
        s_LineCount = script.Lines().size();
    }
    static void TearDownTestSuite() { s_Data.reset(); }

    void SetUp() override {
        ASSERT_FALSE(s_Moves.empty());
        ASSERT_EQ(s_Run.exitCode, 0) << s_Run.errorText;
        ASSERT_EQ(s_Run.lines.size(), s_LineCount) << s_Run.errorText;
    }

    static inline std::vector<Move> s_Moves;
    static inline std::unique_ptr<TempFolder> s_Data;
    static inline AppRun s_Run;
    static inline std::size_t s_StartGame = 0, s_StartRecords = 0, s_Tutorial = 0,
                              s_TutorialClosed = 0, s_Game = 0, s_Records = 0, s_Events = 0,
                              s_ScreensBefore = 0, s_Press = 0, s_ScreensAfter = 0, s_NextPress = 0,
                              s_NextScreens = 0, s_NextGame = 0;
    static inline std::vector<std::size_t> s_MoveAnswers;
    static inline std::size_t s_LineCount = 0;
};

TEST_F(FirstWin, TheStoredWinningMovesWinTheFirstDealOnTheBoard) {
    EXPECT_EQ(s_Run.Answer(s_StartGame)["dealID"], kFirstDeal);
    EXPECT_EQ(s_Run.Answer(s_Tutorial)["stack"], json::parse(R"(["UITutorialScreen"])"));
    EXPECT_EQ(s_Run.Answer(s_TutorialClosed), kOk) << s_Run.lines[s_TutorialClosed];
    for (std::size_t i = 0; i < s_MoveAnswers.size(); ++i)
        ASSERT_EQ(s_Run.Answer(s_MoveAnswers[i]), kOk)
            << "move " << i + 1 << " of the stored winning moves was refused";
    const json game = s_Run.Answer(s_Game);
    EXPECT_EQ(game["dealID"], kFirstDeal);
    EXPECT_EQ(game["summary"]["progress"], "Solved");
    EXPECT_EQ(game["summary"]["phase"], "Completed");
    EXPECT_EQ(game["summary"]["foundation"], 8);
    EXPECT_EQ(game["summary"]["moves"], static_cast<int>(s_Moves.size()));
    // The clock ran from the first move to the last fill: 1.1 s a move, the tutorial closed.
    EXPECT_GT(game["summary"]["time"].get<double>(), static_cast<double>(s_Moves.size()));
}

TEST_F(FirstWin, PaysTheRecordsAndTheWinThenTheLevelUpToLevelTwo) {
    const json before = s_Run.Answer(s_StartRecords);
    const json after = s_Run.Answer(s_Records);
    const json game = s_Run.Answer(s_Game);
    EXPECT_EQ(after["user"]["_Coins"].get<int>() - before["user"]["_Coins"].get<int>(),
              kFirstWinCoins + kLevelTwoCoins);
    EXPECT_EQ(before["user"]["_XP"]["Lvl"], 1);
    EXPECT_EQ(after["user"]["_XP"]["Lvl"], 2);
    EXPECT_EQ(after["user"]["_XP"]["TotalGamesWon"], 1);

    // The statistics hold the won game as the three records it beat.
    const json& stats = after["stats"];
    EXPECT_EQ(stats["_OneSuit"]["GamesWon"], 1);
    EXPECT_EQ(GamesLost(after), 0);
    EXPECT_EQ(stats["_FewestWinMoves"], game["summary"]["moves"]);
    EXPECT_EQ(stats["_HighestScore"], game["summary"]["score"]);
    EXPECT_EQ(stats["_ShortestWinTime"], static_cast<int>(game["summary"]["time"].get<double>()));
    EXPECT_EQ(stats["_CurrentWinStreak"], 1);
    ASSERT_EQ(stats["_Records"].size(), 1u);
    EXPECT_EQ(stats["_Records"][0]["Won"], true);
}

TEST_F(FirstWin, ReportsTheWinToAnalyticsWithTheDealAndToTheSocialNetwork) {
    const json events = s_Run.Answer(s_Events);
    // How to play closed by its cross (not its play button) is reported when it closes; the
    // first day's goals of winning a deal and of winning within so many moves are completed by
    // the same win, before the win itself is reported.
    EXPECT_EQ(EventNames(events), (std::vector<std::string>{"CloseXTutorial", "CompletedMission_3",
                                                            "CompletedMission_1", "GameWon"}))
        << s_Run.lines[s_Events];
    const auto won = EventsNamed(events, "GameWon");
    ASSERT_EQ(won.size(), 1u);
    const json game = s_Run.Answer(s_Game);
    const json expected = {{"DealMode", "Normal"},
                           {"DealID", "343"},
                           {"Difficulty", std::to_string(game["difficulty"].get<int>())},
                           {"DealSuit", "One"}};
    EXPECT_EQ(won[0]["parameters"], expected);
    const auto social = SocialEvents(*s_Data);
    EXPECT_EQ(std::count(social.begin(), social.end(), "Game_Won"), 1);
}

TEST_F(FirstWin, TheVictoryScreenOpensOnlyOnceTheWinAnimationIsHidden) {
    // The overlay is no screen: until it is hidden, nothing is on the screen stack.
    EXPECT_EQ(s_Run.Answer(s_ScreensBefore)["stack"], json::array())
        << s_Run.lines[s_ScreensBefore];
    EXPECT_EQ(s_Run.Answer(s_Press), kOk) << s_Run.lines[s_Press];
    EXPECT_EQ(s_Run.Answer(s_ScreensAfter)["stack"], json::parse(R"(["UIVictoryScreen"])"))
        << s_Run.lines[s_ScreensAfter];
}

TEST_F(FirstWin, TheVictoryScreensPlayButtonDealsTheSecondTutorialDeal) {
    EXPECT_EQ(s_Run.Answer(s_NextPress), kOk) << s_Run.lines[s_NextPress];
    // The victory screen has closed (the HUD may point at the day's goals by then).
    const json nextStack = s_Run.Answer(s_NextScreens)["stack"];
    for (const json& id : nextStack) EXPECT_NE(id, "UIVictoryScreen") << s_Run.lines[s_NextScreens];
    const json next = s_Run.Answer(s_NextGame);
    EXPECT_EQ(next["mode"], "classic");
    EXPECT_EQ(next["dealID"], 270) << "the second game of a new player is the second tutorial deal";
    EXPECT_EQ(next["summary"]["moves"], 0);
    EXPECT_EQ(next["summary"]["phase"], "Playing") << s_Run.lines[s_NextGame];
}

// The menu's new game and replay, each answered Yes, No, or by tapping the message's backdrop,
// on a first game with one move made.
TEST(LindrelAppFlow, TheMenusNewGameAndReplayFollowTheirConfirmation) {
    const std::vector<Move> moves = StoredWinningMoves(kFirstDeal);
    ASSERT_FALSE(moves.empty());
    struct Case {
        const char* entry;   // the menu's control
        const char* answer;  // the message's control
        bool anotherGame;    // a game other than the first is being played
        int moves;           // the moves of the game in play afterwards
    };
    const std::vector<Case> cases{
        {"UIMenuScreen.NewGame", "UIMessageScreen.YesClick", true, 0},
        {"UIMenuScreen.NewGame", "UIMessageScreen.NoClick", false, 1},
        {"UIMenuScreen.NewGame", "UIMessageScreen.Backdrop", false, 1},
        {"UIMenuScreen.Replay", "UIMessageScreen.YesClick", false, 0},
        {"UIMenuScreen.Replay", "UIMessageScreen.NoClick", false, 1},
        {"UIMenuScreen.Replay", "UIMessageScreen.Backdrop", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " then " + c.answer);
        TempFolder data;
        Script script;
        script.Add("run 3");
        script.Add("press UITutorialScreen.Close");
        script.Add("run 1");
        script.Add(MoveLine(moves.front()));
        script.Add("run 1");
        const std::size_t before = script.Add("game");
        const std::size_t menu = script.Add("press UIGame.OpenMenu");
        script.Add("run 1");
        const std::size_t entry = script.Add(std::string("press ") + c.entry);
        script.Add("run 1");
        const std::size_t asked = script.Add("screens");
        const std::size_t answered = script.Add(std::string("press ") + c.answer);
        script.Add("run 4");
        const std::size_t after = script.Add("game");
        const std::size_t screens = script.Add("screens");
        AppRun run = RunApp(data.Path(), script.Lines());
        ASSERT_EQ(run.exitCode, 0) << run.errorText;
        ASSERT_EQ(run.lines.size(), script.Lines().size()) << run.errorText;

        EXPECT_EQ(run.Answer(menu), kOk) << run.lines[menu];
        EXPECT_EQ(run.Answer(entry), kOk) << run.lines[entry];
        const json stack = run.Answer(asked)["stack"];
        ASSERT_FALSE(stack.empty()) << run.lines[asked];
        EXPECT_EQ(stack[0], "MessageConfirmation") << run.lines[asked];
        EXPECT_EQ(run.Answer(answered), kOk) << run.lines[answered];

        const json first = run.Answer(before);
        const json now = run.Answer(after);
        EXPECT_EQ(first["summary"]["moves"], 1);
        EXPECT_EQ(now["dealID"] != first["dealID"], c.anotherGame) << run.lines[after];
        EXPECT_EQ(now["summary"]["moves"], c.moves) << run.lines[after];
        const json stackAfter = run.Answer(screens)["stack"];
        for (const json& id : stackAfter)
            EXPECT_NE(id, "MessageConfirmation") << "the question was answered";
    }
}

TEST(LindrelAppFlow, TheFourthNewGameSwitchesAutomaticHintsOffAndLaterGamesLeaveThemAlone) {
    struct Expected {
        int played;  // games recorded before this one
        int dealID;  // -1: any deal
        bool autoHint;
    };
    // The first three one-suit games are the tutorial deals; the fourth finds three games played.
    const std::vector<Expected> expected{
        {0, 343, true}, {1, 270, true}, {2, 97, true}, {3, -1, false}, {4, -1, true}};
    Script script;
    std::vector<std::pair<std::size_t, std::size_t>> answers;  // (game, records) per game
    answers.emplace_back(script.Add("game"), script.Add("records"));
    for (int i = 1; i < 5; ++i) {
        // The player turns automatic hints back on before the fifth game.
        if (i == 4) script.Add(Dispatch("ChangeAutoHintSettingEvent", {{"On", true}}));
        script.Add(StartClassic(1));
        script.Add("run 3");
        answers.emplace_back(script.Add("game"), script.Add("records"));
    }
    TempFolder data;
    AppRun run = RunApp(data.Path(), script.Lines());
    ASSERT_EQ(run.exitCode, 0) << run.errorText;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const json game = run.Answer(answers[i].first);
        const json records = run.Answer(answers[i].second);
        EXPECT_EQ(GamesPlayed(records), expected[i].played) << "game " << i + 1;
        if (expected[i].dealID >= 0) {
            EXPECT_EQ(game["dealID"], expected[i].dealID) << "game " << i + 1;
        }
        EXPECT_EQ(game["suits"], 1);
        EXPECT_EQ(game["summary"]["phase"], "Playing") << "game " << i + 1;
        EXPECT_EQ(records["config"]["_AutoHint"], expected[i].autoHint) << "game " << i + 1;
    }
}

TEST(LindrelAppFlow, TheDailyChallengeOfTodayAndTheWalkToTheNextUnsolvedDay) {
    const engine::CivilDate today = Today();
    const engine::CivilDate yesterday = engine::AddDays(today, -1);
    Script script;
    script.Add("events");
    script.Add(Dispatch("StartDailyGameEvent", {{"Date", DateText(today)}}));
    script.Add("run 3");
    const std::size_t daily = script.Add("game");
    const std::size_t started = script.Add("events");
    // From today the walk goes back a day; from yesterday forward to today, unsolved.
    script.Add(Dispatch("StartNextDailyGameEvent", {{"Current", DateText(today)}}));
    script.Add("run 3");
    const std::size_t back = script.Add("game");
    script.Add(Dispatch("StartNextDailyGameEvent", {{"Current", DateText(yesterday)}}));
    script.Add("run 3");
    const std::size_t forward = script.Add("game");
    const std::size_t records = script.Add("records");
    TempFolder data;
    AppRun run = RunApp(data.Path(), script.Lines());
    ASSERT_EQ(run.exitCode, 0) << run.errorText;

    const json game = run.Answer(daily);
    EXPECT_EQ(game["mode"], "daily");
    EXPECT_EQ(game["dealType"], "Daily");
    EXPECT_EQ(game["suits"], 1);
    EXPECT_EQ(game["difficulty"], 1);
    EXPECT_EQ(game["dealID"], DailyDealOf(today));
    EXPECT_EQ(game["summary"]["phase"], "Playing");
    const auto start = EventsNamed(run.Answer(started), "StartGame");
    ASSERT_EQ(start.size(), 1u) << run.lines[started];
    EXPECT_EQ(start[0]["parameters"]["DealMode"], "Daily");
    EXPECT_EQ(start[0]["parameters"]["DealID"], std::to_string(DailyDealOf(today)));
    EXPECT_EQ(start[0]["parameters"]["DealSuit"], "One");

    EXPECT_EQ(run.Answer(back)["mode"], "daily");
    EXPECT_EQ(run.Answer(back)["dealID"], DailyDealOf(yesterday));
    EXPECT_EQ(run.Answer(forward)["mode"], "daily");
    EXPECT_EQ(run.Answer(forward)["dealID"], DailyDealOf(today));
    // Each step of the walk ended the daily game in play as lost; the first classic game,
    // another mode's, was left alone.
    EXPECT_EQ(GamesLost(run.Answer(records)), 2);
}

TEST(LindrelAppFlow, WithTodaySolvedTheWalkFromYesterdayGoesFurtherBack) {
    const engine::CivilDate today = Today();
    const engine::CivilDate yesterday = engine::AddDays(today, -1);
    const std::vector<Move> moves = SolvedMoves(DailyDealOf(today));
    ASSERT_FALSE(moves.empty()) << "the solver found no win for today's deal "
                                << DailyDealOf(today);
    Script script;
    script.Add(Dispatch("StartDailyGameEvent", {{"Date", DateText(today)}}));
    script.Add("run 3");
    const auto played = script.AddMoves(moves);
    script.Add("run 3");
    const std::size_t won = script.Add("game");
    script.Add(Dispatch("StartNextDailyGameEvent", {{"Current", DateText(yesterday)}}));
    script.Add("run 3");
    const std::size_t fromYesterday = script.Add("game");
    script.Add(Dispatch("StartNextDailyGameEvent", {{"Current", DateText(today)}}));
    script.Add("run 3");
    const std::size_t fromToday = script.Add("game");
    const std::size_t records = script.Add("records");
    TempFolder data;
    AppRun run = RunApp(data.Path(), script.Lines());
    ASSERT_EQ(run.exitCode, 0) << run.errorText;

    for (std::size_t i : played) ASSERT_EQ(run.Answer(i), kOk) << "line " << i;
    EXPECT_EQ(run.Answer(won)["summary"]["progress"], "Solved");
    EXPECT_EQ(run.Answer(records)["stats"]["_DailiesCompleted"], 1);
    EXPECT_EQ(run.Answer(fromYesterday)["dealID"], DailyDealOf(engine::AddDays(today, -2)));
    EXPECT_EQ(run.Answer(fromToday)["dealID"], DailyDealOf(yesterday));
    EXPECT_EQ(run.Answer(fromToday)["mode"], "daily");
}

json Goal(const std::string& id, int difficulty) {
    return {{"_Type", 6},       {"_State", 0},       {"_Needed", 1},
            {"_Current", 0},    {"_ID", id},         {"_InMoves", -1},
            {"_InSeconds", -1}, {"_Reward", 50},     {"_Difficulty", difficulty},
            {"_NumSuits", 1},   {"_Special", false}, {"_Translation", "GOAL_WIN_DEAL"},
            {"_Number", 1},     {"_Undos", -1}};
}

std::string StartGoal(const std::string& id, int difficulty = 0) {
    return Dispatch("StarGoalEvent", {{"Goal", Goal(id, difficulty)}});
}

TEST(LindrelAppFlow, AGoalGameIsDealtFromTheGoalsDifficulty) {
    struct Case {
        int goalDifficulty;
        int difficulty;  // of the game
        int dealID;      // -1: a deal of that difficulty
    };
    const std::vector<Case> cases{{0, 1, 0}, {2, 2, -1}, {4, 4, -1}};
    for (const Case& c : cases) {
        TempFolder data;
        AppRun run = RunApp(
            data.Path(), {StartGoal("goal_" + std::to_string(c.goalDifficulty), c.goalDifficulty),
                          "run 3", "game"});
        ASSERT_EQ(run.exitCode, 0) << run.errorText;
        const json game = run.Answer(2);
        EXPECT_EQ(game["mode"], "goals") << c.goalDifficulty;
        EXPECT_EQ(game["dealType"], "Normal") << c.goalDifficulty;
        EXPECT_EQ(game["suits"], 1) << c.goalDifficulty;
        EXPECT_EQ(game["difficulty"], c.difficulty) << c.goalDifficulty;
        if (c.dealID >= 0)
            EXPECT_EQ(game["dealID"], c.dealID);
        else
            EXPECT_TRUE(IsDealOf(game["dealID"].get<int>(), DealSuitType::One, c.difficulty))
                << "deal " << game["dealID"] << " for a goal of difficulty " << c.goalDifficulty;
    }
}

TEST(LindrelAppFlow, TheGoalInPlayIsContinuedAndAnotherGoalEndsItAsLost) {
    Script script;
    script.Add("events");
    script.Add(StartGoal("win_deal_a"));
    script.Add("run 3");
    const std::size_t first = script.Add("game");
    const std::size_t firstEvents = script.Add("events");
    const std::size_t dealt = script.Add("deal");
    script.Add("run 1");
    // The same goal, its id written in another case: the game in play goes on.
    script.Add(StartGoal("WIN_DEAL_A"));
    script.Add("run 3");
    const std::size_t same = script.Add("game");
    const std::size_t sameEvents = script.Add("events");
    script.Add(StartGoal("win_deal_b"));
    script.Add("run 3");
    const std::size_t other = script.Add("game");
    const std::size_t otherEvents = script.Add("events");
    const std::size_t records = script.Add("records");
    TempFolder data;
    AppRun run = RunApp(data.Path(), script.Lines());
    ASSERT_EQ(run.exitCode, 0) << run.errorText;

    EXPECT_EQ(run.Answer(first)["mode"], "goals");
    EXPECT_EQ(run.Answer(first)["dealID"], 0);
    EXPECT_EQ(EventNames(run.Answer(firstEvents)), std::vector<std::string>{"StartGame"})
        << run.lines[firstEvents];
    ASSERT_EQ(run.Answer(dealt), kOk);

    EXPECT_EQ(run.Answer(same)["mode"], "goals");
    EXPECT_EQ(run.Answer(same)["summary"]["moves"], 1);
    EXPECT_EQ(EventNames(run.Answer(sameEvents)), std::vector<std::string>{"ContinueGame"})
        << run.lines[sameEvents];

    EXPECT_EQ(run.Answer(other)["mode"], "goals");
    EXPECT_EQ(run.Answer(other)["summary"]["moves"], 0);
    EXPECT_EQ(EventNames(run.Answer(otherEvents)),
              (std::vector<std::string>{"GameLost", "StartGame"}))
        << run.lines[otherEvents];
    const auto lost = EventsNamed(run.Answer(otherEvents), "GameLost");
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0]["parameters"]["DealID"], "0");
    // Only the abandoned goal game counts as lost: the first classic game was left alone.
    EXPECT_EQ(GamesLost(run.Answer(records)), 1);
}

TEST(LindrelAppFlow, AfterARestartTheSavedGameOfTheFirstModeInOrderIsContinued) {
    const engine::CivilDate today = Today();
    struct Case {
        std::string name;
        std::string start;  // the line that starts the game played before quitting
        std::string mode;
        int dealID;
        std::string dealType;
    };
    // The classic game of the first start stays in play when another mode starts: only the
    // next-daily walk ends it (the classic game is the current one when the walk starts).
    const std::vector<Case> cases{
        {"a classic game before a daily one",
         Dispatch("StartDailyGameEvent", {{"Date", DateText(today)}}), "classic", kFirstDeal,
         "Normal"},
        {"a classic game before a goal game", StartGoal("win_deal_a"), "classic", kFirstDeal,
         "Normal"},
        {"a daily game alone", Dispatch("StartNextDailyGameEvent", {{"Current", DateText(today)}}),
         "daily", DailyDealOf(engine::AddDays(today, -1)), "Daily"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        // A move in each game: a game without one has no position to continue from.
        AppRun first =
            RunApp(data.Path(), {"deal", "run 1", c.start, "run 3", "deal", "run 1", "game"});
        ASSERT_EQ(first.exitCode, 0) << first.errorText;
        ASSERT_EQ(first.Answer(0), kOk);
        ASSERT_EQ(first.Answer(4), kOk);

        AppRun second = RunApp(data.Path(), {"game", "events"});
        ASSERT_EQ(second.exitCode, 0) << second.errorText;
        const json game = second.Answer(0);
        EXPECT_EQ(game["mode"], c.mode);
        EXPECT_EQ(game["dealID"], c.dealID);
        EXPECT_EQ(game["dealType"], c.dealType);
        EXPECT_EQ(game["summary"]["progress"], "Playing");
        EXPECT_EQ(game["summary"]["phase"], "Playing");
        const auto continued = EventsNamed(second.Answer(1), "ContinueGame");
        ASSERT_EQ(continued.size(), 1u) << second.lines[1];
        EXPECT_EQ(continued[0]["parameters"]["DealType"], c.dealType);
        EXPECT_EQ(continued[0]["parameters"]["DealID"], c.dealID);
        if (c.mode != "classic") {
            // The game played before quitting, with its move.
            EXPECT_EQ(game["summary"]["moves"], first.Answer(6)["summary"]["moves"]);
        }
    }
}

}  // namespace
}  // namespace quillory::lindrel::testing
