#pragma once

#include <span>
#include <string>
#include <string_view>

namespace brackenkit::localization {

class ITextElement;

// The text setters of the interface: each sets an element's text, its right-to-left flag and
// its font from the current language (LocalizationManager::Existing()).
struct LocalizationTextExt {
    // Text of `key` in the current language; a key the table lacks shows the key itself. With
    // `args`, {0}, {1}, ... take their values; `toUpper` upper-cases by the language's culture;
    // stored "\n" become line breaks; the font is `fontID` of the current FontData. A null
    // element does nothing; an empty key empties the text, logs a warning and leaves the font.
    static void SetLocalizedText(ITextElement* element, int fontID, std::string_view key,
                                 bool toUpper = false, std::span<const std::string> args = {});
    // The same for a text the caller has already localized (or that needs none, such as
    // numbers and dates); upper-casing uses the invariant rules. An empty text is set as it is.
    static void SetLocalizedTextLiteral(ITextElement* element, int fontID, std::string_view text,
                                        bool toUpper = false,
                                        std::span<const std::string> args = {});
    // Sets only the element's font to `fontID` of the current FontData.
    static void UpdateLocalizedFont(ITextElement* element, int fontID);
};

}  // namespace brackenkit::localization
