/*
 * Draws one calendar cell as a button with a ring and a check mark on it, and passes a tap on to a
 * callback. SetDay and SetBlank both store the cell's state first and then call Show, which turns
 * that state into colours and visible parts. Click reads the same state and lets one tap through
 * until either of them runs again. A cell is built once and then reused for whatever day the
 * calendar puts in it.
 */
#include "ui/daily/UIDailyCell.h"

#include "interface/layer/Panel.h"
#include "interface/layer/UiStyle.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel {

using namespace ui::style;

namespace {

ui::ButtonLook LookOf(UIDailyCell::Look look) {
    ui::ButtonLook button = SecondaryButton();
    button.cornerRadius = RadiusS;
    button.shadow = {};
    button.outlineWidth = 2.0f;
    switch (look) {
        case UIDailyCell::Look::Selected:
            // The disabled colours equal the normal ones here and in the next two looks, so a cell
            // whose button is off keeps the colour of its state.
            button.normal = button.pressed = button.disabled = Accent;
            button.label = button.disabledLabel = OnAccent;
            button.outline = AccentPressed;
            break;
        case UIDailyCell::Look::Completed:
            button.normal = Hex(0xF6E2B3);
            button.pressed = Hex(0xEBD29A);
            button.disabled = button.normal;
            button.label = button.disabledLabel = GoldDeep;
            button.outline = Gold;
            break;
        case UIDailyCell::Look::Locked:
            button.normal = button.pressed = button.disabled = PaperSunken;
            button.label = button.disabledLabel = Hex(0xA39C90);
            button.outlineWidth = 0.0f;
            break;
        // Empty and None need no colours of their own, because Show hides the button for both.
        case UIDailyCell::Look::Unlocked:
        case UIDailyCell::Look::Empty:
        case UIDailyCell::Look::None:
            button.outline = Line;
            break;
    }
    return button;
}

}  // namespace

UIDailyCell::UIDailyCell(ui::Element& parent, int index) : m_Index(index) {
    m_Button = &screens::AddButton(parent, "Cell" + std::to_string(index),
                                   "UIDailyScreen.Cell" + std::to_string(index),
                                   LookOf(Look::Unlocked), BodySize);
    m_Button->Caption().SetWrap(false);
    m_Button->Caption().Rect().Stretch({0, 0}, {1, 1}, 2, 2, 2, 2);
    // The selection shows on a solved day too, as a ring.
    auto& ring = m_Button->Add<ui::Panel>("SelectedRing", Hex(0, 0.0f), RadiusS + 4.0f);
    ring.Rect().Stretch({0, 0}, {1, 1}, -5, -5, -5, -5);
    ring.SetOutline(5.0f, Accent);
    // The ring and the mark lie on top of the button, so they must let the pointer through for
    // taps to reach it.
    ring.SetBlocksPointer(false);
    m_SelectedRing = &ring;
    auto& mark = m_Button->Add<ui::Panel>("CompletedObj", Gold, 15.0f);
    mark.Rect().Place({1.0f, 1.0f}, {30.0f, 30.0f}, {-4.0f, -4.0f});
    mark.Rect().SetPivot({1.0f, 1.0f});
    mark.SetBlocksPointer(false);
    auto& check =
        screens::AddText(mark, "Check", 22.0f, OnAccent, ui::HorizontalAlign::Center, true);
    check.Rect().Stretch({0, 0}, {1, 1});
    check.SetText("\xE2\x9C\x93");
    m_CompletedObj = &mark;
    // This comes last because Show uses the button, the ring and the mark, which must all exist by
    // then.
    SetBlank(Look::Empty);
}

// Reads m_Disabled, so callers set it before calling. The ring appears just for a solved day,
// since the Selected look already marks an unsolved one by its fill.
void UIDailyCell::Show(Look look, bool selected) {
    m_Look = look;
    m_Selected = selected;
    const bool blank = look == Look::Empty || look == Look::None;
    m_Button->SetActive(!blank);
    m_Button->SetLook(LookOf(look));
    m_Button->SetEnabled(!m_Disabled);
    m_CompletedObj->SetActive(look == Look::Completed);
    m_SelectedRing->SetActive(selected && look == Look::Completed);
}

void UIDailyCell::SetDay(const engine::CivilDate& date, bool isSelected, bool, bool isLocked,
                         bool isPlayed, Callback callback) {
    m_Date = date;
    m_Clicked = false;
    m_Disabled = isLocked;
    m_Callback = std::move(callback);
    // The order of the tests decides which state wins. A day both solved and selected looks
    // Completed and gets the ring; a day both selected and locked looks Selected, but its button
    // stays off through m_Disabled.
    const Look look = isPlayed     ? Look::Completed
                      : isSelected ? Look::Selected
                      : isLocked   ? Look::Locked
                                   : Look::Unlocked;
    Show(look, isSelected);
    screens::SetLiteralText(m_Button->Caption(), std::to_string(date.Day));
    // A day's cell is pressed by its day, so that a tap and a script name the same control.
    m_Button->SetOperation("UIDailyScreen.Day" + std::to_string(date.Day));
}

void UIDailyCell::SetBlank(Look look) {
    m_Clicked = false;
    m_Disabled = true;
    // Dropping the callback also releases what the previous day's callback had captured.
    m_Callback = nullptr;
    Show(look, false);
    m_Button->Caption().SetText("");
    m_Button->SetOperation("UIDailyScreen.Cell" + std::to_string(m_Index));
}

void UIDailyCell::Click() {
    if (m_Clicked || m_Disabled || !m_Callback) return;
    // Set before the callback runs, because a redraw inside it clears the flag again; setting it
    // afterwards would leave the refreshed cell deaf to taps.
    m_Clicked = true;
    // The calendar redraws the grid from inside the callback, which sets this cell again.
    Callback callback = m_Callback;
    callback(m_Date);
}

const char* UIDailyCell::Clip() const {
    switch (m_Look) {
        case Look::Empty:
            return "CalendarCell_Empty";
        case Look::None:
            return "CalendarCell_None";
        case Look::Unlocked:
            return "CalendarCell_Unlocked";
        case Look::Locked:
            return "CalendarCell_Locked";
        case Look::Selected:
            return "CalendarCell_Selected";
        case Look::Completed:
            return "CalendarCell_Completed";
    }
    return "";
}

}  // namespace quillory::lindrel
