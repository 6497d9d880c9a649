// The HUD's two layouts. Sizes are reference pixels (1080 × 1920 portrait, 1920 × 1080
// landscape). They leave the board's area free: in portrait the board lies between a top bar
// of counters and a floating game bar at the bottom; in landscape the foundations and the stock
// stand just left and right of the columns, so the navigation takes the left edge, the action
// buttons the right edge and the counters a strip above the columns.
#include "interface/layer/AnimatedGroup.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/UiStyle.h"
#include "ui/hud/HudWidgets.h"
#include "ui/hud/UIGame.h"

namespace quillory::lindrel::ui {

namespace {

// Only the moves and time glyphs use this tint; score and coins take the gold instead.
constexpr engine::Color CounterGlyph{0.80f, 0.91f, 0.86f, 1.0f};

// Adds a new element directly under the canvas root and stretches it over the whole canvas. A
// caller may anchor it again afterwards, as the portrait goals bar does to become a strip at the
// bottom.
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
    // Best fit may shrink a long message from the caption size down to this share of it. The text
    // has the 760 x 80 box less its insets, so its height is 80 - 2 * 4 = 72.
    text.SetMinFontSize(style::CaptionSize * style::MinFitShare);
    text.SetBestFit(true);
    text.SetColor(hud::ChipText);
    message.SetActive(false);
    parts.hintMessage = &message;
    parts.hintMessageTxt = &text;
}

// Makes the four chips and records them in `parts`, but leaves their positions to the layout,
// which must place each one afterwards. The coins chip itself is not recorded, only its text: both
// layouts reach the chip through coinsTxt->Parent(), so that label has to stay a direct child of
// its chip.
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
    // The same text that zero seconds give in the "{0:00}:{1:00}" format, so the chip reads as a
    // time before the first refresh.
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
    // The badge's own label serves as the wand's cost text, so whatever the HUD writes there
    // appears inside the badge.
    parts.wandCostTxt = badge.text;
}

// The effect is centred on the wand button and sized from hud::RoundButton, not from the button it
// is given, so it is equally large in both layouts. It reaches beyond a button of that size, and
// so it must let the pointer through: otherwise it could take presses meant for the wand or a
// neighbour.
void AddWandFx(Button& wand, UIGame::Parts& parts) {
    HudSparkle& fx = wand.Add<HudSparkle>("MagicWandFx");
    fx.Rect().Place({0.5f, 0.5f}, {hud::RoundButton * 2.6f, hud::RoundButton * 2.6f});
    fx.SetBlocksPointer(false);
    parts.wandFx = &fx;
}

}  // namespace

// Fills every field of Parts with plain pointers to elements made in the two canvases, so the
// result is of use only as long as those canvases keep them. The order matters in places: counters
// are made before they are placed, and a button before the badge or effect that hangs on it.
UIGame::Parts BuildPortraitHud(Canvas& hudCanvas, Canvas& missionCanvas) {
    UIGame::Parts parts;
    Element& root = ScreenRoot(hudCanvas, "UIGame");
    parts.root = &root;

    // Top bar: score at the left, coins at the right, moves and time between them (shown by
    // the moves setting, so the bar reads well with and without them).
    Element& top = root.Add<Element>("TopBarContent");
    // The anchors span the top edge, so the width in the size delta is added to the screen's width
    // (0 keeps all of it) while the height is taken as it is. With the pivot on the top edge, the
    // negative y moves the bar down by SpaceM.
    top.Rect().Stretch({0.0f, 1.0f}, {1.0f, 1.0f});
    top.Rect().SetPivot({0.5f, 1.0f});
    top.Rect().SetSizeDelta({0.0f, hud::ChipHeight});
    top.Rect().SetAnchoredPosition({0.0f, -style::SpaceM});
    parts.topBarContent = &top;
    AddCounters(top, parts, 260.0f, 200.0f, 250.0f, 240.0f);
    parts.score->Rect().Place({0.0f, 0.5f}, {260.0f, hud::ChipHeight}, {style::SpaceM, 0.0f});
    // Moves and time are set around the middle, measured from their centres: moves covers -230 to
    // -30 and time -7 to 243, which leaves 23 between them. A wider chip needs new offsets here.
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
    // The negative width takes SpaceS off each side of the screen's width. The goals bar at the
    // end of this function repeats these values and has to change with them.
    bar.Rect().SetSizeDelta({-2.0f * style::SpaceS, BarHeight});
    bar.Rect().SetAnchoredPosition({0.0f, style::SpaceS});
    parts.gameBar = &bar;
    Panel& plate = bar.Add<Panel>("Plate", hud::BarColor, BarHeight * 0.5f);
    plate.Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
    plate.SetOutline(2.0f, engine::Color{1.0f, 1.0f, 1.0f, 0.08f});
    plate.SetShadow({{0.0f, -6.0f}, 16.0f, style::Hex(0x0B1A15, 0.28f)});

    // Here x is the distance from the bar's left or right end to the button's nearest edge. The
    // pivot is put on that same side, and the sign is turned for the right end, so one positive
    // number serves both groups: the wand with x = 20 ends 20 before the bar's right end.
    auto place = [&](Button& button, float x, bool fromRight) {
        button.Rect().Place({fromRight ? 1.0f : 0.0f, 0.5f}, {ButtonSize, ButtonSize},
                            {fromRight ? -x : x, 0.0f});
        button.Rect().SetPivot({fromRight ? 1.0f : 0.0f, 0.5f});
    };
    // One step is 104 + 14 = 118, so the slots from the left start at 20, 138, 256, 374 and 492,
    // and those from the right at 20, 138 and 256. The left group ends at 492 + 104 = 596 and the
    // right one takes 256 + 104 = 360, so the bar must be at least 956 wide to keep them apart.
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
    // In this layout the wand's root is the button itself, so hiding the root also hides the badge
    // and the effect, which are its children.
    parts.magicWand = parts.wand;
    AddWandBadge(*parts.wand, parts);
    AddWandFx(*parts.wand, parts);

    // This badge is a child of the menu button, so it slides in and out with the game bar.
    hud::Badge summary = hud::MakeBadge(*parts.menu, "Notifications");
    parts.notifications = summary.root;
    parts.notificationsTxt = summary.text;

    // The goals button, raised above the screens while the goal balloon points at it.
    Element& missionBar = ScreenRoot(missionCanvas, "MissionBar");
    // The same anchors, pivot, size and position as the game bar, so that a slot means the same
    // place on the screen in both canvases. If one differed, the goals button would stand out of
    // line with its neighbours.
    missionBar.Rect().Stretch({0.0f, 0.0f}, {1.0f, 0.0f});
    missionBar.Rect().SetPivot({0.5f, 0.0f});
    missionBar.Rect().SetSizeDelta({-2.0f * style::SpaceS, BarHeight});
    missionBar.Rect().SetAnchoredPosition({0.0f, style::SpaceS});
    parts.missionBar = &missionBar;
    parts.mission =
        hud::MakeRoundButton(missionBar, "MissionButton", HudGlyph::Goals, false, ButtonSize)
            .button;
    // Slot 3 starts at 20 + 3 * 118 = 374, the gap the game bar leaves between the shop at 256 and
    // the daily button at 492.
    place(*parts.mission, Inset + 3 * step, false);
    // The badge hangs on the goals button in the same canvas, so it stays with the button when
    // that canvas is raised.
    hud::Badge goals = hud::MakeBadge(*parts.mission, "NotificationMission");
    parts.notificationMission = goals.root;
    parts.notificationMissionTxt = goals.text;
    return parts;
}

UIGame::Parts BuildLandscapeHud(Canvas& hudCanvas, Canvas& missionCanvas) {
    UIGame::Parts parts;
    Element& root = ScreenRoot(hudCanvas, "UIGame");
    parts.root = &root;

    // The board's landscape cases and this layout share one shape: the interface scales with
    // the width up to 16:9 and with the height beyond, and the board keeps 7.9 world units
    // across, so the 1920 reference pixels of the width always span the same board. Its
    // columns take the middle 1336 pixels (from 292 to 1628), the foundation and the stock the
    // 122 pixels beside them (from 146 and from 1652), which leaves the HUD an edge column of
    // 146 pixels on each side and a strip of 114 above the columns.
    constexpr float CounterStrip = 114.0f;
    constexpr float Margin = 14.0f, ChipGap = 24.0f;
    constexpr float ScoreWidth = 280.0f, MovesWidth = 230.0f, TimeWidth = 250.0f,
                    CoinsWidth = 260.0f;
    constexpr float CountersWidth = ScoreWidth + MovesWidth + TimeWidth + CoinsWidth + 3 * ChipGap;
    static_assert(Margin + hud::ChipHeight < CounterStrip, "the counters stay above the columns");

    Element& top = root.Add<Element>("TopBarContent");
    top.Rect().Place({0.5f, 1.0f}, {CountersWidth, hud::ChipHeight}, {0.0f, -Margin});
    top.Rect().SetPivot({0.5f, 1.0f});
    parts.topBarContent = &top;
    AddCounters(top, parts, ScoreWidth, MovesWidth, TimeWidth, CoinsWidth);
    Element* chips[] = {parts.score, parts.moves, parts.timer, parts.coinsTxt->Parent()};
    const float widths[] = {ScoreWidth, MovesWidth, TimeWidth, CoinsWidth};
    float x = 0.0f;
    for (int i = 0; i < 4; ++i) {
        chips[i]->Rect().Place({0.0f, 0.5f}, {widths[i], hud::ChipHeight}, {x, 0.0f});
        x += widths[i] + ChipGap;
    }

    AddHintMessage(root, parts, {0.5f, 1.0f}, {0.0f, -CounterStrip - 40.0f});

    // The game bar covers the screen and fades: the navigation stands in the left edge column,
    // the actions in the right one, the thumb's side. A badge sits on its button's corner, so
    // the buttons leave it room before the piles.
    AnimatedGroup& bar = root.Add<AnimatedGroup>(
        "GameBar", ShowHideMotion{ShowHidePreset::Fade, 0.3f, 0.2f, 1.0f, 0.0f});
    bar.Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
    bar.SetBlocksPointer(true);
    parts.gameBar = &bar;

    // Each edge column centres its plate where a badge on a button's outer corner stays on
    // the screen and one on its inner corner clear of the foundation's area image.
    constexpr float Button = 88.0f, Gap = 14.0f, Pad = 10.0f;
    constexpr float PlateWidth = Button + 2 * Pad;
    constexpr float NavCentre = 60.0f, ActionCentre = 73.0f;
    const float navHeight = 5 * Button + 4 * Gap + 2 * Pad;
    Panel& nav = bar.Add<Panel>("Navigation", hud::BarColor, PlateWidth * 0.5f);
    nav.Rect().Place({0.0f, 1.0f}, {PlateWidth, navHeight}, {NavCentre, -Margin});
    nav.Rect().SetPivot({0.5f, 1.0f});
    nav.SetOutline(2.0f, engine::Color{1.0f, 1.0f, 1.0f, 0.08f});
    auto slot = [&](Element& e, int row) {
        e.Rect().Place({0.5f, 1.0f}, {Button, Button}, {0.0f, -Pad - row * (Button + Gap)});
        e.Rect().SetPivot({0.5f, 1.0f});
    };
    parts.menu = hud::MakeRoundButton(nav, "MenuButton", HudGlyph::Menu, false, Button).button;
    slot(*parts.menu, 0);
    parts.settings =
        hud::MakeRoundButton(nav, "SettingsButton", HudGlyph::Settings, false, Button).button;
    slot(*parts.settings, 1);
    parts.shop = hud::MakeRoundButton(nav, "ShopButton", HudGlyph::Shop, false, Button).button;
    slot(*parts.shop, 2);
    // Row 3 is the goals button's, in its own canvas (below).
    parts.daily = hud::MakeRoundButton(nav, "DailyButton", HudGlyph::Daily, false, Button).button;
    slot(*parts.daily, 4);

    const float actionsHeight = 3 * Button + 2 * Gap + 2 * Pad;
    Panel& actions = bar.Add<Panel>("Actions", hud::BarColor, PlateWidth * 0.5f);
    actions.Rect().Place({1.0f, 0.0f}, {PlateWidth, actionsHeight}, {-ActionCentre, Margin});
    actions.Rect().SetPivot({0.5f, 0.0f});
    actions.SetOutline(2.0f, engine::Color{1.0f, 1.0f, 1.0f, 0.08f});
    parts.wand =
        hud::MakeRoundButton(actions, "MagicWandButton", HudGlyph::Wand, true, Button).button;
    slot(*parts.wand, 0);
    parts.hint = hud::MakeRoundButton(actions, "HintButton", HudGlyph::Hint, true, Button).button;
    slot(*parts.hint, 1);
    parts.undo = hud::MakeRoundButton(actions, "UndoButton", HudGlyph::Undo, true, Button).button;
    slot(*parts.undo, 2);
    parts.magicWand = parts.wand;
    AddWandBadge(*parts.wand, parts);
    AddWandFx(*parts.wand, parts);

    hud::Badge summary = hud::MakeBadge(*parts.menu, "Notifications");
    parts.notifications = summary.root;
    parts.notificationsTxt = summary.text;

    Element& missionBar = ScreenRoot(missionCanvas, "MissionBar");
    parts.missionBar = &missionBar;
    Element& missionNav = missionBar.Add<Element>("Navigation");
    missionNav.Rect().Place({0.0f, 1.0f}, {PlateWidth, navHeight}, {NavCentre, -Margin});
    missionNav.Rect().SetPivot({0.5f, 1.0f});
    parts.mission =
        hud::MakeRoundButton(missionNav, "MissionButton", HudGlyph::Goals, false, Button).button;
    slot(*parts.mission, 3);
    hud::Badge goals = hud::MakeBadge(*parts.mission, "NotificationMission");
    parts.notificationMission = goals.root;
    parts.notificationMissionTxt = goals.text;
    return parts;
}

}  // namespace quillory::lindrel::ui
