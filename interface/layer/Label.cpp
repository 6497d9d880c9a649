/*
 * Lays a label's text out in lines and adds one text draw for each piece of one script and
 * direction. Draw asks ComputeLayout for the lines, which returns a cached layout or builds one by
 * calling LayoutAt at one or more font sizes. Setters that affect the layout drop the cache, while
 * the rectangle's size, the scale, the measurer and the resolved alignment are compared on every
 * call, as they can change without a setter. The cache is mutable state behind const methods, so a
 * returned layout reference keeps its content only until the next rebuild. Layout values are
 * reference pixels; measuring happens in screen pixels and is divided by the scale.
 */
#include "interface/layer/Label.h"

#include <algorithm>
#include <cmath>

#include "interface/layer/TextMeasure.h"
#include "localization/LocalizationData.h"
#include "localization/ShapedTextRenderer.h"

namespace quillory::lindrel::ui {

namespace {

// A function-local static is built on first use, so the path can be set or read during the
// start-up of other static objects.
std::string& DefaultFont() {
    static std::string path;
    return path;
}

// ASCII and stray continuation bytes both count as one byte, so loops that step by this length
// move forward even on malformed text.
std::size_t CodePointLength(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The code point starting at `i` (only far enough to tell spaces and wide characters apart).
char32_t CodePointAt(std::string_view s, std::size_t i, std::size_t length) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // A sequence cut off by the end of the text yields its lead byte, which avoids reading past
    // the end.
    if (length == 1 || i + length > s.size()) return lead;
    // The shift leaves the payload bits of the lead byte: for length 3 the mask is 0x0F, so the
    // bytes E3 81 82 build up as 0x3, 0xC1 and 0x3042.
    char32_t cp = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Characters of scripts written without spaces, where a line may break between any two.
bool BreaksAnywhere(char32_t cp) {
    // Hangul syllables (from 0xAC00) lie outside these ranges, so Korean text breaks at its
    // spaces.
    return (cp >= 0x3000 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

constexpr const char* Ellipsis = "\u2026";

// The result is a view into the caller's storage and must not outlive it.
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Break units of one paragraph: words with the spaces after them, and single characters of
// scripts that need no spaces.
std::vector<std::string_view> Tokens(std::string_view paragraph) {
    // The tokens are views into `paragraph` and, joined in order, give it back unchanged. "to be"
    // followed by two Chinese characters with no space between them, after a space, becomes "to ",
    // "be " and one token for each character.
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    bool inSpaces = false;
    for (std::size_t i = 0; i < paragraph.size();) {
        const std::size_t length = CodePointLength(static_cast<unsigned char>(paragraph[i]));
        const char32_t cp = CodePointAt(paragraph, i, length);
        if (cp == U' ') {
            inSpaces = true;
        } else {
            // A token ends at the first character after its spaces, or just before a wide
            // character. The check on `start` avoids an empty token when the previous wide
            // character has already been pushed.
            if (inSpaces || (BreaksAnywhere(cp) && i > start)) {
                tokens.push_back(paragraph.substr(start, i - start));
                start = i;
            }
            inSpaces = false;
            if (BreaksAnywhere(cp)) {
                const std::size_t end = std::min(i + length, paragraph.size());
                tokens.push_back(paragraph.substr(start, end - start));
                start = end;
            }
        }
        i += length;
    }
    if (start < paragraph.size()) tokens.push_back(paragraph.substr(start));
    return tokens;
}

// Holds references to the measurer and the font path, so it must stay within the call that made
// it.
struct Measurer {
    TextMeasure& measure;
    const std::string& font;
    int pixelSize;
    float scale;
    bool rightToLeft;

    float Width(std::string_view line) const {
        float width = 0.0f;
        // Lines are split into the same runs that are later drawn, so a measured width matches the
        // sum of the piece widths.
        for (const auto& run : brackenkit::localization::SplitIntoRuns(line, rightToLeft)) {
            width += measure.Width(font, pixelSize, run.text, run.script, run.rightToLeft);
        }
        return width / scale;
    }
};

// Splits a word too wide for a line at character boundaries: full lines go to `lines`, the
// rest is returned.
std::string BreakLongWord(std::string_view word, float maxWidth, const Measurer& m,
                          std::vector<std::string>& lines) {
    std::string current;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t length =
            std::min(CodePointLength(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string candidate = current;
        candidate.append(word.substr(i, length));
        // A line takes at least one character even if that alone is too wide; otherwise a very
        // narrow rectangle would produce empty lines. Trailing spaces are not measured, so they
        // never force a break.
        if (!current.empty() && m.Width(TrimRight(candidate)) > maxWidth) {
            lines.push_back(std::string(TrimRight(current)));
            current.assign(word.substr(i, length));
        } else {
            current = std::move(candidate);
        }
        i += length;
    }
    // The rest has not been added to `lines`, so the caller can go on filling that line with the
    // next words.
    return current;
}

}  // namespace

void SetDefaultFontPath(std::string path) {
    DefaultFont() = std::move(path);
}
const std::string& DefaultFontPath() {
    return DefaultFont();
}

Label::Label(std::string name, std::string text)
    : Element(std::move(name)), m_Text(std::move(text)) {}

void Label::SetText(std::string text) {
    // Setting the same text again keeps the cached layout.
    if (text == m_Text) return;
    m_Text = std::move(text);
    Invalidate();
}
void Label::SetRightToLeft(bool rightToLeft) {
    m_RightToLeft = rightToLeft;
    Invalidate();
}
void Label::SetFont(const brackenkit::localization::FontAsset& font) {
    SetFontPath(font.Font());
}
void Label::SetFontPath(std::string path) {
    m_FontPath = std::move(path);
    Invalidate();
}
void Label::SetFontSize(float size) {
    m_FontSize = size;
    Invalidate();
}
void Label::SetMinFontSize(float size) {
    m_MinFontSize = size;
    Invalidate();
}
void Label::SetBestFit(bool on) {
    m_BestFit = on;
    Invalidate();
}
void Label::SetWrap(bool on) {
    m_Wrap = on;
    Invalidate();
}
void Label::SetOverflow(VerticalOverflow overflow) {
    m_Overflow = overflow;
    Invalidate();
}
void Label::SetLineSpacing(float spacing) {
    m_LineSpacing = spacing;
    Invalidate();
}
void Label::SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    m_Horizontal = horizontal;
    m_Vertical = vertical;
    Invalidate();
}

// Mirroring can change without any setter of this class, so ComputeLayout asks for this on each
// call and compares it with the cached value.
HorizontalAlign Label::Aligned() const {
    if (m_Horizontal == HorizontalAlign::Center) return m_Horizontal;
    // Right-to-left text and a mirrored row both turn the start to the right; a right-to-left
    // text in a mirrored row still starts there, so the two do not cancel out.
    if (!m_RightToLeft && !Rect().Mirrored()) return m_Horizontal;
    return m_Horizontal == HorizontalAlign::Left ? HorizontalAlign::Right : HorizontalAlign::Left;
}

Label::Layout Label::LayoutAt(TextMeasure& measure, float scale, float fontSize, float width,
                              float height, HorizontalAlign align) const {
    const std::string& font = m_FontPath.empty() ? DefaultFontPath() : m_FontPath;
    // Glyphs are measured at whole screen pixels, at least one: size 40 at scale 0.54 is 21.6 and
    // measures at 22.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    const Measurer m{measure, font, pixelSize, scale, m_RightToLeft};

    Layout layout;
    layout.fontSize = fontSize;
    layout.lineHeight = measure.LineHeight(font, pixelSize) / scale * m_LineSpacing;

    std::vector<std::string> lines;
    std::string_view rest = m_Text;
    // Each newline ends a paragraph, so empty text gives one empty line and a trailing newline
    // adds one more.
    while (true) {
        const std::size_t newline = rest.find('\n');
        const std::string_view paragraph = rest.substr(0, newline);
        if (!m_Wrap) {
            lines.emplace_back(paragraph);
        } else {
            std::string current;
            for (std::string_view token : Tokens(paragraph)) {
                std::string candidate = current;
                candidate.append(token);
                // The first token is taken whatever its width; the check below splits it if it is
                // too wide.
                if (current.empty() || m.Width(TrimRight(candidate)) <= width) {
                    current = std::move(candidate);
                } else {
                    lines.push_back(std::string(TrimRight(current)));
                    current.assign(token);
                }
                // Joined tokens have just been measured to fit, so what is too wide here is a
                // single token.
                if (m.Width(TrimRight(current)) > width) {
                    const std::string_view word = TrimRight(current);
                    // A lone character wider than the line is not a broken word: its length equals
                    // the word's size. The flag is worked out before `current` is reassigned,
                    // because `word` is a view into it.
                    layout.brokeWord =
                        layout.brokeWord ||
                        CodePointLength(static_cast<unsigned char>(word[0])) < word.size();
                    current = BreakLongWord(current, width, m, lines);
                }
            }
            lines.push_back(std::string(TrimRight(current)));
        }
        if (newline == std::string_view::npos) break;
        rest = rest.substr(newline + 1);
    }

    // Whether everything fits is decided on all the lines; Truncate then keeps those that fit
    // the height and ends the last one kept with an ellipsis, so the cut shows.
    bool fits = static_cast<float>(lines.size()) * layout.lineHeight <= height + 0.5f;
    for (const std::string& text : lines) fits = fits && m.Width(text) <= width + 0.5f;
    // The flag stays false even if truncation then makes the lines fit, so best fit tries smaller
    // sizes before a cut text is accepted.
    layout.fits = fits;
    if (m_Overflow == VerticalOverflow::Truncate && layout.lineHeight > 0.0f) {
        // At least one line stays however low the rectangle is. A height of 100 with lines of 40
        // gives 100.5 / 40, rounded down to 2 lines.
        const auto shown = std::max<std::size_t>(
            1, static_cast<std::size_t>(std::floor((height + 0.5f) / layout.lineHeight)));
        if (lines.size() > shown) {
            lines.resize(shown);
            std::string last(TrimRight(lines.back()));
            while (!last.empty() && m.Width(last + Ellipsis) > width) {
                // Stepping back over continuation bytes removes a whole character, so the text
                // stays valid UTF-8. If nothing is left, the ellipsis stands alone.
                std::size_t end = last.size() - 1;
                while (end > 0 && (static_cast<unsigned char>(last[end]) & 0xC0) == 0x80) --end;
                last = std::string(TrimRight(std::string_view(last).substr(0, end)));
            }
            lines.back() = last + Ellipsis;
        }
    }

    for (const std::string& text : lines) {
        Line line;
        for (auto& run : brackenkit::localization::SplitIntoRuns(text, m_RightToLeft)) {
            const float w =
                measure.Width(font, pixelSize, run.text, run.script, run.rightToLeft) / scale;
            // A piece starts where the pieces before it end, so `line.width` must be read here
            // before this piece's width is added.
            line.pieces.push_back(
                {std::move(run.text), std::move(run.script), run.rightToLeft, line.width, w});
            line.width += w;
        }
        layout.lines.push_back(std::move(line));
    }
    layout.height = static_cast<float>(layout.lines.size()) * layout.lineHeight;

    // A line wider than the rectangle gets a negative start when centred or right-aligned: 240 in
    // a width of 200, centred, starts at -20 and sticks out equally on both sides.
    for (Line& line : layout.lines) {
        switch (align) {
            case HorizontalAlign::Left:
                line.left = 0.0f;
                break;
            case HorizontalAlign::Center:
                line.left = (width - line.width) * 0.5f;
                break;
            case HorizontalAlign::Right:
                line.left = width - line.width;
                break;
        }
    }
    return layout;
}

const Label::Layout& Label::ComputeLayout(TextMeasure& measure, float scale) const {
    const Vec2 size = Rect().OwnRect().Size();
    // The scale is a divisor below and in LayoutAt, so zero or less is replaced before it is used
    // or compared.
    if (scale <= 0.0f) scale = 1.0f;
    const HorizontalAlign align = Aligned();
    if (m_LayoutValid && m_LayoutSize == size && m_LayoutScale == scale &&
        m_LayoutMeasure == &measure && m_LayoutAlign == align) {
        return m_Layout;
    }
    // On a small window the canvas scale would shrink text below what can be read: no size
    // goes under ReadablePixels on screen, the text overflowing its rectangle instead.
    const float readable = ReadablePixels / scale;
    const float largest = std::max(m_FontSize, readable);
    // The inner minimum covers a minimum size set above the font size, so `smallest` never exceeds
    // `largest`. At scale 0.3 the readable size is 30, so sizes 40 and 20 search between 40 and
    // 30.
    const float smallest = std::max(std::min(m_MinFontSize, m_FontSize), readable);
    m_Layout = LayoutAt(measure, scale, largest, size.x, size.y, align);
    if (m_BestFit && (!m_Layout.fits || m_Layout.brokeWord)) {
        // The largest whole size that fits, found by halving the range (a smaller size never
        // needs more room than a larger one), first among the sizes that split no word: a
        // word cut in two ("Datensch/utz") reads worse than a slightly smaller one whole.
        auto largestThat = [&](bool whole) {
            // The range holds whole sizes below `largest`, which has already been tried. From 20
            // to 40 the search starts with 20 and 39 and tries 29 first; if the range is empty, it
            // returns nothing.
            int low = static_cast<int>(std::ceil(smallest));
            int high = static_cast<int>(std::floor(largest)) - 1;
            std::optional<Layout> best;
            while (low <= high) {
                const int mid = (low + high) / 2;
                Layout candidate =
                    LayoutAt(measure, scale, static_cast<float>(mid), size.x, size.y, align);
                if (candidate.fits && (!whole || !candidate.brokeWord)) {
                    best = std::move(candidate);
                    low = mid + 1;
                } else {
                    high = mid - 1;
                }
            }
            return best;
        };
        std::optional<Layout> best = largestThat(true);
        // Sizes that split a word count only when the largest size does not fit. If it fits and
        // merely splits a word that no smaller size keeps whole, the first layout stays.
        if (!best && !m_Layout.fits) best = largestThat(false);
        // When no size in the search fits, the smallest one is used, and the text then overflows
        // or is truncated as set.
        if (best)
            m_Layout = std::move(*best);
        else if (!m_Layout.fits)
            m_Layout = LayoutAt(measure, scale, smallest, size.x, size.y, align);
    }
    m_LayoutValid = true;
    m_LayoutSize = size;
    m_LayoutScale = scale;
    // The address serves only to notice a different measurer on a later call; it is not followed.
    m_LayoutMeasure = &measure;
    m_LayoutAlign = align;
    return m_Layout;
}

void Label::Draw(DrawContext& context) const {
    if (m_Text.empty() || m_Color.a * context.alpha <= 0.0f) return;
    const Affine2& world = Rect().LocalToWorld();
    const Vec2 worldScale = Rect().WorldScale();
    // The vertical world scale serves as the canvas scale for both directions of the text.
    const Layout& layout = ComputeLayout(context.text, worldScale.y);
    const ui::Rect own = Rect().OwnRect();
    float top = own.Top();
    // Text taller than the rectangle sticks out equally above and below.
    if (m_Vertical == VerticalAlign::Middle) top = own.Center().y + layout.height * 0.5f;
    if (m_Vertical == VerticalAlign::Bottom) top = own.Bottom() + layout.height;

    // This must choose the font as LayoutAt does, or the glyphs drawn would not match the widths
    // measured.
    const std::string& fontPath = m_FontPath.empty() ? DefaultFontPath() : m_FontPath;
    const engine::FontId font = context.text.Font(fontPath);
    const engine::Color color = WithAlpha(m_Color, context.alpha);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        // This is the middle of the line, with y growing upwards: three lines of 50 centred on 0
        // have their top at 75 and their middles at 50, 0 and -50.
        const float y = top - (static_cast<float>(i) + 0.5f) * layout.lineHeight;
        for (const Piece& piece : line.pieces) {
            engine::TextDraw draw;
            draw.font = font;
            draw.text = piece.text;
            draw.position = world.Apply({own.Left() + line.left + piece.x, y});
            draw.height = layout.fontSize * worldScale.y;
            draw.color = color;
            // The alignment is already part of `line.left`, so each piece is drawn from its left
            // end, right-to-left pieces included.
            draw.align = engine::TextAlign::Left;
            draw.script = piece.script;
            draw.rightToLeft = piece.rightToLeft;
            context.Add(std::move(draw));
        }
    }
}

}  // namespace quillory::lindrel::ui
