#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/json/Record.h"
#include "essentials/persistence/PersistentDataHelper.h"
#include "game/Enums.h"

namespace quillory::lindrel {

class IStartValues;

// The player's settings. Every setter saves; Initialize does not, so until the player
// changes something the first-start values are worked out again at each start.
class ConfigData : public brackenkit::essentials::PersistentDataHelper<ConfigData> {
public:
    // Whether the interface can be shown in a language (lower-case code). An empty
    // function accepts every code.
    using LanguageSupport = std::function<bool(std::string_view isoCode)>;

    // First-start values, only while the record has not been initialised: the interface
    // language from the device's language code, the start themes, every switch on except
    // music, one-suit deals.
    void Initialize(const IStartValues& startValues, std::string_view deviceLanguageCode,
                    const LanguageSupport& isSupported = {});

    // The interface language for a device language code: lower case; any code containing
    // "zh" is "zh-hans", "pt-pt" is "pt"; an empty or unsupported code is "en".
    static std::string InterfaceLanguageFor(std::string_view deviceLanguageCode,
                                            const LanguageSupport& isSupported);

    const std::string& CurBGTheme() const { return m_CurBGTheme; }
    const std::string& CurFrontCardTheme() const { return m_CurFrontCardTheme; }
    const std::string& CurBackCardTheme() const { return m_CurBackCardTheme; }
    bool Sound() const { return m_Sound; }
    bool Music() const { return m_Music; }
    bool AutoComplete() const { return m_AutoComplete; }
    const std::string& CurLanguageISO() const { return m_CurLanguageISO; }
    bool Moves() const { return m_Moves; }
    bool Unrestricted() const { return m_Unrestricted; }
    bool HighlightCards() const { return m_HighlightCards; }
    bool AutoHint() const { return m_AutoHint; }
    bool TapToMove() const { return m_TapToMove; }
    lindrel::DealSuitType DealSuitType() const { return m_DealSuitType; }
    bool Initialized() const { return m_Initialized; }

    void SetLanguage(std::string_view isoCode);
    void SetMusic(bool on);
    void SetSounds(bool on);
    void SetThemeFront(std::string_view themeID);
    void SetThemeBack(std::string_view themeID);
    void SetBgTheme(std::string_view themeID);
    void SetMoves(bool on);
    void SetUnrestricted(bool on);
    void SetHighlightCards(bool on);
    void SetAutoHint(bool on);
    void SetTapToMove(bool on);
    void SetDealSuitType(lindrel::DealSuitType dealSuitType);

    // After reading: a suit count other than 1, 2 or 4 makes the record unusable.
    brackenkit::essentials::LoadCheck CheckLoaded() {
        const auto suits = static_cast<int>(m_DealSuitType);
        if (suits != 1 && suits != 2 && suits != 4)
            return brackenkit::essentials::LoadCheck::Unusable("_DealSuitType is not 1, 2 or 4");
        return brackenkit::essentials::LoadCheck::Whole();
    }

    friend constexpr auto RecordFields(std::type_identity<ConfigData>) {
        namespace json = engine::json;
        using C = ConfigData;
        return std::tuple{json::Field{"_CurBGTheme", &C::m_CurBGTheme},
                          json::Field{"_CurFrontCardTheme", &C::m_CurFrontCardTheme},
                          json::Field{"_CurBackCardTheme", &C::m_CurBackCardTheme},
                          json::Field{"_Sound", &C::m_Sound},
                          json::Field{"_Music", &C::m_Music},
                          json::Field{"_AutoComplete", &C::m_AutoComplete},
                          json::Field{"_CurLanguageISO", &C::m_CurLanguageISO},
                          json::Field{"_Moves", &C::m_Moves},
                          json::Field{"_Unrestricted", &C::m_Unrestricted},
                          json::Field{"_HighlightCards", &C::m_HighlightCards},
                          json::Field{"_AutoHint", &C::m_AutoHint},
                          json::Field{"_TapToMove", &C::m_TapToMove},
                          json::Field{"_DealSuitType", &C::m_DealSuitType},
                          json::Field{"_Initialized", &C::m_Initialized}};
    }

private:
    std::string m_CurBGTheme;
    std::string m_CurFrontCardTheme;
    std::string m_CurBackCardTheme;
    bool m_Sound = true;
    bool m_Music = false;
    bool m_AutoComplete = true;
    std::string m_CurLanguageISO;
    bool m_Moves = false;
    bool m_Unrestricted = false;
    bool m_HighlightCards = false;
    bool m_AutoHint = false;
    bool m_TapToMove = false;
    lindrel::DealSuitType m_DealSuitType = lindrel::DealSuitType::One;
    bool m_Initialized = false;
};

}  // namespace quillory::lindrel
