#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/Renderer2D.h"
#include "tests/engine/sdl/TestPictures.h"

namespace quillory::engine {
namespace {

using pictures::Card;
using pictures::Shadow;
using pictures::Stripes;

// The software back end's shortcuts must not change a single pixel: every case draws the
// same frames with them on and off and compares the images exactly.

constexpr int Side = 240;  // 120 pixels per world unit, the origin in the middle

struct FirstDifference {
    int count = 0;
    std::string where;
};

FirstDifference Differences(const RgbaImage& a, const RgbaImage& b) {
    FirstDifference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (a.At(x, y) == b.At(x, y)) continue;
            if (d.count++ == 0) {
                const Pixel p = a.At(x, y), q = b.At(x, y);
                d.where = "(" + std::to_string(x) + ", " + std::to_string(y) +
                          "): " + std::to_string(p.r) + "," + std::to_string(p.g) + "," +
                          std::to_string(p.b) + "," + std::to_string(p.a) + " against " +
                          std::to_string(q.r) + "," + std::to_string(q.g) + "," +
                          std::to_string(q.b) + "," + std::to_string(q.a);
            }
        }
    return d;
}

// Two renderers drawing the same frames, one with the shortcuts and one without. Textures are
// made in both in the same order, so that their ids agree.
class Pair {
public:
    Pair() {
        plain->SetDrawShortcuts(false);
        backdrop = Texture(Stripes(Side, Side));
    }

    TextureId Texture(const RgbaImage& image) {
        const TextureId id = plain->CreateTexture(image);
        EXPECT_EQ(quick->CreateTexture(image), id);
        return id;
    }

    // Draws one frame over the backdrop (or straight over the clear colour) in both renderers;
    // `Last` tells how the two differ.
    void Frame(const std::function<void(DrawList&)>& fill, Color clear = {0, 0, 0, 1},
               bool withBackdrop = true) {
        RgbaImage images[2];
        Renderer2D* renderers[2] = {plain.get(), quick.get()};
        for (int i = 0; i < 2; ++i) {
            DrawList list;
            if (withBackdrop) list.Add(-1000, SpriteDraw{backdrop, {0, 0}, {2, 2}});
            fill(list);
            renderers[i]->Render(list, camera, clear);
            images[i] = renderers[i]->ReadPixels();
        }
        m_Last = Differences(images[0], images[1]);
    }
    const FirstDifference& Last() const { return m_Last; }

    std::unique_ptr<Renderer2D> plain = Renderer2D::CreateOffscreen(Side, Side);
    std::unique_ptr<Renderer2D> quick = Renderer2D::CreateOffscreen(Side, Side);
    OrthoCamera camera{1.0f, Side, Side};
    TextureId backdrop;

private:
    FirstDifference m_Last;
};

struct Rounded {
    Vec2 centre;
    Vec2 size;
    float radius;
    Color color;
    std::optional<CenteredRect> clip{};
};

TEST(DrawShortcuts, RoundedRectanglesDrawnFromTheirCachedImageMatchDrawingThemAfresh) {
    struct Case {
        const char* name;
        std::vector<Rounded> shapes;
    };
    const Case cases[] = {
        {"translucent, off the pixel grid",
         {Rounded{{0.013f, -0.021f}, {1.1f, 0.6f}, 0.12f, {0.2f, 0.5f, 0.9f, 0.55f}}}},
        {"opaque", {Rounded{{0.3f, 0.2f}, {0.7f, 0.9f}, 0.2f, {0.9f, 0.8f, 0.1f, 1}}}},
        {"a faint shadow",
         {Rounded{{-0.2f, 0.1f}, {1.3f, 0.8f}, 0.3f, {0.04f, 0.1f, 0.08f, 0.02f}}}},
        // Many rows between its corners: laid down tile by tile, the last one cut short.
        {"tall", {Rounded{{0.05f, -0.03f}, {0.6f, 1.77f}, 0.1f, {0.3f, 0.3f, 0.9f, 0.8f}}}},
        {"a circle", {Rounded{{0.1f, 0.1f}, {0.8f, 0.8f}, 0.4f, {1, 1, 1, 0.7f}}}},
        {"stacked, overlapping",
         {Rounded{{0, 0}, {1.2f, 0.7f}, 0.25f, {0, 0, 0, 0.1f}},
          Rounded{{0.01f, 0.01f}, {1.16f, 0.66f}, 0.23f, {0, 0, 0, 0.1f}},
          Rounded{{0.02f, 0.02f}, {1.1f, 0.6f}, 0.2f, {0.3f, 0.6f, 0.4f, 1}}}},
        {"clipped",
         {Rounded{{0.1f, 0},
                  {1.2f, 0.9f},
                  0.2f,
                  {0.8f, 0.2f, 0.3f, 0.6f},
                  CenteredRect{{0.2f, 0.1f}, {0.5f, 0.4f}}}}},
        {"partly outside the output",
         {Rounded{{-0.9f, 0.85f}, {0.8f, 0.6f}, 0.2f, {0.1f, 0.9f, 0.5f, 0.5f}}}},
    };
    for (const Case& c : cases) {
        Pair pair;
        // A small panel's first frame draws it from an image made for that frame, the second
        // keeps its image; a large one is kept at once. Every later frame reuses it.
        for (int frame = 0; frame < 3; ++frame) {
            pair.Frame([&](DrawList& list) {
                for (const Rounded& r : c.shapes) {
                    if (r.clip)
                        list.Add(0, RectDraw{{r.centre, r.size}, r.radius, r.color}, *r.clip);
                    else
                        list.Add(0, RectDraw{{r.centre, r.size}, r.radius, r.color});
                }
            });
            EXPECT_EQ(pair.Last().count, 0)
                << c.name << ", frame " << frame << ": first at " << pair.Last().where;
        }
        EXPECT_GT(pair.quick->ShapeCache().entries, 0u) << c.name;
        EXPECT_EQ(pair.plain->ShapeCache().entries, 0u) << c.name;
    }
}

TEST(DrawShortcuts, ARoundedRectangleMovedByWholePixelsReusesItsImage) {
    Pair pair;
    // 128 pixels per unit and places in 1/1024 units keep every step exact in floats, and the
    // panel's rows stay between 128 and 256 pixels from the top, so that its edges keep their
    // fractions bit for bit as it moves down by 7 pixels at a time.
    pair.camera = OrthoCamera(Side / 256.0f, Side, Side);
    for (int frame = 0; frame < 6; ++frame) {
        // Two frames at each place: the first place makes the image, the others reuse it.
        const float dy = static_cast<float>(frame / 2) * 7.0f / 128.0f;
        pair.Frame([&](DrawList& list) {
            list.Add(0, RectDraw{{{14.0f / 1024, -330.0f / 1024 - dy}, {0.9f, 0.3f}},
                                 0.1f,
                                 {1, 0.4f, 0.2f, 0.5f}});
        });
        EXPECT_EQ(pair.Last().count, 0) << "frame " << frame << ": first at " << pair.Last().where;
    }
    EXPECT_EQ(pair.quick->ShapeCache().entries, 1u);
}

TEST(DrawShortcuts, SpritesCoveredByLaterOpaqueSpritesAreCutWithoutChangingAPixel) {
    struct Case {
        const char* name;
        // The card drawn on top of the column, and how.
        SpriteDraw top;
        std::optional<CenteredRect> topClip;
    };
    // 60 x 84 pixel cards at 120 pixels per unit: 0.5 x 0.7 units.
    const Vec2 card{0.5f, 0.7f};
    const Color white{1, 1, 1, 1};
    const Case cases[] = {
        {"opaque at full alpha", {{}, {0.013f, -0.4f}, card}, {}},
        {"tinted darker", {{}, {0.013f, -0.4f}, card, {1, 1}, 0, {0.6f, 0.6f, 0.6f, 1}}, {}},
        {"faded: covers nothing", {{}, {0.013f, -0.4f}, card, {1, 1}, 0, white, 0.7f}, {}},
        {"turned: covers nothing", {{}, {0.013f, -0.4f}, card, {1, 1}, 12.0f}, {}},
        {"mirrored: covers nothing", {{}, {0.013f, -0.4f}, card, {-1, 1}}, {}},
        // Drawn at another size: from its scaled copy from the second frame on.
        {"enlarged", {{}, {0.05f, -0.35f}, {0.6f, 0.84f}}, {}},
        {"clipped", {{}, {0.013f, -0.4f}, card}, CenteredRect{{0, -0.3f}, {0.3f, 0.3f}}},
    };
    // Faces with opaque straight edges, and with an anti-aliased outline all round.
    for (const std::uint8_t outline : {std::uint8_t{255}, std::uint8_t{170}})
        for (const Case& c : cases) {
            SCOPED_TRACE(outline == 255 ? "opaque edges" : "outlined");
            Pair pair;
            const TextureId face = pair.Texture(Card(60, 84, 7.0f, outline));
            const TextureId shadow = pair.Texture(Shadow(66, 90));
            const TextureId faded = pair.Texture(Card(60, 84, 7.0f, outline));
            for (int frame = 0; frame < 3; ++frame) {
                pair.Frame([&](DrawList& list) {
                    // A column of overlapping cards, each with its shadow under it, as the board
                    // draws them; one card in the middle is faded and one is tinted.
                    for (int i = 0; i < 6; ++i) {
                        const Vec2 at{0.013f, 0.6f - 0.17f * static_cast<float>(i)};
                        list.Add(i,
                                 SpriteDraw{shadow, {at.x + 0.02f, at.y - 0.03f}, {0.55f, 0.75f}});
                        SpriteDraw sprite{i == 3 ? faded : face, at, card};
                        if (i == 3) sprite.alpha = 0.5f;
                        if (i == 2) sprite.tint = {0.7f, 0.8f, 0.9f, 1};
                        list.Add(i, sprite);
                    }
                    SpriteDraw top = c.top;
                    top.texture = face;
                    if (c.topClip)
                        list.Add(10, top, *c.topClip);
                    else
                        list.Add(10, top);
                    // A translucent panel over everything is drawn over what the cut left.
                    list.Add(20,
                             RectDraw{{{0.2f, 0}, {0.5f, 0.6f}}, 0.0f, {0.1f, 0.2f, 0.9f, 0.4f}});
                });
                EXPECT_EQ(pair.Last().count, 0)
                    << c.name << ", frame " << frame << ": first at " << pair.Last().where;
            }
            // The column's covered cards and shadows are cut, whatever the top card does.
            EXPECT_LT(pair.quick->SpritePixelsDrawn(), pair.plain->SpritePixelsDrawn()) << c.name;
        }
}

TEST(DrawShortcuts, PanelsAndFillsCoveredByLaterOpaqueOnesAreCutWithoutChangingAPixel) {
    struct Case {
        const char* name;
        Color panel;  // the panel over the shadows and the dimmed screen
        bool cut;
    };
    const Case cases[] = {
        {"an opaque panel", {0.9f, 0.85f, 0.8f, 1}, true},
        {"a translucent panel covers nothing", {0.9f, 0.85f, 0.8f, 0.9f}, false},
    };
    for (const Case& c : cases) {
        Pair pair;
        const TextureId face = pair.Texture(Card(60, 84, 7.0f));
        std::uint64_t plainPixels = 0, quickPixels = 0;
        for (int frame = 0; frame < 3; ++frame) {
            pair.Frame(
                [&](DrawList& list) {
                    // The whole screen dimmed (a fill on whole pixels), a card under the panel,
                    // the panel's soft shadow in rings of faint rounded rectangles, the panel, and
                    // an opaque fill on whole pixels and a translucent one over part of it.
                    list.Add(0, RectDraw{{{0, 0}, {2, 2}}, 0.0f, {0, 0, 0, 0.45f}});
                    list.Add(1, SpriteDraw{face, {-0.2f, 0}, {0.5f, 0.7f}});
                    for (int ring = 0; ring < 4; ++ring) {
                        const float grow = 0.03f * static_cast<float>(4 - ring);
                        list.Add(2, RectDraw{{{0.013f, -0.02f}, {1.3f + grow, 0.9f + grow}},
                                             0.12f + grow,
                                             {0.04f, 0.1f, 0.08f, 0.05f}});
                    }
                    list.Add(3, RectDraw{{{0.013f, 0}, {1.3f, 0.9f}}, 0.12f, c.panel});
                    list.Add(4,
                             RectDraw{{{0.5f, 0.5f}, {0.5f, 0.25f}}, 0.0f, {0.2f, 0.7f, 0.3f, 1}});
                    list.Add(
                        5, RectDraw{{{0.5f, 0.5f}, {0.25f, 0.5f}}, 0.0f, {0.2f, 0.2f, 0.9f, 0.5f}});
                },
                Color{0.3f, 0.5f, 0.4f, 1}, /*withBackdrop=*/false);
            EXPECT_EQ(pair.Last().count, 0)
                << c.name << ", frame " << frame << ": first at " << pair.Last().where;
            plainPixels = pair.plain->SpritePixelsDrawn();
            quickPixels = pair.quick->SpritePixelsDrawn();
        }
        // Only the card counts as a sprite: under an opaque panel it is cut.
        EXPECT_EQ(quickPixels < plainPixels, c.cut) << c.name;
    }
}

TEST(DrawShortcuts, ScaledCopiesBeyondTheCapacityStayUntilTheFrameIsDrawn) {
    // Eight cards at eight sizes of their own, with room for about two scaled copies: making a
    // copy for a later card must not drop the one an earlier card is about to be drawn from.
    Pair pair;
    const TextureId face = pair.Texture(Card(60, 84, 7.0f));
    for (auto* renderer : {pair.plain.get(), pair.quick.get()})
        renderer->SetScaledCacheCapacity(2 * 56 * 80 * 4);
    for (int frame = 0; frame < 3; ++frame) {
        pair.Frame([&](DrawList& list) {
            for (int i = 0; i < 8; ++i) {
                const float grow = 0.02f * static_cast<float>(i);
                list.Add(i, SpriteDraw{face,
                                       {-0.6f + 0.15f * static_cast<float>(i), 0.3f - 0.08f * i},
                                       {0.45f + grow, 0.65f + grow}});
            }
        });
        EXPECT_EQ(pair.Last().count, 0) << "frame " << frame << ": first at " << pair.Last().where;
    }
}

TEST(DrawShortcuts, NothingIsCutOverATranslucentClear) {
    Pair pair;
    const TextureId face = pair.Texture(Card(60, 84, 7.0f));
    for (int frame = 0; frame < 3; ++frame) {
        pair.Frame(
            [&](DrawList& list) {
                list.Add(0, SpriteDraw{face, {0, 0.1f}, {0.5f, 0.7f}});
                list.Add(1, SpriteDraw{face, {0, -0.1f}, {0.5f, 0.7f}});
            },
            Color{0, 0, 0, 0.5f});
        EXPECT_EQ(pair.Last().count, 0) << "frame " << frame << ": first at " << pair.Last().where;
    }
    EXPECT_EQ(pair.quick->SpritePixelsDrawn(), pair.plain->SpritePixelsDrawn());
}

}  // namespace
}  // namespace quillory::engine
