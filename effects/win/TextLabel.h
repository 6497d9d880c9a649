#pragma once

#include <string>

#include "engine/core/Color.h"
#include "localization/ITextElement.h"

namespace quillory::lindrel {

// A text element of the effects: the text, its colour and how the localization set it. A
// drawer reads it; the localization's text setters write it.
class TextLabel final : public brackenkit::localization::ITextElement {
public:
    void SetText(std::string text) override { m_Text = std::move(text); }
    const std::string& Text() const override { return m_Text; }
    void SetRightToLeft(bool rightToLeft) override { m_RightToLeft = rightToLeft; }
    void SetFont(const brackenkit::localization::FontAsset& font) override { m_Font = &font; }

    bool RightToLeft() const { return m_RightToLeft; }
    // The face last set, or null; owned by the localization's current fonts.
    const brackenkit::localization::FontAsset* Font() const { return m_Font; }
    engine::Color Colour() const { return m_Colour; }
    void SetColour(engine::Color colour) { m_Colour = colour; }

private:
    std::string m_Text;
    bool m_RightToLeft = false;
    const brackenkit::localization::FontAsset* m_Font = nullptr;
    engine::Color m_Colour;
};

}  // namespace quillory::lindrel
