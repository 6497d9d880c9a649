// The screens over the board in the window, answered with a real pointer: the script says where
// a control is drawn (`control`), xdotool clicks there, and the script tells what the click did.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/window/WindowHarness.h"

namespace quillory::lindrel::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

// The script lines of the stored winning moves of deal `dealID`: "move F T N" or "deal".
std::vector<std::string> WinningMoveLines(int dealID) {
    std::ifstream in(LINDREL_DEALPROOFS_PATH);
    const json proofs = json::parse(in, nullptr, false);
    std::vector<std::string> lines;
    if (!proofs.is_object()) return lines;
    for (const json& proof : proofs["Proofs"]) {
        if (proof.value("DeckID", -1) != dealID) continue;
        std::istringstream moves(proof.value("Moves", ""));
        for (std::string move; moves >> move;) {
            const auto arrow = move.find('>'), colon = move.find(':');
            if (arrow == std::string::npos || colon == std::string::npos) {
                lines.push_back("deal");
                continue;
            }
            lines.push_back("move " + move.substr(0, arrow) + " " +
                            move.substr(arrow + 1, colon - arrow - 1) + " " +
                            move.substr(colon + 1));
        }
    }
    return lines;
}

class WindowScreens : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(display.Ready()) << "Xvfb did not start"; }

    // Opens the game's window on the data folder as it is now.
    void Launch() {
        app.emplace(display, data, scratch.Path() / "cards.json");
        const auto first = app->Ask("game", 40s);
        ASSERT_TRUE(first.has_value()) << app->ErrorText();
        firstGame = *first;
        window = app->FindWindow();
        ASSERT_FALSE(window.empty()) << "no window named Lindrel";
    }

    // Runs `lines` headless on the data folder first, as an earlier session of play would.
    void PlayHeadless(const std::vector<std::string>& lines) {
        const fs::path script = scratch.Path() / "earlier.txt";
        {
            std::ofstream out(script);
            for (const std::string& line : lines) out << line << '\n';
        }
        const std::string command = std::string("'") + LINDREL_APP_PATH +
                                    "' --headless --data-dir '" + data.string() + "' --script '" +
                                    script.string() + "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    json Ask(const std::string& command) {
        auto answer = app->Ask(command);
        EXPECT_TRUE(answer.has_value()) << command << ": " << app->ErrorText();
        return answer.value_or(json::object());
    }
    void Run(double seconds) { Ask("run " + std::to_string(seconds)); }
    json TopScreen() {
        const json stack = Ask("screens")["stack"];
        return stack.empty() ? json() : stack[0];
    }

    // Clicks the middle of the control that presses `operation`, where the window draws it.
    void ClickControl(const std::string& operation) {
        const json area = Ask("control " + operation);
        ASSERT_EQ(area.value("ok", false), true) << operation << ": " << area.dump();
        ASSERT_EQ(area["pressable"], true) << operation << " cannot be pressed now";
        Click(static_cast<int>(std::lround(area["x"].get<double>())),
              static_cast<int>(std::lround(area["y"].get<double>())));
    }
    void Click(int x, int y) {
        ASSERT_TRUE(XDoTool(display, {"mousemove", "--window", window, std::to_string(x),
                                      std::to_string(y), "sleep", "0.03", "click", "1"}));
    }

    // One move by tapping the top card of the first column whose top card has somewhere to go
    // (the first deal holds six cards in its first four columns and five in the others).
    void MakeOneMove() {
        for (int column = 0; column < 10; ++column)
            if (Ask("tap " + std::to_string(column) + (column < 4 ? " 5" : " 4")) ==
                json::parse(R"({"ok":true})")) {
                Run(1.0);
                return;
            }
        FAIL() << "no top card of the first deal could move";
    }
    json Game() { return Ask("game"); }

    VirtualDisplay display;
    ScratchFolder scratch;
    fs::path data = scratch.Path() / "data";
    std::optional<WindowedApp> app;
    json firstGame;
    std::string window;
};

TEST_F(WindowScreens, HowToPlayClosesAndTheMenuAsksBeforeANewGameOrAReplay) {
    Launch();
    // A first start shows how to play 2.5 s after the deal; its close control ends it.
    Run(3.0);
    ASSERT_EQ(TopScreen(), "UITutorialScreen");
    ClickControl("UITutorialScreen.Close");
    Run(1.0);
    EXPECT_TRUE(TopScreen().is_null()) << "how to play stayed open";

    MakeOneMove();
    ASSERT_EQ(Game()["summary"]["moves"], 1);

    struct Step {
        const char* entry;   // the menu's control
        const char* answer;  // the question's control; empty: a click on its backdrop
        bool anotherGame;    // a game other than the first is on the board afterwards
        int moves;           // the moves of the game on the board afterwards
    };
    // Only a Yes closes the menu with the question; otherwise the player is back in the menu.
    // In this order the same game survives every answer but the last.
    const Step steps[] = {
        {"UIMenuScreen.NewGame", "UIMessageScreen.NoClick", false, 1},
        {"UIMenuScreen.Replay", "", false, 1},
        {"UIMenuScreen.NewGame", "", false, 1},
        {"UIMenuScreen.Replay", "UIMessageScreen.YesClick", false, 0},
        {"UIMenuScreen.NewGame", "UIMessageScreen.YesClick", true, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.entry) + " then " +
                     (*step.answer != '\0' ? step.answer : "the backdrop"));
        ClickControl("UIGame.OpenMenu");
        Run(1.0);
        ASSERT_EQ(TopScreen(), "UIMenuScreen");
        ClickControl(step.entry);
        Run(1.0);
        ASSERT_EQ(TopScreen(), "MessageConfirmation");
        if (*step.answer != '\0') {
            ClickControl(step.answer);
        } else {
            // Beside the question's window, where only its backdrop lies.
            Click(12, 480);
        }
        Run(3.0);
        const json game = Game();
        EXPECT_EQ(game["dealID"] != firstGame["dealID"], step.anotherGame) << game.dump();
        EXPECT_EQ(game["summary"]["moves"], step.moves) << game.dump();
        const bool yes = std::string(step.answer) == "UIMessageScreen.YesClick";
        if (yes) {
            const json top = TopScreen();
            EXPECT_TRUE(top.is_null()) << "the menu closed with the Yes; on top: " << top;
        } else {
            ASSERT_EQ(TopScreen(), "UIMenuScreen") << "back in the menu";
            ClickControl("UIMenuScreen.Close");
            Run(1.0);
            EXPECT_TRUE(TopScreen().is_null()) << "the menu's close control closed it";
        }
    }
    EXPECT_EQ(app->Close(), 0) << app->ErrorText();
}

// The settings from the HUD's button: the sound switched off with a click and stored at once,
// the landscape setting turning the window, and the close control closing them, asking nothing.
TEST_F(WindowScreens, TheSettingsOpenFromTheHudSwitchTheSoundOffTurnTheWindowAndClose) {
    PlayHeadless({"run 3", "press UITutorialScreen.Close", "run 1"});
    Launch();
    ClickControl("UIGame.OpenSettings");
    Run(1.0);
    ASSERT_EQ(TopScreen(), "UISettingsScreen");
    ASSERT_EQ(Ask("records")["config"]["_Sound"], true);
    ClickControl("UISettingsScreen.SetSounds");
    Run(0.5);
    EXPECT_EQ(Ask("records")["config"]["_Sound"], false) << "the click switched the sound off";
    // The landscape setting turns the window on its side at once.
    ClickControl("UISettingsScreen.SetLandscape");
    Run(1.5);
    EXPECT_EQ(Ask("records")["device"]["_Orientation"], 1);
    std::string geometry;
    ASSERT_TRUE(XDoTool(display, {"getwindowgeometry", "--shell", window}, &geometry));
    int width = 0, height = 0;
    std::istringstream lines(geometry);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("WIDTH=", 0) == 0) width = std::stoi(line.substr(6));
        if (line.rfind("HEIGHT=", 0) == 0) height = std::stoi(line.substr(7));
    }
    EXPECT_GT(width, height) << geometry;
    ASSERT_EQ(TopScreen(), "UISettingsScreen");
    ClickControl("UISettingsScreen.Close");
    Run(1.0);
    EXPECT_TRUE(TopScreen().is_null()) << "the settings stayed open";
    EXPECT_EQ(Ask("records")["config"]["_Sound"], false);
    EXPECT_EQ(app->Close(), 0) << app->ErrorText();
}

// The first deal is won (most of it in an earlier session, the rest in the window); the
// celebration's button leads to the victory screen and its play button deals the next game.
TEST_F(WindowScreens, TheCelebrationAndTheVictoryScreenLeadToTheNextGame) {
    const std::vector<std::string> moves = WinningMoveLines(343);
    ASSERT_GT(moves.size(), 10u) << "no stored winning moves of the first deal";
    // A continued game shows the position the headless run left: the window plays the last
    // four moves from there.
    constexpr std::size_t kInWindow = 4;
    std::vector<std::string> earlier{"run 3", "press UITutorialScreen.Close", "run 1"};
    for (std::size_t i = 0; i + kInWindow < moves.size(); ++i) {
        earlier.push_back(moves[i]);
        earlier.push_back("run 1.1");
    }
    PlayHeadless(earlier);

    Launch();
    ASSERT_EQ(firstGame["dealID"], 343);
    ASSERT_EQ(firstGame["summary"]["phase"], "Playing");
    Run(2.0);  // the continued game's cards fly to their places
    for (std::size_t i = moves.size() - kInWindow; i < moves.size(); ++i) {
        ASSERT_EQ(Ask(moves[i]), json::parse(R"({"ok":true})")) << moves[i];
        Run(1.1);
    }
    Run(2.0);
    const json won = Game();
    ASSERT_EQ(won["summary"]["progress"], "Solved") << won.dump();

    ClickControl("WinAnimationRenderer.Hide");
    Run(1.5);
    ASSERT_EQ(TopScreen(), "UIVictoryScreen");
    ClickControl("UIVictoryScreen.NewGame");
    Run(4.0);
    const json next = Game();
    EXPECT_EQ(next["dealID"], 270) << "the second deal of a new player";
    EXPECT_EQ(next["summary"]["moves"], 0);
    EXPECT_NE(TopScreen(), "UIVictoryScreen");
    EXPECT_EQ(app->Close(), 0) << app->ErrorText();
}

// The statistics and the themes answer the pointer. Neither has its button in the settings
// yet (the settings window is still a plain one), so the script opens each, as that button
// will; every press after that is a click where the window draws the control.
TEST_F(WindowScreens, TheStatisticsAreResetAndAThemeIsPickedWithThePointer) {
    // An earlier session that lost a game: there are statistics to reset.
    PlayHeadless({"run 3", "press UITutorialScreen.Close", "run 1",
                  R"(dispatch StartClassicGameEvent {"SuitType":2})", "run 2"});
    Launch();
    Run(3.0);
    if (TopScreen() == "UITutorialScreen") ClickControl("UITutorialScreen.Close");
    Run(1.0);
    ASSERT_EQ(Ask("records")["stats"]["_Records"].size(), 1u);

    ASSERT_EQ(Ask("open UIStatisticsScreen"), json::parse(R"({"ok":true})"));
    Run(1.0);
    ASSERT_EQ(TopScreen(), "UIStatisticsScreen");
    ClickControl("UIStatisticsScreen.ResetStats");
    Run(1.0);
    ASSERT_EQ(TopScreen(), "MessageConfirmation");
    ClickControl("UIMessageScreen.YesClick");
    Run(1.0);
    EXPECT_EQ(TopScreen(), "UIStatisticsScreen") << "the answer closes only the question";
    EXPECT_TRUE(Ask("records")["stats"]["_Records"].empty());
    ClickControl("UIStatisticsScreen.Close");
    Run(1.0);
    EXPECT_TRUE(TopScreen().is_null());

    ASSERT_EQ(Ask("open UIThemesScreen"), json::parse(R"({"ok":true})"));
    Run(1.0);
    ASSERT_EQ(TopScreen(), "UIThemesScreen");
    ClickControl("UIThemesScreen.SelectItem.bg_16");
    Run(1.0);
    EXPECT_EQ(Ask("records")["config"]["_CurBGTheme"], "bg_16") << "an owned theme applies at once";
    EXPECT_EQ(TopScreen(), "UIThemesScreen");
    ClickControl("UIThemesScreen.Close");
    Run(1.0);
    EXPECT_TRUE(TopScreen().is_null());
    EXPECT_EQ(app->Close(), 0) << app->ErrorText();
}

// The daily calendar opened from the HUD's menu with the pointer: yesterday picked (in the
// previous month on the first of a month), confirmed and dealt onto the board; the HUD then
// offers the calendar itself, on yesterday still.
TEST_F(WindowScreens, YesterdaysChallengePickedInTheCalendarIsDealtOntoTheBoard) {
    Launch();
    Run(3.0);
    ASSERT_EQ(TopScreen(), "UITutorialScreen");
    ClickControl("UITutorialScreen.Close");
    Run(1.0);

    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    std::tm yesterday = today;
    yesterday.tm_mday -= 1;
    yesterday.tm_hour = 12;
    std::mktime(&yesterday);

    ClickControl("UIGame.OpenMenu");
    Run(0.8);
    ClickControl("UIMenuScreen.OpenDailyChallenges");
    Run(1.0);
    ASSERT_EQ(TopScreen(), "UIDailyScreen");
    if (yesterday.tm_mon != today.tm_mon) {
        ClickControl("UIDailyScreen.PrevMonth");
        Run(0.5);
    }
    const std::string day = "UIDailyScreen.Day" + std::to_string(yesterday.tm_mday);
    ClickControl(day);
    Run(0.5);
    // Tomorrow cannot be picked.
    if (today.tm_mday < 28 && yesterday.tm_mon == today.tm_mon) {
        const json tomorrow = Ask("control UIDailyScreen.Day" + std::to_string(today.tm_mday + 1));
        EXPECT_EQ(tomorrow["pressable"], false) << tomorrow.dump();
    }
    ClickControl("UIDailyScreen.Play");
    Run(0.8);
    ASSERT_EQ(TopScreen(), "MessageConfirmation");
    ClickControl("UIMessageScreen.YesClick");
    Run(4.0);
    EXPECT_TRUE(TopScreen().is_null());
    // The deal flies out in real frames: a slow build takes longer.
    json game = Game();
    for (int i = 0; i < 20 && game["summary"]["phase"] == "Dealing"; ++i) {
        Run(1.0);
        game = Game();
    }
    EXPECT_EQ(game["mode"], "daily") << game.dump();
    EXPECT_EQ(game["dealType"], "Daily");
    EXPECT_EQ(game["summary"]["phase"], "Playing");
    EXPECT_EQ(game["summary"]["moves"], 0);

    // During a daily game the HUD's own calendar button shows; the calendar keeps yesterday.
    ClickControl("UIGame.OpenDaily");
    Run(1.0);
    ASSERT_EQ(TopScreen(), "UIDailyScreen");
    EXPECT_EQ(Ask("control " + day)["pressable"], true);
    ClickControl("UIDailyScreen.Close");
    Run(1.0);
    EXPECT_TRUE(TopScreen().is_null());
    EXPECT_EQ(app->Close(), 0) << app->ErrorText();
}

}  // namespace
}  // namespace quillory::lindrel::testing
