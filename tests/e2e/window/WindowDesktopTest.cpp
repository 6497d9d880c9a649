// The game's window on a desktop (a virtual display of 1280 x 1024 with no window manager):
// under the orientation setting Auto the board turns with the window's shape, full screen lays
// the board out over the whole screen at once and leaving it lays it out over the window again,
// and a second run reopens the window where the first one left it.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/e2e/window/WindowHarness.h"

namespace quillory::lindrel::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

class WindowDesktop : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(display.Ready()) << "Xvfb did not start"; }

    void Launch() {
        app.emplace(display, scratch.Path() / "data", rectsFile);
        const auto first = app->Ask("game", 40s);
        ASSERT_TRUE(first.has_value()) << app->ErrorText();
        window = app->FindWindow();
        ASSERT_FALSE(window.empty()) << "no window named Lindrel";
        Run(0.5);
    }
    void Run(double seconds) {
        auto ok = app->Ask("run " + std::to_string(seconds));
        ASSERT_TRUE(ok.has_value()) << app->ErrorText();
    }
    json Rects() const {
        std::ifstream in(rectsFile);
        return json::parse(in, nullptr, false);
    }
    Geometry WindowGeometry() const {
        std::string out;
        EXPECT_TRUE(XDoTool(display, {"getwindowgeometry", "--shell", window}, &out));
        Geometry g;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = line.substr(0, eq);
            const int value = std::atoi(line.c_str() + eq + 1);
            if (key == "X") g.x = value;
            if (key == "Y") g.y = value;
            if (key == "WIDTH") g.width = value;
            if (key == "HEIGHT") g.height = value;
        }
        return g;
    }
    // The board's shape as drawn: landscape puts the stock right of every column, portrait
    // above their cards.
    static bool LaidOutLandscape(const json& rects) {
        const json& stock = rects["stock"];
        EXPECT_TRUE(stock.is_object()) << rects.dump();
        if (!stock.is_object()) return false;
        double rightmost = -1.0e9;
        for (const json& column : rects["columns"])
            for (const json& card : column)
                rightmost = std::max(rightmost, card["x"].get<double>());
        return stock["x"].get<double>() > rightmost;
    }
    void Resize(int width, int height) {
        ASSERT_TRUE(XDoTool(display, {"windowsize", "--sync", window, std::to_string(width),
                                      std::to_string(height)}));
    }

    VirtualDisplay display;
    ScratchFolder scratch;
    std::filesystem::path rectsFile = scratch.Path() / "cards.json";
    std::optional<WindowedApp> app;
    std::string window;
};

TEST_F(WindowDesktop, UnderAutoTheBoardTurnsWithTheWindowAndFullScreenLaysItOutAtOnceBothWays) {
    Launch();
    // A first run opens landscape over 80 % of the screen.
    const Geometry first = WindowGeometry();
    EXPECT_EQ(first.width, 1024);
    EXPECT_EQ(first.height, 819);
    EXPECT_TRUE(LaidOutLandscape(Rects()));

    Resize(540, 960);
    Run(1.5);
    json rects = Rects();
    EXPECT_EQ(rects["window"]["width"], 540);
    EXPECT_FALSE(LaidOutLandscape(rects)) << "a portrait window lays the board out portrait";

    Resize(1100, 700);
    Run(1.5);
    rects = Rects();
    EXPECT_EQ(rects["window"]["width"], 1100);
    EXPECT_TRUE(LaidOutLandscape(rects)) << "and a landscape one landscape again";

    // Full screen: the next frames already draw for the whole screen, the stock at its right.
    ASSERT_TRUE(XDoTool(display, {"key", "--window", window, "F11"}));
    Run(0.1);
    rects = Rects();
    EXPECT_EQ(rects["window"]["width"], 1280);
    EXPECT_EQ(rects["window"]["height"], 1024);
    ASSERT_TRUE(rects["stock"].is_object());
    EXPECT_GT(rects["stock"]["x"].get<double>(), 1280 * 0.75);
    EXPECT_LT(rects["stock"]["x"].get<double>() + rects["stock"]["width"].get<double>() / 2, 1280);

    // And back: the window's own size again, the stock inside it, not where the whole screen
    // had it (no window manager answers here, so SDL alone would keep the full screen's size).
    ASSERT_TRUE(XDoTool(display, {"key", "--window", window, "F11"}));
    Run(0.1);
    rects = Rects();
    EXPECT_EQ(rects["window"]["width"], 1100);
    EXPECT_EQ(rects["window"]["height"], 700);
    EXPECT_EQ(WindowGeometry().width, 1100);
    ASSERT_TRUE(rects["stock"].is_object());
    EXPECT_LT(rects["stock"]["x"].get<double>() + rects["stock"]["width"].get<double>() / 2, 1100);
    EXPECT_TRUE(LaidOutLandscape(rects));
    EXPECT_EQ(app->Close(), 0);
}

TEST_F(WindowDesktop, ASecondRunReopensTheWindowAtItsSizeAndPlace) {
    Launch();
    Resize(900, 600);
    ASSERT_TRUE(XDoTool(display, {"windowmove", "--sync", window, "50", "40"}));
    Run(1.5);
    const Geometry left = WindowGeometry();
    ASSERT_EQ(left.width, 900);
    EXPECT_EQ(app->Close(), 0);
    app.reset();

    Launch();
    const Geometry reopened = WindowGeometry();
    EXPECT_EQ(reopened.width, 900);
    EXPECT_EQ(reopened.height, 600);
    EXPECT_EQ(reopened.x, left.x);
    EXPECT_EQ(reopened.y, left.y);
    EXPECT_EQ(app->Close(), 0);
}

}  // namespace
}  // namespace quillory::lindrel::testing
