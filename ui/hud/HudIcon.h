#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "interface/layer/Element.h"

namespace quillory::lindrel::ui {

// The pictures of the HUD's buttons and counters, drawn as vector shapes.
enum class HudGlyph : std::uint8_t {
    Undo,
    Hint,
    Wand,
    Menu,
    Shop,
    Settings,
    Goals,
    Daily,
    Score,
    Moves,
    Time,
    Coin,
};

// One glyph fitted into the element's rectangle (the largest centred square). `Color` paints
// the glyph, `HoleColor` its cut-outs (the face it sits on); under a group that is not
// interactable the glyph takes `DisabledColor`, so a disabled button's picture greys out with
// its face.
class HudIcon : public Element {
public:
    HudIcon(std::string name, HudGlyph glyph, engine::Color color, engine::Color holeColor);

    HudGlyph Glyph() const { return m_Glyph; }
    engine::Color Color() const { return m_Color; }
    void SetColor(engine::Color color) { m_Color = color; }
    void SetHoleColor(engine::Color color) { m_HoleColor = color; }
    void SetDisabledColor(engine::Color color) { m_DisabledColor = color; }

    void Draw(DrawContext& context) const override;

private:
    HudGlyph m_Glyph;
    engine::Color m_Color;
    engine::Color m_HoleColor;
    engine::Color m_DisabledColor;
};

// The magic wand's burst: a ring that widens and fades and stars that fly out, over one play
// of `seconds`. Drawn only while playing.
class HudSparkle : public Element {
public:
    explicit HudSparkle(std::string name) : Element(std::move(name)) {}

    void Play(float seconds);
    bool Playing() const { return m_Time < m_Length; }
    // 0..1 through the play.
    float Progress() const { return m_Length > 0.0f ? std::min(m_Time / m_Length, 1.0f) : 1.0f; }

    void Update(float dt) override;
    double UpdateDueIn() const override {
        return Playing() ? 0.0 : std::numeric_limits<double>::infinity();
    }
    void Draw(DrawContext& context) const override;

private:
    float m_Time = 0.0f;
    float m_Length = 0.0f;
};

}  // namespace quillory::lindrel::ui
