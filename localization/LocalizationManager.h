#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "essentials/scene/SceneSingleton.h"
#include "localization/Culture.h"
#include "localization/LocalizationData.h"

namespace brackenkit::localization {

// Loads a FontData asset by bundle and asset name; nullptr when the bundle lacks it or it is
// not a FontData. The application passes the asset-bundle manager's loader; tests pass a table.
using FontDataLoader = std::function<std::shared_ptr<const FontData>(const std::string& bundle,
                                                                     const std::string& asset)>;

// The current language: its table, its right-to-left flag, its fonts and its culture. A scene
// singleton: the text operations (LocalizationTextExt) reach it through the class-wide instance.
// Start-up adds it, gives it its authored data with Setup, then calls Initialize. Main thread only.
class LocalizationManager final : public essentials::SceneSingleton<LocalizationManager> {
public:
    // The authored data: the database, how to load its fonts, the default language and the
    // language Initialize selects (empty: the default).
    void Setup(LocalizationDatabase database, FontDataLoader fontLoader,
               std::string defaultLangCode = "en", std::string currentLanguageCode = "");

    // The live instance, or nullptr; unlike Instance(), never makes one.
    static LocalizationManager* Existing() { return HasInstance() ? Instance() : nullptr; }
    // The active language's fonts, or nullptr before the first switch or when the font bundle
    // lacks them.
    static const FontData* CurrentFontData() { return s_CurrentFontData.get(); }

    // Selects the authored starting language (ChangeLanguage of it). Runs also when the
    // component comes alive, where it does nothing until Setup has been called.
    void Initialize() override;

    // Switches the language. Nothing happens (no listener runs) when the code equals the current
    // one exactly; an unknown or disabled code selects the default language. Listeners run
    // after the table, fonts and culture have changed, in the order they registered. std::nullopt
    // selects the default language.
    void ChangeLanguage(std::optional<std::string_view> languageCode);

    // The current table's text for `key`; the empty string when it lacks the key. The reference
    // stays valid until the next Setup (the tables live as long as the database).
    const std::string& GetTextValue(const std::string& key) const;

    // The current language's right-to-left flag; before any language is set, true for the
    // codes "he" and "ar".
    bool IsLanguageRTL() const;

    // The current language's culture (Culture::Find of its code, cached until the next switch);
    // nullptr when none matches (upper-casing then uses the invariant rules).
    const Culture* GetCulture();

    // (code, name) of every language that may be chosen, in database order.
    std::vector<std::pair<std::string, std::string>> GetSupportedLanguages() const;
    // The database holds exactly `langCode` and the language is not disabled.
    bool IsLanguageSupported(std::string_view langCode) const;

    // Adds a language-change listener under `owner` (any stable address, such as the text
    // element's component). An empty callback is ignored.
    void RegisterCallback(const void* owner, std::function<void()> callback);
    // Removes every listener registered under `owner`; nothing when there is none. Safe to call
    // from inside a listener.
    void UnregisterCallback(const void* owner);

    // The fonts of the language `code` (the database's default fonts for a language that names
    // none, or for a code it lacks), loaded now: a list of languages shows each own name in its
    // own script. Null when the font bundle lacks them.
    std::shared_ptr<const FontData> LanguageFontData(std::string_view code) const;

    const std::string& CurrentLanguageCode() const { return m_CurrentLanguageCode; }
    const std::string& CurrentLanguageName() const { return m_CurrentLanguageName; }
    const std::string& DefaultLangCode() const { return m_DefaultLangCode; }
    const LocalizationDatabase& Database() const { return m_Database; }

private:
    struct Listener {
        const void* owner;
        std::function<void()> callback;
        std::uint64_t serial;
    };

    LocalizationDatabase m_Database;
    FontDataLoader m_FontLoader;
    std::string m_DefaultLangCode;
    std::string m_CurrentLanguageCode;
    std::string m_CurrentLanguageName;
    const LocalizationData* m_CurrentData = nullptr;
    std::optional<std::optional<Culture>> m_Culture;  // outer: cached; inner: found
    std::vector<Listener> m_Listeners;
    std::uint64_t m_NextSerial = 0;
    bool m_SetUp = false;

    void OnDestroy() override;

    static inline std::shared_ptr<const FontData> s_CurrentFontData;
};

}  // namespace brackenkit::localization
