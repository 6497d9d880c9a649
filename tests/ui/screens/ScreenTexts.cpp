#include "ScreenTexts.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "interface/layer/Element.h"
#include "interface/layer/Label.h"
#include "interface/layer/TextMeasure.h"
#include "ui/screens/ScreenWidgets.h"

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

}  // namespace quillory::lindrel::testing
