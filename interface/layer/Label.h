#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interface/layer/Element.h"
#include "localization/ITextElement.h"

namespace quillory::lindrel::ui {

enum class HorizontalAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };
// What happens to lines that do not fit the rectangle's height at the smallest size: shown
// beyond it, or left out (the last line kept then ends with an ellipsis).
enum class VerticalOverflow : std::uint8_t { Overflow, Truncate };

// A text element: UTF-8 text laid out in its rectangle, wrapped at spaces (and between any two
// characters of a word too long for a line, as Chinese and Japanese need), shrunk step by step
// from `FontSize` towards `MinFontSize` when `BestFit` is set until it fits (at the largest
// size that splits no word, when one fits), and aligned.
//
// Right to left (Hebrew) lays each line's pieces out by the bidi order and mirrors the
// horizontal alignment: Left means the line's start, which is then the right edge. A label
// placed mirrored (a right-to-left interface, see RectTransform) mirrors it too, whatever its
// text's direction: Left stays the side its row leads from. Sizes are reference pixels; the
// canvas scale turns them into screen pixels.
//
// The localization layer sets the text, the direction and the font through ITextElement; the
// font id (regular, bold) says which face of the language's fonts to take.
class Label : public Element, public brackenkit::localization::ITextElement {
public:
    // The smallest text drawn, in screen pixels, whatever the canvas scale and the sizes.
    static constexpr float ReadablePixels = 9.0f;

    explicit Label(std::string name = {}, std::string text = {});

    // ITextElement
    void SetText(std::string text) override;
    const std::string& Text() const override { return m_Text; }
    void SetRightToLeft(bool rightToLeft) override;
    void SetFont(const brackenkit::localization::FontAsset& font) override;

    bool RightToLeft() const { return m_RightToLeft; }
    const std::string& FontPath() const { return m_FontPath; }
    void SetFontPath(std::string path);
    // Which face of the current language's fonts (kRegularFontID, kBoldFontID).
    int FontId() const { return m_FontId; }
    void SetFontId(int id) { m_FontId = id; }

    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size);
    float MinFontSize() const { return m_MinFontSize; }
    void SetMinFontSize(float size);
    bool BestFit() const { return m_BestFit; }
    void SetBestFit(bool on);
    bool Wrap() const { return m_Wrap; }
    void SetWrap(bool on);
    VerticalOverflow Overflow() const { return m_Overflow; }
    void SetOverflow(VerticalOverflow overflow);
    // Line advance as a multiple of the font's line height.
    void SetLineSpacing(float spacing);

    engine::Color Color() const { return m_Color; }
    void SetColor(engine::Color color) { m_Color = color; }
    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical);
    // As authored; the side the text lines up with on screen is Aligned().
    HorizontalAlign Horizontal() const { return m_Horizontal; }
    // The alignment as laid out: Left and Right swapped for right-to-left text or a mirrored
    // placement.
    HorizontalAlign Aligned() const;
    VerticalAlign Vertical() const { return m_Vertical; }

    // One piece of a laid-out line: text of one script and direction at `x` (reference pixels
    // from the line's left end).
    struct Piece {
        std::string text;
        std::string script;
        bool rightToLeft = false;
        float x = 0.0f;
        float width = 0.0f;
    };
    struct Line {
        std::vector<Piece> pieces;  // in visual order, left to right
        float width = 0.0f;
        float left = 0.0f;  // where the line starts, from the rectangle's left edge
    };
    struct Layout {
        float fontSize = 0.0f;    // the size used, reference pixels
        float lineHeight = 0.0f;  // line advance, reference pixels
        std::vector<Line> lines;  // the lines shown (Truncate leaves the rest out)
        bool fits = true;         // every line within the rectangle at that size
        bool brokeWord = false;   // a word of a spaced script split between lines
        float height = 0.0f;      // of the lines shown
    };
    // The layout for the current rectangle and canvas scale; remembered until something it
    // depends on changes.
    const Layout& ComputeLayout(TextMeasure& measure, float scale) const;

    void Draw(DrawContext& context) const override;

private:
    Layout LayoutAt(TextMeasure& measure, float scale, float fontSize, float width, float height,
                    HorizontalAlign align) const;
    void Invalidate() { m_LayoutValid = false; }

    std::string m_Text;
    bool m_RightToLeft = false;
    std::string m_FontPath;
    int m_FontId = 0;
    float m_FontSize = 40.0f;
    float m_MinFontSize = 20.0f;
    bool m_BestFit = false;
    bool m_Wrap = true;
    VerticalOverflow m_Overflow = VerticalOverflow::Overflow;
    float m_LineSpacing = 1.0f;
    engine::Color m_Color{0.0f, 0.0f, 0.0f, 1.0f};
    HorizontalAlign m_Horizontal = HorizontalAlign::Center;
    VerticalAlign m_Vertical = VerticalAlign::Middle;

    mutable bool m_LayoutValid = false;
    mutable Layout m_Layout;
    mutable Vec2 m_LayoutSize{};
    mutable float m_LayoutScale = 0.0f;
    mutable HorizontalAlign m_LayoutAlign = HorizontalAlign::Center;
    mutable const TextMeasure* m_LayoutMeasure = nullptr;
};

// The font file every label without one of its own uses (the application sets the default
// language's regular face at start-up; tests leave it empty or point at a test font).
void SetDefaultFontPath(std::string path);
const std::string& DefaultFontPath();

}  // namespace quillory::lindrel::ui
