#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/TimeCode.h"
#include "interface/layer/Element.h"
#include "localization/Culture.h"
#include "ui/daily/UIDailyCell.h"
#include "ui/daily/UIDailyHeader.h"

namespace quillory::lindrel {

// What every calendar of the game shares (the portrait and the landscape window, and every
// opening in a run): the month shown, the selected day, and whether the first opening has
// chosen them yet. Dates are local calendar dates.
struct DailyCalendarState {
    engine::CivilDate CurrentDate;
    engine::CivilDate SelectedDate;
    bool Initialized = false;
};

// The calendar grid of one window: 42 day cells in six weeks under a row of weekday heads.
// The week starts on the day the culture starts it, so the first day of the month sits in the
// column of its weekday counted from there.
class UIDailyManager {
public:
    static constexpr int CellCount = 42;
    // How far back the first opening looks for an unsolved day.
    static constexpr int MaxStepsBack = 999;
    using DaySelected = std::function<void(const engine::CivilDate&)>;
    using IsSolved = std::function<bool(const engine::CivilDate&)>;

    // `cellContainer` takes the cells (laid out `cellSize` square, `gap` apart), `headerContainer`
    // the weekday heads (hidden unless `showHeader`).
    UIDailyManager(ui::Element& cellContainer, ui::Element& headerContainer, float cellSize,
                   float gap, bool showHeader, std::shared_ptr<DailyCalendarState> state);

    bool Initialized() const { return m_State->Initialized; }
    // The first opening in a run: selects today, or the nearest unsolved day before it, and
    // shows its month. Later openings keep what the player chose.
    void Initialize(const engine::CivilDate& today, const IsSolved& isSolved);
    // What a tap on a day does after the selection changed (the window's texts).
    void SetOnDaySelected(DaySelected onSelectDay) { m_OnDaySelected = std::move(onSelectDay); }

    // Shows the next or the previous month and selects its first day.
    void NextMonth();
    void PreviousMonth();

    // Draws the shown month: `daysList` the solved day keys, `today` the last day that can be
    // played, `culture` the weekday heads' and the first weekday's culture. `currentGameDay`
    // (the day of the daily game in progress, or -1) is kept and not drawn.
    void Redraw(const std::vector<std::int64_t>& daysList, std::int64_t currentGameDay,
                const engine::CivilDate& today, const brackenkit::localization::Culture& culture);
    // Draws again with what the last Redraw was given.
    void Redraw();

    // A cell was tapped.
    void OnDaySelected(const engine::CivilDate& date);

    const engine::CivilDate& CurrentDate() const { return m_State->CurrentDate; }
    const engine::CivilDate& SelectedDate() const { return m_State->SelectedDate; }
    std::int64_t CurrentGameDay() const { return m_CurrentGameDay; }
    // The column of the first day of the shown month (0 = the culture's first weekday).
    int FirstColumn() const { return m_FirstColumn; }
    const std::vector<UIDailyCell>& Cells() const { return m_CalendarCells; }
    std::vector<UIDailyCell>& Cells() { return m_CalendarCells; }
    const std::vector<UIDailyHeader>& Headers() const { return m_HeaderCells; }
    // The cell of day `day` of the shown month, or null.
    UIDailyCell* CellOfDay(int day);

private:
    void MoveMonth(int by);

    ui::Element* m_CellContainer;
    ui::Element* m_HeaderContainer;
    float m_CellSize;
    float m_Gap;
    bool m_ShowHeader;
    std::shared_ptr<DailyCalendarState> m_State;
    std::vector<UIDailyCell> m_CalendarCells;
    std::vector<UIDailyHeader> m_HeaderCells;
    DaySelected m_OnDaySelected;
    std::vector<std::int64_t> m_Days;
    std::int64_t m_CurrentGameDay = -1;
    engine::CivilDate m_Today;
    brackenkit::localization::Culture m_Culture = brackenkit::localization::Culture::Invariant();
    std::string m_HeaderCulture = "\x01";  // none drawn yet
    int m_FirstColumn = 0;
};

}  // namespace quillory::lindrel
