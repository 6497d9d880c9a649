// A mirrored (right-to-left) tree: placements reflected about each parent's centre, texts and
// fills starting from the right, touch areas where the elements are drawn.
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "UiFixture.h"
#include "interface/layer/Button.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/Image.h"
#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"
#include "interface/layer/RectTransform.h"
#include "interface/layer/TextMeasure.h"

namespace quillory::lindrel::ui {
namespace {

constexpr float Eps = 1e-3f;

using testing::ExpectRect;

// What the element of a case hangs under: the 1000 × 800 root itself, a 400 × 200 panel placed
// 20 pixels in from the root's left edge (x 20..420, y 300..500 as authored), or that panel
// opted out of the mirroring.
enum class Holder { Root, LeftPanel, OptedOutLeftPanel };

struct MirrorCase {
    const char* name;
    Holder holder;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    bool mirrorable;
    Rect mirrored;  // the world rectangle under a mirrored root
};

// A 1000 × 800 root, origin at the screen's, that lays its subtree out mirrored.
struct MirroredRoot {
    RectTransform root;
    RectTransform panel;
    MirroredRoot() {
        root.SetPivot({0, 0});
        root.SetSizeDelta({1000, 800});
        root.SetMirrorsSubtree(true);
        panel.SetParent(&root);
        panel.Place({0.0f, 0.5f}, {400, 200}, {20, 0});
    }
};

TEST(MirrorTest, PlacesEveryElementAsTheReflectionOfItsAuthoredPlace) {
    const MirrorCase cases[] = {
        {"fixed size at the left edge",
         Holder::Root,
         {0, 0.5f},
         {0, 0.5f},
         {0, 0.5f},
         {10, 0},
         {200, 100},
         true,
         {790, 350, 200, 100}},
        {"stretched with unequal insets (30 left, 70 right)",
         Holder::Root,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, 10},
         {-100, -20},
         true,
         {70, 20, 900, 780}},
        {"pivot off the centre",
         Holder::Root,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.2f, 0.5f},
         {0, 0},
         {100, 100},
         true,
         {420, 350, 100, 100}},
        {"anchored over part of the width",
         Holder::Root,
         {0.1f, 0},
         {0.4f, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         true,
         {600, 0, 300, 800}},
        {"moved right of the centre",
         Holder::Root,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {150, -50},
         {100, 40},
         true,
         {300, 330, 100, 40}},
        {"nested: at the right edge of a panel at the left",
         Holder::LeftPanel,
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-10, 0},
         {50, 50},
         true,
         {590, 375, 50, 50}},
        {"opted out: keeps its place at the left",
         Holder::Root,
         {0, 0.5f},
         {0, 0.5f},
         {0, 0.5f},
         {10, 0},
         {200, 100},
         false,
         {10, 350, 200, 100}},
        {"opted out inside a mirrored panel: keeps its side of the panel",
         Holder::LeftPanel,
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-10, 0},
         {50, 50},
         false,
         {920, 375, 50, 50}},
        {"inside an opted-out panel: keeps its place too",
         Holder::OptedOutLeftPanel,
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-10, 0},
         {50, 50},
         true,
         {360, 375, 50, 50}},
    };
    for (const MirrorCase& c : cases) {
        MirroredRoot f;
        RectTransform element;
        element.SetParent(c.holder == Holder::Root ? &f.root : &f.panel);
        f.panel.SetMirrorable(c.holder != Holder::OptedOutLeftPanel);
        element.SetAnchors(c.anchorMin, c.anchorMax);
        element.SetPivot(c.pivot);
        element.SetAnchoredPosition(c.anchoredPosition);
        element.SetSizeDelta(c.sizeDelta);
        element.SetMirrorable(c.mirrorable);
        ExpectRect(element.WorldRect(), c.mirrored, c.name);
        EXPECT_EQ(element.Mirrored(), c.mirrorable && c.holder != Holder::OptedOutLeftPanel)
            << c.name;
        // Whatever is drawn inside keeps its orientation.
        EXPECT_GT(element.LocalToWorld().a, 0.0f) << c.name;
    }
}

TEST(MirrorTest, SwitchingOffLaysTheWholeSubtreeOutAsAuthoredAgain) {
    MirroredRoot f;
    RectTransform child;
    child.SetParent(&f.panel);
    child.Place({1.0f, 0.5f}, {50, 50}, {-10, 0});
    ExpectRect(child.WorldRect(), {590, 375, 50, 50}, "mirrored");

    f.root.SetMirrorsSubtree(false);
    ExpectRect(f.panel.WorldRect(), {20, 300, 400, 200}, "panel as authored");
    ExpectRect(child.WorldRect(), {360, 375, 50, 50}, "child as authored");
    f.root.SetMirrorsSubtree(true);
    ExpectRect(child.WorldRect(), {590, 375, 50, 50}, "mirrored again");
    // The authored values read back as they were written, so moving code keeps writing them.
    EXPECT_EQ(child.AnchorMin(), (Vec2{1.0f, 0.5f}));
    EXPECT_EQ(child.Pivot(), (Vec2{1.0f, 0.5f}));
    EXPECT_EQ(child.AnchoredPosition(), (Vec2{-10.0f, 0.0f}));
}

TEST(MirrorTest, ARotationTurnsTheOtherWayAndChildrenFollowTheMirroredPivot) {
    MirroredRoot f;
    RectTransform arrow;
    arrow.SetParent(&f.root);
    arrow.Place({0.0f, 0.0f}, {100, 100}, {100, 100});
    arrow.SetLocalRotation(30.0f);
    EXPECT_NEAR(arrow.WorldRotation(), -30.0f, Eps);
    EXPECT_NEAR(arrow.WorldScale().x, 1.0f, Eps);
    // Turned by a quarter, its top-right corner child lands where the reflection puts it.
    arrow.SetLocalRotation(90.0f);
    RectTransform tip;
    tip.SetParent(&arrow);
    tip.Place({1.0f, 1.0f}, {10, 10});
    // Authored: pivot (100,100), rotated a quarter counter-clockwise, the top-right corner
    // (its 100,100 from the pivot) goes to (0,200). Mirrored: pivot (900,100), a quarter
    // clockwise, the top-left corner (-100,100) goes to (1000,200).
    ExpectRect(tip.WorldRect(), {990, 190, 10, 10}, "rotated child");
}

// A canvas at its reference size, so reference pixels are screen pixels, mirrored or not.
struct CanvasFixture {
    FixedAdvanceMeasure measure;
    Canvas canvas;
    CanvasFixture() { canvas.SetScreenSize({1080, 1920}); }

    template <class Shape>
    std::vector<Shape> Drawn() {
        engine::DrawList list;
        canvas.BuildDrawList(list, measure);
        std::vector<Shape> shapes;
        for (const auto& item : list.Sorted()) {
            if (const auto* s = std::get_if<Shape>(&item.shape)) shapes.push_back(*s);
        }
        return shapes;
    }
};

enum class Side { Start, Centre, End };

struct AlignCase {
    HorizontalAlign align;
    bool rightToLeftText;
    bool mirrored;
    bool mirrorable;
    Side side;  // where the line sits in its 400-pixel rectangle
};

TEST(MirrorTest, LabelsLineUpWithTheSideTheirRowLeadsFrom) {
    const AlignCase cases[] = {
        {HorizontalAlign::Left, false, false, true, Side::Start},
        {HorizontalAlign::Left, false, true, true, Side::End},
        // Right-to-left text in a mirrored row: the two do not cancel out.
        {HorizontalAlign::Left, true, true, true, Side::End},
        {HorizontalAlign::Left, true, false, true, Side::End},
        {HorizontalAlign::Right, false, true, true, Side::Start},
        {HorizontalAlign::Right, true, true, true, Side::Start},
        {HorizontalAlign::Center, false, true, true, Side::Centre},
        {HorizontalAlign::Left, false, true, false, Side::Start},
        {HorizontalAlign::Left, true, true, false, Side::End},
    };
    for (const AlignCase& c : cases) {
        CanvasFixture f;
        Label& label = f.canvas.Root().Add<Label>("Label", "abcd");  // 80 pixels at size 40
        label.Rect().Place({0.0f, 0.5f}, {400, 100}, {20, 0});
        label.SetFontSize(40.0f);
        label.SetWrap(false);
        label.SetAlignment(c.align, VerticalAlign::Middle);
        label.SetRightToLeft(c.rightToLeftText);
        label.SetMirrorable(c.mirrorable);
        // Laid out once the other way first: a switch must not leave the old layout behind.
        f.canvas.SetMirrored(!c.mirrored);
        label.ComputeLayout(f.measure, 1.0f);
        f.canvas.SetMirrored(c.mirrored);
        const Label::Layout& layout = label.ComputeLayout(f.measure, 1.0f);
        ASSERT_EQ(layout.lines.size(), 1u);
        const float expected = c.side == Side::Start ? 0.0f : c.side == Side::End ? 320.0f : 160.0f;
        EXPECT_NEAR(layout.lines[0].left, expected, Eps)
            << "align " << static_cast<int>(c.align) << ", rtl " << c.rightToLeftText
            << ", mirrored " << c.mirrored << ", mirrorable " << c.mirrorable;
    }
}

TEST(MirrorTest, BarsAndHorizontalFillsGrowFromTheRight) {
    for (const bool mirrored : {false, true}) {
        CanvasFixture f;
        f.canvas.SetMirrored(mirrored);
        // x 100..500 as authored, 580..980 mirrored.
        ProgressBar& bar = f.canvas.Root().Add<ProgressBar>("Bar");
        bar.Rect().Place({0, 0}, {400, 40}, {100, 100});
        bar.SetValue(0.25f);
        const auto rects = f.Drawn<engine::RectDraw>();
        ASSERT_EQ(rects.size(), 2u);  // track, fill
        EXPECT_NEAR(rects[0].rect.Left(), mirrored ? 580.0f : 100.0f, Eps);
        EXPECT_NEAR(rects[1].rect.Left(), mirrored ? 880.0f : 100.0f, Eps) << mirrored;
        EXPECT_NEAR(rects[1].rect.size.x, 100.0f, Eps);
    }

    struct FillCase {
        FillMethod method;
        FillOrigin origin;
        bool mirrored;
        float left, bottom, width, height;  // the piece drawn
        float u, v;                         // where the source starts, texture pixels
    };
    // The image covers x 100..500, y 100..200 as authored (580..980 mirrored); its 80 × 20
    // texture shows a quarter.
    const FillCase cases[] = {
        {FillMethod::Horizontal, FillOrigin::Start, false, 100, 100, 100, 100, 0, 0},
        {FillMethod::Horizontal, FillOrigin::Start, true, 880, 100, 100, 100, 60, 0},
        {FillMethod::Horizontal, FillOrigin::End, true, 580, 100, 100, 100, 0, 0},
        {FillMethod::Vertical, FillOrigin::Start, true, 580, 100, 400, 25, 0, 15},
    };
    for (const FillCase& c : cases) {
        CanvasFixture f;
        f.canvas.SetMirrored(c.mirrored);
        Image& image = f.canvas.Root().Add<Image>("Fill");
        image.Rect().Place({0, 0}, {400, 100}, {100, 100});
        image.SetTexture(engine::TextureId{3}, {80, 20});
        image.SetType(ImageType::Filled);
        image.SetFill(c.method, c.origin);
        image.SetFillAmount(0.25f);
        const auto sprites = f.Drawn<engine::SpriteDraw>();
        ASSERT_EQ(sprites.size(), 1u);
        const engine::SpriteDraw& s = sprites[0];
        const std::string what = "method " + std::to_string(static_cast<int>(c.method)) +
                                 ", origin " + std::to_string(static_cast<int>(c.origin)) +
                                 ", mirrored " + std::to_string(c.mirrored);
        EXPECT_NEAR(s.position.x - s.size.x * 0.5f, c.left, Eps) << what;
        EXPECT_NEAR(s.position.y - s.size.y * 0.5f, c.bottom, Eps) << what;
        EXPECT_NEAR(s.size.x, c.width, Eps) << what;
        EXPECT_NEAR(s.size.y, c.height, Eps) << what;
        // The texture is never flipped: its part keeps the texture's own left-to-right order.
        EXPECT_NEAR(s.source.x, c.u, Eps) << what;
        EXPECT_NEAR(s.source.y, c.v, Eps) << what;
        EXPECT_GT(s.source.width, 0.0f) << what;
    }
}

TEST(MirrorTest, ASwitchThatIsOnHasItsKnobAtTheRowsEnd) {
    for (const bool mirrored : {false, true}) {
        CanvasFixture f;
        f.canvas.SetMirrored(mirrored);
        Toggle& toggle = f.canvas.Root().Add<Toggle>("Switch", true);
        toggle.Rect().Place({0.5f, 0.5f}, {120, 60});  // x 480..600
        const auto rects = f.Drawn<engine::RectDraw>();
        ASSERT_FALSE(rects.empty());
        const float knobCentre = rects.back().rect.center.x;
        if (mirrored) {
            EXPECT_LT(knobCentre, 540.0f);
        } else {
            EXPECT_GT(knobCentre, 540.0f);
        }
    }
}

TEST(MirrorTest, TapsReachAMirroredButtonWhereItIsDrawn) {
    testing::UiFixture f;
    Button& close = f.canvas.Root().Add<Button>("Close", "Window.Close");
    close.Rect().Place({1.0f, 1.0f}, {100, 100}, {-20, -20});  // top-right as authored
    f.canvas.SetMirrored(true);
    f.Frame();
    ExpectRect(close.Rect().WorldRect(), {20, 1800, 100, 100}, "close at the top-left");
    f.Tap({1010, 1850});  // where it was authored
    EXPECT_TRUE(f.pressed.empty());
    f.Tap({70, 1850});
    EXPECT_EQ(f.pressed, std::vector<std::string>{"Window.Close"});

    // Back to left to right, the touch area moves back with the next frame.
    f.pressed.clear();
    f.canvas.SetMirrored(false);
    f.Frame();
    f.Tap({70, 1850});
    EXPECT_TRUE(f.pressed.empty());
    f.Tap({1010, 1850});
    EXPECT_EQ(f.pressed, std::vector<std::string>{"Window.Close"});
}

}  // namespace
}  // namespace quillory::lindrel::ui
