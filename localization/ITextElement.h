#pragma once

#include <string>

namespace brackenkit::localization {

struct FontAsset;

// What the localization needs of a text component of the user-interface layer.
class ITextElement {
public:
    virtual ~ITextElement() = default;
    // UTF-8; real line breaks, not the tables' two-character "\n".
    virtual void SetText(std::string text) = 0;
    virtual const std::string& Text() const = 0;
    // True lays the text out from the right (runs are still ordered by the bidi algorithm).
    virtual void SetRightToLeft(bool rightToLeft) = 0;
    // The face to draw with; it stays owned by the current FontData.
    virtual void SetFont(const FontAsset& font) = 0;
};

}  // namespace brackenkit::localization
