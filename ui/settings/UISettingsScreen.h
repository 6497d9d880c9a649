#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/records/DeviceData.h"
#include "core/store/ScreenEnvironment.h"
#include "engine/core/Task.h"
#include "game/Enums.h"
#include "interface/layer/AnimatedGroup.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"
#include "ui/settings/UISelectionButton.h"
#include "ui/settings/UITextLoc.h"

namespace quillory::engine {
class Engine;
}

namespace quillory::lindrel {

class WindowView;

// The settings window: the suit count of new deals, the switches (moves and time, unrestricted
// dealing, highlighting, automatic hints, tap to move, sound, music), the screen orientation,
// the current language and the version, and the ways to the statistics, themes, more games,
// how to play, languages, rating, the support mail and the terms and privacy pages.
//
// Each switch press sends its change to the store at once and animates the switch's
// "Selection" (1 on, 0 off) over ToggleSeconds; a press during a running animation animates
// after it. A changed suit count asks, when the settings close, whether to deal anew with it.
class UISettingsContent final : public AUIWindowContent {
public:
    static constexpr const char* PortraitTemplate = "UISettingsContent.V";
    static constexpr const char* LandscapeTemplate = "UISettingsContent.H";
    // Seconds a button that opens a screen stays disabled after a press.
    static constexpr float DisableSeconds = 0.5f;
    // Seconds a switch takes from one side to the other.
    static constexpr float ToggleSeconds = 0.15f;
    // The switches' parameter.
    static const int Selection;

    void SetSuitDealType(DealSuitType d);
    void SetMoves();
    void SetUnrestricted();
    void SetAutoHints();
    void SetSounds();
    void SetMusic();
    void SetHighlight();
    void SetTapToMove();
    void SetOrientation(OrientationType t);
    void OpenStatistics();
    void OpenThemes();
    void OpenMoreGames();
    void HowToPlay();
    void OpenLanguages();
    void OpenAppRater();
    void ContactUs();
    void OpenTerms();
    void OpenPrivacy();

    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override;
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override;
    void OnOrientationChanged(DeviceOrientation o, bool state) override;

    // Builds the window; `environment` gives the store's view, the dispatch of events, the
    // screens, the orientation setting, the address opener, the version and analytics.
    void Build(WindowView* view, bool landscape, ScreenEnvironment environment = {});

    // The controls, for the operations and tests.
    UISelectionButton& OneSuitBtn() const { return *m_OneSuitBtn; }
    UISelectionButton& TwoSuitBtn() const { return *m_TwoSuitBtn; }
    UISelectionButton& FourSuitBtn() const { return *m_FourSuitBtn; }
    UISelectionButton& AutoBtn() const { return *m_AutoBtn; }
    UISelectionButton& PortraitBtn() const { return *m_PortraitBtn; }
    UISelectionButton& LandscapeBtn() const { return *m_LandscapeBtn; }
    ui::Button& MovesBtn() const { return *m_MovesBtn; }
    ui::Button& UnrestrictedBtn() const { return *m_UnrestrictedBtn; }
    ui::Button& HighlightBtn() const { return *m_HighlightBtn; }
    ui::Button& AutoHintBtn() const { return *m_AutoHintBtn; }
    ui::Button& TapToMoveBtn() const { return *m_TapToMoveBtn; }
    ui::Button& SoundBtn() const { return *m_SoundBtn; }
    ui::Button& MusicBtn() const { return *m_MusicBtn; }
    ui::Button& StatisticsBtn() const { return *m_StatisticsBtn; }
    ui::Button& ThemesBtn() const { return *m_ThemesBtn; }
    ui::Button& MoreGamesBtn() const { return *m_MoreGamesBtn; }
    ui::Button& HowToPlayBtn() const { return *m_HowToPlayBtn; }
    ui::Button& LanguageBtn() const { return *m_LanguageBtn; }
    ui::Button& RateBtn() const { return *m_RateBtn; }
    ui::Button& ContactBtn() const { return *m_ContactBtn; }
    ui::Button& TermsBtn() const { return *m_TermsBtn; }
    ui::Button& PrivacyBtn() const { return *m_PrivacyBtn; }
    ui::Element& Restore() const { return *m_Restore; }
    ui::Label& TitleTxt() const { return *m_TitleTxt; }
    ui::Label& LanguageTxt() const { return *m_LanguageTxt; }
    ui::Label& VersionTxt() const { return *m_VersionTxt; }
    ui::AnimatedGroup& MovesAnimator() const { return *m_MovesAnimator; }
    ui::AnimatedGroup& UnrestrictedAnimator() const { return *m_UnrestrictedAnimator; }
    ui::AnimatedGroup& HighlightAnimator() const { return *m_HighlightAnimator; }
    ui::AnimatedGroup& AutoHintAnimator() const { return *m_AutoHintAnimator; }
    ui::AnimatedGroup& TapToMoveAnimator() const { return *m_TapToMoveAnimator; }
    ui::AnimatedGroup& SoundAnimator() const { return *m_SoundAnimator; }
    ui::AnimatedGroup& MusicAnimator() const { return *m_MusicAnimator; }

    // Set from a suit-count change to the close of the settings (shared by both windows).
    static bool ChangedSetting() { return s_ChangedSetting; }
    static bool DirtyGame() { return s_DirtyGame; }

    // The language's own name the settings show for `code`; empty for a code they name none
    // for (the layout's text then stays).
    static std::string LanguageName(std::string_view code);

private:
    void Show();
    void ShowLanguage();
    void ShowSuitMarks(DealSuitType suits);
    void ShowOrientationMarks(OrientationType t);
    void AnimateToggle(ui::AnimatedGroup* animator);
    engine::Task ToggleTask(ui::AnimatedGroup* animator);
    void DisableFor(ui::Button* button, float seconds);
    void ApplyTexts();
    ui::Label& Text(ui::Element& parent, const std::string& name, float size, engine::Color color,
                    const char* key, bool bold = false);

    ui::Element* m_Restore = nullptr;
    ui::Label* m_TitleTxt = nullptr;
    ui::AnimatedGroup* m_MovesAnimator = nullptr;
    ui::AnimatedGroup* m_HighlightAnimator = nullptr;
    ui::AnimatedGroup* m_AutoHintAnimator = nullptr;
    ui::AnimatedGroup* m_TapToMoveAnimator = nullptr;
    ui::AnimatedGroup* m_SoundAnimator = nullptr;
    ui::AnimatedGroup* m_MusicAnimator = nullptr;
    ui::AnimatedGroup* m_UnrestrictedAnimator = nullptr;
    ui::Label* m_LanguageTxt = nullptr;
    ui::Label* m_VersionTxt = nullptr;
    UISelectionButton* m_PortraitBtn = nullptr;
    UISelectionButton* m_LandscapeBtn = nullptr;
    UISelectionButton* m_AutoBtn = nullptr;
    UISelectionButton* m_OneSuitBtn = nullptr;
    UISelectionButton* m_TwoSuitBtn = nullptr;
    UISelectionButton* m_FourSuitBtn = nullptr;
    ui::Button* m_MovesBtn = nullptr;
    ui::Button* m_UnrestrictedBtn = nullptr;
    ui::Button* m_HighlightBtn = nullptr;
    ui::Button* m_AutoHintBtn = nullptr;
    ui::Button* m_TapToMoveBtn = nullptr;
    ui::Button* m_SoundBtn = nullptr;
    ui::Button* m_MusicBtn = nullptr;
    ui::Button* m_ThemesBtn = nullptr;
    ui::Button* m_StatisticsBtn = nullptr;
    ui::Button* m_HowToPlayBtn = nullptr;
    ui::Button* m_MoreGamesBtn = nullptr;
    ui::Button* m_LanguageBtn = nullptr;
    ui::Button* m_RateBtn = nullptr;
    ui::Button* m_ContactBtn = nullptr;
    ui::Button* m_TermsBtn = nullptr;
    ui::Button* m_PrivacyBtn = nullptr;
    engine::TaskHandle m_ToggleHandle;
    // The fixed texts, applied at every push and refresh; the last one is the language text's
    // layout text.
    std::vector<UITextLoc> m_Texts;
    UITextLoc m_LanguageLayoutText;
    std::unique_ptr<ui::Element> m_Detached;
    ScreenEnvironment m_Env;

    static inline bool s_ChangedSetting = false;
    static inline bool s_DirtyGame = false;
};

// The settings: the plain screen pattern; its close closes everything down to it.
class UISettingsScreen final : public AUIScreen {
public:
    void OnClose() override { PopToSelf(); }
    UISettingsContent* Content() const;
};

// Registers the settings' asset ("UISettingsScreen", a window per orientation), its contents,
// its operations ("UISettingsScreen.<Operation>" for every control, ".Close", ".Backdrop") and
// its catalogue entry. Its windows are made with `environment`, which must outlive the
// registration.
void RegisterSettingsScreen(engine::Engine& engine,
                            const ScreenEnvironment& environment = ScreenEnvironment::None());

}  // namespace quillory::lindrel
