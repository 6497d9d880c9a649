#include "ScreenTexts.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "interface/layer/Element.h"
#include "interface/layer/Label.h"
#include "interface/layer/TextMeasure.h"
#include "ui/screens/ScreenLayer.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel::testing {

Texts ShippedTexts(const std::string& code) {
    std::ifstream file(std::string(LINDREL_SOURCE_DIR) + "/assets/localization/tables/" + code +
                       ".json");
    Texts texts;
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

void CollectMisfits(const ui::Element& e, ui::TextMeasure& measure, float scale,
                    std::vector<std::string>& misfits) {
    if (!e.ActiveSelf()) return;
    if (const auto* label = dynamic_cast<const ui::Label*>(&e); label && !label->Text().empty())
        if (!label->ComputeLayout(measure, scale).fits)
            misfits.push_back(label->Name() + " \"" + label->Text() + "\"");
    for (const auto& child : e.Children()) CollectMisfits(*child, measure, scale, misfits);
}

std::vector<std::string> ShownWindowMisfits(const ScreenLayer& screens, ui::TextMeasure& measure) {
    std::vector<std::string> misfits;
    for (WindowView* view : screens.Shown()) {
        ui::Canvas& canvas = view->GetCanvas();
        CollectMisfits(canvas.Root(), measure, canvas.ScaleFactor(), misfits);
        const ui::Rect window = view->Surface().Rect().WorldRect();
        const ui::Rect screen{0.0f, 0.0f, canvas.ScreenSize().x, canvas.ScreenSize().y};
        if (window.Intersect(screen) != window) misfits.push_back("the window leaves the screen");
    }
    return misfits;
}

}  // namespace quillory::lindrel::testing
