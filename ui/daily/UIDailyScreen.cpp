/*
 * Lays out the daily challenges' window for one orientation, fills it from the player's solved
 * days, and turns its buttons into reward payments and new games. One registration makes a single
 * shared state, so the portrait and the landscape content show the same month and selection, and
 * later openings find them again. Build must come first: it creates the calendar manager and the
 * widgets that the other methods use through plain pointers. After that, a push, a refresh, a turn
 * of the device or a month change leads to RefreshCalendar, which redraws everything from the
 * stored data. Payments and game starts go out as events from message callbacks, which may run
 * after the window has gone.
 */
#include "ui/daily/UIDailyScreen.h"

#include <string>

#include "core/config/GameConfig.h"
#include "core/daily/DailyChallengesData.h"
#include "core/daily/DayKeys.h"
#include "core/events/StoreEvents.h"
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

// The first character of `text` (one UTF-8 sequence) upper-cased by `culture`.
std::string CapitalizeFirst(const std::string& text, const brackenkit::localization::Culture& c) {
    // An empty text has to leave here: the second substr below would start past its end and throw.
    if (text.empty()) return text;
    std::size_t length = 1;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the loop takes in the rest of a
    // multi-byte first letter. For "é" (C3 A9) length becomes 2, and the culture gets the whole
    // letter instead of half of it.
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return c.ToUpper(text.substr(0, length)) + text.substr(length);
}

ui::ButtonLook ArrowLook() {
    ui::ButtonLook look = SecondaryButton();
    // Half the 88 pixel side that Build gives the arrows, which makes them round.
    look.cornerRadius = 44.0f;
    return look;
}

}  // namespace

void UIDailyContent::Build(WindowView* view, bool landscape, const ScreenEnvironment& environment,
                           std::shared_ptr<DailyScreenShared> shared) {
    m_Env = environment;
    // Set before the manager is built below, since the manager takes its calendar state from here.
    // Without a shared state the content gets one of its own, so m_Shared is never null after
    // Build.
    m_Shared = shared != nullptr ? std::move(shared) : std::make_shared<DailyScreenShared>();
    ui::Element* container = nullptr;
    if (view != nullptr) {
        view->BindControls("UIDailyScreen");
        container = &view->Container();
    } else {
        // Without a view the widgets hang under an element this content owns, so the other methods
        // work the same with no window around them.
        m_Detached = std::make_unique<ui::Element>("Detached");
        container = m_Detached.get();
    }

    // Portrait: one column from the title down. Landscape: the calendar on the left, the
    // month's progress, the selected day and the play button on the right.
    const float width = landscape ? 1560.0f : 920.0f;
    const float cell = landscape ? 96.0f : 104.0f;
    const float gap = 8.0f;
    // Seven cells and the six gaps between them: 7 * 96 + 6 * 8 = 720 in landscape, 7 * 104 + 6 *
    // 8 = 776 in portrait. The portrait grid is then centred in 920, which leaves 72 on either
    // side.
    const float gridWidth = 7 * cell + 6 * gap;
    const float gridX = landscape ? SpaceXL : (width - gridWidth) / 2;
    const float monthTop = landscape ? SpaceXL - 16.0f : 160.0f;
    const float sideX = gridX + gridWidth + SpaceXL;
    const float sideWidth = landscape ? width - sideX - SpaceXL : width - 2 * SpaceXL;
    const float sideLeft = landscape ? sideX : SpaceXL;

    auto& title =
        screens::AddText(*container, "Title", TitleSize, Ink, ui::HorizontalAlign::Center, true);
    if (landscape)
        PlaceBox(title, sideX, SpaceXL - 16.0f, sideWidth - 96.0f, 96.0f);
    else
        screens::PlaceRow(title, SpaceXL - 16.0f, 96.0f, SpaceXL + 96.0f);
    title.SetWrap(false);
    screens::SetKeyText(title, "DAILY_CHALLENGE");

    // The month row: previous, the month's name, next.
    const float arrow = 88.0f;
    m_PrevMonthBtn = &screens::AddButton(*container, "PrevMonthBtn", "UIDailyScreen.PrevMonth",
                                         ArrowLook(), 64.0f);
    PlaceBox(*m_PrevMonthBtn, gridX, monthTop, arrow, arrow);
    m_PrevMonthBtn->Caption().SetText("\xE2\x80\xB9");
    m_NextMonthBtn = &screens::AddButton(*container, "NextMonthBtn", "UIDailyScreen.NextMonth",
                                         ArrowLook(), 64.0f);
    PlaceBox(*m_NextMonthBtn, gridX + gridWidth - arrow, monthTop, arrow, arrow);
    m_NextMonthBtn->Caption().SetText("\xE2\x80\xBA");
    m_Month =
        &screens::AddText(*container, "Month", HeadingSize, Ink, ui::HorizontalAlign::Center, true);
    PlaceBox(*m_Month, gridX + arrow + SpaceS, monthTop, gridWidth - 2 * (arrow + SpaceS), arrow);
    m_Month->SetWrap(false);

    // The grid under its weekday heads.
    const float headerTop = monthTop + arrow + SpaceM;
    const float headerHeight = 44.0f;
    auto& headers = container->Add<ui::Element>("Headers");
    PlaceBox(headers, gridX, headerTop, gridWidth, headerHeight);
    auto& grid = container->Add<ui::Element>("Grid");
    const float gridTop = headerTop + headerHeight + SpaceS;
    PlaceBox(grid, gridX, gridTop, gridWidth, 6 * cell + 5 * gap);
    m_DailyManager =
        std::make_unique<UIDailyManager>(grid, headers, cell, gap, true, m_Shared->Calendar);
    // Capturing this is enough here, because the manager holding the callback belongs to this
    // content. A tap updates the selected day's text and buttons through ShowSelected and does not
    // go through RefreshCalendar.
    m_DailyManager->SetOnDaySelected([this](const engine::CivilDate& date) {
        ShowSelected(date);
        m_Env.PlayClip("click_button");
    });

    // The month's progress: the solved count, the bar and the three rewards along it.
    const float gridBottom = gridTop + 6 * cell + 5 * gap;
    const float progressTop = landscape ? gridTop : gridBottom + SpaceM;
    auto& solvedRow = container->Add<ui::Element>("Solved");
    PlaceBox(solvedRow, sideLeft, progressTop, sideWidth, 56.0f);
    auto& check = solvedRow.Add<ui::Panel>("Check", Gold, 24.0f);
    check.Rect().Place({0.0f, 0.5f}, {48.0f, 48.0f}, {0.0f, 0.0f});
    check.Rect().SetPivot({0.0f, 0.5f});
    auto& checkGlyph =
        screens::AddText(check, "Glyph", 30.0f, OnAccent, ui::HorizontalAlign::Center, true);
    checkGlyph.Rect().Stretch({0, 0}, {1, 1});
    checkGlyph.SetText("\xE2\x9C\x93");
    m_TotalDaysCompletedTxt = &screens::AddText(solvedRow, "TotalDaysCompletedTxt", BodySize, Ink,
                                                ui::HorizontalAlign::Left, true);
    // The text starts after the 48 pixel check disc and a small gap, so the two do not overlap.
    m_TotalDaysCompletedTxt->Rect().Stretch({0, 0}, {1, 1}, 48.0f + SpaceS, 0, 0, 0);
    m_TotalDaysCompletedTxt->SetWrap(false);

    const float chipHeight = 56.0f;
    // Kept in a member because LayOutRewards needs it again on every refresh.
    m_ChipWidth = 112.0f;
    m_RewardTrack = &container->Add<ui::Element>("RewardTrack");
    PlaceBox(*m_RewardTrack, sideLeft, progressTop + 56.0f + SpaceS, sideWidth,
             BarHeight + SpaceS + chipHeight);
    m_ProgressBar = &m_RewardTrack->Add<ui::ProgressBar>("ProgressBar");
    PlaceBox(*m_ProgressBar, 0.0f, 0.0f, sideWidth, BarHeight);
    m_ProgressBar->SetColors(PaperSunken, Gold);
    m_ProgressBar->SetFillInset(4.0f);
    for (std::size_t i = 0; i < 3; ++i) {
        // The chips get no position here: where they sit depends on the length of the shown month,
        // so LayOutRewards places them.
        auto& chip = m_RewardTrack->Add<ui::Panel>("RewardChip" + std::to_string(i + 1),
                                                   PaperSunken, RadiusS);
        chip.SetOutline(2.0f, Line);
        m_RewardChips[i] = &chip;
        auto& coin = chip.Add<ui::Panel>("Coin", Gold, 14.0f);
        coin.Rect().Place({0.0f, 0.5f}, {28.0f, 28.0f}, {SpaceS, 0.0f});
        coin.Rect().SetPivot({0.0f, 0.5f});
        coin.SetOutline(3.0f, GoldDeep);
        m_RewardAmounts[i] = &screens::AddText(chip, "RewardAmount" + std::to_string(i + 1),
                                               CaptionSize, Ink, ui::HorizontalAlign::Center, true);
        m_RewardAmounts[i]->Rect().Stretch({0, 0}, {1, 1}, 28.0f + SpaceS, 0, SpaceXS, 0);
        m_RewardAmounts[i]->SetWrap(false);
        // The mark covers the whole chip, amount included, and starts hidden. ShowRewardMarks
        // switches it on once the reward has been collected.
        auto& mark = chip.Add<ui::Panel>("Reward" + std::to_string(i + 1), Accent, RadiusS);
        mark.Rect().Stretch({0, 0}, {1, 1});
        auto& markGlyph =
            screens::AddText(mark, "Glyph", 34.0f, OnAccent, ui::HorizontalAlign::Center, true);
        markGlyph.Rect().Stretch({0, 0}, {1, 1});
        markGlyph.SetText("\xE2\x9C\x93");
        mark.SetActive(false);
        m_Rewards[i] = &mark;
    }

    // The selected day and its play button.
    // In landscape the play button ends where the grid does.
    const float selectedTop =
        landscape ? gridBottom - ButtonHeight - SpaceS - 64.0f
                  : progressTop + 56.0f + SpaceS + BarHeight + SpaceS + chipHeight + SpaceM;
    m_SelectedText = &screens::AddText(*container, "SelectedText", HeadingSize, Ink,
                                       ui::HorizontalAlign::Center, true);
    PlaceBox(*m_SelectedText, sideLeft, selectedTop, sideWidth, 64.0f);
    m_SelectedText->SetWrap(false);
    m_PlayBtn = &screens::AddButton(*container, "PlayBtn", "UIDailyScreen.Play", PrimaryButton(),
                                    ButtonSize);
    const float playWidth = landscape ? sideWidth : 560.0f;
    // The button is centred under the selected day. In landscape playWidth equals sideWidth, so
    // the offset is zero and it fills the column.
    PlaceBox(*m_PlayBtn, sideLeft + (sideWidth - playWidth) / 2, selectedTop + 64.0f + SpaceS,
             playWidth, ButtonHeight);

    // Landscape ends a margin below the grid, portrait a margin below the play button. These sums
    // repeat the ones used for placing, so a change to a row's height above must be made here too.
    const float height = landscape ? gridTop + 6 * cell + 5 * gap + SpaceXL
                                   : selectedTop + 64.0f + SpaceS + ButtonHeight + SpaceXL;
    if (view != nullptr) view->SetWindowSize({width, height});
}

// The message callbacks hold the same flag through their own shared pointer, so they can still
// read it after this object is gone. They test it before they touch the window's widgets or close
// the screen.
void UIDailyContent::OnDestroy() {
    *m_Alive = false;
}

// Worked out anew at each call, so a window left open past midnight takes up the new day at its
// next refresh or tap.
engine::CivilDate UIDailyContent::Today() const {
    return engine::ToLocalCivil(m_Env.Now()).Date();
}

// Gives the day key of the daily game in progress, or -1. A game that was dealt but has no move
// yet does not count, so its day still offers a plain play and not a redeal.
std::int64_t UIDailyContent::CurrentGameDay() const {
    const GameState& game = m_Env.View().DailyCalendar().ActiveGameState();
    if (game.Progress() == GameProgressState::Playing && game.Moves() > 0)
        return daykeys::DayKeyOfTicks(game.TimeStamp());
    return -1;
}

bool UIDailyContent::IsActiveGameDay(const engine::CivilDate& date) const {
    return CurrentGameDay() == daykeys::DayKey(date);
}

void UIDailyContent::OnPush(const std::shared_ptr<ScreenData>&) {
    const DailyChallengesData& calendar = m_Env.View().DailyCalendar();
    // The state is shared by both windows, so the first content to be pushed chooses the month and
    // day, and the other finds them already chosen.
    if (!m_DailyManager->Initialized())
        m_DailyManager->Initialize(Today(), [&calendar](const engine::CivilDate& date) {
            return calendar.IsDaySolved(daykeys::DayKey(date));
        });
    // Must come before RefreshCalendar, which formats the dates and draws the weekday heads with
    // it. It is read at each push only; a refresh in between keeps the culture of the last push.
    m_Culture =
        brackenkit::localization::Culture::ForCalendar(m_Env.View().ConfigData().CurLanguageISO());
    RefreshCalendar();
    // Both windows are pushed; the first looks at the rewards.
    if (m_Shared->RewardsDue) {
        // Lowered before the check, so the other window's push skips it and the reward message is
        // not shown twice.
        m_Shared->RewardsDue = false;
        CheckRewards();
    }
}

void UIDailyContent::OnOrientationChanged(DeviceOrientation, bool state) {
    if (!state) return;
    if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
    // The other window works on the same calendar state and may have changed the month or the day
    // while this one was hidden. Its refreshes do not reach the widgets here, so they are redrawn
    // now.
    RefreshCalendar();
}

// Brings every text, cell, mark and bar in line with the manager's dates and the stored solved
// days. It changes neither the month nor the selection, so it can be called as often as needed;
// callers move the month first.
void UIDailyContent::RefreshCalendar() {
    const UIDailyManager& manager = *m_DailyManager;
    const engine::CivilDate shown = manager.CurrentDate();
    // The pattern prints only the year and the month, so the 1 is just a valid day to pass. Many
    // cultures write month names in lower case, hence the capital: "avril 2024" becomes "Avril
    // 2024".
    screens::SetLiteralText(
        *m_Month,
        CapitalizeFirst(m_Culture.FormatDate("yMMMM", shown.Year, shown.Month, 1), m_Culture));

    const DailyChallengesData& calendar = m_Env.View().DailyCalendar();
    const engine::CivilDate today = Today();
    m_DailyManager->Redraw(calendar.GetSolvedDays(), CurrentGameDay(), today, m_Culture);
    ShowSelected(manager.SelectedDate());

    const engine::CivilDate selected = manager.SelectedDate();
    const int length = engine::DaysInMonth(selected.Year, selected.Month);
    screens::SetLiteralText(*m_RewardAmounts[0], "10");
    screens::SetLiteralText(*m_RewardAmounts[1], "20");
    screens::SetLiteralText(*m_RewardAmounts[2], std::to_string(length));
    ShowRewardMarks();

    const int solved = calendar.CountSolvedDays(shown.Year, shown.Month);
    const int shownLength = engine::DaysInMonth(shown.Year, shown.Month);
    LayOutRewards(shownLength);
    screens::SetLiteralText(*m_TotalDaysCompletedTxt,
                            std::to_string(solved) + " / " + std::to_string(shownLength));
    // The solved share of the shown month, from 0 to 1: 12 solved days out of 30 give 0.4.
    m_Progress = solved > 0 ? static_cast<float>(solved) / static_cast<float>(shownLength) : 0.0f;
    m_ProgressBar->SetValue(m_Progress);
}

void UIDailyContent::LayOutRewards(int daysInMonth) {
    // Each reward sits under the point of the bar it is earned at, kept inside the bar's ends.
    const float width = m_RewardTrack->Rect().SizeDelta().x;
    const float thresholds[3] = {10.0f, 20.0f, static_cast<float>(daysInMonth)};
    for (std::size_t i = 0; i < 3; ++i) {
        // On a track 800 wide in a 30 day month the points are 267, 533 and 800. In a 31 day month
        // the first two move slightly left, to 258 and 516.
        float centre = width * thresholds[i] / static_cast<float>(daysInMonth);
        // The last point is the bar's very end, where half the chip would stick out. With a width
        // of 800 and chips of 112 its centre moves from 800 to 744. The track must be at least one
        // chip wide, as std::clamp needs its lower bound not to exceed the upper.
        centre = std::clamp(centre, m_ChipWidth / 2, width - m_ChipWidth / 2);
        PlaceBox(*m_RewardChips[i], centre - m_ChipWidth / 2, BarHeight + SpaceS, m_ChipWidth,
                 56.0f);
    }
}

// Sets all that depends on the selected day: its name, the play button's caption and state, and
// the next arrow. Both a tap on a cell and RefreshCalendar come through here.
void UIDailyContent::ShowSelected(const engine::CivilDate& date) {
    screens::SetLiteralText(
        *m_SelectedText,
        CapitalizeFirst(m_Culture.FormatDate("MMMMd", date.Year, date.Month, date.Day), m_Culture));
    screens::SetKeyText(m_PlayBtn->Caption(),
                        IsActiveGameDay(date) ? "SETTINGS_REDEAL" : "SETTINGS_PLAY");
    const engine::CivilDate today = Today();
    // Today can be played, later days cannot.
    m_PlayBtn->SetEnabled(date <= today);
    // The next month is offered while a month from the selected day has come.
    engine::CivilDate nextMonth{date.Year + (date.Month == 12 ? 1 : 0), date.Month % 12 + 1, 1};
    // The same day may not exist a month later, so it is cut to the month's length: 31 January
    // 2023 gives 28 February 2023. December leads to January of the following year.
    nextMonth.Day = std::min(date.Day, engine::DaysInMonth(nextMonth.Year, nextMonth.Month));
    // The arrow is hidden, not greyed. As the test starts from the selected day, a tap can change
    // it: on 15 March, 10 February leads to 10 March and shows the arrow, while 20 February leads
    // to 20 March and hides it.
    m_NextMonthBtn->SetActive(nextMonth <= today);
}

void UIDailyContent::ShowRewardMarks() {
    const engine::CivilDate shown = m_DailyManager->CurrentDate();
    const DailyRewardState* state =
        m_Env.View().DailyCalendar().GetRewardState(shown.Year, shown.Month);
    // A month without a reward state shows no marks at all.
    m_Rewards[0]->SetActive(state != nullptr && state->R1_C);
    m_Rewards[1]->SetActive(state != nullptr && state->R2_C);
    m_Rewards[2]->SetActive(state != nullptr && state->R3_C);
}

// Looks for rewards of the shown month that are earned but not collected, and offers them together
// in one message. It runs once per opening and after each month change, so a reward left in an
// older month is offered when the player goes back to it.
void UIDailyContent::CheckRewards() {
    const engine::CivilDate shown = m_DailyManager->CurrentDate();
    const DailyRewardState* state =
        m_Env.View().DailyCalendar().GetRewardState(shown.Year, shown.Month);
    if (state == nullptr) return;
    ShowRewardMarks();
    const RC_GameSetup& setup = GameConfig::GameSetup();
    // A reward is due while its first flag is set and the matching _C flag is not. Collected ones
    // are left out of both the sum and the event.
    const bool due1 = state->R1 && !state->R1_C;
    const bool due2 = state->R2 && !state->R2_C;
    const bool due3 = state->R3 && !state->R3_C;
    int amount = 0;
    if (due1) {
        amount += setup.coins_per_daily_1;
        m_Env.Log("CompletedCalendarGift1");
    }
    if (due2) {
        amount += setup.coins_per_daily_2;
        m_Env.Log("CompletedCalendarGift2");
    }
    if (due3) {
        amount += setup.coins_per_daily_3;
        m_Env.Log("CompletedCalendarGift3");
    }
    // Nothing due, or only rewards configured at zero coins: no message is shown and no collection
    // is sent.
    if (amount <= 0) return;
    const ScreenEnvironment* env = &m_Env;
    // The year, month and due flags are copied, so the event names exactly what was offered even
    // if another month is shown by the time the message is answered.
    UIMessageHelper::ShowDailyContentReward(amount, [this, env, alive = m_Alive, year = shown.Year,
                                                     month = shown.Month, due1, due2, due3] {
        // The reward is collected whether or not this window is still there to show it.
        env->Send(DailyRewardsCollectedEvent(year, month, due1, due2, due3));
        // Comes after the event, because the marks are read from the stored reward state. It marks
        // whichever month is shown at that moment.
        if (*alive) ShowRewardMarks();
    });
}

void UIDailyContent::OnPrevMonthClicked() {
    // The move has to come first: both calls after it read the manager's month, and the check
    // would otherwise offer the rewards of the month just left.
    m_DailyManager->PreviousMonth();
    RefreshCalendar();
    CheckRewards();
}

void UIDailyContent::OnNextMonthClicked() {
    // No date is compared here; how far forward the player can go is governed by ShowSelected,
    // which hides the arrow.
    m_DailyManager->NextMonth();
    RefreshCalendar();
    CheckRewards();
}

// Asks for confirmation every time, whether or not a game is in progress, and starts the selected
// day's game only on a Yes.
void UIDailyContent::OnPlayClicked() {
    m_Env.Log("PlayDaily_Clicked");
    // A copy, so the game that starts is the one the player was asked about, whatever is selected
    // later.
    const engine::CivilDate day = m_DailyManager->SelectedDate();
    const ScreenEnvironment* env = &m_Env;
    UIMessageHelper::ShowStartNewGameConfirmation(
        [this, env, day, alive = m_Alive](UIMessageResponse answer) {
            if (answer != UIMessageResponse::Yes) {
                env->Log("ClickedNoResetGame");
                return;
            }
            // Only the date parts are filled in; the time of day keeps its default.
            engine::CivilDateTime date;
            date.Year = day.Year;
            date.Month = day.Month;
            date.Day = day.Day;
            env->Send(StartDailyGameEvent(date));
            if (*alive) CloseScreen();
            env->Log("ClickedYesResetGame");
        });
}

void UIDailyScreen::OnPush(std::shared_ptr<ScreenData> data) {
    // Raised before the base class handles the push, because the first content to get its OnPush
    // looks at the flag and lowers it.
    if (Shared) Shared->RewardsDue = true;
    AUIScreen::OnPush(std::move(data));
}

void UIDailyScreen::OnPop() {
    // The environment is set by the registration; a screen made without it closes without logging.
    if (Environment != nullptr) Environment->Log("ClosedDailyCalendar");
    AUIScreen::OnPop();
}

// Null when there is no window or when it holds another kind of content, so callers have to check.
UIDailyContent* UIDailyScreen::Content() const {
    return Window() != nullptr ? dynamic_cast<UIDailyContent*>(Window()->Content()) : nullptr;
}

void RegisterDailyScreen(engine::Engine& engine, const ScreenEnvironment& environment) {
    // Made once per registration and held by both callbacks below, so the chosen month and day
    // outlive any single opening of the screen.
    auto shared = std::make_shared<DailyScreenShared>();
    screens::RegisterTwoWindowScreen<UIDailyScreen, UIDailyContent>(
        engine, std::string(Constants::DailyScreen),
        [&environment, shared](engine::SceneObject& object, UIDailyContent& content,
                               bool landscape) {
            content.Build(WindowView::Above(object), landscape, environment, shared);
        },
        [&environment, shared](UIDailyScreen& screen) {
            screen.Shared = shared;
            screen.Environment = &environment;
        });

    OperationRegistry& registry = OperationRegistry::Shared();
    registry.Register<UIDailyScreen>("UIDailyScreen.PrevMonth", [](UIDailyScreen& s) {
        return screens::PressContent(s, &UIDailyContent::PrevMonthBtn,
                                     &UIDailyContent::OnPrevMonthClicked);
    });
    registry.Register<UIDailyScreen>("UIDailyScreen.NextMonth", [](UIDailyScreen& s) {
        return screens::PressContent(s, &UIDailyContent::NextMonthBtn,
                                     &UIDailyContent::OnNextMonthClicked);
    });
    registry.Register<UIDailyScreen>("UIDailyScreen.Play", [](UIDailyScreen& s) {
        return screens::PressContent(s, &UIDailyContent::PlayBtn, &UIDailyContent::OnPlayClicked);
    });
    // A cell takes a tap while the window shows and the cell is neither blank nor locked.
    auto pressCell = [](UIDailyScreen& s, UIDailyCell* cell) {
        // The cell is null for a day the shown month lacks, such as the 31st in April. The window
        // is used unchecked: both callers have already got a content from it, so it exists.
        if (cell == nullptr || !s.Window()->Root()->ActiveInHierarchy() ||
            !cell->Button().CanPress())
            return false;
        cell->Click();
        return true;
    };
    for (int i = 0; i < UIDailyManager::CellCount; ++i) {
        registry.Register<UIDailyScreen>(
            "UIDailyScreen.Cell" + std::to_string(i), [pressCell, i](UIDailyScreen& s) {
                UIDailyContent* content = s.Content();
                if (content == nullptr) return false;
                auto& cells = content->DailyManager().Cells();
                // The cells are looked up at the moment of the press, and the size check makes the
                // operation fail quietly while there are fewer cells than the index asks for.
                return i < static_cast<int>(cells.size()) &&
                       pressCell(s, &cells[static_cast<std::size_t>(i)]);
            });
    }
    // All 31 names are registered whatever month is shown, since the month changes later;
    // CellOfDay finds the matching cell at each press.
    for (int day = 1; day <= 31; ++day) {
        registry.Register<UIDailyScreen>(
            "UIDailyScreen.Day" + std::to_string(day), [pressCell, day](UIDailyScreen& s) {
                UIDailyContent* content = s.Content();
                return content != nullptr && pressCell(s, content->DailyManager().CellOfDay(day));
            });
    }
    registry.RegisterWindowControls<UIDailyScreen>("UIDailyScreen");

    ScreenCatalogue::Shared().Add(
        {std::string(Constants::DailyScreen), ScreenIDs::DailyID, nullptr, "UIDailyScreen.Close"});
}

}  // namespace quillory::lindrel
