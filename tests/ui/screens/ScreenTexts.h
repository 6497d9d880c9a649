#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quillory::lindrel {
class ScreenLayer;
}
namespace quillory::lindrel::ui {
class Element;
class TextMeasure;
}  // namespace quillory::lindrel::ui

namespace quillory::lindrel::testing {

using Texts = std::map<std::string, std::string, std::less<>>;

// A language's table as the game ships it (assets/localization/tables/CODE.json); empty when it
// cannot be read.
Texts ShippedTexts(const std::string& code);

// The fonts the committed screen images were drawn with (the labels' regular face and the
// screens' bold one), and back to none.
void UseGoldenFonts();
void ResetFonts();

// Every shown label under `e` whose text does not fit its rectangle even at its smallest size,
// as `name "text"`, and every one whose text comes too close to a shown panel beside it (a
// selection dot, an icon) as `name "text" crowds PANEL`.
void CollectMisfits(const ui::Element& e, ui::TextMeasure& measure, float scale,
                    std::vector<std::string>& misfits);
// What does not fit in the windows `screens` shows: their labels as CollectMisfits says, and
// "the window leaves the screen" for a window not wholly on the screen.
std::vector<std::string> ShownWindowMisfits(const ScreenLayer& screens, ui::TextMeasure& measure);

}  // namespace quillory::lindrel::testing
