/*
 * Lays out the goals window, keeps one element per goal of the day and counts down to local
 * midnight. Build makes the fixed parts and an empty goal container; a push, a refresh or an
 * orientation change then runs MatchElements before LoadGoals, because LoadGoals fills elements by
 * position and makes none. A countdown task is started only for the window that is active. Presses
 * arrive through the operation registry, find their goal by place and are refused while the window
 * is hidden.
 */
#include "ui/goals/UIGoalsScreen.h"

#include <algorithm>
#include <cstdio>

#include "core/goals/GoalManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/Panel.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIWindow.h"
#include "ui/goals/UIDailyGoalElement.h"
#include "ui/goals/UIDailySpecialGoalElement.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/TwoWindowScreen.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {

using namespace ui::style;
using screens::PlaceBox;

namespace {

constexpr float kTop = 176.0f;
constexpr float kCountdownHeight = 72.0f;

// Seconds from `now` to the next local midnight (a whole day at midnight itself).
double SecondsUntilMidnight(engine::UtcTime now) {
    // Works on the calendar date rather than adding 24 hours, so month ends carry over: from 31
    // January 23:59:30 the target is 1 February 00:00:00 and 30 seconds remain.
    const engine::CivilDateTime local = engine::ToLocalCivil(now);
    engine::CivilDate tomorrow = local.Date();
    tomorrow = engine::AddDays(tomorrow, 1);
    engine::CivilDateTime midnight{};
    midnight.Year = tomorrow.Year;
    midnight.Month = tomorrow.Month;
    midnight.Day = tomorrow.Day;
    const engine::Ticks left = engine::FromLocalCivil(midnight) - now;
    return static_cast<double>(left.count()) / static_cast<double>(engine::TicksPerSecond);
}

}  // namespace

std::string TimeUntilMidnight(engine::UtcTime now) {
    // The cast drops the fraction, and the floor at zero keeps minus signs out of the text. With
    // 3725.9 seconds left total is 3725, which gives 1 hour, 62 % 60 = 2 minutes and 5 seconds:
    // "01:02:05".
    const long long total = std::max(0LL, static_cast<long long>(SecondsUntilMidnight(now)));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
    return text;
}

void UIGoalsContent::Build(WindowView* view, bool landscape, const ScreenEnvironment& environment) {
    m_Env = &environment;
    m_Landscape = landscape;
    ui::Element* container = nullptr;
    if (view != nullptr) {
        view->BindControls("UIGoalsScreen");
        container = &view->Container();
    } else {
        m_Detached = std::make_unique<ui::Element>("Detached");
        container = m_Detached.get();
    }
    // Portrait: the goals one under another. Landscape: side by side.
    const ui::Vec2 card = UIDailyGoalElement::Size(landscape);
    // Room is kept for MaxGoals cards however many the day has, since the window is sized once
    // here and MatchElements does not resize it. Three cards need two gaps, hence MaxGoals - 1.
    const float listWidth = landscape ? MaxGoals * card.x + (MaxGoals - 1) * SpaceM : card.x;
    const float listHeight = landscape ? card.y : MaxGoals * card.y + (MaxGoals - 1) * SpaceM;
    const float width = listWidth + 2 * SpaceXL;
    const float height = kTop + listHeight + SpaceL + kCountdownHeight + SpaceXL;
    if (view != nullptr) view->SetWindowSize({width, height});

    auto& title =
        screens::AddText(*container, "Title", TitleSize, Ink, ui::HorizontalAlign::Center, true);
    screens::PlaceRow(title, SpaceXL - 8.0f, 96.0f, SpaceXL + 96.0f);
    title.SetWrap(false);
    screens::SetKeyText(title, "GOALS");

    m_Container = &container->Add<ui::Element>("Goals");
    PlaceBox(*m_Container, SpaceXL, kTop, listWidth, listHeight);

    // The countdown: what it counts to, then the time left.
    auto& row = container->Add<ui::Panel>("EndsIn", Hex(0xF6EBD3), kCountdownHeight * 0.5f);
    row.SetOutline(3.0f, Hex(0xEBD6A8));
    const float rowWidth = landscape ? 760.0f : listWidth;
    PlaceBox(row, (width - rowWidth) * 0.5f, kTop + listHeight + SpaceL, rowWidth,
             kCountdownHeight);
    auto& caption =
        screens::AddText(row, "Caption", BodySize * 0.85f, Ink, ui::HorizontalAlign::Right, true);
    caption.Rect().Stretch({0, 0}, {0.62f, 1}, SpaceL, SpaceXS, SpaceS, SpaceXS);
    screens::SetKeyText(caption, "NEW_GOALS_IN");
    m_EndsInTxt =
        &screens::AddText(row, "EndsInTxt", CounterSize, GoldDeep, ui::HorizontalAlign::Left, true);
    m_EndsInTxt->Rect().Stretch({0.62f, 0}, {1, 1}, SpaceS, SpaceXS, SpaceL, SpaceXS);
    m_EndsInTxt->SetWrap(false);
}

UIGoalsContent* UIGoalsScreen::Content() const {
    return Window() != nullptr ? dynamic_cast<UIGoalsContent*>(Window()->Content()) : nullptr;
}

UIDailyGoalElement* UIGoalsContent::GoalAt(int place) const {
    if (place < 1 || place > static_cast<int>(m_Goals.size())) return nullptr;
    return m_Goals[static_cast<std::size_t>(place - 1)].get();
}

// Compares the kinds of the day's goals with the elements in hand and rebuilds all of them on any
// difference. Plain, plain, special against plain, special, special differs at the second place.
// Without a goal manager the list is empty, so elements left over are removed.
void UIGoalsContent::MatchElements() {
    std::vector<bool> kinds;
    if (m_Env->Goals != nullptr)
        for (const auto& [id, goal] : m_Env->Goals->Goals()) kinds.push_back(goal.Special());
    bool same = kinds.size() == m_Goals.size();
    // A difference in size leaves same false, so the loop does not run and m_Goals is not indexed
    // past its end.
    for (std::size_t i = 0; same && i < kinds.size(); ++i)
        same = kinds[i] == (dynamic_cast<UIDailySpecialGoalElement*>(m_Goals[i].get()) != nullptr);
    if (same) return;

    // A special goal must never sit in a plain element (it would play without its ads), nor a
    // plain one behind a lock: the elements follow the kinds of the day's goals.
    for (const auto& element : m_Goals) element->Root().Destroy();
    m_Goals.clear();
    const ui::Vec2 card = UIDailyGoalElement::Size(m_Landscape);
    int place = 0;
    for (const bool special : kinds) {
        ++place;
        std::unique_ptr<UIDailyGoalElement> element;
        if (special)
            element = std::make_unique<UIDailySpecialGoalElement>(*m_Container, place, m_Landscape,
                                                                  *m_Env);
        else
            element =
                std::make_unique<UIDailyGoalElement>(*m_Container, place, m_Landscape, *m_Env);
        // One card and one gap per place: place 1 starts at 0 and place 3 at two steps, so its far
        // edge meets the list size worked out in Build.
        const float step = (m_Landscape ? card.x : card.y) + SpaceM;
        PlaceBox(element->Root(), m_Landscape ? (place - 1) * step : 0.0f,
                 m_Landscape ? 0.0f : (place - 1) * step, card.x, card.y);
        m_Goals.push_back(std::move(element));
    }
}

// Walks the goals in the same order as MatchElements, so the n-th goal meets the element made for
// its kind. The bound stops the walk should there be more goals than elements.
void UIGoalsContent::LoadGoals() {
    if (m_Env->Goals == nullptr) return;
    std::size_t i = 0;
    for (const auto& [id, goal] : m_Env->Goals->Goals()) {
        if (i >= m_Goals.size()) break;
        m_Goals[i++]->LoadGoal(goal);
    }
}

void UIGoalsContent::OnPush(const std::shared_ptr<ScreenData>&) {
    MatchElements();
    LoadGoals();
    StartCountDown();
}

// Shows the time at once, even in a hidden window. DropIfRunning lets calls repeat: a push
// followed by an orientation change keeps the task already running.
void UIGoalsContent::StartCountDown() {
    ShowTimeLeft();
    // Only the window on screen counts down; the other starts when it turns visible.
    if (Object().ActiveInHierarchy())
        m_EndsInHandle.Start(*this, CountDown(), engine::StartPolicy::DropIfRunning);
}

void UIGoalsContent::ShowTimeLeft() {
    const std::string text = TimeUntilMidnight(m_Env->Now());
    if (text != m_EndsInTxt->Text()) screens::SetLiteralText(*m_EndsInTxt, text);
}

// Runs until its handle is stopped. Past midnight SecondsUntilMidnight aims at the following day,
// so the count starts over by itself.
engine::Task UIGoalsContent::CountDown() {
    for (;;) {
        ShowTimeLeft();
        // Every frame that runs anyway; a window asleep wakes for the next whole second.
        const double left = SecondsUntilMidnight(m_Env->Now());
        // The fraction left is the time until the text changes: with 12.25 seconds to go it asks
        // to wake after 0.25. On an exact second the fraction is 0, and a full second is used
        // instead.
        const double toNextSecond = left - static_cast<double>(static_cast<long long>(left));
        co_await engine::WaitSeconds(0.0f, toNextSecond > 0.0 ? toNextSecond : 1.0);
    }
}

void UIGoalsContent::OnPop() {
    m_EndsInHandle.Stop();
    // Both windows are closed; the player closed the one they saw.
    if (Object().ActiveInHierarchy()) m_Env->Log("ClosedMissions");
}

void UIGoalsContent::OnRefresh() {
    MatchElements();
    LoadGoals();
}

// The goals are reloaded for either state, so a window being hidden stays current too; it then
// stops its countdown, while the one turning visible starts its own.
void UIGoalsContent::OnOrientationChanged(DeviceOrientation, bool state) {
    MatchElements();
    LoadGoals();
    if (!state) {
        m_EndsInHandle.Stop();
        return;
    }
    StartCountDown();
    if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
}

void UIGoalsContent::OnDestroy() {
    m_EndsInHandle.Stop();
}

namespace {

// Presses a control of the goal at `place` as its button would: only while the window shows
// and the button takes taps.
bool PressGoal(UIGoalsScreen& screen, int place, ui::Button& (UIDailyGoalElement::*button)() const,
               void (UIDailyGoalElement::*operation)()) {
    // Returns whether the operation was called: a hidden window, no goal at that place or a button
    // that refuses gives false.
    UIGoalsContent* content = screen.Content();
    if (content == nullptr || !screen.Window()->Root()->ActiveInHierarchy()) return false;
    UIDailyGoalElement* goal = content->GoalAt(place);
    if (goal == nullptr || !(goal->*button)().CanPress()) return false;
    (goal->*operation)();
    return true;
}

}  // namespace

void RegisterGoalsScreen(engine::Engine& engine, const ScreenEnvironment& environment) {
    screens::RegisterTwoWindowScreen<UIGoalsScreen, UIGoalsContent>(
        engine, std::string(Constants::GoalsScreen),
        [&environment](engine::SceneObject& object, UIGoalsContent& content, bool landscape) {
            content.Build(WindowView::Above(object), landscape, environment);
        },
        [](UIGoalsScreen& screen) { screen.KeepCached = true; });

    OperationRegistry& registry = OperationRegistry::Shared();
    // Operations are registered for every place up front. On a day with two goals, a press for
    // place 3 gets null from GoalAt and returns false.
    for (int place = 1; place <= UIGoalsContent::MaxGoals; ++place) {
        registry.Register<UIGoalsScreen>(
            UIDailyGoalElement::PlayOperation(place), [place](UIGoalsScreen& s) {
                return PressGoal(s, place, &UIDailyGoalElement::PlayButton,
                                 &UIDailyGoalElement::PlayGoal);
            });
        registry.Register<UIGoalsScreen>(
            UIDailyGoalElement::CollectOperation(place), [place](UIGoalsScreen& s) {
                return PressGoal(s, place, &UIDailyGoalElement::CollectButton,
                                 &UIDailyGoalElement::CollectGoal);
            });
    }
    registry.Register<UIGoalsScreen>(
        UIDailySpecialGoalElement::WatchAdOperation, [](UIGoalsScreen& s) {
            UIGoalsContent* content = s.Content();
            if (content == nullptr || !s.Window()->Root()->ActiveInHierarchy()) return false;
            // Stops at the first special goal whose button takes taps, so one press calls WatchAd
            // at most once.
            for (const auto& goal : content->Goals())
                if (auto* special = dynamic_cast<UIDailySpecialGoalElement*>(goal.get());
                    special != nullptr && special->WatchAdButton().CanPress()) {
                    special->WatchAd();
                    return true;
                }
            return false;
        });
    registry.RegisterWindowControls<UIGoalsScreen>("UIGoalsScreen");

    ScreenCatalogue::Shared().Add(
        {std::string(Constants::GoalsScreen), ScreenIDs::GoalsID, nullptr, "UIGoalsScreen.Close"});
}

}  // namespace quillory::lindrel
