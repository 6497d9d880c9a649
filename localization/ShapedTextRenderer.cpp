/*
 * Draws text of mixed scripts and directions into an RGBA image in memory. ICU cuts each line into
 * runs in screen order, SDL_ttf renders each run to a surface of its own, and the surfaces are
 * laid side by side on a canvas that can be sized only once all of them are measured. Fonts are
 * cached by path and size and shared by loading, glyph checks and drawing. Drawing changes the
 * direction and script of the shared font before each run, so calls on one renderer must not
 * overlap.
 */
#include "localization/ShapedTextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <unicode/ubidi.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <map>
#include <utility>

#include "essentials/log/Log.h"

namespace brackenkit::localization {

namespace {

std::string Utf8Of(const icu::UnicodeString& text, int32_t start, int32_t length) {
    std::string out;
    text.tempSubString(start, length).toUTF8String(out);
    return out;
}

// Script of each UTF-16 unit of `text`; common and inherited characters (digits, spaces,
// combining marks) take the script before them, or after them at the start of the line.
std::vector<UScriptCode> ResolveScripts(const icu::UnicodeString& text) {
    // Filled in three passes: the raw script of each character, then neutrals copy the script
    // before them, then leading neutrals copy the first real one. In "1 ab 2" the second pass
    // makes the last space and the 2 Latin, and the third does the same for the 1 and the first
    // space.
    std::vector<UScriptCode> scripts(static_cast<std::size_t>(text.length()), USCRIPT_COMMON);
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        UErrorCode status = U_ZERO_ERROR;
        UScriptCode script = uscript_getScript(c, &status);
        if (U_FAILURE(status)) script = USCRIPT_COMMON;
        const int32_t next = text.moveIndex32(i, 1);
        // A character outside the basic plane takes two UTF-16 units. Both get its script, so the
        // indices match ICU's offsets and a pair is never cut in half.
        for (int32_t j = i; j < next; ++j) scripts[static_cast<std::size_t>(j)] = script;
        i = next;
    }
    UScriptCode last = USCRIPT_COMMON;
    for (auto& s : scripts) {
        if (s == USCRIPT_COMMON || s == USCRIPT_INHERITED)
            s = last;
        else
            last = s;
    }
    // Leading neutrals take the first real script.
    UScriptCode first = USCRIPT_COMMON;
    for (auto s : scripts)
        if (s != USCRIPT_COMMON) {
            first = s;
            break;
        }
    // The pass above has already turned leading inherited marks into common, so one comparison is
    // enough. If the line holds no real script, everything stays common.
    for (auto& s : scripts) {
        if (s != USCRIPT_COMMON) break;
        s = first;
    }
    return scripts;
}

// A line without letters, such as "12:30", is common throughout and takes this fallback code.
std::string ScriptTag(UScriptCode script) {
    if (script == USCRIPT_COMMON || script == USCRIPT_INHERITED) return "Zyyy";
    const char* name = uscript_getShortName(script);
    return name ? name : "Zyyy";
}

}  // namespace

std::vector<TextRun> SplitIntoRuns(std::string_view line, bool rightToLeft) {
    std::vector<TextRun> runs;
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(line.data(), static_cast<int32_t>(line.size())));
    // An empty line gives no runs, but Render still gives it its height.
    if (text.isEmpty()) return runs;

    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_open();
    // The paragraph level is 1 for right to left and 0 for left to right. ICU keeps a pointer to
    // the characters instead of copying them, so `text` must stay unchanged until ubidi_close.
    ubidi_setPara(bidi, text.getBuffer(), text.length(), rightToLeft ? 1 : 0, nullptr, &status);
    const int32_t count = U_SUCCESS(status) ? ubidi_countRuns(bidi, &status) : 0;
    // If the bidi step fails, the line is still returned whole, as one run in the paragraph's
    // direction, so that it can be drawn.
    if (U_FAILURE(status)) {
        ubidi_close(bidi);
        runs.push_back({std::string(line), "Zyyy", rightToLeft});
        return runs;
    }

    const std::vector<UScriptCode> scripts = ResolveScripts(text);
    for (int32_t r = 0; r < count; ++r) {
        int32_t start = 0, length = 0;
        // Runs are asked for by screen position, while `start` is an index into the logical text.
        const bool rtl = ubidi_getVisualRun(bidi, r, &start, &length) == UBIDI_RTL;
        // Cut the directional run where the script changes; a right-to-left run shows its last
        // piece first.
        std::vector<TextRun> pieces;
        int32_t pieceStart = start;
        // Goes one past the end so that the last piece is closed too; the end test comes first and
        // keeps that index out of `scripts`. With start 0, length 5 and a script change at 2, the
        // pieces are 0 to 2 and 2 to 5.
        for (int32_t i = start + 1; i <= start + length; ++i) {
            if (i == start + length || scripts[static_cast<std::size_t>(i)] !=
                                           scripts[static_cast<std::size_t>(pieceStart)]) {
                pieces.push_back({Utf8Of(text, pieceStart, i - pieceStart),
                                  ScriptTag(scripts[static_cast<std::size_t>(pieceStart)]), rtl});
                pieceStart = i;
            }
        }
        if (rtl) std::reverse(pieces.begin(), pieces.end());
        for (auto& piece : pieces) runs.push_back(std::move(piece));
    }
    ubidi_close(bidi);
    return runs;
}

struct ShapedTextRenderer::Impl {
    bool ttfStarted = false;
    // Owns the fonts; the pointers handed out become invalid after CloseFonts.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;

    // A failed open is not remembered, so each later call tries the file again and logs again.
    TTF_Font* Font(const std::string& path, int size) {
        const auto key = std::make_pair(path, size);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (!font) {
            essentials::LogError("[ShapedTextRenderer] cannot open the font \"" + path +
                                 "\": " + TTF_GetError() +
                                 " (install the font packages of scripts/packages.txt)");
            return nullptr;
        }
        fonts.emplace(key, font);
        return font;
    }
};

ShapedTextRenderer::ShapedTextRenderer() : m_Impl(std::make_unique<Impl>()) {
    // Remembered so that the destructor calls TTF_Quit only to balance a successful TTF_Init.
    m_Impl->ttfStarted = TTF_Init() == 0;
}

ShapedTextRenderer::~ShapedTextRenderer() {
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    CloseFonts();
    if (m_Impl->ttfStarted) TTF_Quit();
}

bool ShapedTextRenderer::LoadFont(const std::string& fontPath, int pixelSize) {
    return m_Impl->Font(fontPath, pixelSize) != nullptr;
}

std::u32string ShapedTextRenderer::MissingGlyphs(const std::string& fontPath,
                                                 std::string_view text) {
    // Whether a glyph exists does not depend on the size; this one only adds its own entry to the
    // cache.
    TTF_Font* font = m_Impl->Font(fontPath, 16);
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::u32string missing;
    // Steps by whole characters, not UTF-16 units. A missing character that occurs twice is listed
    // twice.
    for (int32_t i = 0; i < unicode.length(); i = unicode.moveIndex32(i, 1)) {
        const UChar32 c = unicode.char32At(i);
        if (c == ' ' || c == '\n') continue;
        if (!font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
            missing.push_back(static_cast<char32_t>(c));
    }
    return missing;
}

void ShapedTextRenderer::CloseFonts() {
    for (auto& [key, font] : m_Impl->fonts) TTF_CloseFont(font);
    m_Impl->fonts.clear();
}

std::optional<quillory::engine::RgbaImage> ShapedTextRenderer::Render(
    const std::string& fontPath, int pixelSize, std::string_view text, bool rightToLeft,
    quillory::engine::Pixel ink, quillory::engine::Pixel paper) {
    TTF_Font* font = m_Impl->Font(fontPath, pixelSize);
    if (!font) return std::nullopt;

    // The surfaces belong to this call and are freed at its end.
    struct Line {
        std::vector<SDL_Surface*> pieces;
        int width = 0;
    };
    std::vector<Line> lines;
    const SDL_Color color{ink.r, ink.g, ink.b, ink.a};
    std::size_t from = 0;
    // The "<=" keeps the empty line after a final break: "a\n" has size 2, so the second round
    // starts at 2, finds an empty line and makes two lines in all. An empty text makes one.
    while (from <= text.size()) {
        std::size_t to = text.find('\n', from);
        if (to == std::string_view::npos) to = text.size();
        Line line;
        for (const TextRun& run : SplitIntoRuns(text.substr(from, to - from), rightToLeft)) {
            TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(font, run.script.c_str());
            // A run that cannot be rendered is left out and adds no width.
            if (SDL_Surface* piece = TTF_RenderUTF8_Blended(font, run.text.c_str(), color)) {
                line.width += piece->w;
                line.pieces.push_back(piece);
            }
        }
        lines.push_back(std::move(line));
        from = to + 1;
    }

    const int lineSkip = TTF_FontLineSkip(font);
    // Starts at 1 because a text without any drawn piece would otherwise ask for a canvas of zero
    // width.
    int width = 1;
    for (const Line& line : lines) width = std::max(width, line.width);
    const int height = std::max(1, lineSkip * static_cast<int>(lines.size()));
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    std::optional<quillory::engine::RgbaImage> image;
    // Without a canvas the result stays empty, but the pieces below are still freed.
    if (canvas) {
        SDL_FillRect(canvas, nullptr,
                     SDL_MapRGBA(canvas->format, paper.r, paper.g, paper.b, paper.a));
        int y = 0;
        for (const Line& line : lines) {
            int x = rightToLeft ? width - line.width : 0;
            for (SDL_Surface* piece : line.pieces) {
                SDL_Rect at{x, y, piece->w, piece->h};
                // Blending lets the paper show through the transparent pixels around the glyphs.
                SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(piece, nullptr, canvas, &at);
                x += piece->w;
            }
            y += lineSkip;
        }
        image.emplace(width, height);
        SDL_LockSurface(canvas);
        // Copied row by row because the canvas may pad its rows: the pitch can exceed width * 4,
        // while the image is packed. The RGBA32 format keeps the bytes in the order R, G, B, A on
        // every platform.
        for (int row = 0; row < height; ++row) {
            const auto* src =
                static_cast<const std::uint8_t*>(canvas->pixels) + row * canvas->pitch;
            std::copy(src, src + width * 4,
                      image->pixels.begin() + static_cast<std::ptrdiff_t>(row) * width * 4);
        }
        SDL_UnlockSurface(canvas);
        SDL_FreeSurface(canvas);
    }
    for (Line& line : lines)
        for (SDL_Surface* piece : line.pieces) SDL_FreeSurface(piece);
    return image;
}

}  // namespace brackenkit::localization
