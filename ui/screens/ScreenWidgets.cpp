/*
 * Makes labels and buttons whose text shrinks to fit, and sets their localized text. The bold font
 * path is one value shared by the whole program and is read when a label takes the bold face, so
 * it should be set before the screens are built. Key texts and ready-made texts end in the same
 * call, which uses the label's font id at that moment, so the face is chosen before the text.
 */
#include "ui/screens/ScreenWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "interface/layer/UiStyle.h"
#include "interface/manager/UIText.h"
#include "localization/LocalizationData.h"
#include "localization/LocalizationTextExt.h"

namespace quillory::lindrel::screens {

namespace {
std::string& BoldPath() {
    // Constructed on the first call, so the path can be set or read even while other static
    // objects are still being initialized.
    static std::string path;
    return path;
}
}  // namespace

void SetBoldFontPath(std::string path) {
    BoldPath() = std::move(path);
}
const std::string& BoldFontPath() {
    return BoldPath();
}

void UseBoldFace(ui::Label& label) {
    label.SetFontId(brackenkit::localization::kBoldFontID);
    // With no path set, only the font id changes and the label keeps the font path it had.
    if (!BoldPath().empty()) label.SetFontPath(BoldPath());
}

ui::Label& AddText(ui::Element& parent, const std::string& name, float size, engine::Color color,
                   ui::HorizontalAlign align, bool bold) {
    ui::Label& label = parent.Add<ui::Label>(name);
    label.SetFontSize(size);
    label.SetMinFontSize(size * ui::style::MinFitShare);
    label.SetBestFit(true);
    label.SetColor(color);
    label.SetAlignment(align, ui::VerticalAlign::Middle);
    label.SetOverflow(ui::VerticalOverflow::Truncate);
    if (bold) UseBoldFace(label);
    return label;
}

ui::Button& AddButton(ui::Element& parent, const std::string& name, const std::string& operation,
                      const ui::ButtonLook& look, float captionSize) {
    ui::Button& button = parent.Add<ui::Button>(name, operation);
    button.SetLook(look);
    ui::Label& caption = button.Caption();
    caption.SetFontSize(captionSize);
    caption.SetMinFontSize(captionSize * ui::style::MinFitShare);
    caption.SetBestFit(true);
    caption.SetWrap(true);
    caption.SetOverflow(ui::VerticalOverflow::Truncate);
    caption.Rect().Stretch({0, 0}, {1, 1}, ui::style::SpaceM, ui::style::SpaceXS, ui::style::SpaceM,
                           ui::style::SpaceXS);
    UseBoldFace(caption);
    return button;
}

void SetKeyText(ui::Label& label, std::string_view key) {
    SetLiteralText(label, UIText::Get(key));
}

void SetLiteralText(ui::Label& label, std::string_view text) {
    brackenkit::localization::LocalizationTextExt::SetLocalizedTextLiteral(&label, label.FontId(),
                                                                           text);
}

std::string MinutesSeconds(float seconds) {
    // Clamping turns negative input into 00:00, and the floor drops the started second: 125.9
    // becomes 125, shown as 02:05. Minutes do not roll over into hours, so 3600 gives 60:00.
    const long total = std::lround(std::floor(std::max(0.0f, seconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", total / 60, total % 60);
    return text;
}

}  // namespace quillory::lindrel::screens
