/*
 * Loads shipped translation tables, sets and clears the fonts, and looks for label texts that do
 * not fit in windows already laid out. ShownWindowMisfits starts CollectMisfits at the root of
 * each shown window; that walks down the active elements and hands every label with text to
 * CollectCrowdedMarks. All findings are appended to one list of strings, so an empty list means
 * that everything fits.
 */
#include "ScreenTexts.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "interface/layer/Element.h"
#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"
#include "interface/layer/TextMeasure.h"
#include "interface/layer/UiStyle.h"
#include "ui/screens/ScreenLayer.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel::testing {

Texts ShippedTexts(const std::string& code) {
    std::ifstream file(std::string(LINDREL_SOURCE_DIR) + "/assets/localization/tables/" + code +
                       ".json");
    Texts texts;
    // With exceptions turned off, a missing or malformed file gives a discarded value instead of a
    // throw; that is no object, so the map comes back empty. Entries whose value is not a string
    // are passed over.
    const nlohmann::json table = nlohmann::json::parse(file, nullptr, false);
    if (table.is_object())
        for (const auto& [key, text] : table.items())
            if (text.is_string()) texts.emplace(key, text.get<std::string>());
    return texts;
}

void UseGoldenFonts() {
    ui::SetDefaultFontPath(LINDREL_FONT_REGULAR);
    screens::SetBoldFontPath(LINDREL_FONT_BOLD);
}

void ResetFonts() {
    ui::SetDefaultFontPath({});
    screens::SetBoldFontPath({});
}

namespace {

// The world rectangle that the laid-out lines of `label` cover.
ui::Rect TextBox(const ui::Label& label, const ui::Label::Layout& layout) {
    const ui::Rect own = label.Rect().OwnRect();
    // The edges start swapped so that the lines pull them to their own extent. Without lines the
    // width would be negative, which is why the caller leaves early on an empty layout.
    float left = own.Right();
    float right = own.Left();
    for (const ui::Label::Line& line : layout.lines) {
        left = std::min(left, own.Left() + line.left);
        right = std::max(right, own.Left() + line.left + line.width);
    }
    float top = own.Top();
    // Y grows upwards here. In a rectangle from 0 to 100, text 40 high has its top at 70 when
    // centred (50 + 20) and at 40 when aligned to the bottom.
    if (label.Vertical() == ui::VerticalAlign::Middle) top = own.Center().y + layout.height * 0.5f;
    if (label.Vertical() == ui::VerticalAlign::Bottom) top = own.Bottom() + layout.height;
    return label.Rect().ToWorld({left, top - layout.height, right - left, layout.height});
}

// The shown panels beside `label` (a dot, an icon: siblings level with its text that do not lie
// behind it) that come closer to its text than MarkGap, or overlap it.
void CollectCrowdedMarks(const ui::Label& label, const ui::Label::Layout& layout, float scale,
                         std::vector<std::string>& misfits) {
    constexpr float MarkGap = ui::style::SpaceXS / 4;
    if (label.Parent() == nullptr || layout.lines.empty()) return;
    const ui::Rect text = TextBox(label, layout);
    for (const auto& sibling : label.Parent()->Children()) {
        const auto* mark = dynamic_cast<const ui::Panel*>(sibling.get());
        if (mark == nullptr || !mark->ActiveSelf() || mark->Color().a <= 0.0f) continue;
        const ui::Rect area = mark->Rect().WorldRect();
        // A panel that contains the whole text is its background, not a mark beside it.
        if (area.Intersect(text) == text) continue;
        const float middle = area.Center().y;
        if (middle < text.Bottom() || middle > text.Top()) continue;
        // The side the mark is on gives the larger difference. For text from 100 to 200, a mark
        // from 210 to 230 gives max(10, -130) = 10, and one from 190 to 210 gives -10, an overlap.
        const float gap = std::max(area.Left() - text.Right(), text.Left() - area.Right());
        if (gap < MarkGap * scale)
            misfits.push_back(label.Name() + " \"" + label.Text() + "\" crowds " + mark->Name());
    }
}

}  // namespace

void CollectMisfits(const ui::Element& e, ui::TextMeasure& measure, float scale,
                    std::vector<std::string>& misfits) {
    // An inactive element ends the walk here, so its children are not examined even when they are
    // active themselves.
    if (!e.ActiveSelf()) return;
    if (const auto* label = dynamic_cast<const ui::Label*>(&e); label && !label->Text().empty()) {
        const ui::Label::Layout& layout = label->ComputeLayout(measure, scale);
        if (!layout.fits) misfits.push_back(label->Name() + " \"" + label->Text() + "\"");
        CollectCrowdedMarks(*label, layout, scale, misfits);
    }
    for (const auto& child : e.Children()) CollectMisfits(*child, measure, scale, misfits);
}

std::vector<std::string> ShownWindowMisfits(const ScreenLayer& screens, ui::TextMeasure& measure) {
    std::vector<std::string> misfits;
    for (WindowView* view : screens.Shown()) {
        ui::Canvas& canvas = view->GetCanvas();
        CollectMisfits(canvas.Root(), measure, canvas.ScaleFactor(), misfits);
        const ui::Rect window = view->Surface().Rect().WorldRect();
        const ui::Rect screen{0.0f, 0.0f, canvas.ScreenSize().x, canvas.ScreenSize().y};
        // The intersection equals the window only when no part of it lies outside the screen.
        if (window.Intersect(screen) != window) misfits.push_back("the window leaves the screen");
    }
    return misfits;
}

}  // namespace quillory::lindrel::testing
