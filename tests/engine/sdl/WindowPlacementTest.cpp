/*
 * Checks two calculations on plain rectangles with tables of cases: the size a new window gets on
 * a display, and whether a window overlaps the displays enough to be reached.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/WindowPlacement.h"

namespace quillory::engine {
namespace {

TEST(NewWindowSize, TakesMostOfTheUsableAreaInTheWantedShape) {
    struct Case {
        const char* name;
        PixelRect usable;
        bool landscape;
        int width, height;
    };
    // Where the area already has the wanted shape, both sides are 80 % of it: 1280 × 1024 gives
    // 1024 × 819. Otherwise the long side is 80 % of the area in its direction and the short side
    // 9/16 of that: 832 × 9 / 16 = 468.
    const Case cases[] = {
        {"landscape on a wide display", {0, 0, 1920, 1040}, true, 1536, 832},
        {"portrait on a wide display: 80 % of the height", {0, 0, 1920, 1040}, false, 468, 832},
        {"landscape on a turned display: 80 % of the width", {0, 0, 1080, 1880}, true, 864, 486},
        {"portrait on a turned display", {0, 0, 1080, 1880}, false, 864, 1504},
        {"a display beside another keeps its own size", {1920, 0, 1280, 1024}, true, 1024, 819},
        {"an unknown area gives none", {0, 0, 0, 0}, true, 0, 0},
    };
    for (const Case& c : cases) {
        const PixelRect size = NewWindowSize(c.usable, c.landscape);
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, c.height) << c.name;
        // An empty size has no shape: 0 > 0 is false and would fail the landscape case.
        if (!size.Empty()) {
            EXPECT_EQ(size.width > size.height, c.landscape) << c.name;
        }
    }
}

TEST(ReachableOn, AWindowMustShareAGripWithADisplay) {
    const std::vector<PixelRect> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        PixelRect window;
        bool reachable;
    };
    // At x = -737 a window 800 wide ends at 63, one point short of the grip; at -736 it ends at
    // 64.
    const Case cases[] = {
        {"inside the first display", {100, 100, 800, 600}, true},
        {"on the second display", {2000, 50, 800, 600}, true},
        {"across both", {1500, 100, 800, 600}, true},
        {"only 63 points showing", {-737, 100, 800, 600}, false},
        {"64 points showing", {-736, 100, 800, 600}, true},
        {"on a display that is gone", {3400, 100, 800, 600}, false},
        {"below every display", {100, 1100, 800, 600}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ReachableOn(c.window, displays), c.reachable) << c.name;
    EXPECT_FALSE(ReachableOn({0, 0, 800, 600}, {})) << "no display known";
}

}  // namespace
}  // namespace quillory::engine
