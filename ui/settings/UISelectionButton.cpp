#include "ui/settings/UISelectionButton.h"

#include "interface/layer/UiStyle.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel {

using namespace ui::style;

UISelectionButton::UISelectionButton(std::string name, std::string operation)
    : ui::Button(std::move(name), std::move(operation)) {
    SetLook(SecondaryButton());
    ui::Label& caption = Caption();
    caption.SetFontSize(CaptionSize);
    caption.SetMinFontSize(CaptionSize * MinFitShare);
    caption.SetBestFit(true);
    caption.SetWrap(true);
    caption.SetOverflow(ui::VerticalOverflow::Truncate);
    caption.Rect().Stretch({0, 0}, {1, 1}, SpaceS, SpaceXS, SpaceS, SpaceXS);
    screens::UseBoldFace(caption);
    // The mark lies over the face, a light tint and a ring, so the caption stays readable.
    m_Select = &Add<ui::Panel>("Select", Hex(0x276B54, 0.14f), RadiusM);
    m_Select->Rect().Stretch({0, 0}, {1, 1});
    m_Select->SetOutline(6.0f, Accent);
    m_Select->SetBlocksPointer(false);
    m_Select->SetActive(false);
}

void UISelectionButton::SetData(bool selected) {
    m_Select->SetActive(selected);
}

}  // namespace quillory::lindrel
