/*
 * Shows one weekday name as a muted, centred caption on a single line, and remembers the culture
 * passed with it so that callers can ask which one the text belongs to.
 */
#include "ui/daily/UIDailyHeader.h"

#include "interface/layer/UiStyle.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel {

using namespace ui::style;

UIDailyHeader::UIDailyHeader(ui::Element& parent, int column) {
    m_TextHeader = &screens::AddText(parent, "Header" + std::to_string(column), CaptionSize,
                                     InkMuted, ui::HorizontalAlign::Center, true);
    m_TextHeader->SetWrap(false);
}

void UIDailyHeader::Set(const std::string& name, const std::string& culture) {
    m_Culture = culture;
    screens::SetLiteralText(*m_TextHeader, name);
}

}  // namespace quillory::lindrel
