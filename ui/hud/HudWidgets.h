#pragma once

#include <string>

#include "interface/layer/Button.h"
#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"
#include "ui/hud/HudIcon.h"

namespace quillory::lindrel::ui::hud {

// The HUD's own look, on top of the interface style: dark glass chips and round buttons that
// sit on the felt and the cards without hiding them.
inline constexpr engine::Color ChipColor{0.03f, 0.10f, 0.08f, 0.62f};
inline constexpr engine::Color BarColor{0.03f, 0.10f, 0.08f, 0.50f};
inline constexpr engine::Color ChipText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color BadgeColor{0.84f, 0.23f, 0.18f, 1.0f};
inline constexpr float ChipHeight = 84.0f;
inline constexpr float RoundButton = 112.0f;
inline constexpr float BadgeSize = 46.0f;

// A rounded chip: a glyph at its left end and a bold count filling the rest.
struct CounterChip {
    Panel* chip = nullptr;
    HudIcon* icon = nullptr;
    Label* text = nullptr;
};
CounterChip MakeCounterChip(Element& parent, const std::string& name, HudGlyph glyph,
                            engine::Color glyphColor, float width, float height = ChipHeight);

// A round button with a glyph: the action buttons in the accent colour, the others on paper.
struct RoundButtonParts {
    Button* button = nullptr;
    HudIcon* icon = nullptr;
};
RoundButtonParts MakeRoundButton(Element& parent, const std::string& name, HudGlyph glyph,
                                 bool action, float size = RoundButton);

// A red count badge at the top-right of a button.
struct Badge {
    Panel* root = nullptr;
    Label* text = nullptr;
};
Badge MakeBadge(Element& button, const std::string& name, engine::Color color = BadgeColor,
                engine::Color textColor = {1.0f, 1.0f, 1.0f, 1.0f});

}  // namespace quillory::lindrel::ui::hud
