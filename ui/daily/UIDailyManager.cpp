/*
 * Lays out one month as a grid of reusable day cells under weekday heads. The selected day and the
 * shown month live in a state object held by shared pointer, while the solved days, today's date
 * and the culture are remembered from the last full Redraw. Initialize and the month moves change
 * just the state, so a Redraw must follow before the grid shows it. A tap goes from the cell to
 * OnDaySelected, which updates the state, tells the listener and redraws.
 */
#include "ui/daily/UIDailyManager.h"

#include <algorithm>

#include "core/daily/DayKeys.h"
#include "ui/screens/ScreenLayout.h"

namespace quillory::lindrel {

UIDailyManager::UIDailyManager(ui::Element& cellContainer, ui::Element& headerContainer,
                               float cellSize, float gap, bool showHeader,
                               std::shared_ptr<DailyCalendarState> state)
    : m_CellContainer(&cellContainer),
      m_HeaderContainer(&headerContainer),
      m_CellSize(cellSize),
      m_Gap(gap),
      m_ShowHeader(showHeader),
      m_State(std::move(state)) {}

void UIDailyManager::Initialize(const engine::CivilDate& today, const IsSolved& isSolved) {
    engine::CivilDate selected = today;
    // Steps back past solved days to the latest unsolved one: with the 10th and the 9th solved and
    // today the 10th, it stops at the 8th. After MaxStepsBack steps it takes the day reached
    // without asking about it.
    for (int step = 0; step < MaxStepsBack && isSolved(selected); ++step)
        selected = engine::AddDays(selected, -1);
    m_State->SelectedDate = selected;
    m_State->CurrentDate = selected;
    m_State->Initialized = true;
}

void UIDailyManager::MoveMonth(int by) {
    engine::CivilDate& current = m_State->CurrentDate;
    // Counts months from 0 so that the year can carry. December plus one gives 12, hence the next
    // year and month 0; January minus one gives -1, hence the previous year and month 11.
    int month = current.Month - 1 + by;
    int year = current.Year + (month < 0 ? -1 : month / 12);
    month = (month % 12 + 12) % 12;
    // The calendar's first year has no month before it.
    if (year < 1) return;
    current = {year, month + 1, 1};
    // The selection moves along to the first of the new month, so it stays within the month shown.
    m_State->SelectedDate = current;
}

void UIDailyManager::NextMonth() {
    MoveMonth(1);
}

void UIDailyManager::PreviousMonth() {
    MoveMonth(-1);
}

UIDailyCell* UIDailyManager::CellOfDay(int day) {
    // Relies on the first column found by the last Redraw: with the month starting in column 3,
    // day 1 is cell 3. Before the first Redraw there are no cells and the result is null.
    const int index = m_FirstColumn + day - 1;
    const engine::CivilDate& month = m_State->CurrentDate;
    if (day < 1 || day > engine::DaysInMonth(month.Year, month.Month) || index >= CellCount ||
        index >= static_cast<int>(m_CalendarCells.size()))
        return nullptr;
    return &m_CalendarCells[static_cast<std::size_t>(index)];
}

void UIDailyManager::Redraw(const std::vector<std::int64_t>& daysList, std::int64_t currentGameDay,
                            const engine::CivilDate& today,
                            const brackenkit::localization::Culture& culture) {
    // Kept so that the Redraw after a tap can repeat the drawing without its caller's arguments.
    m_Days = daysList;
    m_CurrentGameDay = currentGameDay;
    m_Today = today;
    m_Culture = culture;
    Redraw();
}

void UIDailyManager::Redraw() {
    const int firstWeekday = m_Culture.FirstDayOfWeek();
    // The cells and heads are built on the first draw and reused afterwards. Reserving the full
    // count means no cell is moved while the rest are added.
    if (m_CalendarCells.empty()) {
        m_CalendarCells.reserve(CellCount);
        for (int i = 0; i < CellCount; ++i) {
            m_CalendarCells.emplace_back(*m_CellContainer, i);
            // Fills row by row, seven to a row: cell 9 lands in column 2 of row 1, both counted
            // from 0.
            screens::PlaceBox(m_CalendarCells.back().Button(), (i % 7) * (m_CellSize + m_Gap),
                              (i / 7) * (m_CellSize + m_Gap), m_CellSize, m_CellSize);
        }
        m_HeaderContainer->SetActive(m_ShowHeader);
        if (m_ShowHeader) {
            for (int column = 0; column < 7; ++column) {
                m_HeaderCells.emplace_back(*m_HeaderContainer, column);
                screens::PlaceBox(m_HeaderCells.back().TextHeader(), column * (m_CellSize + m_Gap),
                                  0.0f, m_CellSize, m_HeaderContainer->Rect().SizeDelta().y);
            }
        }
    }
    // The heads change only with the culture.
    if (m_ShowHeader && m_HeaderCulture != m_Culture.Name()) {
        const auto names = m_Culture.ShortWeekdayNames();
        // The names are rotated to start at the culture's first weekday: if that is 1, column 0
        // takes name 1 and column 6 wraps round to name 0.
        for (int column = 0; column < 7; ++column)
            m_HeaderCells[static_cast<std::size_t>(column)].Set(
                names[static_cast<std::size_t>((firstWeekday + column) % 7)], m_Culture.Name());
        m_HeaderCulture = m_Culture.Name();
    }

    const engine::CivilDate& month = m_State->CurrentDate;
    const engine::CivilDate first{month.Year, month.Month, 1};
    const int length = engine::DaysInMonth(month.Year, month.Month);
    // Adding 7 keeps the difference from going negative. A month starting on weekday 0 in a week
    // starting on 1 gives (0 - 1 + 7) % 7 = 6, the last column.
    m_FirstColumn = (engine::DayOfWeek(first) - firstWeekday + 7) % 7;
    const std::int64_t firstKey = daykeys::DayKey(first);
    const std::int64_t lastKey = daykeys::DayKey({month.Year, month.Month, length});
    std::vector<std::int64_t> solved;
    // Keeps just the shown month's keys; they are sorted next because the binary search below
    // needs them in order.
    for (std::int64_t key : m_Days)
        if (key >= firstKey && key <= lastKey) solved.push_back(key);
    std::sort(solved.begin(), solved.end());

    for (int i = 0; i < CellCount; ++i) {
        UIDailyCell& cell = m_CalendarCells[static_cast<std::size_t>(i)];
        // Runs from zero or less before the month, through 1 in the first column used, to past
        // `length` after its end.
        const int day = i - m_FirstColumn + 1;
        if (i < m_FirstColumn) {
            cell.SetBlank(UIDailyCell::Look::Empty);
            continue;
        }
        if (day > length) {
            cell.SetBlank(UIDailyCell::Look::None);
            continue;
        }
        const engine::CivilDate date{month.Year, month.Month, day};
        const bool played = std::binary_search(solved.begin(), solved.end(), daykeys::DayKey(date));
        // Days after today are locked. The callback holds `this`, so the manager must stay at the
        // same address while its cells can be tapped.
        cell.SetDay(date, date == m_State->SelectedDate, false, date > m_Today, played,
                    [this](const engine::CivilDate& d) { OnDaySelected(d); });
    }
}

void UIDailyManager::OnDaySelected(const engine::CivilDate& date) {
    // Stored before the listener is called, so the listener already finds the new selection in the
    // shared state.
    m_State->SelectedDate = date;
    if (m_OnDaySelected) m_OnDaySelected(date);
    Redraw();
}

}  // namespace quillory::lindrel
