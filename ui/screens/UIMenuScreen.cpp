/*
 * Builds the menu's window from widgets, fills it from the store whenever the screen is pushed,
 * and turns its four entries into game events or further screens. The builder passed on in
 * RegisterMenuScreen runs Build, which keeps pointers to the widgets; OnPush writes badges,
 * entries, level and bar through those pointers, so Build has to come first. A press travels by
 * operation name through the registry to PressContent, which gets the entry's button and handler.
 * New game and replay wait for an answer and check a shared flag before they touch the content
 * again, while the other two close the menu and push their screen at once.
 */
#include "ui/screens/UIMenuScreen.h"

#include <string>

#include "core/config/GameConfig.h"
#include "core/config/RemoteConfigRules.h"
#include "core/daily/DayKeys.h"
#include "core/events/StoreEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIText.h"
#include "interface/manager/UIWindow.h"
#include "interface/messages/UIMessageHelper.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/TwoWindowScreen.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {

using namespace ui::style;
using screens::PlaceBox;

namespace {

// A round red badge with a count, at the top-right corner of `button`.
ui::Element& AddBadge(ui::Element& button, ui::Label*& text) {
    // The radius of 30 is half the 60 by 60 box, which makes the panel a circle.
    auto& badge = button.Add<ui::Panel>("Counter", Danger, 30.0f);
    badge.Rect().Place({1.0f, 1.0f}, {60.0f, 60.0f}, {12.0f, 12.0f});
    badge.SetOutline(4.0f, Paper);
    // The badge lies over the button's corner, so it must let the pointer through or that corner
    // would stop taking presses.
    badge.SetBlocksPointer(false);
    text =
        &screens::AddText(badge, "Text", CaptionSize, OnAccent, ui::HorizontalAlign::Center, true);
    text->Rect().Stretch({0, 0}, {1, 1}, 4, 2, 4, 0);
    return badge;
}

// A menu entry: an icon disc on the left of a caption.
ui::Button& AddEntry(ui::Element& parent, const char* name, const char* operation,
                     const ui::ButtonLook& look, const char* key, const char* glyph,
                     engine::Color disc) {
    // `operation` has to match a name registered in RegisterMenuScreen exactly, as the string is
    // the link between the button and its handler.
    ui::Button& button = screens::AddButton(parent, name, operation, look, ButtonSize);
    button.Rect().Stretch({0, 0}, {1, 1});
    // The left inset of 120 keeps the caption clear of the icon, which takes 72 units from SpaceL
    // on.
    button.Caption().Rect().Stretch({0, 0}, {1, 1}, 120.0f, SpaceXS, SpaceL, SpaceXS);
    screens::SetKeyText(button.Caption(), key);
    auto& icon = button.Add<ui::Panel>("Icon", disc, 36.0f);
    icon.Rect().Place({0.0f, 0.5f}, {72.0f, 72.0f}, {SpaceL, 0.0f});
    icon.Rect().SetPivot({0.0f, 0.5f});
    auto& mark =
        screens::AddText(icon, "Glyph", 40.0f, OnAccent, ui::HorizontalAlign::Center, true);
    mark.Rect().Stretch({0, 0}, {1, 1}, 0, 2, 0, 0);
    mark.SetText(glyph);
    return button;
}

}  // namespace

void UIMenuContent::Build(WindowView* view, bool landscape, ScreenEnvironment environment) {
    m_Env = std::move(environment);
    ui::Element* container = nullptr;
    // Without a view the widgets hang under an element this content owns, so the pointers kept
    // below are set either way and the content works without a window.
    if (view != nullptr) {
        view->BindControls("UIMenuScreen");
        container = &view->Container();
    } else {
        m_Detached = std::make_unique<ui::Element>("Detached");
        container = m_Detached.get();
    }
    const float width = landscape ? 1560.0f : 920.0f;
    const float inner = width - 2 * SpaceXL;
    const float entryHeight = ButtonHeight;
    const float levelTop = 176.0f;
    const float levelHeight = 300.0f;

    auto& title =
        screens::AddText(*container, "Title", TitleSize, Ink, ui::HorizontalAlign::Center, true);
    screens::PlaceRow(title, SpaceXL - 8.0f, 96.0f, SpaceXL + 96.0f);
    title.SetWrap(false);
    screens::SetKeyText(title, "MENU");

    // The level card: the level, the bar, and what the next level takes.
    const float cardWidth = landscape ? 620.0f : inner;
    auto& card = container->Add<ui::Panel>("Level", Felt, RadiusM);
    PlaceBox(card, SpaceXL, levelTop, cardWidth,
             landscape ? 2 * entryHeight + 2 * SpaceM + 232.0f : levelHeight);
    card.SetShadow(ButtonShadow);
    auto& star = card.Add<ui::Panel>("Badge", Gold, 44.0f);
    m_LevelTxt =
        &screens::AddText(card, "LevelTxt", HeadingSize, OnAccent, ui::HorizontalAlign::Left, true);
    m_BarAnimator = &card.Add<ui::AnimatedGroup>("Bar");
    auto& bar = m_BarAnimator->Add<ui::ProgressBar>("Fill");
    bar.Rect().Stretch({0, 0}, {1, 1});
    bar.SetColors(FeltDeep, Gold);
    bar.SetFillInset(5.0f);
    // OnPush sets the value on the controller, and this binding passes it to the bar and to
    // m_Progress, which Progress() reports.
    m_BarAnimator->BindFloat("Progress", [this, &bar](float v) {
        m_Progress = v;
        bar.SetValue(v);
    });
    m_LevelMsgTxt = &screens::AddText(card, "LevelMsgTxt", BodySize * 0.9f, Hex(0xD9EDE4),
                                      ui::HorizontalAlign::Left);
    // Landscape stacks star, level, bar and message down the middle. Measured from SpaceXL, the
    // star ends at 120, the level text runs from 136 to 208 and the bar starts at 232, so a larger
    // star needs the rows below moved too. Portrait puts the star and the level side by side, both
    // 88 high from the same top, with the bar beneath them.
    if (landscape) {
        star.Rect().Place({0.5f, 1.0f}, {120.0f, 120.0f}, {0.0f, -SpaceXL});
        star.Rect().SetPivot({0.5f, 1.0f});
        screens::PlaceRow(*m_LevelTxt, SpaceXL + 136.0f, 72.0f, SpaceL);
        m_LevelTxt->SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Middle);
        screens::PlaceRow(*m_BarAnimator, SpaceXL + 232.0f, BarHeight, SpaceL);
        screens::PlaceRow(*m_LevelMsgTxt, SpaceXL + 232.0f + BarHeight + SpaceM, 120.0f, SpaceL);
        m_LevelMsgTxt->SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Top);
    } else {
        star.Rect().Place({0.0f, 1.0f}, {88.0f, 88.0f}, {SpaceL, -SpaceL});
        star.Rect().SetPivot({0.0f, 1.0f});
        PlaceBox(*m_LevelTxt, SpaceL + 88.0f + SpaceM, SpaceL, cardWidth - 200.0f, 88.0f);
        screens::PlaceRow(*m_BarAnimator, SpaceL + 88.0f + SpaceM, BarHeight, SpaceL);
        screens::PlaceRow(*m_LevelMsgTxt, SpaceL + 88.0f + SpaceM + BarHeight + SpaceS, 56.0f,
                          SpaceL);
    }
    auto& starGlyph = screens::AddText(star, "Star", landscape ? 72.0f : 52.0f, Hex(0x8C5E14));
    starGlyph.Rect().Stretch({0, 0}, {1, 1}, 0, 4, 0, 0);
    starGlyph.SetText("\xE2\x98\x85");

    // The entries: a column under the card, or a column beside it.
    const float entriesX = landscape ? SpaceXL + cardWidth + SpaceL : SpaceXL;
    const float entriesTop = landscape ? levelTop : levelTop + levelHeight + SpaceL;
    const float entriesWidth = landscape ? width - entriesX - SpaceXL : inner;
    const float step = entryHeight + SpaceM;
    // The index alone fixes an entry's place: row 0 starts at entriesTop and row 2 two steps
    // lower. Missions therefore stays in row 3 even when OnPush hides Daily in row 2.
    auto entry = [&](const char* name, int index) -> ui::Element& {
        auto& holder = container->Add<ui::Element>(name);
        PlaceBox(holder, entriesX, entriesTop + index * step, entriesWidth, entryHeight);
        return holder;
    };
    m_NewBtn = &AddEntry(entry("New", 0), "NewBtn", "UIMenuScreen.NewGame", PrimaryButton(),
                         "BT_NEWGAME", "+", Hex(0x3A8A6E));
    m_ResetBtn = &AddEntry(entry("Reset", 1), "ResetBtn", "UIMenuScreen.Replay", SecondaryButton(),
                           "BT_REPLAY", "\xE2\x86\xBA", Accent);
    // The holder is kept as well as the button, so that hiding it takes the button and its badge
    // away together.
    m_BTDailyContainer = &entry("Daily", 2);
    m_DailyBtn = &AddEntry(*m_BTDailyContainer, "DailyBtn", "UIMenuScreen.OpenDailyChallenges",
                           SecondaryButton(), "DAILY_CHALLENGE", "\xE2\x97\xB7", Sky);
    m_DailyCounter = &AddBadge(*m_DailyBtn, m_DailyCounterTxt);
    m_BTMissionsContainer = &entry("Missions", 3);
    m_MissionsBtn = &AddEntry(*m_BTMissionsContainer, "MissionsBtn", "UIMenuScreen.OpenMissions",
                              SecondaryButton(), "GOALS", "\xE2\x9C\x93", Gold);
    m_MissionsCounter = &AddBadge(*m_MissionsBtn, m_MissionsCounterTxt);

    // Four steps also count a gap below the last entry; taking one SpaceM off leaves four entries
    // with three gaps, and SpaceXL is the bottom margin.
    const float height = landscape ? entriesTop + 4 * step - SpaceM + SpaceXL
                                   : entriesTop + 4 * step - SpaceM + SpaceXL;
    if (view != nullptr) view->SetWindowSize({width, height});
}

UIMenuContent* UIMenuScreen::Content() const {
    // Gives null when there is no window yet or when its content is of another type, so callers
    // have to test the result.
    return Window() != nullptr ? dynamic_cast<UIMenuContent*>(Window()->Content()) : nullptr;
}

void UIMenuContent::OnDestroy() {
    *m_Alive = false;
}

void UIMenuContent::OnPush(const std::shared_ptr<ScreenData>&) {
    const IStoreView* store = m_Env.Store;

    // 1. The goals badge.
    const int uncollected = m_Env.View().UncollectedGoalCount();
    m_MissionsCounter->SetActive(uncollected > 0);
    screens::SetLiteralText(*m_MissionsCounterTxt, std::to_string(uncollected));

    // 2. The daily badge: today's challenge not solved yet.
    bool solvedToday = true;
    if (store != nullptr) {
        // The day is the local calendar day of the environment's clock, so the badge can come back
        // once local midnight has passed.
        const engine::CivilDate today = engine::ToLocalCivil(m_Env.Now()).Date();
        solvedToday = store->IsDaySolved(daykeys::DayKey(today));
    }
    m_DailyCounter->SetActive(!solvedToday);
    screens::SetLiteralText(*m_DailyCounterTxt, solvedToday ? "0" : "1");

    // 3. The entries the remote rules allow.
    const int totalGames = store != nullptr ? store->StatsData().TotalGamesPlayed() : 0;
    const int sessions = store != nullptr ? store->UserData().Sessions() : 0;
    const RC_GameSetup& setup = GameConfig::GameSetup();
    m_BTDailyContainer->SetActive(
        RC_GameSetup_Ext::CanShowDailyChallenges(setup, totalGames, sessions));
    m_BTMissionsContainer->SetActive(RC_GameSetup_Ext::CanShowGoals(setup, totalGames, sessions));

    // 4. and 5. The level and its bar.
    const XPState xp = store != nullptr ? store->UserData().XP() : XPState{};
    screens::SetLiteralText(*m_LevelTxt, UIText::Get("LEVEL") + " " + std::to_string(xp.Lvl));
    screens::SetLiteralText(
        *m_LevelMsgTxt,
        UIText::Format(UIText::Get("NEXT_LVL_XP_MSG"), std::to_string(xp.GamesNeededForNextLvl)));
    // With 3 games played of 12 the bar stands at 3 / 12 = 0.25. The casts matter, as integer
    // division would give 0, and the test on the total keeps a zero out of the divisor.
    const float progress =
        xp.CurrentLvlGames > 0 && xp.TotalGamesForNextLvl > 0
            ? static_cast<float>(xp.CurrentLvlGames) / static_cast<float>(xp.TotalGamesForNextLvl)
            : 0.0f;
    m_BarAnimator->Controller().SetFloat(ui::AnimatedGroup::ProgressId, progress);
    // Set here as well, so that Progress() is right at once, whether or not the controller has
    // called the binding yet.
    m_Progress = progress;
}

void UIMenuContent::OnOrientationChanged(DeviceOrientation, bool) {
    if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
}

void UIMenuContent::DisableFor(ui::Button* button, float seconds) {
    if (button == nullptr) return;
    // Disabling at the press keeps a quick second tap from starting the same action twice; the
    // delayed call enables the button again whatever came of the action.
    button->SetEnabled(false);
    DelayedCall(seconds, [button] { button->SetEnabled(true); });
}

void UIMenuContent::NewGame() {
    DisableFor(m_NewBtn, DisableSeconds);
    // Logged before the question is asked, so the count is of presses, including those answered
    // with no.
    m_Env.Log("NewGame_Clicked");
    UIMessageHelper::ShowStartNewGameConfirmation([this,
                                                   alive = m_Alive](UIMessageResponse answer) {
        // The flag must be tested before anything reached through `this`, since the answer can
        // come after the content is gone. The captured `alive` keeps the bool itself valid until
        // then.
        if (!*alive || answer != UIMessageResponse::Yes) return;
        // Read when the answer arrives, not at the press, so the deal follows the setting of that
        // moment; without a store it is a one-suit deal.
        const DealSuitType suits =
            m_Env.Store != nullptr ? m_Env.Store->ConfigData().DealSuitType() : DealSuitType::One;
        m_Env.Send(StartClassicGameEvent(suits));
        CloseScreen();
    });
}

void UIMenuContent::Replay() {
    DisableFor(m_ResetBtn, DisableSeconds);
    m_Env.Log("Replay_Clicked");
    UIMessageHelper::ShowRestartGameConfirmation([this, alive = m_Alive](UIMessageResponse answer) {
        if (!*alive || answer != UIMessageResponse::Yes) return;
        // Unlike a new game, the event carries no suit type.
        m_Env.Send(ReplayGameEvent());
        CloseScreen();
    });
}

void UIMenuContent::OpenDailyChallenges() {
    // The close comes before the push because the menu's close pops everything down to the menu,
    // which would include a screen pushed first. The environment and the button are still used
    // afterwards, so this relies on the content outliving the call to CloseScreen.
    CloseScreen();
    m_Env.Push(ScreenIDs::DailyID, nullptr, std::string(Constants::DailyScreen));
    m_Env.Log("ShowDailyChallenge_Clicked");
    DisableFor(m_DailyBtn, DisableSeconds);
}

void UIMenuContent::OpenMissions() {
    CloseScreen();
    m_Env.Push(ScreenIDs::GoalsID, nullptr, std::string(Constants::GoalsScreen));
    m_Env.Log("ShowMissions_Clicked");
    DisableFor(m_MissionsBtn, DisableSeconds);
}

void RegisterMenuScreen(engine::Engine& engine, const ScreenEnvironment& environment) {
    screens::RegisterTwoWindowScreen<UIMenuScreen, UIMenuContent>(
        engine, std::string(Constants::MenuScreen),
        [&environment](engine::SceneObject& object, UIMenuContent& content, bool landscape) {
            content.Build(WindowView::Above(object), landscape, environment);
        });

    OperationRegistry& registry = OperationRegistry::Shared();
    registry.Register<UIMenuScreen>("UIMenuScreen.NewGame", [](UIMenuScreen& s) {
        return screens::PressContent(s, &UIMenuContent::NewBtn, &UIMenuContent::NewGame);
    });
    registry.Register<UIMenuScreen>("UIMenuScreen.Replay", [](UIMenuScreen& s) {
        return screens::PressContent(s, &UIMenuContent::ResetBtn, &UIMenuContent::Replay);
    });
    registry.Register<UIMenuScreen>("UIMenuScreen.OpenDailyChallenges", [](UIMenuScreen& s) {
        return screens::PressContent(s, &UIMenuContent::DailyBtn,
                                     &UIMenuContent::OpenDailyChallenges);
    });
    registry.Register<UIMenuScreen>("UIMenuScreen.OpenMissions", [](UIMenuScreen& s) {
        return screens::PressContent(s, &UIMenuContent::MissionsBtn, &UIMenuContent::OpenMissions);
    });
    registry.RegisterWindowControls<UIMenuScreen>("UIMenuScreen");

    // No data factory is given, as OnPush ignores its data.
    ScreenCatalogue::Shared().Add(
        {std::string(Constants::MenuScreen), ScreenIDs::MenuID, nullptr, "UIMenuScreen.Close"});
}

}  // namespace quillory::lindrel
