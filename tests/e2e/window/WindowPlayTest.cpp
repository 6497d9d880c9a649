// The game in its window, played with a real pointer: xdotool moves the mouse over the cards
// the window shows, and the line script (read between frames) tells what each gesture did.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/window/WindowHarness.h"

namespace quillory::lindrel::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

struct Point {
    int x = 0, y = 0;
};

// What the window shows, read from the file the game writes after every answer.
struct Table {
    json rects;

    const json& Column(int c) const { return rects["columns"][c]; }
    const json& Top(int c) const { return Column(c).back(); }
    static Point Centre(const json& card) {
        return {static_cast<int>(std::lround(card["x"].get<double>())),
                static_cast<int>(std::lround(card["y"].get<double>()))};
    }
};

// A move of the top card of `from` onto `to` that the rules allow (one rank below, any suit)
// or refuse, between non-empty columns.
struct TopCardMove {
    int from = -1, to = -1;
};

std::optional<TopCardMove> FindTopCardMove(const Table& table, bool legal, int skipFrom = -1) {
    for (int from = 0; from < 10; ++from) {
        if (from == skipFrom || table.Column(from).empty()) continue;
        const int rank = table.Top(from)["rank"].get<int>();
        for (int to = 0; to < 10; ++to) {
            if (to == from || table.Column(to).empty()) continue;
            const bool fits = table.Top(to)["rank"].get<int>() == rank + 1;
            if (fits == legal) return TopCardMove{from, to};
        }
    }
    return std::nullopt;
}

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
        app.emplace(display, scratch.Path() / "data", rectsFile);
        const auto first = app->Ask("game", 40s);
        ASSERT_TRUE(first.has_value()) << app->ErrorText();
        firstGame = *first;
        window = app->FindWindow();
        ASSERT_FALSE(window.empty()) << "no window named Lindrel";
        // A first start shows how to play 2.5 s after the deal; it covers the board until it
        // is closed, as a player would close it.
        Run(3.0);
        const auto closed = app->Ask("press UITutorialScreen.Close");
        ASSERT_TRUE(closed.has_value()) << app->ErrorText();
        ASSERT_EQ(*closed, json::parse(R"({"ok":true})"));
        Run(1.0);
    }

    Table Read() const {
        std::ifstream in(rectsFile);
        Table t;
        t.rects = json::parse(in, nullptr, false);
        return t;
    }
    json Game() {
        auto g = app->Ask("game");
        EXPECT_TRUE(g.has_value()) << app->ErrorText();
        return g.value_or(json::object());
    }
    int Moves() { return Game()["summary"]["moves"].get<int>(); }
    void Run(double seconds) {
        auto ok = app->Ask("run " + std::to_string(seconds));
        ASSERT_TRUE(ok.has_value()) << app->ErrorText();
    }

    // Presses at `from`, moves in steps to `to` (so that the drag starts and follows) and lets go.
    void Drag(Point from, Point to) {
        std::vector<std::string> args{
            "mousemove", "--window", window, std::to_string(from.x), std::to_string(from.y),
            "mousedown", "1"};
        for (int step = 1; step <= 6; ++step) {
            const int x = from.x + (to.x - from.x) * step / 6;
            const int y = from.y + (to.y - from.y) * step / 6;
            args.insert(args.end(), {"sleep", "0.03", "mousemove", "--window", window,
                                     std::to_string(x), std::to_string(y)});
        }
        args.insert(args.end(), {"sleep", "0.05", "mouseup", "1"});
        ASSERT_TRUE(XDoTool(display, args));
    }
    void Click(Point at) {
        ASSERT_TRUE(XDoTool(display, {"mousemove", "--window", window, std::to_string(at.x),
                                      std::to_string(at.y), "sleep", "0.03", "click", "1"}));
    }

    VirtualDisplay display;
    ScratchFolder scratch;
    fs::path rectsFile = scratch.Path() / "cards.json";
    std::optional<WindowedApp> app;
    json firstGame;
    std::string window;
};

TEST_F(WindowPlay, ARealPointerDragsTapsAndDealsOnTheKnownFirstDeal) {
    EXPECT_EQ(firstGame["dealID"], 343);
    EXPECT_EQ(firstGame["summary"]["moves"], 0);
    EXPECT_EQ(firstGame["summary"]["stock"], 5);

    // A drop on a column that does not take the card: it flies back and no move is made.
    Table table = Read();
    ASSERT_TRUE(table.rects.is_object()) << "no card rectangles written";
    const auto refused = FindTopCardMove(table, false);
    ASSERT_TRUE(refused.has_value());
    const Point home = Table::Centre(table.Top(refused->from));
    Drag(home, Table::Centre(table.Top(refused->to)));
    // Caught on its way: the card did leave its place (so the pointer really dragged it).
    ASSERT_TRUE(app->Ask("run 0").has_value());
    const Point away = Table::Centre(Read().Top(refused->from));
    EXPECT_GT(std::abs(away.x - home.x) + std::abs(away.y - home.y), 5) << "the card never moved";
    Run(1.0);
    EXPECT_EQ(Moves(), 0) << "a refused drop made a move";
    Table after = Read();
    const Point back = Table::Centre(after.Top(refused->from));
    EXPECT_EQ(after.Top(refused->from)["id"], table.Top(refused->from)["id"]);
    EXPECT_LE(std::abs(back.x - home.x) + std::abs(back.y - home.y), 2) << "the card flew back";

    // A drop on a column one rank higher: the move is made.
    const auto legal = FindTopCardMove(after, true);
    ASSERT_TRUE(legal.has_value()) << "deal 343 opens with a move of a top card";
    const int movedID = after.Top(legal->from)["id"].get<int>();
    Drag(Table::Centre(after.Top(legal->from)), Table::Centre(after.Top(legal->to)));
    Run(1.0);
    EXPECT_EQ(Moves(), 1);
    table = Read();
    EXPECT_EQ(table.Top(legal->to)["id"], movedID) << "the card lies on its new column";

    // A tap on a card that has somewhere to go moves it there.
    const auto tapMove = FindTopCardMove(table, true);
    if (tapMove) {
        Click(Table::Centre(table.Top(tapMove->from)));
        Run(1.0);
        EXPECT_EQ(Moves(), 2) << "tap-to-move";
    } else {
        ADD_FAILURE() << "no top card with a legal target after the first move";
    }

    // A tap on the stock deals one card onto every column.
    table = Read();
    ASSERT_TRUE(table.rects["stock"].is_object());
    Click(Table::Centre(table.rects["stock"]));
    Run(2.5);
    const json game = Game();
    EXPECT_EQ(game["summary"]["stock"], 4);

    EXPECT_EQ(app->Close(), 0) << app->ErrorText();
}

TEST_F(WindowPlay, AWindowLeftAloneStillTakesATapAndKeepsTheGameClockRunning) {
    // Nothing moves and no command comes: the window sleeps. A tap must wake it and play its
    // move through to the end, with no command prodding the frames along.
    std::this_thread::sleep_for(1500ms);
    const Table table = Read();
    const auto tapMove = FindTopCardMove(table, true);
    ASSERT_TRUE(tapMove.has_value()) << "deal 343 opens with a move of a top card";
    const int movedID = table.Top(tapMove->from)["id"].get<int>();
    Click(Table::Centre(table.Top(tapMove->from)));
    std::this_thread::sleep_for(1500ms);
    const json moved = Game();
    EXPECT_EQ(moved["summary"]["moves"], 1) << "the tap on a sleeping window made no move";
    EXPECT_EQ(Read().Top(tapMove->to)["id"], movedID) << "the card lies on its new column";

    // The move started the game clock; left alone again, the clock counts the time slept.
    const double before = moved["summary"]["time"].get<double>();
    std::this_thread::sleep_for(3s);
    const double after = Game()["summary"]["time"].get<double>();
    EXPECT_GE(after - before, 2.5) << "the game clock stood still while the window slept";

    EXPECT_EQ(app->Close(), 0) << app->ErrorText();
}

TEST_F(WindowPlay, WhileTheWindowHasLostTheFocusThePauseOverlayTakesEveryTouch) {
    std::string rootInfo;
    // The display's root window: the desktop, with no window manager to hand the focus back.
    ASSERT_TRUE(XDoTool(display, {"search", "--maxdepth", "0", "--name", ""}, &rootInfo));
    const std::string root = rootInfo.substr(0, rootInfo.find('\n'));
    ASSERT_FALSE(root.empty()) << "no root window";

    Table table = Read();
    const auto legal = FindTopCardMove(table, true);
    ASSERT_TRUE(legal.has_value());
    const Point from = Table::Centre(table.Top(legal->from));
    const Point to = Table::Centre(table.Top(legal->to));

    // The focus goes to the desktop: the overlay covers the board and a drag reaches no card.
    ASSERT_TRUE(XDoTool(display, {"windowfocus", root}));
    Run(0.5);
    Drag(from, to);
    Run(1.0);
    EXPECT_EQ(Moves(), 0) << "a card was moved under the pause overlay";

    // Back in the window: once the overlay has faded out (0.5 s + 0.5 s + 0.5 s), cards move.
    ASSERT_TRUE(XDoTool(display, {"windowfocus", window}));
    Run(1.8);
    Drag(from, to);
    Run(1.0);
    EXPECT_EQ(Moves(), 1);
    EXPECT_EQ(app->Close(), 0) << app->ErrorText();
}

TEST_F(WindowPlay, AQuitRequestOrTheScriptsEndClosesTheWindowAfterSaving) {
    ASSERT_TRUE(app->Ask("dispatch AddCoinsEvent {\"Amount\":77}").has_value());
    const json before = *app->Ask("records");
    // The desktop asks the window to close.
    EXPECT_EQ(app->Terminate(), 0) << app->ErrorText();

    // A second run over the same folder finds what the first saved; the end of its script
    // closes it.
    app.emplace(display, scratch.Path() / "data", rectsFile);
    const auto after = app->Ask("records", 40s);
    ASSERT_TRUE(after.has_value()) << app->ErrorText();
    EXPECT_EQ((*after)["user"]["_Coins"], before["user"]["_Coins"]);
    EXPECT_EQ(app->Close(), 0);
}

}  // namespace
}  // namespace quillory::lindrel::testing
