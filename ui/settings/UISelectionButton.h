#pragma once

#include <string>

#include "interface/layer/Button.h"
#include "interface/layer/Panel.h"

namespace quillory::lindrel {

// A button of a choice among a few (suit count, orientation, language) with its selection mark:
// while the choice is the current one its face is the accent's and a dot marks it.
class UISelectionButton final : public ui::Button {
public:
    // The mark's diameter, reference pixels.
    static constexpr float MarkSize = 16.0f;

    UISelectionButton(std::string name, std::string operation);

    // Shows or hides the mark.
    void SetData(bool selected);
    bool Selected() const { return m_Select->ActiveSelf(); }
    ui::Panel& Select() const { return *m_Select; }

private:
    ui::Panel* m_Select = nullptr;
    bool m_Shown = false;
};

}  // namespace quillory::lindrel
