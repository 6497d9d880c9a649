/*
 * Checks how a canvas maps the screen to reference pixels and which control receives a tap when
 * several lie under it. Most tests build elements, run a frame and then tap at screen positions; a
 * press arrives as an operation string from the canvas's handler, so comparing strings shows which
 * control took it. Taps are settled by sort order between canvases and by sibling order within
 * one, and a disabled control still stops them. Destroying an element is completed by a frame, not
 * by the call that asks for it.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "interface/layer/Button.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/Panel.h"
#include "interface/layer/ScrollList.h"

namespace quillory::lindrel::ui {
namespace {

using testing::UiFixture;

TEST(CanvasTest, RootCoversTheScreenInReferencePixelsInBothOrientations) {
    struct Case {
        const char* name;
        Vec2 screen;
        Vec2 rootSize;
    };
    // The root is the screen divided by the smaller of the two ratios of screen to reference. For
    // 800 x 600 these are 800 / 1920 = 0.417 and 600 / 1080 = 0.556, so the root is 1920 wide and
    // 600 / 0.417 = 1440 high.
    const Case cases[] = {
        {"portrait reference", {1080, 1920}, {1080, 1920}},
        {"half-size portrait", {540, 960}, {1080, 1920}},
        {"landscape reference", {1920, 1080}, {1920, 1080}},
        // A taller phone is scaled by its width, so the root keeps the reference's width
        // and gains height; a 4:3 window is scaled by its width too, and a wider one than
        // 16:9 by its height: never narrower or shorter than the reference.
        {"tall phone", {1080, 2400}, {1080, 2400}},
        {"4:3 window", {800, 600}, {1920, 1440}},
        {"ultrawide window", {2560, 1080}, {2560, 1080}},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.SetScreenSize(c.screen);
        EXPECT_NEAR(canvas.RootSize().x, c.rootSize.x, 0.01f) << c.name;
        EXPECT_NEAR(canvas.RootSize().y, c.rootSize.y, 0.01f) << c.name;
        // Whatever the scale, the root's world rectangle is the screen.
        const Rect world = canvas.Root().Rect().WorldRect();
        EXPECT_NEAR(world.width, c.screen.x, 0.01f) << c.name;
        EXPECT_NEAR(world.height, c.screen.y, 0.01f) << c.name;
        // A corner badge stays in its corner.
        Element& badge = canvas.Root().Add<Element>("Badge");
        badge.Rect().Place({1, 1}, {100, 100});
        EXPECT_NEAR(badge.Rect().WorldRect().Right(), c.screen.x, 0.01f) << c.name;
        EXPECT_NEAR(badge.Rect().WorldRect().Top(), c.screen.y, 0.01f) << c.name;
    }
}

// Two overlapping buttons over a panel button, in one canvas of reference size.
struct OverlapFixture : UiFixture {
    // Declaration order sets the sibling order: under is initialised and added first, so over lies
    // on top where the two overlap, 300 to 500 on both axes.
    Button& under;
    Button& over;
    std::vector<std::string> clicks;

    OverlapFixture()
        : under(canvas.Root().Add<Button>("Under", "Test.Under")),
          over(canvas.Root().Add<Button>("Over", "Test.Over")) {
        under.Rect().Place({0, 0}, {400, 400}, {100, 100});  // 100..500
        over.Rect().Place({0, 0}, {200, 200}, {300, 300});   // 300..500
        Frame();
    }
};

TEST(CanvasTest, TapGoesToTheTopmostControlUnderIt) {
    struct Case {
        const char* name;
        Vec2 at;
        std::vector<std::string> pressed;
    };
    // {300, 300} is the lower left corner of over and an inner point of under, so it shows that a
    // rectangle includes that edge.
    const Case cases[] = {
        {"only the lower one", {150, 150}, {"Test.Under"}},
        {"both: the later sibling is on top", {400, 400}, {"Test.Over"}},
        {"shared edge goes to the top one", {300, 300}, {"Test.Over"}},
        {"outside both", {700, 700}, {}},
    };
    for (const Case& c : cases) {
        OverlapFixture f;
        f.Tap(c.at);
        EXPECT_EQ(f.pressed, c.pressed) << c.name;
    }
}

TEST(CanvasTest, DisabledInactiveAndPassThroughControlsAreRoutedAsTheyShouldBe) {
    {
        OverlapFixture f;
        f.over.SetEnabled(false);
        f.Frame();
        // At {400, 400} both buttons lie under the pointer, so an empty result means that over
        // absorbed the tap rather than let it fall through.
        f.Tap({400, 400});
        EXPECT_TRUE(f.pressed.empty()) << "a disabled button shields the one under it";
    }
    {
        OverlapFixture f;
        f.over.SetActive(false);
        f.Frame();
        f.Tap({400, 400});
        EXPECT_EQ(f.pressed, std::vector<std::string>{"Test.Under"}) << "an inactive one does not";
    }
    {
        OverlapFixture f;
        f.over.SetBlocksPointer(false);
        f.Frame();
        f.Tap({400, 400});
        EXPECT_EQ(f.pressed, std::vector<std::string>{"Test.Under"})
            << "a group that lets the pointer through";
    }
    {
        OverlapFixture f;
        f.canvas.Root().SetInteractable(false);
        f.Frame();
        f.Tap({150, 150});
        EXPECT_TRUE(f.pressed.empty()) << "a group that is not interactable disables its controls";
    }
}

TEST(CanvasTest, BackdropShieldsTheBoardAndTheLowerCanvas) {
    UiFixture f;
    int boardTaps = 0;
    // The board target reaches past the screen on every side, so a tap that is not counted here
    // was taken by the interface layer above.
    f.stack.Main().pointers.Add({{540, 960}, {2000, 3000}}, 0,
                                {[&](const engine::PointerEvent&) { ++boardTaps; }, {}, {}, {}});
    // A lower canvas with a button, and a modal canvas above it with a backdrop.
    Button& lower = f.canvas.Root().Add<Button>("Lower", "Menu.Open");
    lower.Rect().Place({0, 0}, {200, 200}, {0, 0});
    Canvas modal(5);
    modal.SetOperationHandler([&](std::string_view op) { f.pressed.emplace_back(op); });
    f.ui.AddCanvas(modal);
    f.Frame();

    f.Tap({100, 100});
    EXPECT_EQ(f.pressed, std::vector<std::string>{"Menu.Open"});
    EXPECT_EQ(boardTaps, 0) << "the interface layer is over the board";

    Backdrop& backdrop = modal.Root().Add<Backdrop>();
    backdrop.SetOperation("UIMessageScreen.Backdrop");
    f.Frame();
    // The first point lies over the lower canvas's button and the second over nothing else in the
    // interface, yet both must reach the backdrop.
    f.Tap({100, 100});
    f.Tap({900, 1800});
    EXPECT_EQ(f.pressed, (std::vector<std::string>{"Menu.Open", "UIMessageScreen.Backdrop",
                                                   "UIMessageScreen.Backdrop"}));
    backdrop.SetInteractable(false);  // held off after opening
    f.Frame();
    f.Tap({100, 100});
    EXPECT_EQ(f.pressed.size(), 3u) << "a disabled backdrop still shields, and presses nothing";
    EXPECT_EQ(boardTaps, 0);
    // modal is declared after f and so destroyed before it, which is why it is taken out of f.ui
    // first; the last tap then has the board alone beneath it.
    f.ui.RemoveCanvas(modal);
    f.Frame();
    f.Tap({900, 1800});
    EXPECT_EQ(boardTaps, 1) << "without the interface in the way the board gets the tap";
}

TEST(CanvasTest, CanvasesDrawAndTakeTapsBySortOrderNotByTheOrderAdded) {
    testing::UiFixture f;  // its own canvas has sort order 0 and is added first
    Canvas top(3);
    top.SetOperationHandler([&](std::string_view op) { f.pressed.emplace_back(op); });
    Canvas bottom(-2);
    bottom.SetOperationHandler([&](std::string_view op) { f.pressed.emplace_back(op); });
    f.ui.AddCanvas(top);
    f.ui.AddCanvas(bottom);
    // All three canvases get a panel and a button in the same 100 x 100 corner, so the sort order
    // alone can decide which button takes the tap.
    for (auto [canvas, name] :
         {std::pair{&f.canvas, "Middle"}, std::pair{&top, "Top"}, std::pair{&bottom, "Bottom"}}) {
        Panel& face = canvas->Root().Add<Panel>(name, engine::Color{1, 1, 1, 1});
        face.Rect().Place({0, 0}, {100, 100});
        Button& button = canvas->Root().Add<Button>(name, std::string(name) + ".Click");
        button.Rect().Place({0, 0}, {100, 100});
    }
    f.Frame();
    f.Tap({50, 50});
    EXPECT_EQ(f.pressed, std::vector<std::string>{"Top.Click"});

    engine::DrawList list;
    f.ui.BuildDrawList(list);
    const auto& items = list.Sorted();
    ASSERT_FALSE(items.empty());
    // A canvas's items are ordered in steps of OrderStride per sort order, so -2 gives negative
    // values and 3 gives at least 3 * OrderStride.
    EXPECT_LT(items.front().order, 0) << "the lowest sort order is drawn first";
    EXPECT_GE(items.back().order, 3 * Canvas::OrderStride) << "the highest is drawn last";
    f.ui.RemoveCanvas(top);
    f.ui.RemoveCanvas(bottom);
}

TEST(CanvasTest, ButtonClickCallsItsHandlerThenItsOperationAndShowsPressedBriefly) {
    UiFixture f;
    Button& button = f.canvas.Root().Add<Button>("Play", "UIMenuScreen.PlayClick");
    button.Rect().Place({0.5f, 0.5f}, {300, 100});
    std::vector<std::string> order;
    button.onClick = [&] {
        order.push_back("click");
    };
    f.canvas.SetOperationHandler([&](std::string_view op) { order.emplace_back(op); });
    f.Frame();

    f.Tap({540, 960});
    EXPECT_EQ(order, (std::vector<std::string>{"click", "UIMenuScreen.PlayClick"}));
    EXPECT_TRUE(button.ShowsPressed());
    f.Frame(Button::PressedSeconds * 0.5f);
    EXPECT_TRUE(button.ShowsPressed());
    f.Frame(Button::PressedSeconds);
    EXPECT_FALSE(button.ShowsPressed());

    button.SetEnabled(false);
    f.Frame();
    f.Tap({540, 960});
    // Click() bypasses the pointer, so the disabled state has to hold there too; the size stays at
    // the two entries of the first tap.
    button.Click();
    EXPECT_EQ(order.size(), 2u) << "a disabled button takes neither taps nor clicks";
    EXPECT_FALSE(button.ShowsPressed());
}

TEST(CanvasTest, AButtonMayDestroyItsOwnWindowFromItsClick) {
    UiFixture f;
    Panel& window = f.canvas.Root().Add<Panel>("Window");
    window.Rect().Place({0.5f, 0.5f}, {600, 600});
    Button& close = window.Add<Button>("Close");
    close.Rect().Place({0.5f, 0.5f}, {100, 100});
    int clicks = 0;
    close.onClick = [&] {
        ++clicks;
        // Destroys the parent of the button whose handler is still running. The elements therefore
        // stay until the next frame, and the children and pointer targets are found empty after
        // it.
        window.Destroy();
    };
    f.Frame();
    f.Tap({540, 960});
    f.Tap({540, 960});  // before the frame point: the destroyed window takes no tap
    EXPECT_EQ(clicks, 1);
    f.Frame();
    EXPECT_TRUE(f.canvas.Root().Children().empty());
    EXPECT_EQ(f.layer.pointers.Size(), 0u);
    f.Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST(CanvasTest, RowsScrolledOutOfTheListTakeNoTaps) {
    UiFixture f;
    ScrollList& list = f.canvas.Root().Add<ScrollList>("List");
    list.Rect().Place({0, 0}, {500, 300}, {0, 300});  // y 300..600
    for (int i = 0; i < 6; ++i) {
        Button& row =
            list.Content().Add<Button>("Row" + std::to_string(i), "Row." + std::to_string(i));
        (void)row;
    }
    // Rows run down from the list's top at y 600: row 0 covers 500..600, row 2 300..400 and row 3
    // 200..300, which is below the frame.
    list.LayoutRows(100);  // rows 0..2 visible, 3..5 below
    f.Frame();
    f.Tap({250, 550});
    f.Tap({250, 350});
    EXPECT_EQ(f.pressed, (std::vector<std::string>{"Row.0", "Row.2"}));
    // Below the list's frame, where row 3 lies but is clipped away.
    f.Tap({250, 250});
    EXPECT_EQ(f.pressed.size(), 2u);
    // Six rows of 100 in a frame of 300 leave 300 to scroll, which brings row 3 to 500..600, where
    // row 0 was.
    list.SetOffset(300);
    f.Frame();
    f.Tap({250, 550});
    EXPECT_EQ(f.pressed.back(), "Row.3");
}

}  // namespace
}  // namespace quillory::lindrel::ui
