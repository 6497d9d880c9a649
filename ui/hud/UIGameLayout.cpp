// The HUD's two layouts. Sizes are reference pixels (1080 × 1920 portrait, 1920 × 1080
// landscape). They leave the board's area free: in portrait the board lies between a top bar
// of counters and a floating game bar at the bottom; in landscape the foundations and the stock
// stand just left and right of the columns, so the counters and the navigation take the left
// edge and the action buttons the right edge.
#include "interface/layer/AnimatedGroup.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/UiStyle.h"
#include "ui/hud/HudWidgets.h"
#include "ui/hud/UIGame.h"

namespace quillory::lindrel::ui {

namespace {

constexpr engine::Color CounterGlyph{0.80f, 0.91f, 0.86f, 1.0f};

Element& ScreenRoot(Canvas& canvas, const char* name) {
    Element& root = canvas.Root().Add<Element>(name);
    root.Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
    return root;
}

// The hint message line: kept hidden and empty by the HUD.
void AddHintMessage(Element& root, UIGame::Parts& parts, Vec2 anchor, Vec2 position) {
    Panel& message = root.Add<Panel>("HintMessage", hud::ChipColor, 40.0f);
    message.Rect().Place(anchor, {760.0f, 80.0f}, position);
    Label& text = message.Add<Label>("HintMessageTxt");
    text.Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f}, style::SpaceM, 4.0f, style::SpaceM, 4.0f);
    text.SetFontSize(style::CaptionSize);
    text.SetMinFontSize(style::CaptionSize * style::MinFitShare);
    text.SetBestFit(true);
    text.SetColor(hud::ChipText);
    message.SetActive(false);
    parts.hintMessage = &message;
    parts.hintMessageTxt = &text;
}

void AddCounters(Element& bar, UIGame::Parts& parts, float scoreWidth, float movesWidth,
                 float timeWidth, float coinsWidth) {
    hud::CounterChip score =
        hud::MakeCounterChip(bar, "Score", HudGlyph::Score, style::Gold, scoreWidth);
    hud::CounterChip moves =
        hud::MakeCounterChip(bar, "Moves", HudGlyph::Moves, CounterGlyph, movesWidth);
    hud::CounterChip time =
        hud::MakeCounterChip(bar, "Timer", HudGlyph::Time, CounterGlyph, timeWidth);
    hud::CounterChip coins =
        hud::MakeCounterChip(bar, "Coins", HudGlyph::Coin, style::Gold, coinsWidth);
    coins.text->SetColor(style::Hex(0xFFE3A1));
    time.text->SetText("00:00");
    parts.score = score.chip;
    parts.scoreTxt = score.text;
    parts.moves = moves.chip;
    parts.movesTxt = moves.text;
    parts.timer = time.chip;
    parts.timerTxt = time.text;
    parts.coinsTxt = coins.text;
}

// The wand button's owned-wands badge: a gold chip with a dark count.
void AddWandBadge(Button& wand, UIGame::Parts& parts) {
    hud::Badge badge = hud::MakeBadge(wand, "WandCounter", style::Gold, style::OnGold);
    parts.wandCounter = badge.root;
    parts.wandCostTxt = badge.text;
}

void AddWandFx(Button& wand, UIGame::Parts& parts) {
    HudSparkle& fx = wand.Add<HudSparkle>("MagicWandFx");
    fx.Rect().Place({0.5f, 0.5f}, {hud::RoundButton * 2.6f, hud::RoundButton * 2.6f});
    fx.SetBlocksPointer(false);
    parts.wandFx = &fx;
}

}  // namespace

UIGame::Parts BuildPortraitHud(Canvas& hudCanvas, Canvas& missionCanvas) {
    UIGame::Parts parts;
    Element& root = ScreenRoot(hudCanvas, "UIGame");
    parts.root = &root;

    // Top bar: score at the left, coins at the right, moves and time between them (shown by
    // the moves setting, so the bar reads well with and without them).
    Element& top = root.Add<Element>("TopBarContent");
    top.Rect().Stretch({0.0f, 1.0f}, {1.0f, 1.0f});
    top.Rect().SetPivot({0.5f, 1.0f});
    top.Rect().SetSizeDelta({0.0f, hud::ChipHeight});
    top.Rect().SetAnchoredPosition({0.0f, -style::SpaceM});
    parts.topBarContent = &top;
    AddCounters(top, parts, 260.0f, 200.0f, 250.0f, 240.0f);
    parts.score->Rect().Place({0.0f, 0.5f}, {260.0f, hud::ChipHeight}, {style::SpaceM, 0.0f});
    parts.moves->Rect().Place({0.5f, 0.5f}, {200.0f, hud::ChipHeight}, {-130.0f, 0.0f});
    parts.timer->Rect().Place({0.5f, 0.5f}, {250.0f, hud::ChipHeight}, {118.0f, 0.0f});
    parts.coinsTxt->Parent()->Rect().Place({1.0f, 0.5f}, {240.0f, hud::ChipHeight},
                                           {-style::SpaceM, 0.0f});

    AddHintMessage(root, parts, {0.5f, 1.0f}, {0.0f, -150.0f});

    // Game bar: a floating rounded bar; navigation at the left, actions at the right.
    constexpr float BarHeight = 128.0f, ButtonSize = 104.0f, Gap = 14.0f, Inset = 20.0f;
    AnimatedGroup& bar = root.Add<AnimatedGroup>(
        "GameBar", ShowHideMotion{ShowHidePreset::SlideUp, 0.3f, 0.2f, 1.0f, 180.0f});
    bar.Rect().Stretch({0.0f, 0.0f}, {1.0f, 0.0f});
    bar.Rect().SetPivot({0.5f, 0.0f});
    bar.Rect().SetSizeDelta({-2.0f * style::SpaceS, BarHeight});
    bar.Rect().SetAnchoredPosition({0.0f, style::SpaceS});
    parts.gameBar = &bar;
    Panel& plate = bar.Add<Panel>("Plate", hud::BarColor, BarHeight * 0.5f);
    plate.Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
    plate.SetOutline(2.0f, engine::Color{1.0f, 1.0f, 1.0f, 0.08f});
    plate.SetShadow({{0.0f, -6.0f}, 16.0f, style::Hex(0x0B1A15, 0.28f)});

    auto place = [&](Button& button, float x, bool fromRight) {
        button.Rect().Place({fromRight ? 1.0f : 0.0f, 0.5f}, {ButtonSize, ButtonSize},
                            {fromRight ? -x : x, 0.0f});
        button.Rect().SetPivot({fromRight ? 1.0f : 0.0f, 0.5f});
    };
    const float step = ButtonSize + Gap;
    parts.menu = hud::MakeRoundButton(bar, "MenuButton", HudGlyph::Menu, false, ButtonSize).button;
    place(*parts.menu, Inset, false);
    parts.settings =
        hud::MakeRoundButton(bar, "SettingsButton", HudGlyph::Settings, false, ButtonSize).button;
    place(*parts.settings, Inset + step, false);
    parts.shop = hud::MakeRoundButton(bar, "ShopButton", HudGlyph::Shop, false, ButtonSize).button;
    place(*parts.shop, Inset + 2 * step, false);
    // The goals button's slot; the button itself lies in its own canvas (below).
    parts.daily =
        hud::MakeRoundButton(bar, "DailyButton", HudGlyph::Daily, false, ButtonSize).button;
    place(*parts.daily, Inset + 4 * step, false);

    parts.wand =
        hud::MakeRoundButton(bar, "MagicWandButton", HudGlyph::Wand, true, ButtonSize).button;
    place(*parts.wand, Inset, true);
    parts.hint = hud::MakeRoundButton(bar, "HintButton", HudGlyph::Hint, true, ButtonSize).button;
    place(*parts.hint, Inset + step, true);
    parts.undo = hud::MakeRoundButton(bar, "UndoButton", HudGlyph::Undo, true, ButtonSize).button;
    place(*parts.undo, Inset + 2 * step, true);
    parts.magicWand = parts.wand;
    AddWandBadge(*parts.wand, parts);
    AddWandFx(*parts.wand, parts);

    hud::Badge summary = hud::MakeBadge(*parts.menu, "Notifications");
    parts.notifications = summary.root;
    parts.notificationsTxt = summary.text;

    // The goals button, raised above the screens while the goal balloon points at it.
    Element& missionBar = ScreenRoot(missionCanvas, "MissionBar");
    missionBar.Rect().Stretch({0.0f, 0.0f}, {1.0f, 0.0f});
    missionBar.Rect().SetPivot({0.5f, 0.0f});
    missionBar.Rect().SetSizeDelta({-2.0f * style::SpaceS, BarHeight});
    missionBar.Rect().SetAnchoredPosition({0.0f, style::SpaceS});
    parts.missionBar = &missionBar;
    parts.mission =
        hud::MakeRoundButton(missionBar, "MissionButton", HudGlyph::Goals, false, ButtonSize)
            .button;
    place(*parts.mission, Inset + 3 * step, false);
    hud::Badge goals = hud::MakeBadge(*parts.mission, "NotificationMission");
    parts.notificationMission = goals.root;
    parts.notificationMissionTxt = goals.text;
    return parts;
}

UIGame::Parts BuildLandscapeHud(Canvas& hudCanvas, Canvas& missionCanvas) {
    UIGame::Parts parts;
    Element& root = ScreenRoot(hudCanvas, "UIGame");
    parts.root = &root;

    constexpr float Margin = 32.0f, ChipWidth = 300.0f, ChipGap = 16.0f;
    Element& top = root.Add<Element>("TopBarContent");
    top.Rect().Place({0.0f, 1.0f}, {ChipWidth, 4 * hud::ChipHeight + 3 * ChipGap},
                     {Margin, -Margin});
    parts.topBarContent = &top;
    AddCounters(top, parts, ChipWidth, ChipWidth, ChipWidth, ChipWidth);
    Element* chips[] = {parts.score, parts.coinsTxt->Parent(), parts.moves, parts.timer};
    for (int i = 0; i < 4; ++i) {
        chips[i]->Rect().Place({0.0f, 1.0f}, {ChipWidth, hud::ChipHeight},
                               {0.0f, -static_cast<float>(i) * (hud::ChipHeight + ChipGap)});
    }

    AddHintMessage(root, parts, {0.5f, 1.0f}, {0.0f, -60.0f});

    // The game bar covers the screen and fades: its navigation grid sits in the left edge under
    // the counters, its actions in the right edge, the thumb's side.
    AnimatedGroup& bar = root.Add<AnimatedGroup>(
        "GameBar", ShowHideMotion{ShowHidePreset::Fade, 0.3f, 0.2f, 1.0f, 0.0f});
    bar.Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
    bar.SetBlocksPointer(true);
    parts.gameBar = &bar;

    constexpr float NavSize = 120.0f, NavGap = 28.0f;
    Panel& nav = bar.Add<Panel>("Navigation", hud::BarColor, 48.0f);
    const float navWidth = 2 * NavSize + NavGap + 2 * 24.0f;
    const float navHeight = 3 * NavSize + 2 * NavGap + 2 * 24.0f;
    nav.Rect().Place({0.0f, 0.0f}, {navWidth, navHeight}, {Margin, Margin});
    nav.SetOutline(2.0f, engine::Color{1.0f, 1.0f, 1.0f, 0.08f});
    auto navSlot = [&](Element& e, int column, int row) {
        e.Rect().Place({0.0f, 1.0f}, {NavSize, NavSize},
                       {24.0f + column * (NavSize + NavGap), -24.0f - row * (NavSize + NavGap)});
    };
    parts.menu = hud::MakeRoundButton(nav, "MenuButton", HudGlyph::Menu, false, NavSize).button;
    navSlot(*parts.menu, 0, 0);
    parts.settings =
        hud::MakeRoundButton(nav, "SettingsButton", HudGlyph::Settings, false, NavSize).button;
    navSlot(*parts.settings, 1, 0);
    parts.shop = hud::MakeRoundButton(nav, "ShopButton", HudGlyph::Shop, false, NavSize).button;
    navSlot(*parts.shop, 0, 1);
    parts.daily = hud::MakeRoundButton(nav, "DailyButton", HudGlyph::Daily, false, NavSize).button;
    // The calendar, alone on the last row, sits in the middle of it.
    navSlot(*parts.daily, 0, 2);
    parts.daily->Rect().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    parts.daily->Rect().SetPivot({0.5f, 1.0f});
    parts.daily->Rect().SetAnchoredPosition({0.0f, -24.0f - 2 * (NavSize + NavGap)});

    constexpr float ActionSize = 140.0f, ActionGap = 32.0f;
    Panel& actions = bar.Add<Panel>("Actions", hud::BarColor, 48.0f);
    const float actionsHeight = 3 * ActionSize + 2 * ActionGap + 2 * 28.0f;
    actions.Rect().Place({1.0f, 0.0f}, {ActionSize + 2 * 28.0f, actionsHeight}, {-Margin, Margin});
    actions.SetOutline(2.0f, engine::Color{1.0f, 1.0f, 1.0f, 0.08f});
    auto actionSlot = [&](Element& e, int row) {
        e.Rect().Place({0.5f, 1.0f}, {ActionSize, ActionSize},
                       {0.0f, -28.0f - row * (ActionSize + ActionGap)});
        e.Rect().SetPivot({0.5f, 1.0f});
    };
    parts.wand =
        hud::MakeRoundButton(actions, "MagicWandButton", HudGlyph::Wand, true, ActionSize).button;
    actionSlot(*parts.wand, 0);
    parts.hint =
        hud::MakeRoundButton(actions, "HintButton", HudGlyph::Hint, true, ActionSize).button;
    actionSlot(*parts.hint, 1);
    parts.undo =
        hud::MakeRoundButton(actions, "UndoButton", HudGlyph::Undo, true, ActionSize).button;
    actionSlot(*parts.undo, 2);
    parts.magicWand = parts.wand;
    AddWandBadge(*parts.wand, parts);
    AddWandFx(*parts.wand, parts);

    hud::Badge summary = hud::MakeBadge(*parts.menu, "Notifications");
    parts.notifications = summary.root;
    parts.notificationsTxt = summary.text;

    Element& missionBar = ScreenRoot(missionCanvas, "MissionBar");
    parts.missionBar = &missionBar;
    Element& missionNav = missionBar.Add<Element>("Navigation");
    missionNav.Rect().Place({0.0f, 0.0f}, {navWidth, navHeight}, {Margin, Margin});
    parts.mission =
        hud::MakeRoundButton(missionNav, "MissionButton", HudGlyph::Goals, false, NavSize).button;
    navSlot(*parts.mission, 1, 1);
    hud::Badge goals = hud::MakeBadge(*parts.mission, "NotificationMission");
    parts.notificationMission = goals.root;
    parts.notificationMissionTxt = goals.text;
    return parts;
}

}  // namespace quillory::lindrel::ui
