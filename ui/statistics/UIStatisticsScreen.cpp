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

constexpr float kCardHeader = 64.0f;
constexpr float kCardPad = SpaceS;

// The window's vertical measures. Turned, the window must fit the shortest landscape screen
// (20:9, some 860 reference pixels tall), so everything is a little tighter.
struct Metrics {
    float titleTop, bodyTop, tileHeight, tileGap, footerHeight, bottom;
};
constexpr Metrics kPortrait{SpaceXL - 8.0f, 176.0f, 112.0f, 12.0f, ButtonHeight, SpaceXL};
constexpr Metrics kLandscape{36.0f, 150.0f, 96.0f, 10.0f, 104.0f, SpaceL};

// The order the tiles are laid out in, by index into kFigures: the win ratio, the widest value,
// goes where a row has fewer tiles and so wider ones (the second row upright, the last turned).
constexpr int kPortraitOrder[kFigureCount] = {0, 1, 2, 4, 3, 5, 6};
constexpr int kLandscapeOrder[kFigureCount] = {0, 1, 2, 4, 5, 6, 3};

// Lays the tiles of a card out in rows of `columns`; a last row with fewer tiles shares the
// card's width among them, so no gap is left at its end.
void PlaceTiles(UIStatisticsContent::SuitFigures& suit, float width, int columns,
                const int (&order)[kFigureCount], const Metrics& m) {
    const int rows = (kFigureCount + columns - 1) / columns;
    for (int i = 0; i < kFigureCount; ++i) {
        const int row = i / columns;
        const int inRow = row == rows - 1 ? kFigureCount - row * columns : columns;
        const int column = i % columns;
        const float tileWidth = (width - 2 * kCardPad - (inRow - 1) * m.tileGap) / inRow;
        PlaceBox((suit.*kFigures[order[i]].element)->Root(),
                 kCardPad + column * (tileWidth + m.tileGap),
                 kCardHeader + row * (m.tileHeight + m.tileGap), tileWidth, m.tileHeight);
    }
}

float CardHeight(int columns, const Metrics& m) {
    const int rows = (kFigureCount + columns - 1) / columns;
    return kCardHeader + rows * m.tileHeight + (rows - 1) * m.tileGap + kCardPad;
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

    const Metrics& m = landscape ? kLandscape : kPortrait;
    auto& title =
        screens::AddText(*container, "Title", TitleSize, Ink, ui::HorizontalAlign::Center, true);
    screens::PlaceRow(title, m.titleTop, 96.0f, SpaceXL + 96.0f);
    title.SetWrap(false);
    screens::SetKeyText(title, "STATISTICS");

    // One card per suit count: stacked upright, side by side when turned.
    const int columns = landscape ? 2 : 4;
    const float cardWidth = landscape ? (inner - 2 * SpaceM) / 3 : inner;
    const float cardHeight = CardHeight(columns, m);
    for (int s = 0; s < 3; ++s) {
        auto& card = container->Add<ui::Panel>(std::string(kSuitNames[s]) + "Suit", Paper, RadiusM);
        card.SetOutline(3.0f, Line);
        const float x = landscape ? SpaceXL + s * (cardWidth + SpaceM) : SpaceXL;
        const float top = landscape ? m.bodyTop : m.bodyTop + s * (cardHeight + SpaceM);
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
        PlaceTiles(suit, cardWidth, columns, landscape ? kLandscapeOrder : kPortraitOrder, m);
    }

    // The footer: the daily challenges and the level beside the reset.
    const float footerTop =
        m.bodyTop + (landscape ? cardHeight : 3 * cardHeight + 2 * SpaceM) + SpaceL;
    const float third = (inner - 2 * SpaceM) / 3;
    m_DailyCompleted =
        std::make_unique<UIStatisticElement>(*container, "DailyCompleted", "STATS_DAILY_COMPLETED");
    PlaceBox(m_DailyCompleted->Root(), SpaceXL, footerTop, third, m.footerHeight);
    m_Level = std::make_unique<UIStatisticElement>(*container, "Level", "LEVEL");
    PlaceBox(m_Level->Root(), SpaceXL + third + SpaceM, footerTop, third, m.footerHeight);
    ui::ButtonLook reset = SecondaryButton();
    reset.label = Danger;
    m_ResetBtn = &screens::AddButton(*container, "ResetBtn", "UIStatisticsScreen.ResetStats", reset,
                                     ButtonSize * 0.85f);
    PlaceBox(*m_ResetBtn, SpaceXL + 2 * (third + SpaceM), footerTop, third, m.footerHeight);
    screens::SetKeyText(m_ResetBtn->Caption(), "RESET_STATS");

    if (view != nullptr) view->SetWindowSize({width, footerTop + m.footerHeight + m.bottom});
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

void UIStatisticsContent::OnRefresh() {
    Show();
}

void UIStatisticsContent::Show() {
    // Only the window shown fills its texts (shaping two windows of them would double the
    // opening frame); the other fills them when the device turns to it.
    if (!Object().ActiveInHierarchy()) {
        m_Stale = true;
        return;
    }
    m_Stale = false;
    m_FillHandle.Start(*this, Fill());
}

engine::Task UIStatisticsContent::Fill() {
    // A card a frame, from the frame after the one that asked: a cold first opening loads the
    // fonts' sizes and shapes some fifty texts, more than one frame should carry, while the
    // window is still fading in.
    for (int s = 0; s < 3; ++s) {
        co_await engine::NextFrame();
        const StatisticsData& stats = m_Env.View().StatsData();
        const StatsInfo* blocks[3] = {&stats.OneSuit(), &stats.TwoSuit(), &stats.FourSuit()};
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
        if (s == 0) {
            m_DailyCompleted->UpdateStat(std::to_string(stats.DailiesCompleted()));
            m_Level->UpdateStat(std::to_string(m_Env.View().UserData().XP().Lvl));
        }
    }
}

void UIStatisticsContent::ResetStats() {
    UIMessageHelper::ShowRestartStatsConfirmation(
        [this, alive = m_Alive](UIMessageResponse answer) {
            if (!*alive || answer != UIMessageResponse::Yes) return;
            m_Env.Send(ResetStatisticsEvent());
            Show();
        });
}

void UIStatisticsContent::OnOrientationChanged(DeviceOrientation, bool state) {
    if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
    if (state && m_Stale) Show();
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
