/*
 * Builds the HUD's three small composites: a counter chip, a round button and a badge. Each
 * function adds its elements under the element it is given and returns raw pointers to them, so
 * the structs own nothing and are of use only while that element tree lives. The caller places the
 * chip and the button, which get just a size here, and later drives everything through the
 * pointers.
 */
#include "ui/hud/HudWidgets.h"

#include "interface/layer/UiStyle.h"
#include "localization/LocalizationData.h"

namespace quillory::lindrel::ui::hud {

namespace {

constexpr int BoldFont = brackenkit::localization::kBoldFontID;

}  // namespace

CounterChip MakeCounterChip(Element& parent, const std::string& name, HudGlyph glyph,
                            engine::Color glyphColor, float width, float height) {
    CounterChip parts;
    Panel& chip = parent.Add<Panel>(name, ChipColor, height * 0.5f);
    chip.Rect().SetSizeDelta({width, height});
    chip.SetOutline(2.0f, engine::Color{1.0f, 1.0f, 1.0f, 0.10f});
    // The chip only displays, so a tap on it must not be swallowed.
    chip.SetBlocksPointer(false);
    parts.chip = &chip;

    // The inner measures are shares of the height. At the default 84 the icon is about 52 wide and
    // starts about 22 in, and the text begins after both plus a small gap.
    const float iconSize = height * 0.62f;
    HudIcon& icon = chip.Add<HudIcon>(name + "Icon", glyph, glyphColor, ChipColor);
    icon.Rect().Place({0.0f, 0.5f}, {iconSize, iconSize}, {height * 0.26f, 0.0f});
    parts.icon = &icon;

    Label& text = chip.Add<Label>(name + "Txt", "0");
    text.Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f}, height * 0.26f + iconSize + style::SpaceXS,
                        4.0f, height * 0.34f, 4.0f);
    text.SetFontId(BoldFont);
    text.SetFontSize(height * 0.52f);
    // A long count shrinks from the full size down to this floor instead of wrapping.
    text.SetMinFontSize(height * 0.52f * style::MinFitShare);
    text.SetBestFit(true);
    text.SetWrap(false);
    text.SetColor(ChipText);
    text.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    parts.text = &text;
    return parts;
}

RoundButtonParts MakeRoundButton(Element& parent, const std::string& name, HudGlyph glyph,
                                 bool action, float size) {
    RoundButtonParts parts;
    Button& button = parent.Add<Button>(name);
    button.Rect().SetSizeDelta({size, size});
    ButtonLook look = action ? style::PrimaryButton() : style::SecondaryButton();
    // Half the size rounds the square into a circle: 112 gives a radius of 56.
    look.cornerRadius = size * 0.5f;
    look.outlineWidth = action ? 3.0f : 0.0f;
    look.outline = action ? style::Hex(0x3E8A6F) : engine::Color{};
    look.shadow = {{0.0f, -5.0f}, 9.0f, style::Hex(0x0B1A15, 0.30f)};
    look.pressedScale = 0.94f;
    button.SetLook(look);
    parts.button = &button;

    const engine::Color ink = action ? style::OnAccent : style::FeltDeep;
    const engine::Color face = action ? style::Accent : style::Paper;
    HudIcon& icon = button.Add<HudIcon>(name + "Icon", glyph, ink, face);
    icon.Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f}, size * 0.24f, size * 0.24f, size * 0.24f,
                        size * 0.24f);
    icon.SetDisabledColor(style::Hex(0x9A9385));
    // The icon lies over the button's middle, so it has to let taps through.
    icon.SetBlocksPointer(false);
    parts.icon = &icon;
    return parts;
}

Badge MakeBadge(Element& button, const std::string& name, engine::Color color,
                engine::Color textColor) {
    Badge badge;
    Panel& root = button.Add<Panel>(name, color, BadgeSize * 0.5f);
    root.Rect().Place({1.0f, 1.0f}, {BadgeSize, BadgeSize}, {6.0f, 6.0f});
    root.SetOutline(4.0f, style::Paper);
    root.SetBlocksPointer(false);
    badge.root = &root;
    Label& text = root.Add<Label>(name + "Txt", "");
    text.Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f}, 4.0f, 2.0f, 4.0f, 2.0f);
    text.SetFontId(BoldFont);
    text.SetFontSize(28.0f);
    text.SetMinFontSize(18.0f);
    text.SetBestFit(true);
    text.SetWrap(false);
    text.SetColor(textColor);
    badge.text = &text;
    // It starts hidden and without text; the caller sets a count and activates it.
    root.SetActive(false);
    return badge;
}

}  // namespace quillory::lindrel::ui::hud
