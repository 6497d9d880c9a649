#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/sdl/CenteredRect.h"

namespace quillory::engine {

// Handles handed out by `Renderer2D`; 0 is "none" and draws nothing.
struct TextureId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TextureId&) const = default;
};
struct FontId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const FontId&) const = default;
};

// A part of a texture in texture pixels, from its top-left corner. An empty region (zero width
// or height) stands for the whole texture.
struct TextureRegion {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool Empty() const { return width <= 0.0f || height <= 0.0f; }
    friend constexpr bool operator==(const TextureRegion&, const TextureRegion&) = default;
};

// A textured quad. `size` is the sprite's unscaled size in world units; the drawn size is
// size × scale. `rotation` is in degrees, counter-clockwise as seen on screen, about the centre.
// The texture's colours are multiplied by `tint`, its alpha by tint.a × `alpha`. `source` picks
// the part of the texture stretched over the quad (nine-slice pieces, partly filled bars).
struct SpriteDraw {
    TextureId texture{};
    Vec2 position{};
    Vec2 size{1.0f, 1.0f};
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    Color tint{};
    float alpha = 1.0f;
    TextureRegion source{};

    friend bool operator==(const SpriteDraw&, const SpriteDraw&) = default;
};

// A filled axis-aligned rectangle in world units, with corners rounded by `cornerRadius`
// (world units; clamped to half the shorter side; 0 gives square corners).
//
// It may carry an outline and a shadow, drawn with it as one panel: blended over the frame
// once, where drawing them as rectangles of their own would blend every pixel of each.
// - An outline `outlineWidth` wide (world units) lies inside the rectangle's edge in
//   `outlineColor`; the fill is the rectangle within it, its corners rounded by what is left
//   of the radius.
// - A shadow in `shadowColor` below: the rectangle moved by `shadowOffset` (world units),
//   soft over `shadowSpread` around its edge (from 0.4 of it inside to 0.6 outside), as five
//   rings of a fifth of its alpha each would look, without their steps.
struct RectDraw {
    CenteredRect rect{};
    float cornerRadius = 0.0f;
    Color color{};
    float outlineWidth = 0.0f;
    Color outlineColor{};
    Vec2 shadowOffset{};
    float shadowSpread = 0.0f;
    Color shadowColor{};

    bool HasOutline() const { return outlineWidth > 0.0f && outlineColor.a > 0.0f; }
    bool HasShadow() const { return shadowSpread > 0.0f && shadowColor.a > 0.0f; }

    friend bool operator==(const RectDraw&, const RectDraw&) = default;
};

// A filled fan of triangles: `points[0]` is the hub, and each further point makes a triangle
// with the hub and the point before it (a pie or a ring's share, a radial progress fill).
// Points are in world units relative to `position`, so moving the fan is moving `position`.
// With a texture, `uvs` gives each point's place in it (0..1 from the top-left corner, as many
// as points); the texture is multiplied by `color`.
struct FanDraw {
    TextureId texture{};
    Vec2 position{};
    std::vector<Vec2> points;
    std::vector<Vec2> uvs;
    Color color{};

    friend bool operator==(const FanDraw&, const FanDraw&) = default;
};

enum class TextAlign : std::uint8_t { Left, Center, Right };

// One line of text. `height` is the font size in world units (turned into whole pixels by the
// camera); `position` is the vertical middle of the line, at its left edge, centre or right
// edge as `align` says.
//
// A piece of a line in one script and one direction may name them, so that the shaper forms
// that script's conjuncts and lays right-to-left glyphs out from the right: `script` is an
// ISO 15924 code ("Deva", "Hebr"); empty leaves the font's default shaping, left to right.
struct TextDraw {
    FontId font{};
    std::string text{};
    Vec2 position{};
    float height = 0.3f;
    Color color{};
    TextAlign align = TextAlign::Center;
    std::string script{};
    bool rightToLeft = false;

    friend bool operator==(const TextDraw&, const TextDraw&) = default;
};

// What one frame draws, in drawing order: items with a lower order are drawn first (further
// back); items of equal order keep the order in which they were added.
//
// An item may carry a clip rectangle (world units): only the part of it inside is drawn, as a
// scrolling list shows only the rows within its frame.
class DrawList {
public:
    using Shape = std::variant<SpriteDraw, RectDraw, TextDraw, FanDraw>;
    struct Item {
        int order = 0;
        Shape shape;
        std::optional<CenteredRect> clip{};

        friend bool operator==(const Item&, const Item&) = default;
    };

    void Add(int order, SpriteDraw sprite, std::optional<CenteredRect> clip = std::nullopt) {
        m_Items.push_back({order, std::move(sprite), clip});
    }
    void Add(int order, RectDraw rect, std::optional<CenteredRect> clip = std::nullopt) {
        m_Items.push_back({order, std::move(rect), clip});
    }
    void Add(int order, TextDraw text, std::optional<CenteredRect> clip = std::nullopt) {
        m_Items.push_back({order, std::move(text), clip});
    }
    void Add(int order, FanDraw fan, std::optional<CenteredRect> clip = std::nullopt) {
        m_Items.push_back({order, std::move(fan), clip});
    }
    void Clear() { m_Items.clear(); }

    bool Empty() const { return m_Items.empty(); }
    std::size_t Size() const { return m_Items.size(); }

    // Whether both lists hold the same items in the same order (so they draw the same picture).
    friend bool operator==(const DrawList& a, const DrawList& b) { return a.m_Items == b.m_Items; }

    // Sorts the items into drawing order (stable) and returns them.
    const std::vector<Item>& Sorted();
    // The items as they stand: in drawing order once Sorted has run.
    const std::vector<Item>& Items() const { return m_Items; }

private:
    std::vector<Item> m_Items;
};

}  // namespace quillory::engine
