/*
 * Turns a key, or a text the caller already has, into what an interface element shows. Both
 * setters set the direction flag first, settle the text and the culture for casing, then share one
 * path that fills arguments, cases, sets the text and picks the font. The language is read from
 * the existing manager on each call; nothing is cached here.
 */
#include "localization/LocalizationTextExt.h"

#include "essentials/log/Log.h"
#include "localization/CompositeFormat.h"
#include "localization/ITextElement.h"
#include "localization/LocalizationManager.h"

namespace brackenkit::localization {

namespace {

// Steps shared by both setters once the text is chosen: arguments, casing, line breaks, font.
void Apply(ITextElement& element, int fontID, std::string text, const Culture& casing, bool toUpper,
           std::span<const std::string> args) {
    // Arguments go in before upper-casing, so their values are upper-cased too. Without arguments
    // the format step is skipped and braces such as "{0}" stay as written.
    if (!args.empty()) text = CompositeFormat(text, args);
    if (toUpper) text = casing.ToUpper(text);
    element.SetText(ExpandLineBreaks(std::move(text)));
    LocalizationTextExt::UpdateLocalizedFont(&element, fontID);
}

// Without a manager the answer is false, so text is left to right.
bool CurrentIsRTL() {
    const LocalizationManager* manager = LocalizationManager::Existing();
    return manager && manager->IsLanguageRTL();
}

}  // namespace

void LocalizationTextExt::SetLocalizedText(ITextElement* element, int fontID, std::string_view key,
                                           bool toUpper, std::span<const std::string> args) {
    if (!element) return;
    // This path returns before the direction flag is touched.
    if (key.empty()) {
        element->SetText(std::string());
        essentials::LogWarning("[GetLocalizationText] key is empty.");
        return;
    }
    element->SetRightToLeft(CurrentIsRTL());
    LocalizationManager* manager = LocalizationManager::Existing();
    const std::string keyText(key);
    std::string text = manager ? manager->GetTextValue(keyText) : std::string();
    // The fallback still goes through arguments and casing: "menu_play" with toUpper shows
    // "MENU_PLAY".
    if (text.empty()) text = keyText;
    const Culture* culture = manager ? manager->GetCulture() : nullptr;
    Apply(*element, fontID, std::move(text), culture ? *culture : Culture::Invariant(), toUpper,
          args);
}

void LocalizationTextExt::SetLocalizedTextLiteral(ITextElement* element, int fontID,
                                                  std::string_view text, bool toUpper,
                                                  std::span<const std::string> args) {
    if (!element) return;
    element->SetRightToLeft(CurrentIsRTL());
    Apply(*element, fontID, std::string(text), Culture::Invariant(), toUpper, args);
}

void LocalizationTextExt::UpdateLocalizedFont(ITextElement* element, int fontID) {
    if (!element) return;
    // Without the language's fonts, or without this id, the element keeps the face it has:
    // a wrong face that still draws Latin beats an empty label.
    const FontData* fonts = LocalizationManager::CurrentFontData();
    if (!fonts) return;
    if (const FontAsset* font = fonts->Fonts().Find(fontID)) element->SetFont(*font);
}

}  // namespace brackenkit::localization
