#pragma once

#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"

// Small builders the screens share, so that every screen's texts and buttons take the same
// faces, sizes and fitting rules from the style.
namespace quillory::lindrel::screens {

// The bold face labels use until the language's fonts replace it (the application sets it with
// the default language's bold face; empty: the default font).
void SetBoldFontPath(std::string path);
const std::string& BoldFontPath();
// Makes `label` take the bold face of the language's fonts.
void UseBoldFace(ui::Label& label);

// A text fitted into its rectangle: shrinks down to the style's smallest share of `size`.
ui::Label& AddText(ui::Element& parent, const std::string& name, float size, engine::Color color,
                   ui::HorizontalAlign align = ui::HorizontalAlign::Center, bool bold = false);
// A button with a bold, fitted caption.
ui::Button& AddButton(ui::Element& parent, const std::string& name, const std::string& operation,
                      const ui::ButtonLook& look, float captionSize);

// Sets the localized text of `key` (a key without text shows itself), with its right-to-left
// flag and the language's font for the label's face.
void SetKeyText(ui::Label& label, std::string_view key);
// Sets a text already made (numbers, formatted texts) the same way.
void SetLiteralText(ui::Label& label, std::string_view text);

// "{0:00}:{1:00}": whole minutes and the remaining whole seconds of `seconds`.
std::string MinutesSeconds(float seconds);

}  // namespace quillory::lindrel::screens
