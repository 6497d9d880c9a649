#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/sdl/FrameDamage.h"
#include "engine/sdl/Renderer2D.h"
#include "engine/sdl/SdlDriver.h"
#include "tests/engine/sdl/TestPictures.h"

namespace quillory::engine {
namespace {

using pictures::Card;
using pictures::Stripes;

constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(DamageRegion, KeepsWhatIsNewJoinsWhatIsAddedUncutAndStaysWithinTheOutput) {
    struct Case {
        const char* name;
        std::vector<PixelRect> added;
        std::vector<PixelRect> areas;  // in any order
        bool whole = false;
        bool uncut = false;  // every box added uncut
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"an empty box adds nothing", {{10, 10, 0, 5}, {10, 10, 5, -1}}, {}},
        {"one box", {{10, 20, 5, 6}}, {{10, 20, 5, 6}}},
        {"apart", {{0, 0, 10, 10}, {20, 0, 10, 10}}, {{0, 0, 10, 10}, {20, 0, 10, 10}}},
        {"touching edges stay apart",
         {{0, 0, 10, 10}, {10, 0, 10, 10}},
         {{0, 0, 10, 10}, {10, 0, 10, 10}}},
        {"an overlapping box adds only what is new",
         {{0, 0, 10, 10}, {5, 5, 10, 10}},
         {{0, 0, 10, 10}, {5, 10, 10, 5}, {10, 5, 5, 5}}},
        {"a box within another adds nothing", {{0, 0, 20, 20}, {5, 5, 5, 5}}, {{0, 0, 20, 20}}},
        // A card's places before and after a small step.
        {"a box sharing most of its pixels with what it meets joins it",
         {{0, 0, 20, 20}, {2, 2, 20, 20}},
         {{0, 0, 22, 22}}},
        {"added uncut, overlapping boxes become the box around them",
         {{0, 0, 10, 10}, {5, 5, 10, 10}},
         {{0, 0, 15, 15}},
         false,
         true},
        // The box around the first two reaches the third, which neither met.
        {"added uncut, a joined box joins what it reaches",
         {{0, 0, 10, 10}, {30, 0, 10, 10}, {20, 20, 5, 5}, {5, 5, 30, 2}},
         {{0, 0, 40, 10}, {20, 20, 5, 5}},
         false,
         true},
        {"clipped to the output",
         {{-5, -5, 10, 10}, {95, 75, 20, 20}},
         {{0, 0, 5, 5}, {95, 75, 5, 5}}},
        {"wholly outside", {{100, 0, 10, 10}, {-20, 0, 10, 10}}, {}},
        {"more than most of the output", {{0, 0, 90, 60}}, {{0, 0, 100, 80}}, true},
    };
    for (const Case& c : cases) {
        DamageRegion damage(100, 80);
        for (const PixelRect& box : c.added) c.uncut ? damage.AddUncut(box) : damage.Add(box);
        auto areas = damage.Areas();
        auto expected = c.areas;
        auto byPlace = [](const PixelRect& a, const PixelRect& b) {
            return std::tie(a.x, a.y, a.width, a.height) < std::tie(b.x, b.y, b.width, b.height);
        };
        std::sort(areas.begin(), areas.end(), byPlace);
        std::sort(expected.begin(), expected.end(), byPlace);
        EXPECT_EQ(areas, expected) << c.name;
        EXPECT_EQ(damage.Whole(), c.whole) << c.name;
        EXPECT_EQ(damage.Empty(), c.areas.empty()) << c.name;
    }
}

TEST(DamageRegion, CardsAlongADiagonalDamageTheirOwnPixelsAndABoxAddedUncutStaysWhole) {
    // Ten cards of 40 x 56 a step of (30, 20) apart: each overlaps the next, and the box around
    // them would be nearly the whole output.
    DamageRegion damage(400, 300);
    for (int i = 0; i < 10; ++i) damage.Add({i * 30, i * 20, 40, 56});
    long long covered = 0;
    for (const PixelRect& area : damage.Areas()) covered += area.Area();
    EXPECT_EQ(covered, 10 * 40 * 56 - 9 * 10 * 36);
    EXPECT_FALSE(damage.Whole());
    // A turned card over three of them keeps its box whole within one rectangle.
    const PixelRect turned{35, 25, 50, 50};
    damage.AddUncut(turned);
    const auto holds = [&](const PixelRect& area) {
        return Intersection(area, turned) == turned;
    };
    EXPECT_EQ(std::count_if(damage.Areas().begin(), damage.Areas().end(), holds), 1);
    for (std::size_t a = 0; a < damage.Areas().size(); ++a)
        for (std::size_t b = a + 1; b < damage.Areas().size(); ++b)
            EXPECT_FALSE(Overlaps(damage.Areas()[a], damage.Areas()[b]));
}

TEST(DamageRegion, BeyondItsMostAreasJoinsThePairThatAddsTheFewestPixels) {
    DamageRegion damage(1000, 1000, /*mostAreas=*/3);
    damage.Add({0, 0, 10, 10});
    damage.Add({500, 500, 10, 10});
    damage.Add({900, 0, 10, 10});
    damage.Add({12, 0, 10, 10});  // two pixels from the first: their box adds 20 pixels
    ASSERT_EQ(damage.Areas().size(), 3u);
    EXPECT_NE(std::find(damage.Areas().begin(), damage.Areas().end(), PixelRect{0, 0, 22, 10}),
              damage.Areas().end());
    for (std::size_t a = 0; a < damage.Areas().size(); ++a)
        for (std::size_t b = a + 1; b < damage.Areas().size(); ++b)
            EXPECT_FALSE(Overlaps(damage.Areas()[a], damage.Areas()[b]));

    damage.AddWhole();
    EXPECT_TRUE(damage.Whole());
    EXPECT_EQ(damage.Areas(), (std::vector<PixelRect>{{0, 0, 1000, 1000}}));
    damage.Add({5, 5, 1, 1});
    EXPECT_EQ(damage.Areas().size(), 1u) << "whole stays whole";
}

// Items for the list cases: squares whose bounds are their own rectangle in pixels.
DrawList::Item Square(int x, int y, int side = 10, int order = 0, Color color = {1, 0, 0, 1}) {
    return {order,
            RectDraw{{{x + side * 0.5f, y + side * 0.5f}, {float(side), float(side)}}, 0, color}};
}

PixelRect SquareBounds(const DrawList::Item& item) {
    const auto& r = std::get<RectDraw>(item.shape).rect;
    return {static_cast<int>(r.Left()), static_cast<int>(r.Bottom()), static_cast<int>(r.size.x),
            static_cast<int>(r.size.y)};
}

TEST(ListDamage, DamagesWhatChangedAndNothingElse) {
    const auto a = Square(0, 0), b = Square(5, 5), c = Square(40, 40), d = Square(70, 0);
    const auto bMoved = Square(25, 5), bRecoloured = Square(5, 5, 10, 0, {0, 1, 0, 1});
    struct Case {
        const char* name;
        std::vector<DrawList::Item> before, after;
        std::vector<PixelRect> areas;
    };
    const Case cases[] = {
        {"the same items", {a, b, c, d}, {a, b, c, d}, {}},
        {"both empty", {}, {}, {}},
        {"one moved", {a, b, c, d}, {a, bMoved, c, d}, {{25, 5, 10, 10}, {5, 5, 10, 10}}},
        {"one changed colour", {a, c, b, d}, {a, c, bRecoloured, d}, {{5, 5, 10, 10}}},
        {"one added", {a, c}, {a, c, d}, {{70, 0, 10, 10}}},
        {"one gone", {a, c, d}, {a, d}, {{40, 40, 10, 10}}},
        {"all gone", {a, d}, {}, {{0, 0, 10, 10}, {70, 0, 10, 10}}},
        // a and b overlap: which one is on top shows, within the one that moved.
        {"two swapped", {a, b, c}, {b, a, c}, {{0, 0, 10, 10}}},
        {"one raised to the top", {a, b, c, d}, {b, c, d, a}, {{0, 0, 10, 10}}},
        // Each item drawn after one that was above it is damaged, overlapping or not.
        {"equal items swapped", {a, c, c, a}, {c, a, a, c}, {{0, 0, 10, 10}, {40, 40, 10, 10}}},
        {"one of a pile of equal items leaves", {c, c, c, c}, {c, c, c}, {{40, 40, 10, 10}}},
    };
    for (const Case& k : cases) {
        DamageRegion damage(200, 200);
        AddListDamage(k.before, k.after, SquareBounds, damage);
        EXPECT_EQ(damage.Areas(), k.areas) << k.name;
    }
}

TEST(ListDamage, EqualItemsHashAlike) {
    DrawList::Item sprite{3, SpriteDraw{TextureId{4}, {0.0f, 1}, {2, 2}}, CenteredRect{{}, {1, 1}}};
    DrawList::Item same = sprite;
    std::get<SpriteDraw>(same.shape).position.x = -0.0f;
    ASSERT_EQ(sprite, same);
    EXPECT_EQ(HashOf(sprite), HashOf(same));
    DrawList::Item text{0, TextDraw{FontId{1}, "12"}};
    DrawList::Item otherText{0, TextDraw{FontId{1}, "13"}};
    EXPECT_NE(HashOf(text), HashOf(otherText));
    DrawList::Item fan{0, FanDraw{{}, {}, {{0, 0}, {1, 0}, {0, 1}}, {}}};
    DrawList::Item otherFan{0, FanDraw{{}, {}, {{0, 0}, {1, 0}, {0, 2}}, {}}};
    EXPECT_NE(HashOf(fan), HashOf(otherFan));
}

// Drawing only where a frame differs from the one before must show what drawing it whole
// shows: a window on the dummy driver plays an animation of every kind of item, and after
// each frame its picture is compared with an offscreen renderer that drew the same list whole
// (textures and fonts made in both in the same order, so that their ids agree).
TEST(FrameDamage, FramesDrawnInAreasShowWhatWholeFramesShow) {
    constexpr int W = 240, H = 180;
    SdlDriverOptions options;
    options.width = W;
    options.height = H;
    options.hidden = true;
    options.videoDriver = "dummy";
    SdlDriver driver(options);
    ASSERT_TRUE(driver.Renderer().DrawsInAreas());
    driver.Camera().SetOrthographicSize(1.0f);  // 90 pixels per unit
    driver.SetBackground({0.05f, 0.3f, 0.2f, 1});
    auto whole = Renderer2D::CreateOffscreen(W, H);

    auto texture = [&](const RgbaImage& image) {
        const TextureId id = driver.Renderer().CreateTexture(image);
        EXPECT_EQ(whole->CreateTexture(image), id);
        return id;
    };
    const TextureId backdrop = texture(Stripes(50, 40));
    const TextureId faces[3] = {texture(Card(30, 42, 4.0f)), texture(Card(30, 42, 6.0f, 170)),
                                texture(Card(30, 42, 3.0f))};
    const FontId font = driver.Renderer().LoadFontFile(FontPath);
    ASSERT_TRUE(font) << "install fonts-dejavu-core";
    ASSERT_EQ(whole->LoadFontFile(FontPath), font);

    int t = 0;
    auto scene = [&](DrawList& list) {
        const float ft = static_cast<float>(t);
        // Stretched to the whole output, and still.
        list.Add(-10, SpriteDraw{backdrop, {0, 0}, {W / 90.0f, H / 90.0f}});
        for (int i = 0; i < 5; ++i)
            list.Add(0, SpriteDraw{faces[i % 3], {-1.1f + i * 0.45f, 0.6f}, {0.4f, 0.56f}});
        // A pile of equal cards whose top one leaves.
        for (int i = 0; i < 4; ++i)
            list.Add(1, SpriteDraw{faces[2],
                                   {1.1f - (i == 3 && t > 12 ? (t - 12) * 0.07f : 0), -0.6f},
                                   {0.4f, 0.56f}});
        // Flying, turning over (its width shrinks, mirrors and grows), spinning.
        list.Add(2, SpriteDraw{faces[0],
                               {-1.2f + ft * 0.045f, -0.2f + std::sin(ft * 0.3f) * 0.3f},
                               {0.4f, 0.56f}});
        list.Add(2, SpriteDraw{faces[1], {0.2f, -0.5f}, {0.4f, 0.56f}, {std::cos(ft * 0.25f), 1}});
        list.Add(2, SpriteDraw{faces[2], {-0.7f, -0.6f}, {0.3f, 0.42f}, {1, 1}, ft * 11.0f});
        // A translucent panel that steps now and then, and a count on it.
        const float step = static_cast<float>(t / 8) * 0.1f;
        list.Add(3, RectDraw{{{-0.6f + step, 0.1f}, {0.9f, 0.3f}}, 0.08f, {0, 0, 0, 0.45f}});
        list.Add(4, TextDraw{font,
                             "Moves " + std::to_string(t / 5),
                             {-0.6f + step, 0.1f},
                             0.2f,
                             {1, 1, 0.8f, 1}});
        // A growing pie, and a card sliding within a clip.
        FanDraw pie{{}, {0.9f, 0.2f}, {{0, 0}}, {}, {0.9f, 0.5f, 0.1f, 0.8f}};
        for (int k = 0; k <= 8; ++k) {
            const float a = static_cast<float>(k) / 8.0f * (0.3f + ft * 0.1f);
            pie.points.push_back({0.25f * std::cos(a), 0.25f * std::sin(a)});
        }
        list.Add(3, pie);
        list.Add(5, SpriteDraw{faces[1], {0.6f + std::sin(ft * 0.2f) * 0.3f, 0.75f}, {0.4f, 0.56f}},
                 CenteredRect{{0.6f, 0.75f}, {0.5f, 0.3f}});
        // Two overlapping cards that trade places in the order, and one that comes and goes.
        // (Of one order, so that only the order they are added in tells which is on top.)
        const SpriteDraw traded[2] = {SpriteDraw{faces[0], {-0.2f, 0.3f}, {0.4f, 0.56f}},
                                      SpriteDraw{faces[2], {-0.05f, 0.2f}, {0.4f, 0.56f}}};
        const int top = (t / 6) % 2;
        list.Add(6, traded[1 - top]);
        list.Add(6, traded[top]);
        if ((t / 7) % 2 == 0) list.Add(8, RectDraw{{{1.0f, -0.1f}, {0.2f, 0.2f}}, 0, {1, 1, 1, 1}});
    };
    driver.SetSceneDrawer(scene);
    Engine engine;
    engine.SetPresenter(&driver);

    int compared = 0;
    for (int frame = 0; frame < 48; ++frame) {
        // Held still now and then (frames shown again), and the camera moved once.
        t = frame < 20 || frame >= 24 ? frame : 20;
        if (frame == 30) driver.Camera().SetPosition({0.02f, 0});
        const std::uint64_t drawn = driver.FramesDrawn();
        engine.RunFrame(1.0 / 60.0);
        if (driver.FramesDrawn() == drawn) continue;
        DrawList list;
        scene(list);
        whole->Render(list, driver.Camera(), {0.05f, 0.3f, 0.2f, 1});
        const RgbaImage expected = whole->ReadPixels(), shown = driver.Screenshot();
        int differing = 0;
        PixelRect where{};
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (expected.At(x, y) != shown.At(x, y)) {
                    ++differing;
                    where = Union(where, PixelRect{x, y, 1, 1});
                }
        EXPECT_EQ(differing, 0) << "frame " << frame << ", within " << where.width << " x "
                                << where.height << " pixels from (" << where.x << ", " << where.y
                                << ")";
        ++compared;
    }
    // Of the four frames held still, the first draws the change and the second the copies of
    // what the first drew stretched; the other two show the picture again.
    EXPECT_GE(driver.FramesReused(), 2u);
    EXPECT_GE(driver.FramesDrawnInAreas(), 30u) << "most frames are drawn in areas";
    EXPECT_EQ(compared, static_cast<int>(driver.FramesDrawn()));
}

}  // namespace
}  // namespace quillory::engine
