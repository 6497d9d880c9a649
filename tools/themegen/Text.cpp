/*
 * Turns short strings into coverage masks trimmed to their ink and places them in the scaled
 * image. TextCentred builds on TextAt, which picks a font size and asks TextMask for the mask;
 * TextMask answers from a cache or opens the font and rasterizes the text. Fonts, masks, the
 * folder and the library's start-up flag sit in one shared state behind one mutex. The folder has
 * to be set before the first text, because open fonts and cached masks are not dropped when it
 * changes.
 */
#include "tools/themegen/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace quillory::lindrel::themegen {
namespace {

struct FontState {
    // Fonts stay open for the whole run; they are closed at exit so nothing is left allocated.
    ~FontState() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (initialized) TTF_Quit();
    }

    std::mutex mutex;
    std::string folder = "/usr/share/fonts/truetype/dejavu";
    bool initialized = false;
    // A null entry marks a face and size that failed to open.
    std::map<std::pair<Face, int>, TTF_Font*> fonts;
    std::map<std::tuple<std::string, Face, int>, Mask> cache;
};

FontState& State() {
    static FontState state;
    return state;
}

const char* FileOf(Face face) {
    switch (face) {
        case Face::SansBold:
            return "DejaVuSans-Bold.ttf";
        case Face::SerifBold:
            return "DejaVuSerif-Bold.ttf";
        case Face::SansCondensedBold:
            return "DejaVuSansCondensed-Bold.ttf";
        case Face::SerifCondensedBold:
            return "DejaVuSerifCondensed-Bold.ttf";
    }
    return "DejaVuSans-Bold.ttf";
}

// Caller holds the mutex.
TTF_Font* OpenFont(FontState& s, Face face, int size) {
    if (!s.initialized) {
        if (TTF_Init() != 0) return nullptr;
        s.initialized = true;
    }
    // The lookup inserts a null slot on first use, so a failed open is tried again on the next
    // call.
    auto& slot = s.fonts[{face, size}];
    if (!slot) slot = TTF_OpenFont((s.folder + "/" + FileOf(face)).c_str(), size);
    return slot;
}

// The text is drawn in white and only its alpha is read, as coverage. Two passes follow: the first
// finds the ink's bounds, the second copies that box, so ink in columns 3 to 10 gives a mask 8
// wide starting at 0.
Mask Render(TTF_Font* font, const std::string& text) {
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return {};
    SDL_LockSurface(argb);
    int minX = argb->w, minY = argb->h, maxX = -1, maxY = -1;
    auto alpha = [&](int x, int y) {
        // The pitch counts bytes and may include padding, so the row is found in bytes before the
        // cast to pixels.
        const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
        return static_cast<float>(p >> 24) / 255.0f;
    };
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alpha(x, y) > 0) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    Mask mask;
    // maxX is still -1 when no pixel has ink, as for a lone space, and the mask then stays empty.
    if (maxX >= 0) {
        mask = Mask(0, 0, maxX - minX + 1, maxY - minY + 1);
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x) mask.Cell(x - minX, y - minY) = alpha(x, y);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return mask;
}

}  // namespace

void SetFontFolder(std::string folder) {
    FontState& s = State();
    std::lock_guard lock(s.mutex);
    s.folder = std::move(folder);
}

bool FontsAvailable(std::string* why) {
    FontState& s = State();
    std::lock_guard lock(s.mutex);
    for (Face face :
         {Face::SansBold, Face::SerifBold, Face::SansCondensedBold, Face::SerifCondensedBold}) {
        // The fonts opened here stay in the map, so later text at size 40 reuses them.
        if (!OpenFont(s, face, 40)) {
            if (why) *why = s.folder + "/" + FileOf(face) + ": " + TTF_GetError();
            return false;
        }
    }
    return true;
}

Mask TextMask(const std::string& utf8, Face face, int pixelSize) {
    FontState& s = State();
    std::lock_guard lock(s.mutex);
    const auto key = std::make_tuple(utf8, face, pixelSize);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    TTF_Font* font = OpenFont(s, face, pixelSize);
    Mask mask = font ? Render(font, utf8) : Mask{};
    // An empty result is cached too, so a text that failed once stays empty for that face and
    // size.
    s.cache.emplace(key, mask);
    return mask;
}

Mask TextAt(const std::string& utf8, Face face, float inkHeight, float x, float y) {
    const float k = ArtScale();
    inkHeight *= k, x *= k, y *= k;
    // The ink of a bold cap is about 0.73 em; render near the wanted size, then refine once from
    // the measured ink so the height lands within a pixel.
    int size = std::max(4, static_cast<int>(std::lround(inkHeight / 0.73f)));
    Mask m = TextMask(utf8, face, size);
    if (!m.Empty() && std::abs(m.height - inkHeight) > 0.75f) {
        // Ink height grows about linearly with font size: for 40 pixels the first size is 55, and
        // if its ink measures 44, the second is 55 * 40 / 44 = 50.
        size = std::max(4, static_cast<int>(std::lround(size * inkHeight / m.height)));
        m = TextMask(utf8, face, size);
    }
    return m.Translated(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

Mask TextCentred(const std::string& utf8, Face face, float inkHeight, float cx, float cy) {
    Mask m = TextAt(utf8, face, inkHeight, 0, 0);
    const float k = ArtScale();
    // The mask is already in pixels, so only the centre is scaled: cx 50 at scale 2 with a
    // 31-pixel mask gives 84.5, rounded to 85.
    return m.Translated(static_cast<int>(std::lround(cx * k - m.width / 2.0f)),
                        static_cast<int>(std::lround(cy * k - m.height / 2.0f)));
}

}  // namespace quillory::lindrel::themegen
