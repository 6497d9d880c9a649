#pragma once

// The SDL side of Renderer2D, shared by the renderer and the window driver only; game code
// never includes this.

#include <SDL.h>
#include <SDL_ttf.h>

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
    std::vector<SDL_Vertex> scratchVertices;
    std::vector<int> scratchIndices;
};

}  // namespace quillory::engine
