// Sections: the window's layout (Build), showing the settings (OnPush, Show), the switches and
// choices, the ways out (screens, mail, pages), and the registration of the operations.

#include "ui/settings/UISettingsScreen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/constants/CoreConstants.h"
#include "core/events/StoreEvents.h"
#include "core/records/IOrientationSetting.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIWindow.h"
#include "interface/messages/UIMessageHelper.h"
#include "localization/LocalizationTextExt.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/TwoWindowScreen.h"
#include "ui/screens/WindowView.h"
#include "ui/settings/SettingsLinks.h"

namespace quillory::lindrel {

using namespace ui::style;
using screens::PlaceBox;

// Must spell the name that AddSwitch binds. Show and ToggleTask reach the switch through this
// hash, so another name would leave knob and track where they are.
const int UISettingsContent::Selection = engine::Animator::StringToHash("Selection");

namespace {

constexpr float kRowHeight = 72.0f;
// A step is the height plus the gap below it: 8 between rows here, 12 between the links. Build
// subtracts that gap again after the last row of either kind.
constexpr float kRowStep = 80.0f;
constexpr float kChoiceHeight = 80.0f;
constexpr float kCaptionHeight = 44.0f;
constexpr float kLinkHeight = 84.0f;
constexpr float kLinkStep = 96.0f;
constexpr float kKnob = 54.0f;
constexpr float kKnobInset = 7.0f;

// Blends each channel, alpha included, in a straight line: t = 0 gives a, t = 1 gives b, and a
// channel going from 0.2 to 0.6 is 0.3 at t = 0.25. t is not clamped here; the caller does that.
engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// A flat, full-width row that is pressed anywhere.
ui::ButtonLook RowLook() {
    // Fields not set below keep the secondary button's values.
    ui::ButtonLook look = SecondaryButton();
    look.normal = PaperSunken;
    look.pressed = Line;
    look.outlineWidth = 0.0f;
    look.shadow = {};
    look.cornerRadius = RadiusS;
    return look;
}

// The switch drawn at the row's far end: a track that turns from grey to the accent and a knob
// that slides across, both following the group's "Selection".
ui::AnimatedGroup& AddSwitch(ui::Element& row) {
    auto& group = row.Add<ui::AnimatedGroup>("Switch");
    group.Rect().Place({1.0f, 0.5f}, {ToggleWidth, ToggleHeight}, {-SpaceM, 0.0f});
    group.Rect().SetPivot({1.0f, 0.5f});
    // Group, track and knob all let the pointer through, so that a tap on the switch reaches the
    // row, which carries the operation.
    group.SetBlocksPointer(false);
    auto& track = group.Add<ui::Panel>("Track", Line, ToggleHeight / 2.0f);
    track.Rect().Stretch({0, 0}, {1, 1});
    track.SetBlocksPointer(false);
    auto& knob = track.Add<ui::Panel>("Knob", Paper, kKnob / 2.0f);
    knob.Rect().SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    knob.Rect().SetPivot({0.0f, 0.5f});
    knob.Rect().SetSizeDelta({kKnob, kKnob});
    knob.SetShadow(ButtonShadow);
    knob.SetBlocksPointer(false);
    group.BindFloat("Selection", [&track, &knob](float v) {
        // Clamped so that a value outside 0 to 1 can neither push the knob off the track nor
        // overshoot the colours. At 0 the knob's left edge is 7 from the track's start; at 1 it is
        // at ToggleWidth - 61, which leaves the same 7 at the far end.
        const float t = std::clamp(v, 0.0f, 1.0f);
        const float travel = ToggleWidth - kKnob - 2.0f * kKnobInset;
        knob.Rect().SetAnchoredPosition({kKnobInset + t * travel, 0.0f});
        track.SetColor(Mix(Hex(0xB9B0A0), Accent, t));
    });
    // Starts the switch as off; Show later writes the value of the setting.
    group.Controller().SetFloat("Selection", 0.0f);
    return group;
}

}  // namespace

ui::Label& UISettingsContent::Text(ui::Element& parent, const std::string& name, float size,
                                   engine::Color color, const char* key, bool bold) {
    // Adds a left-aligned label and records it with its key in m_Texts, so that ApplyTexts sets it
    // again after a language change. Labels whose text does not come from a fixed key, such as the
    // version, must stay out of that list or they would be overwritten.
    ui::Label& label = screens::AddText(parent, name, size, color, ui::HorizontalAlign::Left, bold);
    m_Texts.push_back(UITextLoc(&label, key));
    return label;
}

// The window's layout.

void UISettingsContent::Build(WindowView* view, bool landscape, ScreenEnvironment environment) {
    // The environment came in by value, so this content keeps its own copy from here on.
    m_Env = std::move(environment);
    ui::Element* container = nullptr;
    if (view != nullptr) {
        view->BindControls("UISettingsScreen");
        container = &view->Container();
    } else {
        // Without a view the layout is still built in full, under an element that this content
        // owns. Only the window controls and the window's size are left out.
        m_Detached = std::make_unique<ui::Element>("Detached");
        container = m_Detached.get();
    }
    const float width = landscape ? WindowWidthLandscape : WindowWidthPortrait;
    // Landscape has two columns and three margins: left, middle and right. Portrait has one column
    // between two margins, and there leftX and rightX are the same, so the code below can place by
    // column in either layout.
    const float columnWidth = landscape ? (width - 3 * SpaceXL) / 2.0f : width - 2 * SpaceXL;
    const float leftX = SpaceXL;
    const float rightX = landscape ? 2 * SpaceXL + columnWidth : SpaceXL;

    auto& title =
        screens::AddText(*container, "Title", TitleSize, Ink, ui::HorizontalAlign::Center, true);
    screens::PlaceRow(title, SpaceL, 96.0f, SpaceXL + 96.0f);
    title.SetWrap(false);
    m_Texts.push_back(UITextLoc(&title, "SETTINGS"));
    m_TitleTxt = &title;

    // The layout's restore control, which the settings keep hidden.
    m_Restore = &container->Add<ui::Element>("Restore");
    m_Restore->SetActive(false);

    // A caption over a row of choices side by side; the bottom of the row.
    auto choices = [&](const char* name, float x, float top, const char* key,
                       std::initializer_list<std::pair<const char*, const char*>> buttons,
                       std::vector<UISelectionButton*>& made) {
        auto& caption =
            Text(*container, std::string(name) + "Caption", CaptionSize, InkMuted, key, true);
        PlaceBox(caption, x + SpaceXS, top, columnWidth - SpaceS, kCaptionHeight);
        const float gap = SpaceS;
        // The buttons and the gaps between them fill the column exactly: with three buttons, each
        // takes a third of what two gaps leave.
        const float each =
            (columnWidth - gap * static_cast<float>(buttons.size() - 1)) / buttons.size();
        float left = x;
        for (const auto& [operation, textKey] : buttons) {
            // The element is named after the part of the operation behind the dot:
            // "UISettingsScreen.SetOneSuit" gives "SetOneSuit".
            auto& button = container->Add<UISelectionButton>(
                std::string(operation).substr(std::string(operation).find('.') + 1), operation);
            PlaceBox(button, left, top + kCaptionHeight + SpaceXS, each, kChoiceHeight);
            m_Texts.push_back(UITextLoc(&button.Caption(), textKey));
            made.push_back(&button);
            left += each + gap;
        }
        return top + kCaptionHeight + SpaceXS + kChoiceHeight;
    };

    // A switch row: its caption at the near end, the switch at the far end.
    float rowTop = landscape ? 152.0f : 0.0f;
    // rowTop is captured by reference and moves down one step per call, so the order of the calls
    // is the order of the rows. The row's switch is handed back through `animator`, for Show and
    // the setters to drive.
    auto toggleRow = [&](const char* name, const char* operation, const char* key,
                         ui::AnimatedGroup*& animator) -> ui::Button* {
        auto& row = screens::AddButton(*container, name, operation, RowLook(), CaptionSize);
        PlaceBox(row, leftX, rowTop, columnWidth, kRowHeight);
        // The button's own caption is replaced by a left-aligned label. Its right inset is the
        // switch's width plus a margin on both sides, so a long text stays clear of the switch.
        row.Caption().SetActive(false);
        auto& label = Text(row, "Label", BodySize * 0.9f, Ink, key);
        label.Rect().Stretch({0, 0}, {1, 1}, SpaceM, 0.0f, ToggleWidth + 2 * SpaceM, 0.0f);
        animator = &AddSwitch(row);
        rowTop += kRowStep;
        return &row;
    };

    std::vector<UISelectionButton*> suits;
    std::vector<UISelectionButton*> orientations;
    float top = 152.0f;
    top = choices("Suits", rightX, top, "SUIT_COUNT",
                  {{"UISettingsScreen.SetOneSuit", "ONE_SUIT"},
                   {"UISettingsScreen.SetTwoSuits", "TWO_SUITS"},
                   {"UISettingsScreen.SetFourSuits", "FOUR_SUITS"}},
                  suits);
    // The indices follow the order of the list passed to `choices`; reordering that list means
    // changing these lines too.
    m_OneSuitBtn = suits[0];
    m_TwoSuitBtn = suits[1];
    m_FourSuitBtn = suits[2];

    // In portrait the rows continue below the suit choices. In landscape they keep their start at
    // 152, level with the suit choices in the other column.
    if (!landscape) rowTop = top + SpaceL;
    m_MovesBtn = toggleRow("MovesBtn", "UISettingsScreen.SetMoves", "SHOW_MOVES", m_MovesAnimator);
    m_UnrestrictedBtn = toggleRow("UnrestrictedBtn", "UISettingsScreen.SetUnrestricted",
                                  "UNRESTRICTED_DEAL", m_UnrestrictedAnimator);
    m_HighlightBtn = toggleRow("HighlightBtn", "UISettingsScreen.SetHighlight", "HIGHLIGHT_CARDS",
                               m_HighlightAnimator);
    m_AutoHintBtn =
        toggleRow("AutoHintBtn", "UISettingsScreen.SetAutoHints", "AUTO_HINTS", m_AutoHintAnimator);
    m_TapToMoveBtn = toggleRow("TapToMoveBtn", "UISettingsScreen.SetTapToMove", "TAP_TO_MOVE",
                               m_TapToMoveAnimator);
    m_SoundBtn = toggleRow("SoundBtn", "UISettingsScreen.SetSounds", "SOUND", m_SoundAnimator);
    m_MusicBtn = toggleRow("MusicBtn", "UISettingsScreen.SetMusic", "MUSIC", m_MusicAnimator);

    // The language row: its caption, and the current language's own name at the far end.
    m_LanguageBtn = &screens::AddButton(*container, "LanguageBtn", "UISettingsScreen.OpenLanguages",
                                        RowLook(), CaptionSize);
    PlaceBox(*m_LanguageBtn, leftX, rowTop, columnWidth, kRowHeight);
    // Built like a switch row, but with the row halved: the label gets the left half, the
    // language's name the right half, less the room for the chevron.
    m_LanguageBtn->Caption().SetActive(false);
    auto& languageLabel = Text(*m_LanguageBtn, "Label", BodySize * 0.9f, Ink, "LANGUAGE");
    languageLabel.Rect().Stretch({0, 0}, {0.5f, 1}, SpaceM, 0.0f, 0.0f, 0.0f);
    m_LanguageTxt = &screens::AddText(*m_LanguageBtn, "LanguageTxt", BodySize * 0.9f, Accent,
                                      ui::HorizontalAlign::Right, true);
    m_LanguageTxt->Rect().Stretch({0.5f, 0}, {1, 1}, 0.0f, 0.0f, SpaceL + SpaceS, 0.0f);
    // Kept apart from m_Texts on purpose of order: ApplyTexts must not replace the language's
    // name, and ShowLanguage applies this text only when it finds no name.
    m_LanguageLayoutText = UITextLoc(m_LanguageTxt, "LANGUAGE");
    auto& chevron = screens::AddText(*m_LanguageBtn, "Chevron", BodySize, InkMuted,
                                     ui::HorizontalAlign::Center, true);
    chevron.Rect().Place({1.0f, 0.5f}, {SpaceL, kRowHeight}, {-SpaceXS, 0.0f});
    chevron.Rect().SetPivot({1.0f, 0.5f});
    chevron.SetText("\xE2\x80\xBA");
    rowTop += kRowStep;

    // In landscape the orientation choices follow the suit choices in the right column. In
    // portrait they follow the language row, whose step has already added a gap of 8.
    top = landscape ? top + SpaceL : rowTop + SpaceS;
    top = choices("Orientation", rightX, top, "ORIENTATION",
                  {{"UISettingsScreen.SetAutoOrientation", "ORIENT_AUTO"},
                   {"UISettingsScreen.SetPortrait", "ORIENT_PORTRAIT"},
                   {"UISettingsScreen.SetLandscape", "ORIENT_LANDSCAPE"}},
                  orientations);
    m_AutoBtn = orientations[0];
    m_PortraitBtn = orientations[1];
    m_LandscapeBtn = orientations[2];

    // The ways out: three to a row.
    top += SpaceL;
    // `button` points at the member that receives the finished button, so one loop can fill all
    // the members.
    struct Link {
        ui::Button** button;
        const char* name;
        const char* operation;
        const char* key;
    };
    const Link links[] = {
        {&m_StatisticsBtn, "StatisticsBtn", "UISettingsScreen.OpenStatistics", "STATISTICS"},
        {&m_ThemesBtn, "ThemesBtn", "UISettingsScreen.OpenThemes", "THEMES"},
        {&m_HowToPlayBtn, "HowToPlayBtn", "UISettingsScreen.HowToPlay", "HOW_TO_PLAY"},
        {&m_MoreGamesBtn, "MoreGamesBtn", "UISettingsScreen.OpenMoreGames", "MORE_GAMES"},
        {&m_RateBtn, "RateBtn", "UISettingsScreen.OpenAppRater", "RATE_US"},
        {&m_ContactBtn, "ContactBtn", "UISettingsScreen.ContactUs", "CONTACT_US"},
        {&m_TermsBtn, "TermsBtn", "UISettingsScreen.OpenTerms", "TERMS"},
        {&m_PrivacyBtn, "PrivacyBtn", "UISettingsScreen.OpenPrivacy", "PRIVACY"},
    };
    const float gap = SpaceS;
    // Three links and two gaps fill the column.
    const float each = (columnWidth - 2 * gap) / 3.0f;
    const int count = static_cast<int>(std::size(links));
    for (int i = 0; i < count; ++i) {
        const int row = i / 3;
        // With 8 links the last row holds min(3, 8 - 6) = 2. Its free width is one link and one
        // gap, so it starts half of that further right; for a full row the shift is zero.
        const int inRow = std::min(3, count - row * 3);
        // A short last row is centred under the full ones.
        const float rowLeft = rightX + (columnWidth - (inRow * each + (inRow - 1) * gap)) / 2.0f;
        const Link& link = links[i];
        auto& button = screens::AddButton(*container, link.name, link.operation, SecondaryButton(),
                                          CaptionSize);
        PlaceBox(button, rowLeft + static_cast<float>(i % 3) * (each + gap),
                 top + static_cast<float>(row) * kLinkStep, each, kLinkHeight);
        m_Texts.push_back(UITextLoc(&button.Caption(), link.key));
        *link.button = &button;
    }
    // Rounds up to whole rows and drops the gap under the last one: 8 links make 3 rows, so top
    // grows by 3 * 96 - 12 = 276.
    top += static_cast<float>((count + 2) / 3) * kLinkStep - (kLinkStep - kLinkHeight);

    m_VersionTxt = &screens::AddText(*container, "VersionTxt", CaptionSize * 0.9f, InkMuted,
                                     ui::HorizontalAlign::Center);
    // The version goes below the longer column. In landscape the left one ends at 784: eight rows
    // of 80 from 152, less the last gap of 8. In portrait the links come last, so top is the
    // larger value.
    const float bottom = std::max(top, rowTop - (kRowStep - kRowHeight));
    PlaceBox(*m_VersionTxt, SpaceXL, bottom + SpaceS, width - 2 * SpaceXL, 40.0f);

    if (view != nullptr) view->SetWindowSize({width, bottom + SpaceS + 40.0f + SpaceM});
    // Fills in the keyed texts only. Switches, marks, version and language name depend on the
    // environment's data and wait for Show.
    ApplyTexts();
}

UISettingsContent* UISettingsScreen::Content() const {
    // Null without a window, and also when the window's content is of another type; Pressing
    // relies on this.
    return Window() != nullptr ? dynamic_cast<UISettingsContent*>(Window()->Content()) : nullptr;
}

// Showing the settings.

std::string UISettingsContent::LanguageName(std::string_view code) {
    // The codes are compared exactly, and both "pt-pt" and "pt" lead to the same name.
    static const std::pair<const char*, const char*> kNames[] = {
        {"en", "English"},        {"es", "Español"},
        {"fr", "Français"},       {"de", "Deutsch"},
        {"it", "Italiano"},       {"pt-pt", "Português (PT)"},
        {"pt", "Português (PT)"}, {"pt-br", "Português (BR)"},
        {"nl", "Nederlands"},     {"pl", "Polski"},
        {"tr", "Türkçe"},         {"jp", "日本語"},
        {"hi", "हिन्दी"},
    };
    for (const auto& [known, name] : kNames)
        if (code == known) return name;
    // An empty name tells ShowLanguage to fall back to the layout's text.
    return {};
}

void UISettingsContent::ApplyTexts() {
    for (const UITextLoc& text : m_Texts) text.Apply();
}

void UISettingsContent::OnPush(const std::shared_ptr<ScreenData>&) {
    // Cleared at each opening, so that OnPop asks only about changes made since this push.
    s_ChangedSetting = false;
    s_DirtyGame = false;
    Show();
}

void UISettingsContent::Show() {
    // Brings the whole window in line with the stored settings. It reads everything anew and
    // changes no setting, so it can be repeated; OnPush and OnOrientationChanged both depend on
    // that.
    ApplyTexts();
    m_Restore->SetActive(false);
    screens::SetLiteralText(*m_VersionTxt, "v" + m_Env.AppVersion);

    const ConfigData& config = m_Env.View().ConfigData();
    const std::pair<ui::AnimatedGroup*, bool> toggles[] = {
        {m_MovesAnimator, config.Moves()},
        {m_UnrestrictedAnimator, config.Unrestricted()},
        {m_HighlightAnimator, config.HighlightCards()},
        {m_AutoHintAnimator, config.AutoHint()},
        {m_TapToMoveAnimator, config.TapToMove()},
        {m_SoundAnimator, config.Sound()},
        {m_MusicAnimator, config.Music()},
    };
    // Written straight to the switch, without the slide that AnimateToggle gives a tap.
    for (const auto& [animator, on] : toggles)
        animator->Controller().SetFloat(Selection, on ? 1.0f : 0.0f);

    ShowSuitMarks(config.DealSuitType());
    // Without an orientation setting to ask, portrait is marked.
    ShowOrientationMarks(m_Env.Orientation != nullptr ? m_Env.Orientation->OrientationSetting()
                                                      : OrientationType::Portrait);
    ShowLanguage();
}

void UISettingsContent::ShowLanguage() {
    // The name is looked up by the store's current code, so the store must hold the new language
    // before this runs.
    const std::string name = LanguageName(m_Env.View().ConfigData().CurLanguageISO());
    // A language without a name here keeps the layout's text, in the current language.
    if (name.empty())
        m_LanguageLayoutText.Apply();
    else
        screens::SetLiteralText(*m_LanguageTxt, name);
}

void UISettingsContent::ShowSuitMarks(DealSuitType suits) {
    // Sets all three marks from one value, so choosing one clears the others.
    m_OneSuitBtn->SetData(suits == DealSuitType::One);
    m_TwoSuitBtn->SetData(suits == DealSuitType::Two);
    m_FourSuitBtn->SetData(suits == DealSuitType::Four);
}

void UISettingsContent::ShowOrientationMarks(OrientationType t) {
    // As with the suits, each mark is compared with the same value, so no more than one can be
    // lit.
    m_AutoBtn->SetData(t == OrientationType::Auto);
    m_PortraitBtn->SetData(t == OrientationType::Portrait);
    m_LandscapeBtn->SetData(t == OrientationType::Landscape);
}

void UISettingsContent::OnRefresh() {
    // A refresh follows every language change: the fixed texts take the new language and fonts.
    ApplyTexts();
    // Switches and marks are left alone here, so a refresh does not cut a running slide short.
    ShowLanguage();
}

void UISettingsContent::OnOrientationChanged(DeviceOrientation, bool state) {
    // Each layout has its own switches and marks, and a tap updates only those of the content it
    // reached. Reading the settings again brings this layout level with changes made in the other
    // one.
    Show();
    if (!state) return;
    if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
}

void UISettingsContent::OnPop() {
    // Both windows close; only the one on screen asks.
    if (s_ChangedSetting && Object().ActiveInHierarchy())
        UIMessageHelper::ShowSettingChanged(s_DirtyGame);
}

// The switches and choices.

void UISettingsContent::AnimateToggle(ui::AnimatedGroup* animator) {
    // The switches share this one handle, and the policy asks a new slide to wait for the one that
    // is running. ToggleTask depends on that order, because it takes its direction from where the
    // switch stands.
    m_ToggleHandle.Start(*this, ToggleTask(animator), engine::StartPolicy::WaitForRunning);
}

engine::Task UISettingsContent::ToggleTask(ui::AnimatedGroup* animator) {
    engine::Animator& controller = animator->Controller();
    // Read when the task runs, not at the tap, so a slide that waited sees the end value of the
    // one before. A switch at 0 goes to 1; one at 1 goes to 0. The 0.1 leaves room for a value
    // that is not exactly zero.
    const float from = controller.GetFloat(Selection);
    const float target = from < 0.1f ? 1.0f : 0.0f;
    Tweens()
        .Float(this, from, target, ToggleSeconds,
               [&controller](float v) { controller.SetFloat(Selection, v); })
        .OnComplete([&controller, target] { controller.SetFloat(Selection, target); });
    // The task lasts as long as the slide. The target is then written once more, so that the
    // switch rests on the exact value when the task ends, whether or not the tween's last step has
    // come by then.
    co_await engine::WaitSeconds(ToggleSeconds);
    controller.SetFloat(Selection, target);
}

void UISettingsContent::SetSuitDealType(DealSuitType d) {
    // Choosing the current suit count again must not set the flags, or closing the window would
    // report a change that never happened.
    if (d == m_Env.View().ConfigData().DealSuitType()) return;
    s_ChangedSetting = true;
    s_DirtyGame = true;
    m_Env.Send(ChangeDealSuitType(d));
    // The marks follow the chosen value directly and do not wait for the store.
    ShowSuitMarks(d);
}

void UISettingsContent::SetMoves() {
    // The event carries the opposite of the stored value, while the slide goes by the switch's own
    // position. The two agree because Show sets the switch from the same record: with moves on,
    // the switch slides from 1 to 0 and the event carries false.
    AnimateToggle(m_MovesAnimator);
    m_Env.Send(ChangeMovesSettingEvent(!m_Env.View().ConfigData().Moves()));
}

void UISettingsContent::SetUnrestricted() {
    // Unlike the suit count, this leaves both change flags alone, so closing the window asks
    // nothing because of it.
    AnimateToggle(m_UnrestrictedAnimator);
    m_Env.Send(ChangeUnrestrictedSetting(!m_Env.View().ConfigData().Unrestricted()));
}

void UISettingsContent::SetAutoHints() {
    AnimateToggle(m_AutoHintAnimator);
    m_Env.Send(ChangeAutoHintSettingEvent(!m_Env.View().ConfigData().AutoHint()));
}

void UISettingsContent::SetSounds() {
    AnimateToggle(m_SoundAnimator);
    m_Env.Send(ChangeSoundEvent(!m_Env.View().ConfigData().Sound()));
}

void UISettingsContent::SetMusic() {
    AnimateToggle(m_MusicAnimator);
    m_Env.Send(ChangeMusicEvent(!m_Env.View().ConfigData().Music()));
}

// Highlighting and tap-to-move have no event of their own in the store's table; the store's
// setting events write them into the settings record, which saves, and the board reads them
// from there at its next hint or tap.
void UISettingsContent::SetHighlight() {
    AnimateToggle(m_HighlightAnimator);
    m_Env.Send(ChangeHighlightSettingEvent(!m_Env.View().ConfigData().HighlightCards()));
}

void UISettingsContent::SetTapToMove() {
    AnimateToggle(m_TapToMoveAnimator);
    m_Env.Send(ChangeTapToMoveSettingEvent(!m_Env.View().ConfigData().TapToMove()));
}

void UISettingsContent::SetOrientation(OrientationType t) {
    // Does nothing without an orientation setting or when the choice is already current. The value
    // goes to that setting directly, not through a store event.
    if (m_Env.Orientation == nullptr || t == m_Env.Orientation->OrientationSetting()) return;
    m_Env.Orientation->SetOrientation(t);
    ShowOrientationMarks(t);
}

// The ways out.

void UISettingsContent::DisableFor(ui::Button* button, float seconds) {
    // Turns the button off and back on after `seconds`, so that a second tap in that time does not
    // open the same screen again. Operations made by Pressing respect this too, since they ask
    // CanPress first.
    if (button == nullptr) return;
    button->SetEnabled(false);
    DelayedCall(seconds, [button] { button->SetEnabled(true); });
}

void UISettingsContent::OpenStatistics() {
    // The screen is pushed first and its button paused afterwards; OpenThemes and HowToPlay keep
    // the same order.
    m_Env.Push(ScreenIDs::StatisticsID, nullptr, std::string(Constants::StatisticsScreen));
    m_Env.Log("OpenStatistics_Clicked");
    DisableFor(m_StatisticsBtn, DisableSeconds);
}

void UISettingsContent::OpenThemes() {
    m_Env.Push(ScreenIDs::ThemesID, nullptr, std::string(Constants::ThemesScreen));
    m_Env.Log("OpenThemes_Clicked");
    DisableFor(m_ThemesBtn, DisableSeconds);
}

void UISettingsContent::OpenMoreGames() {
    m_Env.Push(ScreenIDs::GamesID, nullptr, std::string(Constants::GamesScreen));
}

void UISettingsContent::HowToPlay() {
    auto data = std::make_shared<ScreenData>();
    // Opened from here, the tutorial is asked to hide its play control and to keep its close
    // control.
    data->Add(ScreenDataConstants::HidePlay, true);
    data->Add(ScreenDataConstants::HideClose, false);
    // `data` is moved into the call and is empty afterwards.
    m_Env.Push(ScreenIDs::TutorialID, std::move(data), std::string(Constants::TutorialScreen));
    m_Env.Log("OpenHowToPlay_Clicked");
    DisableFor(m_HowToPlayBtn, DisableSeconds);
}

void UISettingsContent::OpenLanguages() {
    m_Env.Push(ScreenIDs::LanguageID, nullptr, std::string(Constants::LanguageScreen));
}

void UISettingsContent::OpenAppRater() {
    m_Env.Push(ScreenIDs::AppRaterID, nullptr, std::string(Constants::AppRaterScreen));
}

void UISettingsContent::ContactUs() {
    // The facts are read at each tap, and SupportMailLink puts them into the mail's body already
    // encoded.
    m_Env.OpenUrl(settings::SupportMailLink(Constants::SupportEmail, settings::ReadSystemFacts(),
                                            m_Env.AppVersion));
}

void UISettingsContent::OpenTerms() {
    // The language is read at the tap, so the page follows a change made while the settings were
    // open. An empty services address selects the built-in host.
    m_Env.OpenUrl(settings::LegalPageUrl(
        m_Env.ServicesAddress, m_Env.View().ConfigData().CurLanguageISO(), Constants::TermsPage));
}

void UISettingsContent::OpenPrivacy() {
    // Differs from OpenTerms only in the page.
    m_Env.OpenUrl(settings::LegalPageUrl(
        m_Env.ServicesAddress, m_Env.View().ConfigData().CurLanguageISO(), Constants::PrivacyPage));
}

// The registration.

namespace {

// An operation that runs `operation` as its button would: only while the screen's window shows
// and the button takes taps.
template <class Control>
std::function<bool(UISettingsScreen&)> Pressing(Control& (UISettingsContent::*button)() const,
                                                std::function<void(UISettingsContent&)> operation) {
    // The button is kept as a pointer to a getter, not as an element, so it is looked up at each
    // call on the content the screen has at that time. The closure owns `operation`, which
    // therefore outlives the tables it was registered from.
    return [button, operation = std::move(operation)](UISettingsScreen& s) {
        UISettingsContent* content = s.Content();
        // The null test must stay first: Content is null when there is no window, and Window() is
        // dereferenced right after it. False tells the caller that nothing was run.
        if (content == nullptr || !s.Window()->Root()->ActiveInHierarchy()) return false;
        if (!(content->*button)().CanPress()) return false;
        operation(*content);
        return true;
    };
}

}  // namespace

void RegisterSettingsScreen(engine::Engine& engine, const ScreenEnvironment& environment) {
    // The builder keeps a reference to `environment`, which must therefore outlive the
    // registration. Each content it builds gets a copy, as Build takes the environment by value.
    screens::RegisterTwoWindowScreen<UISettingsScreen, UISettingsContent>(
        engine, std::string(Constants::SettingsScreen),
        [&environment](engine::SceneObject& object, UISettingsContent& content, bool landscape) {
            content.Build(WindowView::Above(object), landscape, environment);
        });

    using C = UISettingsContent;
    using Operation = std::function<void(C&)>;
    // Controls and choices need separate tables because their getters return different button
    // types, and pointers to such members do not convert into each other. Pressing is a template
    // for the same reason.
    struct Control {
        const char* name;
        ui::Button& (C::*button)() const;
        Operation operation;
    };
    // Each name must equal what follows "UISettingsScreen." in the operation given to the button
    // in Build; otherwise the button names an operation that this table does not register. The
    // setters fit Operation as they are, since std::function can call a member function on the
    // content passed to it.
    const Control controls[] = {
        {"SetMoves", &C::MovesBtn, &C::SetMoves},
        {"SetUnrestricted", &C::UnrestrictedBtn, &C::SetUnrestricted},
        {"SetHighlight", &C::HighlightBtn, &C::SetHighlight},
        {"SetAutoHints", &C::AutoHintBtn, &C::SetAutoHints},
        {"SetTapToMove", &C::TapToMoveBtn, &C::SetTapToMove},
        {"SetSounds", &C::SoundBtn, &C::SetSounds},
        {"SetMusic", &C::MusicBtn, &C::SetMusic},
        {"OpenStatistics", &C::StatisticsBtn, &C::OpenStatistics},
        {"OpenThemes", &C::ThemesBtn, &C::OpenThemes},
        {"OpenMoreGames", &C::MoreGamesBtn, &C::OpenMoreGames},
        {"HowToPlay", &C::HowToPlayBtn, &C::HowToPlay},
        {"OpenLanguages", &C::LanguageBtn, &C::OpenLanguages},
        {"OpenAppRater", &C::RateBtn, &C::OpenAppRater},
        {"ContactUs", &C::ContactBtn, &C::ContactUs},
        {"OpenTerms", &C::TermsBtn, &C::OpenTerms},
        {"OpenPrivacy", &C::PrivacyBtn, &C::OpenPrivacy},
    };
    OperationRegistry& registry = OperationRegistry::Shared();
    for (const Control& control : controls)
        registry.Register<UISettingsScreen>(std::string("UISettingsScreen.") + control.name,
                                            Pressing(control.button, control.operation));
    // The choices: each button sets its value.
    struct Choice {
        const char* name;
        UISelectionButton& (C::*button)() const;
        Operation operation;
    };
    // The setters here take a value besides the content, so each entry wraps its own in a lambda.
    // The names must match those passed to `choices` in Build.
    const Choice choices[] = {
        {"SetOneSuit", &C::OneSuitBtn,
         [](C& c) {
             c.SetSuitDealType(DealSuitType::One);
         }},
        {"SetTwoSuits", &C::TwoSuitBtn,
         [](C& c) {
             c.SetSuitDealType(DealSuitType::Two);
         }},
        {"SetFourSuits", &C::FourSuitBtn,
         [](C& c) {
             c.SetSuitDealType(DealSuitType::Four);
         }},
        {"SetAutoOrientation", &C::AutoBtn,
         [](C& c) {
             c.SetOrientation(OrientationType::Auto);
         }},
        {"SetPortrait", &C::PortraitBtn,
         [](C& c) {
             c.SetOrientation(OrientationType::Portrait);
         }},
        {"SetLandscape", &C::LandscapeBtn,
         [](C& c) {
             c.SetOrientation(OrientationType::Landscape);
         }},
    };
    for (const Choice& choice : choices)
        registry.Register<UISettingsScreen>(std::string("UISettingsScreen.") + choice.name,
                                            Pressing(choice.button, choice.operation));
    // Uses the same prefix as BindControls in Build; the two have to change together.
    registry.RegisterWindowControls<UISettingsScreen>("UISettingsScreen");

    // The close operation named here carries that prefix as well.
    ScreenCatalogue::Shared().Add({std::string(Constants::SettingsScreen), ScreenIDs::SettingsID,
                                   nullptr, "UISettingsScreen.Close"});
}

}  // namespace quillory::lindrel
