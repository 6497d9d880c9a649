/*
 * Measures text for layout in two interchangeable ways. The fixed measure decodes UTF-8 and adds
 * up an advance per character, so its results depend on no font; the renderer measure asks the
 * renderer and caches both fonts and widths. Both return pixels at the requested pixel size.
 */
#include "interface/layer/TextMeasure.h"

#include <cmath>

#include "engine/sdl/Renderer2D.h"

namespace quillory::lindrel::ui {

namespace {

// Decodes one code point at `i` and moves past it; malformed bytes decode as themselves.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow, and the mask below keeps its payload bits. For C3
    // A9, extra is 1, C3 & 0x1F is 3, and (3 << 6) | 0x29 gives U+00E9.
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the text is read as a single byte, which keeps the loop
    // below from reading past the end.
    if (i + static_cast<std::size_t>(extra) >= text.size()) extra = 0;
    char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// The last range stops at U+FF60 because the half-width forms that follow it are narrow.
bool IsWide(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFF60);
}

}  // namespace

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        NextCodePoint(text, i);
        ++count;
    }
    return count;
}

float FixedAdvanceMeasure::Width(const std::string&, int pixelSize, std::string_view text,
                                 const std::string&, bool) {
    // Font, script and direction play no part. With an advance of 0.5 at pixel size 20, one Latin
    // letter and one Chinese character make 1.5 em, or 30 pixels.
    float ems = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        // Combining marks (Devanagari vowel signs, Hebrew points) take no advance of their own.
        const bool combining = (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x0591 && cp <= 0x05C7) ||
                               (cp >= 0x093A && cp <= 0x094F) || (cp >= 0x0900 && cp <= 0x0903);
        if (combining) continue;
        ems += IsWide(cp) ? 1.0f : m_Advance;
    }
    return ems * static_cast<float>(pixelSize);
}

float FixedAdvanceMeasure::LineHeight(const std::string&, int pixelSize) {
    return m_LineHeight * static_cast<float>(pixelSize);
}

engine::FontId RendererTextMeasure::Font(const std::string& fontPath) {
    if (auto it = m_Fonts.find(fontPath); it != m_Fonts.end()) return it->second;
    const engine::FontId id =
        fontPath.empty() ? engine::FontId{} : m_Renderer.LoadFontFile(fontPath);
    // Whatever came back is kept, an empty id included, so each path is loaded at most once.
    m_Fonts.emplace(fontPath, id);
    return id;
}

float RendererTextMeasure::Width(const std::string& fontPath, int pixelSize, std::string_view text,
                                 const std::string& script, bool rightToLeft) {
    const engine::FontId font = Font(fontPath);
    if (!font) return 0.0f;
    // The key owns a copy of the text, since the caller's view may be gone by the next lookup.
    auto key = std::tuple{font.value, pixelSize, std::string(text), script, rightToLeft};
    if (auto it = m_Widths.find(key); it != m_Widths.end()) return it->second;
    const auto size = m_Renderer.MeasureText(font, pixelSize, text, script, rightToLeft);
    const float width = size ? static_cast<float>(size->first) : 0.0f;
    // A failed measurement is remembered as 0 as well and is not tried again.
    m_Widths.emplace(std::move(key), width);
    return width;
}

float RendererTextMeasure::LineHeight(const std::string& fontPath, int pixelSize) {
    const engine::FontId font = Font(fontPath);
    // Without a font, or if measuring fails, a line is one em tall, so rows of text still take up
    // space.
    if (!font) return static_cast<float>(pixelSize);
    const auto size = m_Renderer.MeasureText(font, pixelSize, "");
    return size ? static_cast<float>(size->second) : static_cast<float>(pixelSize);
}

}  // namespace quillory::lindrel::ui
