#pragma once

// The SDL side of Renderer2D, shared by the renderer and the window driver only; game code
// never includes this.

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/sdl/Renderer2D.h"

namespace quillory::engine {

struct Renderer2D::Impl {
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // Every pixel fully opaque: drawn without blending when no alpha fade applies.
        bool opaque = false;
    };
    // Texture id, source x, y, width, height (width -1: the whole texture), drawn width, height.
    using ScaledKey = std::tuple<std::uint32_t, int, int, int, int, int, int>;
    struct ScaledCopy {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::list<ScaledKey>::iterator recent;
    };
    struct Font {
        // TTF reads glyphs from these bytes for as long as a size of the font is open.
        std::vector<std::uint8_t> bytes;
        std::map<int, TTF_Font*> sizes;
    };
    // Font, pixel size, text, packed colour, script, right to left.
    using TextKey = std::tuple<std::uint32_t, int, std::string, std::uint32_t, std::string, bool>;
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    Impl(SDL_Renderer* r, SDL_Surface* offscreen, int w, int h);
    ~Impl();

    // Window mode draws into `target`, a texture of the output size, so that a frame can be read
    // back or saved after it was drawn; `PresentToWindow` then copies it to the window.
    // Leaves the target bound.
    bool ResizeTarget(int w, int h);
    void PresentToWindow();

    TTF_Font* FontAt(FontId font, int pixelSize);
    const CachedText* TextTexture(FontId font, int pixelSize, const std::string& text, Color c,
                                  const std::string& script, bool rightToLeft);
    // Sets the shaping script and direction of `ttf` (an empty script: the defaults).
    static void SetShaping(TTF_Font* ttf, const std::string& script, bool rightToLeft);
    void ApplyClip(const std::optional<CenteredRect>& clip, const OrthoCamera& camera);
    void TrimTextCache();

    // A copy of `tex` (or its `source` region) resampled once to w x h pixels, so that the
    // software back end, slow at stretching while blending, draws it 1:1 from then on.
    // None when the copy cannot be made.
    SDL_Texture* ScaledCopyOf(std::uint32_t id, const Texture& tex, const SDL_Rect* source, int w,
                              int h);
    void DropScaledCopies(std::uint32_t id);
    void TrimScaledCache();

    void DrawSprite(const SpriteDraw& s, const OrthoCamera& camera);
    void DrawRect(const RectDraw& r, const OrthoCamera& camera);
    void DrawText(const TextDraw& t, const OrthoCamera& camera);
    void DrawFan(const FanDraw& f, const OrthoCamera& camera);

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreen = nullptr;
    SDL_Texture* target = nullptr;
    int width = 0;
    int height = 0;
    bool ttfReady = false;

    std::unordered_map<std::uint32_t, Texture> textures;
    std::uint32_t nextTexture = 1;
    std::unordered_map<std::uint32_t, Font> fonts;
    std::uint32_t nextFont = 1;

    std::map<TextKey, CachedText> textCache;
    std::size_t textCacheCapacity = 512;
    std::uint64_t textHits = 0;
    std::uint64_t textMisses = 0;
    std::uint64_t frame = 0;
    // Only the software back end draws stretched sprites through pre-scaled copies.
    bool prescale = false;
    std::map<ScaledKey, ScaledCopy> scaledCache;
    std::list<ScaledKey> scaledRecent;  // most recently drawn first
    // Sizes asked for once, by the frame they were asked in: a size is copied only when it is
    // drawn again, so that a sprite whose size animates is stretched rather than copied anew
    // in every frame.
    std::map<ScaledKey, std::uint64_t> scaledSightings;
    std::size_t scaledBytes = 0;
    std::size_t scaledCapacityBytes = std::size_t{64} << 20;
    std::vector<SDL_Vertex> scratchVertices;
    std::vector<int> scratchIndices;
};

}  // namespace quillory::engine
