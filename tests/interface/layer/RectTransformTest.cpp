/*
 * Checks how a RectTransform turns anchors, pivot, position and size into a world rectangle, and
 * how a CanvasScaler turns a screen size into a scale factor. The placement tests hang elements
 * under a 1000 × 800 root, set their fields and compare the resulting rectangles with hand-worked
 * ones; y grows upwards. Others cover nesting, reparenting, rotation and the parent links, which
 * must stay valid whichever end is destroyed first. The scaler tests need no tree and run from
 * tables of screens.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "interface/layer/CanvasScaler.h"
#include "interface/layer/RectTransform.h"

namespace quillory::lindrel::ui {
namespace {

constexpr float Eps = 1e-3f;

using testing::ExpectRect;

// A 1000 × 800 root whose bottom-left corner is the screen origin.
struct RootFixture {
    RectTransform root;
    RootFixture() {
        // The pivot is the point that lands on the origin, so a centred one would spread the root
        // from -500 to 500 across.
        root.SetPivot({0, 0});
        root.SetSizeDelta({1000, 800});
    }
};

// The anchors mark out a part of the parent, and sizeDelta is added to that part's size. The
// pivot's fraction of the same part, plus anchoredPosition, gives the pivot's place. For the
// negative size delta case the width is 1000 - 40 = 960 and the pivot lies at x 500, so the left
// edge is 500 - 0.5 * 960 = 20.
struct PlacementCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect world;
};

TEST(RectTransformTest, PlacesAgainstParentByAnchorsPivotAndPosition) {
    const PlacementCase cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {400, 350, 200, 100}},
        {"centred, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -20},
         {200, 100},
         {430, 330, 200, 100}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -10},
         {50, 40},
         {10, 750, 50, 40}},
        {"bottom-right, pivot bottom-right",
         {1, 0},
         {1, 0},
         {1, 0},
         {-5, 5},
         {60, 30},
         {935, 5, 60, 30}},
        {"pivot off the anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 100},
         {500, 400, 100, 100}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 800}},
        {"stretch with negative size delta",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -20},
         {20, 10, 960, 780}},
        {"horizontal band at the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 120},
         {0, 680, 1000, 120}},
        {"stretch, pivot shifts position",
         {0.25f, 0},
         {0.75f, 1},
         {0, 0},
         {10, 0},
         {0, 0},
         {260, 0, 500, 800}},
    };
    for (const PlacementCase& c : cases) {
        RootFixture f;
        RectTransform rt;
        rt.SetParent(&f.root);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.anchoredPosition);
        rt.SetSizeDelta(c.sizeDelta);
        ExpectRect(rt.WorldRect(), c.world, c.name);
    }
}

// Offsets are measured from the matching anchor corner: the lower-left corner from anchorMin, the
// upper-right from anchorMax. With full anchors, offsets of 10 and -30 give x from 10 to 970, a
// width of 960. The pivot has no say in this, which is why the first two cases differ in pivot but
// expect the same rectangle.
struct OffsetCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot;
    Vec2 offsetMin, offsetMax;
    Rect world;
};

TEST(RectTransformTest, OffsetsPlaceCornersRelativeToAnchorCorners) {
    const OffsetCase cases[] = {
        {"inset on every side",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {10, 20},
         {-30, -40},
         {10, 20, 960, 740}},
        {"inset, pivot at a corner",
         {0, 0},
         {1, 1},
         {1, 0},
         {10, 20},
         {-30, -40},
         {10, 20, 960, 740}},
        {"fixed point anchors",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {-50, -25},
         {50, 25},
         {450, 375, 100, 50}},
        {"right half", {0.5f, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}, {500, 0, 500, 800}},
    };
    for (const OffsetCase& c : cases) {
        RootFixture f;
        RectTransform rt;
        rt.SetParent(&f.root);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetOffsetMin(c.offsetMin);
        rt.SetOffsetMax(c.offsetMax);
        ExpectRect(rt.WorldRect(), c.world, c.name);
        // Reading the offsets back shows that they survive being stored together with the pivot,
        // and that setting the second one left the first alone.
        EXPECT_NEAR(rt.OffsetMin().x, c.offsetMin.x, Eps) << c.name;
        EXPECT_NEAR(rt.OffsetMin().y, c.offsetMin.y, Eps) << c.name;
        EXPECT_NEAR(rt.OffsetMax().x, c.offsetMax.x, Eps) << c.name;
        EXPECT_NEAR(rt.OffsetMax().y, c.offsetMax.y, Eps) << c.name;
    }
}

TEST(RectTransformTest, SettingOneOffsetKeepsTheOtherCorner) {
    RootFixture f;
    RectTransform rt;
    rt.SetParent(&f.root);
    // An off-centre pivot makes the test strict, since the pivot has to move for the opposite
    // corner to stay put. When the left edge goes 20 left, the width grows from 100 to 120 and the
    // pivot, at 0.3 of it, moves from 30 to 16 right of the old edge.
    rt.SetPivot({0.3f, 0.7f});
    rt.SetSizeDelta({100, 60});
    const Rect before = rt.WorldRect();
    rt.SetOffsetMin(rt.OffsetMin() - Vec2{20, 10});
    ExpectRect(rt.WorldRect(), {before.x - 20, before.y - 10, 120, 70}, "min moved");
    rt.SetOffsetMax(rt.OffsetMax() + Vec2{5, 5});
    ExpectRect(rt.WorldRect(), {before.x - 20, before.y - 10, 125, 75}, "max moved");
}

TEST(RectTransformTest, StretchAndPlaceHelpersMatchTheFields) {
    RootFixture f;
    RectTransform a;
    a.SetParent(&f.root);
    // The insets come in the order left, bottom, right, top, so the width loses 16 + 32 = 48 and
    // the height 24 + 48 = 72.
    a.Stretch({0, 0}, {1, 1}, 16, 24, 32, 48);
    ExpectRect(a.WorldRect(), {16, 24, 1000 - 48, 800 - 72}, "stretch");
    RectTransform b;
    b.SetParent(&f.root);
    // Place uses its first argument as both anchor and pivot: the element's top-right corner goes
    // 10 in from the root's, to (990, 790), and its left edge is 990 - 80 = 910.
    b.Place({1, 1}, {80, 40}, {-10, -10});
    ExpectRect(b.WorldRect(), {910, 750, 80, 40}, "place top-right");
}

TEST(RectTransformTest, NestedTransformsComposeAndFollowParentChanges) {
    RootFixture f;
    RectTransform panel;
    panel.SetParent(&f.root);
    panel.Place({0.5f, 0.5f}, {600, 400});
    RectTransform header;
    header.SetParent(&panel);
    header.Stretch({0, 1}, {1, 1}, 20, 0, 20, 0);
    header.SetPivot({0.5f, 1});
    // This size and the position below replace what Stretch worked out. The width is 600 - 40 =
    // 560, and the top edge sits 10 below the panel's top at 600, so the band covers y 510 to 590.
    header.SetSizeDelta({-40, 80});
    header.SetAnchoredPosition({0, -10});
    RectTransform icon;
    icon.SetParent(&header);
    icon.Place({0, 0.5f}, {40, 40}, {8, 0});

    ExpectRect(panel.WorldRect(), {200, 200, 600, 400}, "panel");
    ExpectRect(header.WorldRect(), {220, 510, 560, 80}, "header");
    ExpectRect(icon.WorldRect(), {228, 530, 40, 40}, "icon");

    // Growing the panel moves the header and the icon with it (cached values refresh).
    panel.SetSizeDelta({800, 400});
    // The rectangles were already read above, so a stale cache would show here. The centred panel
    // now spans x 100 to 900, which puts the header's left edge at 120.
    ExpectRect(header.WorldRect(), {120, 510, 760, 80}, "header after growth");
    ExpectRect(icon.WorldRect(), {128, 530, 40, 40}, "icon after growth");

    // Reparenting keeps local values, so the icon follows its new parent.
    icon.SetParent(&panel);
    // The same offset of 8 and middle-left anchor now apply to the panel: x is 100 + 8, and y is
    // the panel's middle at 400 less half the icon's height.
    ExpectRect(icon.WorldRect(), {108, 380, 40, 40}, "icon under the panel");
    EXPECT_EQ(header.Children().size(), 0u);
    EXPECT_EQ(panel.Children().size(), 2u);
}

TEST(RectTransformTest, ScaleAndRotationActAboutThePivot) {
    RootFixture f;
    RectTransform rt;
    rt.SetParent(&f.root);
    rt.Place({0, 0}, {100, 50}, {100, 100});  // pivot at its bottom-left, at (100, 100)
    rt.SetLocalScale({2, 2});
    ExpectRect(rt.WorldRect(), {100, 100, 200, 100}, "scaled from the bottom-left");

    rt.SetLocalScale({1, 1});
    // Moving the pivot does not hold the rectangle still: the pivot stays at (100, 100) and the
    // rectangle shifts to be centred there, covering x 50 to 150 and y 75 to 125 before the turn.
    rt.SetPivot({0.5f, 0.5f});
    rt.SetLocalRotation(90);
    // Centre stays; width and height swap.
    const Rect r = rt.WorldRect();
    EXPECT_NEAR(r.Center().x, 100, Eps);
    EXPECT_NEAR(r.Center().y, 100, Eps);
    EXPECT_NEAR(r.width, 50, Eps);
    EXPECT_NEAR(r.height, 100, Eps);
    // A point inside the unrotated rectangle but outside the rotated one.
    EXPECT_FALSE(rt.ContainsWorldPoint({140, 100}));
    EXPECT_TRUE(rt.ContainsWorldPoint({100, 140}));

    // Scale of the parent reaches the child.
    f.root.SetLocalScale({0.5f, 0.5f});
    EXPECT_NEAR(rt.WorldScale().x, 0.5f, Eps);
    // At zero scale the rectangle shrinks to a point, and not even that point counts as inside.
    rt.SetLocalScale({0, 0});
    EXPECT_FALSE(rt.ContainsWorldPoint(rt.WorldRect().Center()));
}

TEST(RectTransformTest, RefusesCyclesAndDetachesOnDestruction) {
    RectTransform a;
    RectTransform b;
    ASSERT_TRUE(b.SetParent(&a));
    // a is already b's parent, so accepting this would close a loop. A refused call returns false
    // and leaves the parent as it was.
    EXPECT_FALSE(a.SetParent(&b));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(a.Parent(), nullptr);
    {
        // The inner scope ends the child first; b must then drop it from its list, or it would
        // keep a dangling pointer.
        RectTransform c;
        c.SetParent(&b);
        EXPECT_EQ(b.Children().size(), 1u);
    }
    EXPECT_TRUE(b.Children().empty());
    // On the heap, so that the parent can go before its child. The child survives, and its parent
    // pointer is cleared.
    auto d = std::make_unique<RectTransform>();
    RectTransform e;
    e.SetParent(d.get());
    d.reset();
    EXPECT_EQ(e.Parent(), nullptr);
}

TEST(RectTransformTest, SiblingOrderCanBeRaised) {
    RectTransform root, a, b, c;
    a.SetParent(&root);
    b.SetParent(&root);
    c.SetParent(&root);
    // Raising a moves it from first to last and keeps the others in order: a, b, c becomes b, c,
    // a.
    a.SetAsLastSibling();
    ASSERT_EQ(root.Children().size(), 3u);
    EXPECT_EQ(root.Children()[0], &b);
    EXPECT_EQ(root.Children()[2], &a);
}

struct ScalerCase {
    const char* name;
    Vec2 screen;
    float match;
    float factor;
};

TEST(CanvasScalerTest, BlendsWidthAndHeightFitsPerOrientation) {
    const ScalerCase cases[] = {
        {"portrait reference size", {1080, 1920}, 0.5f, 1.0f},
        {"landscape reference size", {1920, 1080}, 0.5f, 1.0f},
        {"half-size portrait", {540, 960}, 0.5f, 0.5f},
        {"tall phone, fit width", {1080, 2400}, 0.0f, 1.0f},
        {"tall phone, fit height", {1080, 2400}, 1.0f, 1.25f},
        {"tall phone, blend", {1080, 2400}, 0.5f, 1.118034f},
        {"tablet landscape, fit height", {2048, 1536}, 1.0f, 1536.0f / 1080.0f},
        {"tablet landscape, fit width", {2048, 1536}, 0.0f, 2048.0f / 1920.0f},
        {"square counts as portrait", {1080, 1080}, 1.0f, 0.5625f},
        {"match above 1 clamps", {1080, 2400}, 3.0f, 1.25f},
        {"empty screen", {0, 0}, 0.5f, 1.0f},
    };
    for (const ScalerCase& c : cases) {
        CanvasScaler scaler;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.factor, 1e-4f) << c.name;
    }
}

// Fitting whole takes the smaller fit, so the reference lies on the screen in both directions.
TEST(CanvasScalerTest, FittingWholeKeepsTheReferenceOnScreen) {
    const ScalerCase cases[] = {
        {"landscape reference size", {1920, 1080}, 0.5f, 1.0f},
        {"4:3 window, width-bound", {800, 600}, 0.5f, 800.0f / 1920.0f},
        {"ultrawide window, height-bound", {2560, 1080}, 0.5f, 1.0f},
        {"tall narrow window, width-bound", {450, 1000}, 0.5f, 450.0f / 1080.0f},
        {"short portrait window, height-bound", {600, 800}, 0.5f, 800.0f / 1920.0f},
        {"empty screen", {0, 0}, 0.5f, 1.0f},
    };
    for (const ScalerCase& c : cases) {
        CanvasScaler scaler;
        // With this set the match has no effect. For 800 × 600 the fits are 800 / 1920 = 0.417 and
        // 600 / 1080 = 0.556, and the smaller one wins.
        scaler.fitWhole = true;
        const float factor = scaler.ScaleFactor(c.screen);
        EXPECT_NEAR(factor, c.factor, 1e-4f) << c.name;
        // The empty screen falls back to a factor of 1, at which no reference could fit within
        // zero pixels, so the bounds below do not apply to it.
        if (c.screen.x <= 0.0f) continue;
        const Vec2 reference = scaler.ReferenceFor(c.screen);
        EXPECT_LE(reference.x * factor, c.screen.x + 1e-3f) << c.name;
        EXPECT_LE(reference.y * factor, c.screen.y + 1e-3f) << c.name;
    }
}

}  // namespace
}  // namespace quillory::lindrel::ui
