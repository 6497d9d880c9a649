/*
 * Holds the player's settings. Initialize fills in starting values in memory, and each setter
 * changes one field and then saves. The m_Initialized flag is part of the record, so the first
 * save after Initialize also makes the starting language and themes permanent.
 */
#include "core/records/ConfigData.h"

#include <algorithm>
#include <cctype>

#include "core/records/IStartValues.h"

namespace quillory::lindrel {

// The order matters: lower-casing lets the literals match, and the mappings run before the support
// test, so isSupported is asked about the mapped code. "zh-TW" becomes "zh-tw" and then "zh-hans",
// "PT-PT" becomes "pt", and an empty code becomes "en" without a call to isSupported.
std::string ConfigData::InterfaceLanguageFor(std::string_view deviceLanguageCode,
                                             const LanguageSupport& isSupported) {
    std::string code(deviceLanguageCode);
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (code.find("zh") != std::string::npos) code = "zh-hans";
    if (code == "pt-pt") code = "pt";
    // The fallback "en" is not itself put to isSupported.
    if (code.empty() || (isSupported && !isSupported(code))) code = "en";
    return code;
}

void ConfigData::Initialize(const IStartValues& startValues, std::string_view deviceLanguageCode,
                            const LanguageSupport& isSupported) {
    // Once the flag is set, later changes to the configured start values no longer reach this
    // record.
    if (m_Initialized) return;
    m_CurLanguageISO = InterfaceLanguageFor(deviceLanguageCode, isSupported);
    m_CurBGTheme = startValues.StartBackground();
    m_CurFrontCardTheme = startValues.StartFront();
    m_CurBackCardTheme = startValues.StartBack();
    m_TapToMove = true;
    m_Moves = true;
    m_Unrestricted = true;
    m_HighlightCards = true;
    m_AutoHint = true;
    // The qualifier is needed because the accessor DealSuitType() hides the enum's name inside the
    // class.
    m_DealSuitType = lindrel::DealSuitType::One;
    m_Initialized = true;
}

// The code is stored as given, without the mapping of InterfaceLanguageFor.
void ConfigData::SetLanguage(std::string_view isoCode) {
    m_CurLanguageISO = std::string(isoCode);
    Save(false);
}

void ConfigData::SetMusic(bool on) {
    m_Music = on;
    Save(false);
}

void ConfigData::SetSounds(bool on) {
    m_Sound = on;
    Save(false);
}

void ConfigData::SetThemeFront(std::string_view themeID) {
    m_CurFrontCardTheme = std::string(themeID);
    Save(false);
}

void ConfigData::SetThemeBack(std::string_view themeID) {
    m_CurBackCardTheme = std::string(themeID);
    Save(false);
}

void ConfigData::SetBgTheme(std::string_view themeID) {
    m_CurBGTheme = std::string(themeID);
    Save(false);
}

void ConfigData::SetMoves(bool on) {
    m_Moves = on;
    Save(false);
}

void ConfigData::SetUnrestricted(bool on) {
    m_Unrestricted = on;
    Save(false);
}

void ConfigData::SetHighlightCards(bool on) {
    m_HighlightCards = on;
    Save(false);
}

void ConfigData::SetAutoHint(bool on) {
    m_AutoHint = on;
    Save(false);
}

void ConfigData::SetTapToMove(bool on) {
    m_TapToMove = on;
    Save(false);
}

void ConfigData::SetDealSuitType(lindrel::DealSuitType dealSuitType) {
    m_DealSuitType = dealSuitType;
    Save(false);
}

}  // namespace quillory::lindrel
