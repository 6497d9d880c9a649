/*
 * Keeps one language of the database selected and serves its texts, fonts and culture. Setup
 * stores the database and font loader; Initialize then selects the first table through
 * ChangeLanguage, the one place that switches. A switch replaces code, table, name and fonts and
 * drops the cached culture before it calls the listeners, so they see the new language throughout.
 * The current table is a pointer into the stored database, and is null until a switch finds one.
 */
#include "localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>

#include "essentials/log/Log.h"

namespace brackenkit::localization {

namespace {
// GetTextValue returns a reference, so its "no text" answer needs a string that outlives the call.
const std::string kEmpty;

std::string ToLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}
}  // namespace

void LocalizationManager::Setup(LocalizationDatabase database, FontDataLoader fontLoader,
                                std::string defaultLangCode, std::string currentLanguageCode) {
    m_Database = std::move(database);
    m_FontLoader = std::move(fontLoader);
    m_DefaultLangCode = std::move(defaultLangCode);
    m_CurrentLanguageCode = std::move(currentLanguageCode);
    // The old pointer led into the replaced database. Null also makes the next ChangeLanguage go
    // ahead, even for a code that is already current.
    m_CurrentData = nullptr;
    m_SetUp = true;
}

void LocalizationManager::OnDestroy() {
    // The font data is static, so an instance that is not the existing one must leave it alone
    // when destroyed.
    if (Existing() == this) s_CurrentFontData.reset();
    SceneSingleton::OnDestroy();
}

void LocalizationManager::Initialize() {
    if (!m_SetUp) return;
    // The authored code is already "current", so the switch below goes ahead only because no
    // table is selected yet (see ChangeLanguage).
    const std::string authored = m_CurrentLanguageCode;
    // An empty authored code is passed as no value, which ChangeLanguage reads as the default
    // language.
    ChangeLanguage(authored.empty() ? std::optional<std::string_view>()
                                    : std::optional<std::string_view>(authored));
}

// Loads a language's fonts without switching to it. The code is looked up as given, and an unknown
// one, like a language that names no font, gets the database's default FontData.
std::shared_ptr<const FontData> LocalizationManager::LanguageFontData(std::string_view code) const {
    const LocalizationData* data = m_Database.m_Localizations.Find(std::string(code));
    std::string fontAsset = data != nullptr ? data->FontAssetName() : std::string();
    if (fontAsset.empty()) fontAsset = m_Database.m_DefaultFontData;
    return m_FontLoader ? m_FontLoader(m_Database.m_FontBundleName, fontAsset) : nullptr;
}

void LocalizationManager::ChangeLanguage(std::optional<std::string_view> languageCode) {
    const std::string requested(languageCode ? *languageCode : std::string_view(m_DefaultLangCode));
    // Exact, case-sensitive: "EN" while "en" is current switches again (and tells listeners).
    // While no table is selected the code alone proves nothing: the authored starting code is
    // current before its table has been loaded.
    if (requested == m_CurrentLanguageCode && m_CurrentData) return;

    // The table's codes are lower case, so "PT-BR" is found as "pt-br"; an unknown code gives way
    // to the default.
    m_CurrentLanguageCode = ToLower(requested);
    if (!m_Database.m_Localizations.ContainsKey(m_CurrentLanguageCode))
        m_CurrentLanguageCode = m_DefaultLangCode;
    // GetLocalization falls back to "en" by itself. If the default is "fr" and the database lacks
    // it, the code stays "fr" while the table is the English one.
    m_CurrentData = m_Database.GetLocalization(m_CurrentLanguageCode);
    if (m_CurrentData && m_CurrentData->IsDisabled()) {
        m_CurrentLanguageCode = m_DefaultLangCode;
        m_CurrentData = m_Database.GetLocalization(m_DefaultLangCode);
    }
    if (!m_CurrentData) {
        // Neither the language nor the default (nor "en") is in the database: keep going with
        // empty texts, which SetLocalizedText shows as their keys.
        essentials::LogError("[LocalizationManager] the database holds neither \"" + requested +
                             "\" nor the default language \"" + m_DefaultLangCode +
                             "\": rebuild the localization database");
    }
    m_CurrentLanguageName = m_CurrentData ? m_CurrentData->LanguageName() : std::string();

    std::string fontAsset = m_CurrentData ? m_CurrentData->FontAssetName() : std::string();
    if (fontAsset.empty()) fontAsset = m_Database.m_DefaultFontData;
    // Without a loader, or when loading fails, this becomes null; the switch still completes and
    // listeners are still called.
    s_CurrentFontData =
        m_FontLoader ? m_FontLoader(m_Database.m_FontBundleName, fontAsset) : nullptr;
    if (!s_CurrentFontData)
        essentials::LogWarning("[LocalizationManager] the font bundle \"" +
                               m_Database.m_FontBundleName + "\" lacks the FontData \"" +
                               fontAsset + "\": texts keep their fonts");

    // Must precede the listeners: one that calls GetCulture then triggers a fresh lookup for the
    // new code.
    m_Culture.reset();

    // Listeners may unregister (themselves or others) or register while they run: walk a copy,
    // and skip those removed meanwhile.
    const std::vector<Listener> listeners = m_Listeners;
    for (const Listener& listener : listeners) {
        // The serial identifies a single registration, which the owner cannot, as it may hold
        // several. If A's callback unregisters B, B is still in the copy but is skipped; one
        // registered meanwhile waits for the next switch.
        const bool stillRegistered =
            std::any_of(m_Listeners.begin(), m_Listeners.end(),
                        [&](const Listener& l) { return l.serial == listener.serial; });
        if (stillRegistered) listener.callback();
    }
}

// A missing key and a stored empty text give the same result. The reference points into the
// database, so it must not be kept across a new Setup.
const std::string& LocalizationManager::GetTextValue(const std::string& key) const {
    if (!m_CurrentData) return kEmpty;
    const std::string* text = m_CurrentData->Data().Find(key);
    return text ? *text : kEmpty;
}

bool LocalizationManager::IsLanguageRTL() const {
    if (m_CurrentData) return m_CurrentData->IsRTL();
    // With no table selected, the code alone decides.
    return m_CurrentLanguageCode == "he" || m_CurrentLanguageCode == "ar";
}

const Culture* LocalizationManager::GetCulture() {
    // Two optionals are nested: the outer one is empty until a lookup has been made, the inner one
    // when the lookup found no culture. A failed search through the cultures is thus not repeated
    // until the next switch.
    if (!m_Culture) m_Culture = Culture::Find(m_CurrentLanguageCode);
    return *m_Culture ? &**m_Culture : nullptr;
}

std::vector<std::pair<std::string, std::string>> LocalizationManager::GetSupportedLanguages()
    const {
    std::vector<std::pair<std::string, std::string>> languages;
    for (const auto& [code, data] : m_Database.m_Localizations)
        if (!data.IsDisabled()) languages.emplace_back(code, data.LanguageName());
    return languages;
}

bool LocalizationManager::IsLanguageSupported(std::string_view langCode) const {
    const LocalizationData* data = m_Database.m_Localizations.Find(std::string(langCode));
    return data && !data->IsDisabled();
}

void LocalizationManager::RegisterCallback(const void* owner, std::function<void()> callback) {
    // Calling an empty std::function throws, which would break off a switch halfway through its
    // listeners.
    if (!callback) return;
    m_Listeners.push_back({owner, std::move(callback), m_NextSerial++});
}

void LocalizationManager::UnregisterCallback(const void* owner) {
    // Removes all registrations of this owner. The pointer is just compared, not followed.
    std::erase_if(m_Listeners, [owner](const Listener& l) { return l.owner == owner; });
}

}  // namespace brackenkit::localization
