#include "ui/screens/UIVictoryScreen.h"

#include <algorithm>
#include <string>

#include "core/config/GameConfig.h"
#include "core/daily/DayKeys.h"
#include "core/daily/NextDailyChallenge.h"
#include "core/events/StoreEvents.h"
#include "effects/mascot/KingMascot.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/GameState.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIText.h"
#include "interface/manager/UIWindow.h"
#include "interface/messages/UIMessageHelper.h"
#include "localization/Culture.h"
#include "ui/screens/MascotSlot.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/TwoWindowScreen.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {

using namespace ui::style;
using screens::PlaceBox;

namespace {

// How far left of the middle the portrait mascot stands, in reference pixels.
constexpr float kMascotShift = 300.0f;
// The landscape coins' panel, as tall as one and a half of its lines.
constexpr float kLandscapePanel = 222.0f;

// A gold ring that grows out of the play button and fades: the button's "Flash".
class FlashRing final : public ui::Element {
public:
    // The ring spreads past the button's edges, so it must not catch presses meant for what lies
    // there.
    FlashRing() : Element("Flash") { SetBlocksPointer(false); }
    // Firing again while a ring is still fading starts it over at full strength.
    void Fire() { m_Time = kSeconds; }
    void Update(float dt) override { m_Time = std::max(0.0f, m_Time - dt); }
    void Draw(ui::DrawContext& context) const override {
        // At rest the time left is 0 and nothing is drawn, so the ring can stay in the tree
        // between flashes.
        if (m_Time <= 0.0f) return;
        // Runs from 0 to 1 over the flash. Halfway, with 0.35 s left, t is 0.5: the ring stands 15
        // outside the button, its line is 4 wide and its alpha is 0.5.
        const float t = 1.0f - m_Time / kSeconds;
        const float grow = 4.0f + 22.0f * t;
        ui::Rect own = Rect().OwnRect();
        own = {own.x - grow, own.y - grow, own.width + 2 * grow, own.height + 2 * grow};
        // The radius grows with the box, so the ring keeps an even distance from the button's
        // rounded corners. The fill is fully transparent and only the outline shows.
        ui::DrawRoundedBox(context, Rect(), own, RadiusM + grow, {0, 0, 0, 0}, 8.0f * (1.0f - t),
                           ui::WithAlpha(Gold, 1.0f - t));
    }

private:
    static constexpr float kSeconds = 0.7f;
    float m_Time = 0.0f;
};

// A coin: a gold disc with a lighter face.
ui::Element& AddCoin(ui::Element& parent, float size) {
    // A radius of half the size makes the square panel a disc. For a size of 60 the face is 60 - 8
    // = 52 across, and its radius of 30 - 4 = 26 makes it round too; the uneven 5 and 3 shift it
    // slightly off centre.
    auto& coin = parent.Add<ui::Panel>("Coin", GoldDeep, size * 0.5f);
    auto& face = coin.Add<ui::Panel>("Face", Gold, size * 0.5f - 4.0f);
    face.Rect().Stretch({0, 0}, {1, 1}, 4, 5, 4, 3);
    auto& shine = face.Add<ui::Panel>("Shine", Hex(0xF6D27A), size * 0.18f);
    shine.Rect().Stretch({0.3f, 0.3f}, {0.7f, 0.7f});
    return coin;
}

// A row of the coins' panel: what paid on the left, the coins on the right.
UIVictoryContent::CoinRow AddCoinRow(ui::Element& parent, const char* name) {
    UIVictoryContent::CoinRow row;
    row.root = &parent.Add<ui::Element>(name);
    row.caption = &screens::AddText(*row.root, "Caption", CaptionSize, InkMuted,
                                    ui::HorizontalAlign::Left, false);
    row.caption->Rect().Stretch({0, 0}, {0.65f, 1}, SpaceL, 0, 0, 0);
    row.amount = &screens::AddText(*row.root, "Coins", CaptionSize * 1.1f, GoldDeep,
                                   ui::HorizontalAlign::Right, true);
    row.amount->Rect().Stretch({0.65f, 0}, {1, 1}, 0, 0, SpaceL, 0);
    return row;
}

// One line: its name over the game's value, the best value beside it, and the record chip.
UIVictoryContent::Line AddLine(ui::Element& parent, const char* name, const char* key, float top,
                               float width, float height) {
    // The struct only points at elements that the row owns through the tree. OnPush fills in the
    // values and decides whether the record mark shows.
    UIVictoryContent::Line line;
    auto& row = parent.Add<ui::Panel>(name, PaperSunken, RadiusM);
    PlaceBox(row, SpaceXL, top, width, height);
    line.root = &row;

    auto& caption = screens::AddText(row, "Name", CaptionSize, InkMuted, ui::HorizontalAlign::Left);
    // The row is divided by fractions of its width: up to 0.42 for this game's value, up to 0.72
    // for the best one, and the rest for the record mark. The split at 0.55 of the height parts
    // the captions above from the values below.
    caption.Rect().Stretch({0, 0.55f}, {0.42f, 1}, SpaceL, 0, 0, SpaceS);
    screens::SetKeyText(caption, key);
    line.current =
        &screens::AddText(row, "Current", CounterSize * 1.1f, Ink, ui::HorizontalAlign::Left, true);
    line.current->Rect().Stretch({0, 0}, {0.42f, 0.55f}, SpaceL, SpaceS, 0, 0);

    auto& bestCaption =
        screens::AddText(row, "BestName", CaptionSize, InkMuted, ui::HorizontalAlign::Left);
    bestCaption.Rect().Stretch({0.42f, 0.55f}, {0.72f, 1}, 0, 0, 0, SpaceS);
    screens::SetKeyText(bestCaption, "BEST");
    line.best = &screens::AddText(row, "Best", BodySize, InkMuted, ui::HorizontalAlign::Left);
    line.best->Rect().Stretch({0.42f, 0}, {0.72f, 0.55f}, 0, SpaceS, 0, 0);

    // The record mark: "new record" over the coins it earned.
    auto& record = row.Add<ui::Element>("Record");
    record.Rect().Stretch({0.72f, 0}, {1, 1}, 0, 0, SpaceM, 0);
    auto& recordCaption = screens::AddText(record, "Caption", CaptionSize * 0.85f, GoldDeep,
                                           ui::HorizontalAlign::Center, true);
    recordCaption.Rect().Stretch({0, 0.55f}, {1, 1}, 0, 0, 0, SpaceXS);
    screens::SetKeyText(recordCaption, "NEW_RECORD");
    auto& chip = record.Add<ui::Panel>("Chip", Gold, 28.0f);
    chip.Rect().Stretch({0.08f, 0.1f}, {0.92f, 0.55f});
    line.coins =
        &screens::AddText(chip, "Coins", CaptionSize, OnGold, ui::HorizontalAlign::Center, true);
    line.coins->Rect().Stretch({0, 0}, {1, 1}, SpaceS, 0, SpaceS, 0);
    // The whole mark is returned, caption and chip together, so one SetActive shows or hides both.
    line.record = &record;
    return line;
}

}  // namespace

void UIVictoryContent::Build(WindowView* view, bool landscape, ScreenMascot* mascot,
                             ScreenEnvironment environment,
                             std::shared_ptr<SharedOffer> sharedOffer) {
    m_Mascot = mascot;
    m_Env = std::move(environment);
    if (sharedOffer != nullptr) m_Offer = std::move(sharedOffer);
    ui::Element* container = nullptr;
    if (view != nullptr) {
        view->BindControls("UIVictoryScreen");
        container = &view->Container();
    } else {
        m_Detached = std::make_unique<ui::Element>("Detached");
        container = m_Detached.get();
    }
    // Portrait: one column. Landscape: the lines on the left; the total and the buttons on the
    // right.
    const float width = landscape ? 1560.0f : 920.0f;
    const float column = landscape ? 800.0f : width - 2 * SpaceXL;
    const float lineHeight = landscape ? 148.0f : 128.0f;
    const float linesTop = 236.0f;
    const float step = lineHeight + SpaceS;
    const float height =
        landscape ? linesTop + 3 * step + SpaceXL - SpaceS
                  : linesTop + 3 * step + 112.0f + SpaceL + 2 * ButtonHeight + SpaceM + SpaceXL;
    m_View = view;
    m_Landscape = landscape;
    m_WindowSize = {width, height};
    if (view != nullptr) view->SetWindowSize({width, height});

    // Portrait: the mascot stands on the window's top edge. Landscape, where the screen has no
    // room above the window: beside the title.
    m_Slot = &container->Add<MascotSlot>("Mascot");
    if (landscape) {
        PlaceBox(*m_Slot, SpaceXL, SpaceL - 60.0f, 220.0f, 220.0f);
    } else {
        // Left of the middle, where the coin counter over the window stays in sight.
        m_Slot->Rect().Place({0.5f, 1.0f}, {300.0f, 300.0f}, {-kMascotShift, -SpaceL});
        m_Slot->Rect().SetPivot({0.5f, 0.0f});
    }
    m_Slot->Bind(mascot);

    auto& title = screens::AddText(*container, "Title", TitleSize * 1.1f, Ink,
                                   ui::HorizontalAlign::Center, true);
    screens::PlaceRow(title, SpaceXL - 8.0f, 104.0f, SpaceXL + 96.0f);
    title.SetWrap(false);
    screens::SetKeyText(title, "WELL_DONE");
    m_LevelTypeTxt = &screens::AddText(*container, "LevelType", BodySize, GoldDeep,
                                       ui::HorizontalAlign::Center, true);
    screens::PlaceRow(*m_LevelTypeTxt, 160.0f, 56.0f, SpaceXL);
    screens::SetKeyText(*m_LevelTypeTxt, "DAILY_CHALLENGE");

    m_Moves = AddLine(*container, "LineMoves", "MOVES", linesTop, column, lineHeight);
    m_Time = AddLine(*container, "LineTime", "TIME", linesTop + step, column, lineHeight);
    m_Score = AddLine(*container, "LineScore", "SCORE", linesTop + 2 * step, column, lineHeight);

    // The coins: the win's and the new level's on their own rows over the total, so that the
    // rows, the records' chips and the total add up.
    const float rightX = SpaceXL + column + SpaceL;
    const float rightWidth = width - rightX - SpaceXL;
    auto& total = container->Add<ui::Panel>("LineTotal", Hex(0xF6EBD3), RadiusM);
    total.SetOutline(3.0f, Hex(0xEBD6A8));
    m_LineTotal = &total;
    m_CoinsBox = landscape ? engine::Vec3{rightX, linesTop, rightWidth}
                           : engine::Vec3{SpaceXL, linesTop + 3 * step, column};
    m_WinCoins = AddCoinRow(total, "WinCoins");
    screens::SetKeyText(*m_WinCoins.caption, "WIN_COINS");
    m_LevelCoins = AddCoinRow(total, "LevelCoins");
    m_TotalRow = &total.Add<ui::Element>("TotalRow");
    auto& totalCaption =
        screens::AddText(*m_TotalRow, "Caption", BodySize, Ink,
                         landscape ? ui::HorizontalAlign::Center : ui::HorizontalAlign::Left, true);
    auto& coinRow = m_TotalRow->Add<ui::Element>("Amount");
    if (landscape) {
        totalCaption.Rect().Stretch({0, 0.6f}, {1, 1}, SpaceL, 0, SpaceL, SpaceXS);
        coinRow.Rect().Stretch({0, 0}, {1, 0.6f}, SpaceL, SpaceS, SpaceL, 0);
    } else {
        totalCaption.Rect().Stretch({0, 0}, {0.5f, 1}, SpaceL, 0, 0, 0);
        coinRow.Rect().Stretch({0.5f, 0}, {1, 1}, 0, 0, SpaceL, 0);
    }
    screens::SetKeyText(totalCaption, "TOTAL");
    const float coinSize = landscape ? 64.0f : 60.0f;
    ui::Element& coin = AddCoin(coinRow, coinSize);
    m_TotalRewardTxt = &screens::AddText(coinRow, "Reward", CounterSize * (landscape ? 1.4f : 1.2f),
                                         GoldDeep, ui::HorizontalAlign::Left, true);
    if (landscape) {
        coin.Rect().Place({0.5f, 0.5f}, {coinSize, coinSize}, {-90.0f, 0.0f});
        m_TotalRewardTxt->Rect().Stretch({0.5f, 0}, {1, 1}, -40.0f, 0, 0, 0);
    } else {
        coin.Rect().Place({1.0f, 0.5f}, {coinSize, coinSize}, {-200.0f, 0.0f});
        coin.Rect().SetPivot({1.0f, 0.5f});
        m_TotalRewardTxt->Rect().Stretch({1, 0}, {1, 1}, -184.0f, 0, 0, 0);
    }

    // The buttons: the extra-coins offer over the button that goes on.
    m_ButtonsContainer = &container->Add<ui::Element>("Buttons");
    Arrange();

    m_AdButton = &m_ButtonsContainer->Add<ui::Element>("AdButton");
    m_AdButton->Rect().Stretch({0, 1}, {1, 1});
    m_AdButton->Rect().SetPivot({0.5f, 1});
    m_AdButton->Rect().SetSizeDelta({0, ButtonHeight});
    ui::ButtonLook offer = SecondaryButton();
    offer.normal = Gold;
    offer.pressed = Hex(0xC99130);
    offer.label = OnGold;
    offer.outlineWidth = 0.0f;
    m_RewardedBtn =
        &screens::AddButton(*m_AdButton, "Rewarded", "UIVictoryScreen.WatchAd", offer, ButtonSize);
    m_RewardedBtn->Rect().Stretch({0, 0}, {1, 1});
    m_WatchAdReward = &m_RewardedBtn->Caption();
    m_WatchAdReward->Rect().Stretch({0, 0}, {1, 1}, 112.0f, SpaceXS, SpaceL, SpaceXS);
    // The film badge: a dark disc with a play triangle, telling that the offer plays a video.
    auto& watch = m_RewardedBtn->Add<ui::Panel>("WatchAdIcon", Ink, 32.0f);
    watch.Rect().Place({0.0f, 0.5f}, {64.0f, 64.0f}, {SpaceL, 0.0f});
    watch.Rect().SetPivot({0.0f, 0.5f});
    auto& play = screens::AddText(watch, "Play", 30.0f, Gold);
    play.Rect().Stretch({0, 0}, {1, 1}, 6, 2, 0, 0);
    play.SetText("\xE2\x96\xB6");
    m_WatchAdIcon = &watch;

    m_PlayBtnAnimator = &m_ButtonsContainer->Add<ui::AnimatedGroup>("PlayGroup");
    m_PlayBtnAnimator->Rect().Stretch({0, 0}, {1, 0});
    m_PlayBtnAnimator->Rect().SetPivot({0.5f, 0});
    m_PlayBtnAnimator->Rect().SetSizeDelta({0, ButtonHeight});
    auto& ring = m_PlayBtnAnimator->Add<FlashRing>();
    ring.Rect().Stretch({0, 0}, {1, 1});
    m_PlayBtnAnimator->BindTrigger("Flash", [&ring] { ring.Fire(); });
    m_PlayBtn = &screens::AddButton(*m_PlayBtnAnimator, "Play", "UIVictoryScreen.NewGame",
                                    PrimaryButton(), ButtonSize);
    m_PlayBtn->Rect().Stretch({0, 0}, {1, 1});
    m_NewGameTxt = &m_PlayBtn->Caption();

    m_ContinueBtn = &screens::AddButton(*m_ButtonsContainer, "Continue", "UIVictoryScreen.NextGame",
                                        PrimaryButton(), ButtonSize);
    m_ContinueBtn->Rect().Stretch({0, 0}, {1, 0});
    m_ContinueBtn->Rect().SetPivot({0.5f, 0});
    m_ContinueBtn->Rect().SetSizeDelta({0, ButtonHeight});
    m_ContinueTxt = &m_ContinueBtn->Caption();
    m_ContinueTxt->Rect().Stretch({0, 0.38f}, {1, 1}, SpaceM, 0, SpaceM, SpaceXS);
    m_NextDayTxt = &screens::AddText(*m_ContinueBtn, "NextDay", CaptionSize, Hex(0xD9EDE4));
    m_NextDayTxt->Rect().Stretch({0, 0}, {1, 0.42f}, SpaceM, SpaceS, SpaceM, 0);
}

// Null when there is no window yet or it holds other content.
UIVictoryContent* UIVictoryScreen::Content() const {
    return Window() != nullptr ? dynamic_cast<UIVictoryContent*>(Window()->Content()) : nullptr;
}

bool UIVictoryContent::IsDaily() const {
    const GameState* state = m_Env.View().CurrentGame();
    return state != nullptr && state->GetDealType() == DealType::Daily;
}

void UIVictoryContent::OnPush(const std::shared_ptr<ScreenData>& data) {
    if (data == nullptr)
        throw ScreenDataError("[ScreenData] No object found for key '" +
                              std::string(Constants::VictoryDataKey) + "'");
    m_Data = data->Get<VictoryData>(Constants::VictoryDataKey);

    for (ui::Element* e : {m_Moves.root, m_Time.root, m_Score.root, m_LineTotal, m_Moves.record,
                           m_Time.record, m_Score.record, m_ButtonsContainer})
        e->SetActive(false);

    const IStoreView* store = m_Env.Store;
    const GameState* state = m_Env.View().CurrentGame();
    if (m_Env.View().IsGameManagerReady()) {
        if (state != nullptr && state->GetDealType() == DealType::Daily)
            m_RenderNextGame.Start(*this, RenderNextGame());
        else
            screens::SetLiteralText(*m_LevelTypeTxt, "");
    }
    const bool daily = state != nullptr && state->GetDealType() == DealType::Daily;

    const RC_GameSetup& setup = GameConfig::GameSetup();
    screens::SetLiteralText(*m_WatchAdReward, UIText::Format(UIText::Get("GET_COINS"),
                                                             std::to_string(setup.coins_per_ad)));
    screens::SetKeyText(*m_NewGameTxt, "BT_NEWGAME");
    screens::SetKeyText(*m_ContinueTxt, "BT_CONTINUE");
    // The game flow worked the numbers out as it paid them; without them (a push of bare
    // records) the window shows what the rules pay for a win and its records.
    const WinPayout& payout = m_Data.Payout;
    const bool paid = !(payout == WinPayout{});
    const int winCoins = paid ? payout.WinCoins : setup.coins_per_win;
    const int recordCoins = paid ? payout.RecordCoins : m_Data.RecordCoins;
    screens::SetLiteralText(*m_WinCoins.amount, "+" + std::to_string(winCoins));
    m_LevelCoins.root->SetActive(payout.LevelUpCoins > 0);
    screens::SetLiteralText(*m_LevelCoins.caption,
                            UIText::Get("LEVEL") + " " + std::to_string(payout.LevelAfter.Lvl));
    screens::SetLiteralText(*m_LevelCoins.amount, "+" + std::to_string(payout.LevelUpCoins));
    screens::SetLiteralText(*m_TotalRewardTxt,
                            "+" + std::to_string(winCoins + recordCoins + payout.LevelUpCoins));
    for (const Line* line : {&m_Moves, &m_Time, &m_Score})
        screens::SetLiteralText(*line->coins, "+" + std::to_string(setup.coins_per_record));

    m_ContinueBtn->SetActive(daily);
    m_PlayBtnAnimator->SetActive(!daily);
    // The offer pays for a watched ad and nothing else: it shows only while an ad is ready, and
    // appears when one becomes ready while the window is up.
    m_RewardedBtn->SetActive(true);
    m_WatchAdIcon->SetActive(true);
    m_OfferWanted = true;
    ShowOffer(RewardedReady());
    WatchForAnAd();

    const StatisticsData* stats = store != nullptr ? &store->StatsData() : nullptr;
    screens::SetLiteralText(*m_Moves.current, state ? std::to_string(state->Moves()) : "0");
    screens::SetLiteralText(*m_Moves.best, stats ? std::to_string(stats->FewestWinMoves()) : "0");
    m_Moves.record->SetActive(m_Data.MovesRecord > 0);
    m_Moves.root->SetActive(true);

    screens::SetLiteralText(*m_Time.current,
                            screens::MinutesSeconds(state ? state->GameTime() : 0.0f));
    screens::SetLiteralText(
        *m_Time.best,
        screens::MinutesSeconds(stats ? static_cast<float>(stats->ShortestWinTime()) : 0.0f));
    m_Time.record->SetActive(m_Data.TimeRecord > 0.0f);
    m_Time.root->SetActive(true);

    screens::SetLiteralText(*m_Score.current,
                            state ? std::to_string(state->GetScoring().Score()) : "0");
    screens::SetLiteralText(*m_Score.best, stats ? std::to_string(stats->HighestScore()) : "0");
    m_Score.record->SetActive(m_Data.ScoreRecord > 0);
    m_Score.root->SetActive(true);

    m_LineTotal->SetActive(true);
    m_ButtonsContainer->SetActive(true);

    // From the balance before the win to the balance with every coin of it.
    if (store != nullptr) CountCoinsUp(payout.VictoryCount.From, payout.VictoryCount.To);
    if (m_PlayBtnAnimator->ActiveSelf()) FlashPlay();
    // Over the window, as beside a message.
    if (m_Mascot != nullptr) m_Mascot->Mascot().Show(1000, EKingMascotAnim::Victory);
}

bool UIVictoryContent::RewardedReady() const {
    return m_Env.Ads != nullptr && m_Env.Ads->HasRewarded();
}

void UIVictoryContent::WatchForAnAd() {
    // The window of the other orientation is inactive: it starts watching once it is shown.
    if (m_OfferWanted && !m_AdButton->ActiveSelf() && IsActiveAndEnabled())
        m_AdWatchHandle.Start(*this, ShowOfferWhenAnAdIsReady());
    else
        m_AdWatchHandle.Stop();
}

void UIVictoryContent::OnEnable() {
    if (m_AdButton != nullptr) WatchForAnAd();
}

engine::Task UIVictoryContent::ShowOfferWhenAnAdIsReady() {
    // The ads layer checks its ads four times a second; the window need not wake more often
    // than once a second to show the offer.
    while (!RewardedReady()) co_await engine::WaitSeconds(0.25f, 1.0);
    if (m_OfferWanted && !m_Offer->WatchingAd) ShowOffer(true);
}

void UIVictoryContent::ShowOffer(bool shown) {
    m_AdButton->SetActive(shown);
    Arrange();
}

void UIVictoryContent::Arrange() {
    const bool offer = m_AdButton != nullptr && m_AdButton->ActiveSelf();
    const int rows = m_LevelCoins.root->ActiveSelf() ? 2 : 1;
    // Portrait: the coins' panel grows by its rows and the buttons follow it down; the window
    // ends under the buttons. Landscape: the two buttons stay in the corner, where the thumb
    // finds the one that goes on, and the panel above them takes the offer's room when there
    // is no offer.
    const float rowHeight = m_Landscape ? 48.0f : 52.0f;
    const float panel = m_Landscape ? kLandscapePanel + (offer ? 0.0f : ButtonHeight + SpaceM)
                                    : SpaceS + rows * rowHeight + 112.0f;
    const float totalHeight = m_Landscape ? panel - SpaceS - rows * rowHeight : 112.0f;
    const float width = m_CoinsBox.z;
    PlaceBox(*m_LineTotal, m_CoinsBox.x, m_CoinsBox.y, width, panel);
    PlaceBox(*m_WinCoins.root, 0.0f, SpaceS, width, rowHeight);
    PlaceBox(*m_LevelCoins.root, 0.0f, SpaceS + rowHeight, width, rowHeight);
    PlaceBox(*m_TotalRow, 0.0f, panel - totalHeight, width, totalHeight);

    const float buttonsTop = m_CoinsBox.y + (m_Landscape ? kLandscapePanel : panel) + SpaceL;
    const float twoButtons = 2 * ButtonHeight + SpaceM;
    const float buttons = offer || m_Landscape ? twoButtons : ButtonHeight;
    PlaceBox(*m_ButtonsContainer, m_CoinsBox.x, buttonsTop, width, buttons);
    if (m_View != nullptr && !m_Landscape)
        m_View->SetWindowSize({m_WindowSize.x, buttonsTop + buttons + SpaceXL});
}

void UIVictoryContent::CountCoinsUp(int from, int to) {
    m_Env.CountCoins(from, to, 2.0f);
}

void UIVictoryContent::FlashPlay() {
    m_PlayBtnAnimator->Controller().SetTrigger(ui::AnimatedGroup::FlashId);
    ++m_Flashes;
}

void UIVictoryContent::OnOrientationChanged(DeviceOrientation, bool) {
    // Tested against the whole hierarchy, so neither a hidden window nor a daily game's inactive
    // group sets off a flash.
    if (m_PlayBtnAnimator->ActiveInHierarchy()) FlashPlay();
    if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
}

engine::Task UIVictoryContent::RenderNextGame() {
    const IStoreView& store = m_Env.View();
    const GameState* state = store.CurrentGame();
    if (state == nullptr) co_return;
    const engine::CivilDate played = daykeys::DateOfTicks(state->TimeStamp());
    const engine::CivilDate today = engine::ToLocalCivil(m_Env.Now()).Date();
    const std::optional<engine::CivilDate> next =
        FindNextUnsolvedDay(store.DailyCalendar(), played, today);
    co_await engine::NextFrame();
    if (!next) {
        screens::SetLiteralText(*m_NextDayTxt, "");
        co_return;
    }
    const auto months =
        brackenkit::localization::Culture::ForCalendar(store.ConfigData().CurLanguageISO())
            .MonthNames();
    screens::SetLiteralText(*m_NextDayTxt, months[static_cast<std::size_t>(next->Month - 1)] + " " +
                                               std::to_string(next->Day));
}

// The ad callback holds its own share of this flag, so it can still read it after the content is
// gone and knows not to touch the elements.
void UIVictoryContent::OnDestroy() {
    *m_Alive = false;
}

void UIVictoryContent::OnPop() {
    if (m_Mascot != nullptr) m_Mascot->Mascot().Hide();
    if (!m_Env.View().IsGameManagerReady()) return;
    const GameState* state = m_Env.View().CurrentGame();
    if (state != nullptr && state->Progress() == GameProgressState::Playing) return;
    if (IsDaily())
        NextGame();
    else
        NewGame();
}

void UIVictoryContent::NewGame() {
    // The task lasts for some frames after the event, so a second press, or a call from OnPop in
    // that time, must not dispatch another deal.
    if (m_NewGameHandle.IsRunning()) return;
    m_NewGameHandle.Start(*this, NewGameTask());
}

void UIVictoryContent::NextGame() {
    if (m_NextGameHandle.IsRunning()) return;
    m_NextGameHandle.Start(*this, NextGameTask());
}

engine::Task UIVictoryContent::NewGameTask() {
    const DealSuitType suits =
        m_Env.Store != nullptr ? m_Env.Store->ConfigData().DealSuitType() : DealSuitType::One;
    m_Env.Send(StartClassicGameEvent(suits));
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    m_Env.PopTop();
}

engine::Task UIVictoryContent::NextGameTask() {
    engine::CivilDateTime played{};
    if (const GameState* state = m_Env.View().CurrentGame()) {
        const engine::CivilDate day = daykeys::DateOfTicks(state->TimeStamp());
        played.Year = day.Year;
        played.Month = day.Month;
        played.Day = day.Day;
    }
    m_Env.Send(StartNextDailyGameEvent(played));
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    m_Env.PopTop();
}

void UIVictoryContent::WatchAd() {
    SharedOffer& offer = *m_Offer;
    if (offer.WatchingAd) return;
    offer.WatchingAd = true;
    const int reward = GameConfig::GameSetup().coins_per_ad;
    // Coins come only for an ad watched to its end: no ad, no coins.
    if (IStoreAds* ads = m_Env.Ads; ads != nullptr && ads->HasRewarded()) {
        m_Env.Log("WatchRewardCoinsVictoryScreen");
        m_Env.PauseTracks();
        // The reward is the player's even when the window has gone by the time the ad ends;
        // only the window's own elements are left alone then. The shared offer and the
        // environment's parts outlive the window.
        ads->ShowRewarded(
            [this, alive = m_Alive, shared = m_Offer, env = m_Env, reward] {
                shared->WatchingAd = false;
                if (*alive && env.Store != nullptr && !env.Store->Lifetime().expired()) {
                    const int coins = env.Store->UserData().Coins();
                    CountCoinsUp(coins, coins + reward);
                }
                env.Send(AddCoinsEvent(reward));
                if (*alive) {
                    m_OfferWanted = false;
                    ShowOffer(false);
                }
                env.ResumeTracks();
            },
            [this, alive = m_Alive, shared = m_Offer, env = m_Env] {
                shared->WatchingAd = false;
                // The ad is spent: the offer waits for the next one.
                if (*alive) {
                    ShowOffer(RewardedReady());
                    WatchForAnAd();
                }
                env.ResumeTracks();
            });
        return;
    } else {
        // The ad went between the offer's showing and the press: the offer waits for the next.
        UIMessageHelper::ShowAdUnavailable();
        m_Env.Log("ADS_REWARDED_SHOW_FAILED");
        ShowOffer(false);
        WatchForAnAd();
    }
    offer.WatchingAd = false;
}

void RegisterVictoryScreen(engine::Engine& engine, const ScreenEnvironment& environment) {
    // One offer at a time across the windows of this registration.
    auto offer = std::make_shared<UIVictoryContent::SharedOffer>();
    screens::RegisterTwoWindowScreen<UIVictoryScreen, UIVictoryContent>(
        engine, std::string(Constants::VictoryScreen),
        [&engine, &environment, offer](engine::SceneObject& object, UIVictoryContent& content,
                                       bool landscape) {
            content.Build(WindowView::Above(object), landscape,
                          &ScreenMascot::Create(engine, object), environment, offer);
        });

    OperationRegistry& registry = OperationRegistry::Shared();
    registry.Register<UIVictoryScreen>("UIVictoryScreen.NewGame", [](UIVictoryScreen& s) {
        return screens::PressContent(s, &UIVictoryContent::PlayBtn, &UIVictoryContent::NewGame);
    });
    registry.Register<UIVictoryScreen>("UIVictoryScreen.NextGame", [](UIVictoryScreen& s) {
        return screens::PressContent(s, &UIVictoryContent::ContinueBtn,
                                     &UIVictoryContent::NextGame);
    });
    registry.Register<UIVictoryScreen>("UIVictoryScreen.WatchAd", [](UIVictoryScreen& s) {
        return screens::PressContent(s, &UIVictoryContent::RewardedBtn, &UIVictoryContent::WatchAd);
    });
    registry.RegisterWindowControls<UIVictoryScreen>("UIVictoryScreen");

    ScreenCatalogue::Shared().Add(
        {std::string(Constants::VictoryScreen), ScreenIDs::VictoryID,
         [] {
             auto data = std::make_shared<ScreenData>();
             data->Add(Constants::VictoryDataKey, VictoryData{120, 0.0f, 0, 20, {}});
             return data;
         },
         "UIVictoryScreen.Close"});
}

}  // namespace quillory::lindrel
