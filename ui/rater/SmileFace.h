#pragma once

#include <string>

#include "interface/layer/Element.h"

namespace quillory::lindrel::rater {

// The app rater's smile: a face whose mouth and colour follow a rate from 0 (a frown) to 5 (a
// broad smile). A new rate is eased to over a third of a second, so the face changes its mood
// instead of jumping; only while easing does it ask for frames.
class SmileFace final : public ui::Element {
public:
    explicit SmileFace(std::string name = "Smile") : Element(std::move(name)) {}

    // The rate to show, 0 to 5 (clamped); `instant` skips the easing.
    void SetRate(float rate, bool instant = false);
    float Rate() const { return m_Target; }
    // The rate drawn now.
    float ShownRate() const { return m_Shown; }

    void Update(float dt) override;
    double UpdateDueIn() const override;
    void Draw(ui::DrawContext& context) const override;

private:
    float m_Target = 5.0f;
    float m_Shown = 5.0f;
};

}  // namespace quillory::lindrel::rater
