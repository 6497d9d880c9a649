#include "ui/statistics/UIStatisticElement.h"

#include "interface/layer/UiStyle.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel {

using namespace ui::style;

UIStatisticElement::UIStatisticElement(ui::Element& parent, const std::string& name,
                                       std::string nameKey)
    : m_NameKey(std::move(nameKey)) {
    m_Root = &parent.Add<ui::Panel>(name, PaperSunken, RadiusS);
    // The name takes the upper part and may wrap onto two lines; the value sits below it.
    m_Name = &screens::AddText(*m_Root, "Name", CaptionSize, InkMuted, ui::HorizontalAlign::Center);
    m_Name->SetWrap(true);
    m_Name->Rect().Stretch({0.0f, 0.45f}, {1.0f, 1.0f}, SpaceS, 0.0f, SpaceS, SpaceXS);
    // The suit cards' headings' size and face: the window's texts take few sizes, so its first
    // opening shapes few new ones.
    m_Value = &screens::AddText(*m_Root, "Value", BodySize, Ink, ui::HorizontalAlign::Center, true);
    m_Value->SetWrap(false);
    m_Value->Rect().Stretch({0.0f, 0.0f}, {1.0f, 0.45f}, SpaceS, SpaceXS, SpaceS, 0.0f);
}

void UIStatisticElement::UpdateStat(std::string_view val) {
    screens::SetKeyText(*m_Name, m_NameKey);
    screens::SetLiteralText(*m_Value, val);
}

}  // namespace quillory::lindrel
