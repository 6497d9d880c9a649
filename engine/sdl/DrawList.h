#pragma once

#include <cstdint>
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

// A textured quad. `size` is the sprite's unscaled size in world units; the drawn size is
// size × scale. `rotation` is in degrees, counter-clockwise as seen on screen, about the centre.
// The texture's colours are multiplied by `tint`, its alpha by tint.a × `alpha`.
struct SpriteDraw {
    TextureId texture{};
    Vec2 position{};
    Vec2 size{1.0f, 1.0f};
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    Color tint{};
    float alpha = 1.0f;
};

// A filled axis-aligned rectangle in world units, with corners rounded by `cornerRadius`
// (world units; clamped to half the shorter side; 0 gives square corners).
struct RectDraw {
    CenteredRect rect{};
    float cornerRadius = 0.0f;
    Color color{};
};

enum class TextAlign : std::uint8_t { Left, Center, Right };

// One line of text. `height` is the font size in world units (turned into whole pixels by the
// camera); `position` is the vertical middle of the line, at its left edge, centre or right
// edge as `align` says.
struct TextDraw {
    FontId font{};
    std::string text{};
    Vec2 position{};
    float height = 0.3f;
    Color color{};
    TextAlign align = TextAlign::Center;
};

// What one frame draws, in drawing order: items with a lower order are drawn first (further
// back); items of equal order keep the order in which they were added.
class DrawList {
public:
    using Shape = std::variant<SpriteDraw, RectDraw, TextDraw>;
    struct Item {
        int order = 0;
        Shape shape;
    };

    void Add(int order, SpriteDraw sprite) { m_Items.push_back({order, std::move(sprite)}); }
    void Add(int order, RectDraw rect) { m_Items.push_back({order, std::move(rect)}); }
    void Add(int order, TextDraw text) { m_Items.push_back({order, std::move(text)}); }
    void Clear() { m_Items.clear(); }

    bool Empty() const { return m_Items.empty(); }
    std::size_t Size() const { return m_Items.size(); }

    // Sorts the items into drawing order (stable) and returns them.
    const std::vector<Item>& Sorted();

private:
    std::vector<Item> m_Items;
};

}  // namespace quillory::engine
