#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/sdl/DrawList.h"

namespace quillory::engine {
class Renderer2D;
}

namespace quillory::lindrel::ui {

// How text elements size their text and find the renderer's fonts. Widths and heights are in
// pixels at the given pixel size; a piece is one script in one direction (see TextDraw).
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual float Width(const std::string& fontPath, int pixelSize, std::string_view text,
                        const std::string& script, bool rightToLeft) = 0;
    // Height of one line of the font at this size (what one TextDraw line occupies).
    virtual float LineHeight(const std::string& fontPath, int pixelSize) = 0;
    // The renderer's font for a font file; none where nothing is drawn.
    virtual engine::FontId Font(const std::string& fontPath) = 0;
};

// Measures without fonts: every character advances `advance` em (a full em for the wide
// characters of Chinese and Japanese) and a line is `lineHeight` em tall. Headless runs and
// tests, where the layout must not depend on which fonts a machine has.
class FixedAdvanceMeasure final : public TextMeasure {
public:
    explicit FixedAdvanceMeasure(float advance = 0.5f, float lineHeight = 1.2f)
        : m_Advance(advance), m_LineHeight(lineHeight) {}
    float Width(const std::string& fontPath, int pixelSize, std::string_view text,
                const std::string& script, bool rightToLeft) override;
    float LineHeight(const std::string& fontPath, int pixelSize) override;
    engine::FontId Font(const std::string&) override { return {}; }

private:
    float m_Advance;
    float m_LineHeight;
};

// Measures with the renderer's fonts, shaping as the renderer draws. Fonts are loaded from their
// files on first use and kept; widths are remembered per (font, size, piece).
class RendererTextMeasure final : public TextMeasure {
public:
    explicit RendererTextMeasure(engine::Renderer2D& renderer) : m_Renderer(renderer) {}
    float Width(const std::string& fontPath, int pixelSize, std::string_view text,
                const std::string& script, bool rightToLeft) override;
    float LineHeight(const std::string& fontPath, int pixelSize) override;
    engine::FontId Font(const std::string& fontPath) override;

private:
    engine::Renderer2D& m_Renderer;
    std::map<std::string, engine::FontId, std::less<>> m_Fonts;
    std::map<std::tuple<std::uint32_t, int, std::string, std::string, bool>, float> m_Widths;
};

// Counts UTF-8 code points; malformed bytes count one each.
std::size_t CodePointCount(std::string_view text);

}  // namespace quillory::lindrel::ui
