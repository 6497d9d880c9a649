#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/RgbaImage.h"

namespace brackenkit::localization {

// One piece of a line that is shaped in one go: a single script and a single direction.
struct TextRun {
    std::string text;          // UTF-8, in logical order
    std::string script;        // ISO 15924 code for the shaper ("Latn", "Hebr", "Deva", "Hani")
    bool rightToLeft = false;  // shaped right to left (its glyphs come out in visual order)
};

// Splits one line (no line breaks) into runs in visual order, left to right: the bidi algorithm
// orders the directional runs around the paragraph direction (`rightToLeft` for languages such
// as Hebrew), and each of those is cut where the script changes. Digits and punctuation join
// the script around them.
std::vector<TextRun> SplitIntoRuns(std::string_view line, bool rightToLeft);

// Draws text with SDL_ttf's HarfBuzz shaper, one run at a time with its script and direction,
// so that Devanagari conjuncts form and Hebrew reads from the right. Fonts are opened on first
// use and kept. Needs no window: it draws into memory.
class ShapedTextRenderer {
public:
    ShapedTextRenderer();
    ~ShapedTextRenderer();
    ShapedTextRenderer(const ShapedTextRenderer&) = delete;
    ShapedTextRenderer& operator=(const ShapedTextRenderer&) = delete;

    // Opens (or finds) the font file at `pixelSize`; false when it cannot be read.
    bool LoadFont(const std::string& fontPath, int pixelSize);
    // The characters of UTF-8 `text` that the font file has no glyph for (spaces and line
    // breaks aside); every character when the font cannot be opened.
    std::u32string MissingGlyphs(const std::string& fontPath, std::string_view text);
    // Closes every open font.
    void CloseFonts();

    // UTF-8 text (line breaks split lines) in `ink` on an opaque `paper` background, each line
    // aligned right when `rightToLeft`, else left. Nothing when the font cannot be opened.
    std::optional<quillory::engine::RgbaImage> Render(const std::string& fontPath, int pixelSize,
                                                      std::string_view text, bool rightToLeft,
                                                      quillory::engine::Pixel ink = {0, 0, 0, 255},
                                                      quillory::engine::Pixel paper = {255, 255,
                                                                                       255, 255});

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace brackenkit::localization
