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
    // One line, shrunk to fit: a choice is a word or two, and a word broken across lines reads
    // worse than a smaller one.
    caption.SetWrap(false);
    // The caption starts past the mark's place, so that a text filling its room never runs
    // into the dot; the mark sits near the face's edge to leave the text what room it can.
    caption.Rect().Stretch({0, 0}, {1, 1}, SpaceXS + MarkSize + SpaceXS, SpaceXS, SpaceS, SpaceXS);
    screens::UseBoldFace(caption);
    // The mark: a light dot at the face's near end; the face itself turns to the accent.
    m_Select = &Add<ui::Panel>("Select", OnAccent, MarkSize / 2);
    m_Select->Rect().Place({0.0f, 0.5f}, {MarkSize, MarkSize}, {SpaceXS, 0.0f});
    m_Select->Rect().SetPivot({0.0f, 0.5f});
    m_Select->SetBlocksPointer(false);
    m_Select->SetActive(false);
}

void UISelectionButton::SetData(bool selected) {
    if (m_Select->ActiveSelf() == selected && m_Shown) return;
    m_Shown = true;
    m_Select->SetActive(selected);
    SetLook(selected ? PrimaryButton() : SecondaryButton());
}

}  // namespace quillory::lindrel
