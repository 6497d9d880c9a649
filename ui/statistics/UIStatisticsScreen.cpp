#include "ui/statistics/UIStatisticsScreen.h"

#include <cmath>
#include <cstdio>

#include "core/events/StoreEvents.h"
#include "core/records/StatisticsData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/UIConstants.h"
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

constexpr const char* kSuitKeys[3] = {"STATS_ONE_SUIT", "STATS_TWO_SUITS", "STATS_FOUR_SUITS"};
constexpr const char* kSuitNames[3] = {"One", "Two", "Four"};

// The figures of a suit count in the order their tiles are laid out.
struct Figure {
    const char* name;
    const char* key;
    std::unique_ptr<UIStatisticElement> UIStatisticsContent::SuitFigures::*element;
};
using S = UIStatisticsContent::SuitFigures;
constexpr Figure kFigures[] = {
    {"GamesPlayed", "STATS_GAMES_PLAYED", &S::GamesPlayed},
    {"GamesWon", "STATS_GAMES_WON", &S::GamesWon},
    {"GamesLost", "STATS_GAMES_LOST", &S::GamesLost},
    {"WinRatio", "STATS_WIN_RATIO", &S::WinRatio},
    {"BestScore", "STATS_BEST_SCORE", &S::BestScore},
    {"BestTime", "STATS_BEST_TIME", &S::BestTime},
    {"AvgTime", "STATS_AVG_TIME", &S::AvgTime},
};
constexpr int kFigureCount = static_cast<int>(std::size(kFigures));

constexpr float kTitleTop = SpaceXL - 8.0f;
constexpr float kBodyTop = 176.0f;
constexpr float kCardHeader = 64.0f;
constexpr float kCardPad = SpaceS;
constexpr float kTileGap = 12.0f;
constexpr float kTileHeight = 112.0f;
constexpr float kFooterHeight = ButtonHeight;

// Lays the tiles of a card out in rows of `columns`; a last row with fewer tiles shares the
// card's width among them, so no gap is left at its end.
void PlaceTiles(UIStatisticsContent::SuitFigures& suit, float width, int columns) {
    const int rows = (kFigureCount + columns - 1) / columns;
    for (int i = 0; i < kFigureCount; ++i) {
        const int row = i / columns;
        const int inRow = row == rows - 1 ? kFigureCount - row * columns : columns;
        const int column = i % columns;
        const float tileWidth = (width - 2 * kCardPad - (inRow - 1) * kTileGap) / inRow;
        PlaceBox((suit.*kFigures[i].element)->Root(), kCardPad + column * (tileWidth + kTileGap),
                 kCardHeader + row * (kTileHeight + kTileGap), tileWidth, kTileHeight);
    }
}

float CardHeight(int columns) {
    const int rows = (kFigureCount + columns - 1) / columns;
    return kCardHeader + rows * kTileHeight + (rows - 1) * kTileGap + kCardPad;
}

}  // namespace

std::string UIStatisticsContent::WinRatioText(int won, int played) {
    const double ratio = won != 0 && played != 0 ? static_cast<double>(won) / played * 100.0 : 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%d (%.2f%%)", won, ratio);
    return text;
}

std::string UIStatisticsContent::TimeText(int seconds) {
    return screens::MinutesSeconds(seconds < 1 ? 0.0f : static_cast<float>(seconds));
}

void UIStatisticsContent::Build(WindowView* view, bool landscape, ScreenEnvironment environment) {
    m_Env = std::move(environment);
    ui::Element* container = nullptr;
    if (view != nullptr) {
        view->BindControls("UIStatisticsScreen");
        container = &view->Container();
    } else {
        m_Detached = std::make_unique<ui::Element>("Detached");
        container = m_Detached.get();
    }
    const float width = landscape ? WindowWidthLandscape : WindowWidthPortrait;
    const float inner = width - 2 * SpaceXL;

    auto& title =
        screens::AddText(*container, "Title", TitleSize, Ink, ui::HorizontalAlign::Center, true);
    screens::PlaceRow(title, kTitleTop, 96.0f, SpaceXL + 96.0f);
    title.SetWrap(false);
    screens::SetKeyText(title, "STATISTICS");

    // One card per suit count: stacked upright, side by side when turned.
    const int columns = landscape ? 2 : 4;
    const float cardWidth = landscape ? (inner - 2 * SpaceM) / 3 : inner;
    const float cardHeight = CardHeight(columns);
    for (int s = 0; s < 3; ++s) {
        auto& card = container->Add<ui::Panel>(std::string(kSuitNames[s]) + "Suit", Paper, RadiusM);
        card.SetOutline(3.0f, Line);
        const float x = landscape ? SpaceXL + s * (cardWidth + SpaceM) : SpaceXL;
        const float top = landscape ? kBodyTop : kBodyTop + s * (cardHeight + SpaceM);
        PlaceBox(card, x, top, cardWidth, cardHeight);
        auto& heading =
            screens::AddText(card, "Heading", BodySize, Accent, ui::HorizontalAlign::Left, true);
        heading.SetWrap(false);
        PlaceBox(heading, SpaceM, 0.0f, cardWidth - 2 * SpaceM, kCardHeader);
        screens::SetKeyText(heading, kSuitKeys[s]);
        SuitFigures& suit = m_Suits[s];
        for (const Figure& figure : kFigures)
            suit.*figure.element = std::make_unique<UIStatisticElement>(
                card, std::string(kSuitNames[s]) + figure.name, figure.key);
        PlaceTiles(suit, cardWidth, columns);
    }

    // The footer: the daily challenges and the level beside the reset.
    const float footerTop =
        kBodyTop + (landscape ? cardHeight : 3 * cardHeight + 2 * SpaceM) + SpaceL;
    const float third = (inner - 2 * SpaceM) / 3;
    m_DailyCompleted =
        std::make_unique<UIStatisticElement>(*container, "DailyCompleted", "STATS_DAILY_COMPLETED");
    PlaceBox(m_DailyCompleted->Root(), SpaceXL, footerTop, third, kFooterHeight);
    m_Level = std::make_unique<UIStatisticElement>(*container, "Level", "LEVEL");
    PlaceBox(m_Level->Root(), SpaceXL + third + SpaceM, footerTop, third, kFooterHeight);
    ui::ButtonLook reset = SecondaryButton();
    reset.label = Danger;
    m_ResetBtn = &screens::AddButton(*container, "ResetBtn", "UIStatisticsScreen.ResetStats", reset,
                                     ButtonSize * 0.85f);
    PlaceBox(*m_ResetBtn, SpaceXL + 2 * (third + SpaceM), footerTop, third, kFooterHeight);
    screens::SetKeyText(m_ResetBtn->Caption(), "RESET_STATS");

    if (view != nullptr) view->SetWindowSize({width, footerTop + kFooterHeight + SpaceXL});
}

UIStatisticsContent* UIStatisticsScreen::Content() const {
    return Window() != nullptr ? dynamic_cast<UIStatisticsContent*>(Window()->Content()) : nullptr;
}

void UIStatisticsContent::OnDestroy() {
    *m_Alive = false;
}

void UIStatisticsContent::OnPush(const std::shared_ptr<ScreenData>&) {
    Show();
}

void UIStatisticsContent::Show() {
    const StatisticsData& stats = m_Env.View().StatsData();
    const StatsInfo* blocks[3] = {&stats.OneSuit(), &stats.TwoSuit(), &stats.FourSuit()};
    for (int s = 0; s < 3; ++s) {
        const StatsInfo& info = *blocks[s];
        SuitFigures& suit = m_Suits[s];
        const int played = info.GamesWon + info.GamesLost;
        suit.GamesPlayed->UpdateStat(std::to_string(played));
        suit.GamesWon->UpdateStat(std::to_string(info.GamesWon));
        suit.GamesLost->UpdateStat(std::to_string(info.GamesLost));
        suit.WinRatio->UpdateStat(WinRatioText(info.GamesWon, played));
        suit.BestScore->UpdateStat(std::to_string(info.BestScore));
        suit.BestTime->UpdateStat(TimeText(info.BestTime));
        suit.AvgTime->UpdateStat(TimeText(info.AvgTime));
    }
    m_DailyCompleted->UpdateStat(std::to_string(stats.DailiesCompleted()));
    m_Level->UpdateStat(std::to_string(m_Env.View().UserData().XP().Lvl));
}

void UIStatisticsContent::ResetStats() {
    UIMessageHelper::ShowRestartStatsConfirmation(
        [this, alive = m_Alive](UIMessageResponse answer) {
            if (!*alive || answer != UIMessageResponse::Yes) return;
            m_Env.Send(ResetStatisticsEvent());
            Show();
        });
}

void UIStatisticsContent::OnOrientationChanged(DeviceOrientation, bool) {
    if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
}

void RegisterStatisticsScreen(engine::Engine& engine, const ScreenEnvironment& environment) {
    screens::RegisterTwoWindowScreen<UIStatisticsScreen, UIStatisticsContent>(
        engine, std::string(Constants::StatisticsScreen),
        [&environment](engine::SceneObject& object, UIStatisticsContent& content, bool landscape) {
            content.Build(WindowView::Above(object), landscape, environment);
        });
    OperationRegistry& registry = OperationRegistry::Shared();
    registry.Register<UIStatisticsScreen>(
        "UIStatisticsScreen.ResetStats", [](UIStatisticsScreen& s) {
            return screens::PressContent(s, &UIStatisticsContent::ResetBtn,
                                         &UIStatisticsContent::ResetStats);
        });
    registry.RegisterWindowControls<UIStatisticsScreen>("UIStatisticsScreen");
    ScreenCatalogue::Shared().Add({std::string(Constants::StatisticsScreen),
                                   ScreenIDs::StatisticsID, nullptr, "UIStatisticsScreen.Close"});
}

}  // namespace quillory::lindrel
