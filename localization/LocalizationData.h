#pragma once

#include <string>
#include <tuple>
#include <type_traits>

#include "engine/json/Record.h"
#include "essentials/collections/UDictionary.h"

namespace brackenkit::localization {

namespace json = quillory::engine::json;

// Key to text: one language's table. Line breaks are stored as the two characters "\n".
using LocalizationDictionaryData = essentials::UDictionary<std::string, std::string>;

// One language of the database.
struct LocalizationData {
    bool m_IsDisabled = false;   // exists but may not be chosen
    bool m_IsRTL = false;        // written right to left
    std::string m_LanguageName;  // the language's own name, for the language list
    // The language's FontData asset in the font bundle; empty for the database's default.
    std::string m_FontAssetName;
    // Characters the fonts must cover besides the table's own; only the font checks read it.
    std::string m_ExtraCharacters;
    LocalizationDictionaryData m_Data;

    bool IsDisabled() const { return m_IsDisabled; }
    bool IsRTL() const { return m_IsRTL; }
    const std::string& LanguageName() const { return m_LanguageName; }
    const std::string& FontAssetName() const { return m_FontAssetName; }
    const std::string& ExtraCharacters() const { return m_ExtraCharacters; }
    const LocalizationDictionaryData& Data() const { return m_Data; }
    LocalizationDictionaryData& Data() { return m_Data; }

    friend constexpr auto RecordFields(std::type_identity<LocalizationData>) {
        return std::tuple{json::Field{"IsDisabled", &LocalizationData::m_IsDisabled},
                          json::Field{"IsRTL", &LocalizationData::m_IsRTL},
                          json::Field{"LanguageName", &LocalizationData::m_LanguageName},
                          json::Field{"FontAssetName", &LocalizationData::m_FontAssetName},
                          json::Field{"ExtraCharacters", &LocalizationData::m_ExtraCharacters},
                          json::Field{"_Data", &LocalizationData::m_Data}};
    }
};

// Language code (lower case: "en", "pt-br", "zh-hans") to its data, in the order the
// language list shows them.
using LocalizationDictionary = essentials::UDictionary<std::string, LocalizationData>;

// The database asset: every language, and where their fonts are.
struct LocalizationDatabase {
    LocalizationDictionary m_Localizations;
    std::string m_FontBundleName;   // the asset bundle holding the FontData assets
    std::string m_DefaultFontData;  // FontData used by languages that name none

    // The language of `lCode`; "en" when the database lacks the code; nullptr when it lacks both.
    const LocalizationData* GetLocalization(const std::string& lCode) const {
        if (const LocalizationData* data = m_Localizations.Find(lCode)) return data;
        return m_Localizations.Find("en");
    }

    friend constexpr auto RecordFields(std::type_identity<LocalizationDatabase>) {
        return std::tuple{json::Field{"Localizations", &LocalizationDatabase::m_Localizations},
                          json::Field{"FontBundleName", &LocalizationDatabase::m_FontBundleName},
                          json::Field{"DefaultFontData", &LocalizationDatabase::m_DefaultFontData}};
    }
};

// A font of the text layer: the path of a TrueType/OpenType file.
struct FontAsset {
    std::string m_Font;
    const std::string& Font() const { return m_Font; }

    friend constexpr auto RecordFields(std::type_identity<FontAsset>) {
        return std::tuple{json::Field{"Font", &FontAsset::m_Font}};
    }
};

using FontAssetDictionary = essentials::UDictionary<int, FontAsset>;

// One language's faces, by font id (text elements ask for an id, such as regular or bold).
struct FontData {
    FontAssetDictionary m_Fonts;
    const FontAssetDictionary& Fonts() const { return m_Fonts; }

    friend constexpr auto RecordFields(std::type_identity<FontData>) {
        return std::tuple{json::Field{"Fonts", &FontData::m_Fonts}};
    }
};

// Font ids the game's text elements use.
inline constexpr int kRegularFontID = 0;
inline constexpr int kBoldFontID = 1;

}  // namespace brackenkit::localization
