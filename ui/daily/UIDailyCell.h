#pragma once

#include <functional>
#include <string>

#include "engine/core/TimeCode.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"

namespace quillory::lindrel {

// One day of the calendar grid: its number on a button, in the look of its state. A day after
// today is locked (no taps); a solved day shows its mark; the selected day is filled. A tap
// hands the day to the calendar once: the cell ignores further taps until it is set again.
class UIDailyCell {
public:
    using Callback = std::function<void(const engine::CivilDate&)>;
    // The look the cell shows, named after its clips.
    enum class Look { Empty, None, Unlocked, Locked, Selected, Completed };

    // Builds the cell's button under `parent`. Its operation is "UIDailyScreen.Day<day>" while
    // it shows a day, and "UIDailyScreen.Cell<index>" while it is blank.
    UIDailyCell(ui::Element& parent, int index);

    // A day of the shown month. `isActiveGame` is taken for the calendar's call and not shown.
    void SetDay(const engine::CivilDate& date, bool isSelected, bool isActiveGame, bool isLocked,
                bool isPlayed, Callback callback);
    // A cell before the first day (Empty) or after the last day (None) of the month.
    void SetBlank(Look look);

    // A tap: ignored once clicked, when locked, or on a blank cell.
    void Click();

    Look Shown() const { return m_Look; }
    // The clip of the look ("CalendarCell_Completed", ...).
    const char* Clip() const;
    bool Selected() const { return m_Selected; }
    bool Disabled() const { return m_Disabled; }
    const engine::CivilDate& Date() const { return m_Date; }
    ui::Button& Button() const { return *m_Button; }
    ui::Label& Text() const { return m_Button->Caption(); }
    ui::Element& CompletedObj() const { return *m_CompletedObj; }

private:
    void Show(Look look, bool selected);

    int m_Index;
    ui::Button* m_Button = nullptr;
    ui::Element* m_CompletedObj = nullptr;
    ui::Element* m_SelectedRing = nullptr;
    Look m_Look = Look::Empty;
    engine::CivilDate m_Date;
    bool m_Clicked = false;
    bool m_Disabled = true;
    bool m_Selected = false;
    Callback m_Callback;
};

}  // namespace quillory::lindrel
