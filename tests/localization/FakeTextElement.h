/*
 * Gives the localization tests a text element whose last text, direction and font can be read
 * straight from public fields. The "(unset)" start values tell a setter that never ran from one
 * that was given an empty string.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "localization/ITextElement.h"
#include "localization/LocalizationData.h"

namespace brackenkit::localization::testing {

// A text element that remembers what it was given.
class FakeTextElement : public quillory::engine::Component, public ITextElement {
public:
    void SetText(std::string text) override {
        m_Text = std::move(text);
        ++m_TextSets;
    }
    const std::string& Text() const override { return m_Text; }
    void SetRightToLeft(bool rightToLeft) override { m_RightToLeft = rightToLeft; }
    void SetFont(const FontAsset& font) override { m_Font = font.Font(); }

    std::string m_Text = "(unset)";
    // Counts calls, so setting the same text again still shows.
    int m_TextSets = 0;
    bool m_RightToLeft = false;
    std::string m_Font = "(unset)";
};

}  // namespace brackenkit::localization::testing
