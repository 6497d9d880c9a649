#include <gtest/gtest.h>

#include "UiFixture.h"
#include "interface/layer/Button.h"
#include "interface/layer/ScrollList.h"

namespace quillory::lindrel::ui {
namespace {

using testing::UiFixture;

constexpr float Frame60 = 1.0f / 60.0f;

// A list 400 tall (y 200..600) over ten rows of 100: it scrolls 0..600.
struct ListFixture : UiFixture {
    ScrollList& list;
    ListFixture() : list(canvas.Root().Add<ScrollList>("List")) {
        list.Rect().Place({0, 0}, {500, 400}, {0, 200});
        for (int i = 0; i < 10; ++i) {
            list.Content().Add<Button>("Row" + std::to_string(i), "Row." + std::to_string(i));
        }
        list.LayoutRows(100);
        Frame();
    }
};

TEST(ScrollListTest, ContentFollowsTheFingerAndStaysWithinItsRange) {
    struct Case {
        const char* name;
        float start;
        float fingerMove;  // upwards, pixels
        float offset;
    };
    const Case cases[] = {
        {"drag up", 0, 150, 150},
        {"drag down from the middle", 300, -120, 180},
        {"drag past the bottom", 500, 400, 600},
        {"drag past the top", 100, -400, 0},
    };
    for (const Case& c : cases) {
        ListFixture f;
        EXPECT_FLOAT_EQ(f.list.MaxOffset(), 600.0f);
        f.list.SetOffset(c.start);
        // Slowly (a second per drag), so little speed is left to coast on.
        f.Drag({250, 400}, {250, 400 + c.fingerMove}, 60, Frame60, /*cancelled=*/true);
        EXPECT_NEAR(f.list.Offset(), c.offset, 0.01f) << c.name;
        EXPECT_FLOAT_EQ(f.list.Velocity(), 0.0f) << c.name << ": a cancelled drag does not coast";
    }
}

TEST(ScrollListTest, AFlickCoastsWithDecayingSpeedAndStopsAtTheEnd) {
    ListFixture f;
    // 120 pixels up in 6 frames: 1200 px/s.
    f.Drag({250, 300}, {250, 420}, 6, Frame60);
    const float released = f.list.Offset();
    EXPECT_NEAR(released, 120.0f, 0.01f);
    EXPECT_GT(f.list.Velocity(), 600.0f);

    float previousOffset = released;
    float previousSpeed = f.list.Velocity();
    for (int frame = 0; frame < 30; ++frame) {
        f.Frame(Frame60);
        EXPECT_GT(f.list.Offset(), previousOffset) << "frame " << frame;
        EXPECT_LT(f.list.Velocity(), previousSpeed) << "frame " << frame;
        previousOffset = f.list.Offset();
        previousSpeed = f.list.Velocity();
    }
    // Left alone it settles: speed gone, offset within range.
    for (int frame = 0; frame < 600; ++frame) f.Frame(Frame60);
    EXPECT_FLOAT_EQ(f.list.Velocity(), 0.0f);
    EXPECT_LE(f.list.Offset(), f.list.MaxOffset());

    // A hard flick towards the end stops there, not beyond.
    ListFixture g;
    g.list.SetOffset(500);
    g.Drag({250, 300}, {250, 380}, 2, Frame60);
    for (int frame = 0; frame < 120; ++frame) g.Frame(Frame60);
    EXPECT_FLOAT_EQ(g.list.Offset(), 600.0f);
    EXPECT_FLOAT_EQ(g.list.Velocity(), 0.0f);
}

TEST(ScrollListTest, CoastingIsTheSameWhateverTheFrameRate) {
    ListFixture at60, at30;
    at60.Drag({250, 300}, {250, 360}, 6, Frame60);
    at30.Drag({250, 300}, {250, 360}, 6, Frame60);
    for (int i = 0; i < 30; ++i) at60.Frame(Frame60);
    for (int i = 0; i < 15; ++i) at30.Frame(2 * Frame60);
    // Explicit Euler steps differ a little; a frame-rate dependent decay would differ by far more.
    EXPECT_NEAR(at60.list.Offset(), at30.list.Offset(), 8.0f);
}

TEST(ScrollListTest, ADragThatStartsOnARowScrollsTheListAndATapPressesTheRow) {
    ListFixture f;
    f.Drag({250, 550}, {250, 650}, 10, Frame60, /*cancelled=*/true);
    EXPECT_NEAR(f.list.Offset(), 100.0f, 0.01f);
    EXPECT_TRUE(f.pressed.empty());
    f.Frame();
    f.Tap({250, 550});  // row 1 is now at the top
    EXPECT_EQ(f.pressed, std::vector<std::string>{"Row.1"});
}

TEST(ScrollListTest, RowsAreDrawnClippedByTheListsFrame) {
    ListFixture f;
    f.list.SetOffset(50);  // rows 0..4 show, the first and the last in part
    engine::DrawList list;
    f.canvas.BuildDrawList(list, f.measure);
    ASSERT_EQ(list.Size(), 5u);  // one face per row in view; the rest are not drawn at all
    const engine::CenteredRect frame = f.list.Rect().WorldRect().ToCentered();
    for (const auto& item : list.Sorted()) {
        ASSERT_TRUE(item.clip.has_value());
        EXPECT_EQ(*item.clip, frame);
    }
}

TEST(ScrollListTest, AListHiddenInTheMiddleOfADragHearsThatTheDragEnded) {
    ListFixture f;
    engine::Gesture g;
    g.type = engine::GestureType::DragStart;
    g.position = g.pressPosition = f.ToScreen({250, 550});
    f.stack.Route(g);
    ASSERT_TRUE(f.list.Dragging());
    f.list.SetActive(false);
    f.Frame(Frame60);
    EXPECT_FALSE(f.list.Dragging());
    f.list.SetActive(true);
    f.Frame(Frame60);
    g.type = engine::GestureType::Drag;
    g.position = f.ToScreen({250, 650});
    g.delta = {0, -100};
    f.stack.Route(g);
    EXPECT_FLOAT_EQ(f.list.Offset(), 0.0f) << "the rest of that drag is dropped";
}

TEST(ScrollListTest, ShortContentDoesNotScrollAndRowsCanBeBroughtIntoView) {
    UiFixture f;
    ScrollList& list = f.canvas.Root().Add<ScrollList>("List");
    list.Rect().Place({0, 0}, {500, 400});
    list.Content().Add<Element>("A");
    list.Content().Add<Element>("B");
    list.LayoutRows(100, 20, 10);
    EXPECT_FLOAT_EQ(list.ContentHeight(), 240.0f);
    EXPECT_FLOAT_EQ(list.MaxOffset(), 0.0f);
    list.SetOffset(50);
    EXPECT_FLOAT_EQ(list.Offset(), 0.0f);

    for (int i = 0; i < 8; ++i) list.Content().Add<Element>("Row" + std::to_string(i));
    list.LayoutRows(100);                               // 10 rows, 1000 tall
    list.ScrollIntoView(*list.Content().Find("Row5"));  // row index 7: 700..800 from the top
    EXPECT_FLOAT_EQ(list.Offset(), 400.0f);
    list.ScrollIntoView(*list.Content().Find("A"));
    EXPECT_FLOAT_EQ(list.Offset(), 0.0f);
}

}  // namespace
}  // namespace quillory::lindrel::ui
