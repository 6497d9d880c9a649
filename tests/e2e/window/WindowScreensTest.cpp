// The screens over the board in the window, answered with a real pointer: the script says where
// a control is drawn (`control`), xdotool clicks there, and the script tells what the click did.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "tests/e2e/window/WindowHarness.h"

namespace quillory::lindrel::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

class WindowScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
        app.emplace(display, scratch.Path() / "data", scratch.Path() / "cards.json");
        const auto first = app->Ask("game", 40s);
        ASSERT_TRUE(first.has_value()) << app->ErrorText();
        firstGame = *first;
        window = app->FindWindow();
        ASSERT_FALSE(window.empty()) << "no window named Lindrel";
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
    std::optional<WindowedApp> app;
    json firstGame;
    std::string window;
};

TEST_F(WindowScreens, HowToPlayClosesAndTheMenuAsksBeforeANewGameOrAReplay) {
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

}  // namespace
}  // namespace quillory::lindrel::testing
