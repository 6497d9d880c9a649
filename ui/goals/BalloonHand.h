#pragma once

#include "interface/layer/Element.h"

namespace quillory::lindrel {

// The goal balloon's hand, bobbing towards the HUD's goals button: in portrait it points down
// at the button from above (the bar's other buttons are beside it); in landscape, where the
// button sits in a grid of buttons, it points at it from the empty side of the grid. Laid over
// the whole screen of its canvas (not inside a window), it reads the button's place from the
// HUD's layout whenever the screen's size changes, so it points at the button on any screen
// shape; in a mirrored canvas it is mirrored with the HUD and points the other way.
class BalloonHand final : public ui::Element {
public:
    // Reference pixels: the hand's size, and the gap between the fingertip and the button.
    static constexpr float Width = 132.0f;
    static constexpr float Height = 190.0f;
    static constexpr float Gap = 12.0f;

    explicit BalloonHand(std::string name = "Hand");

    // Where the fingertip is, world pixels (valid once laid out on a canvas with a size).
    ui::Vec2 Tip() const;
    // Whether it points sideways (landscape) rather than down.
    bool Sideways() const { return m_Sideways; }
    // The button it points at, world pixels, unmirrored (empty before the first layout).
    const ui::Rect& Target() const { return m_Target; }

    void Update(float dt) override;
    double UpdateDueIn() const override {
        return ActiveInHierarchy() ? 0.0 : Element::UpdateDueIn();
    }
    void Draw(ui::DrawContext& context) const override;

private:
    void Place();

    ui::Vec2 m_Screen{};
    bool m_Sideways = false;
    ui::Rect m_Target{};
    float m_Time = 0.0f;
};

}  // namespace quillory::lindrel
