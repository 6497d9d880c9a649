#pragma once

#include "interface/layer/Button.h"
#include "interface/layer/Element.h"

// Small pieces the goals windows draw with.
namespace quillory::lindrel::goalwidgets {

// A coin `size` reference pixels across: a gold disc with a lighter face.
ui::Element& AddCoin(ui::Element& parent, float size);
// The film badge that says a button plays a video: a dark disc with a play triangle.
ui::Element& AddFilmBadge(ui::Element& parent, float size);
// The look of a button that pays (collect) or plays an ad for a reward.
ui::ButtonLook GoldButton();

// A collected goal's mark: a green disc with a white tick.
class DoneMark final : public ui::Element {
public:
    explicit DoneMark(std::string name = "Done") : Element(std::move(name)) {
        SetBlocksPointer(false);
    }
    void Draw(ui::DrawContext& context) const override;
};

}  // namespace quillory::lindrel::goalwidgets
