/*
 * Draws sorted lists of sprites, rectangles, texts and triangle fans through a camera with SDL.
 * Render opens a frame: it advances the frame counter, clears and draws the first layer;
 * RenderOver adds further layers to that frame. On the software back end, over an opaque
 * background, a layer is planned first and drawn without the parts that later items hide;
 * otherwise its items are drawn plainly one by one. Textures for text, resized sprites and panels
 * are cached, and the frame counter helps decide which may go. Draw areas confine both ways to a
 * few rectangles.
 */
#include "engine/sdl/Renderer2D.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/sdl/AreaFilter.h"
#include "engine/sdl/PngCodec.h"
#include "engine/sdl/Renderer2DImpl.h"

namespace quillory::engine {
namespace {

// Clamped before scaling, so a channel outside 0 to 1 cannot wrap around in the byte: 1.2 gives
// 255, and 0.5 gives 127.5, rounded to 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The word layout of SDL_PIXELFORMAT_ARGB8888, used for panel layers: r 1, g 2, b 3, a 4 pack to
// 0x04010203. PackColor orders the same bytes as 0x01020304 and serves as part of the text cache's
// key, not as a pixel.
std::uint32_t PackArgb(SDL_Color c) {
    return static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.r) << 16 |
           static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

std::uint32_t PackColor(SDL_Color c) {
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) |
           c.a;
}

// A rectangle lying on whole pixels, as those pixels (a fill of them can be cut and tiled
// like a sprite); none for one off the grid, empty or beyond the integer range drawn.
std::optional<SDL_Rect> WholePixels(const SDL_FRect& r) {
    constexpr float Far = 65536.0f;
    // Not-a-number fails the comparison with its own floor and infinity fails the range test, so
    // neither reaches the integer casts below.
    const bool whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == std::floor(r.w) &&
                       r.h == std::floor(r.h) && r.w > 0 && r.h > 0 && std::abs(r.x) < Far &&
                       std::abs(r.y) < Far && r.w < Far && r.h < Far;
    if (!whole) return std::nullopt;
    return SDL_Rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                    static_cast<int>(r.h)};
}

// Touching edges do not meet: spans 0 to 10 and 10 to 20 share no pixel.
bool Meets(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Width and height are held at zero when the two lie apart, so callers test those for emptiness; x
// and y then mean nothing.
SDL_Rect Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// The parts of `r` outside `cut`: up to four rectangles, none overlapping.
void Subtract(const SDL_Rect& r, const SDL_Rect& cut, std::vector<SDL_Rect>& out) {
    if (!Meets(r, cut)) {
        out.push_back(r);
        return;
    }
    // Full-width strips above and below the cut come first, then what is left and right of it
    // within the cut's rows. Cutting {3, 4, 2, 2} from {0, 0, 10, 10} gives {0, 0, 10, 4}, {0, 6,
    // 10, 4}, {0, 4, 3, 2} and {5, 4, 5, 2}: 96 of the 100 pixels.
    const SDL_Rect in = Overlap(r, cut);
    if (in.y > r.y) out.push_back({r.x, r.y, r.w, in.y - r.y});
    if (in.y + in.h < r.y + r.h) out.push_back({r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h});
    if (in.x > r.x) out.push_back({r.x, in.y, in.x - r.x, in.h});
    if (in.x + in.w < r.x + r.w) out.push_back({in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h});
}

}  // namespace

// Takes over the renderer and the surface, which the destructor releases. A failed TTF start is
// not fatal: FontAt then gives no font, so texts draw nothing while the rest works.
Renderer2D::Impl::Impl(SDL_Renderer* r, SDL_Surface* surface, int w, int h)
    : renderer(r), offscreen(surface), width(w), height(h) {
    // TTF keeps its own count of initialisations, so every renderer may take and release one.
    ttfReady = TTF_Init() == 0;
    if (!ttfReady)
        Log(LogLevel::Error,
            std::string("[Renderer2D] Text is disabled: TTF_Init failed: ") + TTF_GetError());
    // Blending is the standing mode for fills. Code that switches it off for a moment, such as
    // FillBlended and Render, puts it back, since the off-grid fill in DrawRect relies on it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // The software back end is drawn to differently: upright sprites are truncated to whole
    // pixels, resized copies of them are kept, and layers over an opaque output are culled. Those
    // paths test this flag.
    prescale = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
               std::string_view(info.name) == "software";
}

// SDL_DestroyRenderer frees the textures of its renderer, so they are destroyed before it. The
// offscreen surface is what the software renderer draws into and must outlive it. Fonts close
// before TTF_Quit, and before the bytes their open streams read go with the members.
Renderer2D::Impl::~Impl() {
    for (auto& [key, cached] : textCache) SDL_DestroyTexture(cached.texture);
    for (auto& [key, copy] : scaledCache) SDL_DestroyTexture(copy.texture);
    for (auto& [key, shape] : shapeCache) SDL_DestroyTexture(shape.texture);
    for (auto& [rgb, tile] : tintTiles) SDL_DestroyTexture(tile);
    for (auto& [id, tex] : textures) {
        if (tex.texture) SDL_DestroyTexture(tex.texture);
        for (SizedCopy& copy : tex.copies) SDL_DestroyTexture(copy.texture);
    }
    for (auto& [id, font] : fonts)
        for (auto& [size, ttf] : font.sizes) TTF_CloseFont(ttf);
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (offscreen) SDL_FreeSurface(offscreen);
    if (ttfReady) TTF_Quit();
}

// The target texture keeps the picture from frame to frame, which lets a later frame redraw only
// some areas. An unchanged size only selects it again; after a change the new texture has no
// defined content until it is drawn in full. When creation fails, `target` is null and drawing
// goes straight to the window. The texture is at least 1 by 1, while `width` and `height` keep the
// values given.
bool Renderer2D::Impl::ResizeTarget(int w, int h) {
    if (target && w == width && h == height) return SDL_SetRenderTarget(renderer, target) == 0;
    if (target) SDL_DestroyTexture(target);
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               std::max(w, 1), std::max(h, 1));
    width = w;
    height = h;
    if (!target) {
        Log(LogLevel::Warning,
            std::string("[Renderer2D] Drawing straight to the window: no target texture: ") +
                SDL_GetError());
        return false;
    }
    // Copied over the whole window: blending it would only cost time.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, target);
    return true;
}

// A null `areas` copies the whole target, an empty list copies nothing. Copying only some areas
// relies on the window's buffer still holding the rest of the picture. The target is selected
// again after presenting, so that the next draws land in it; without a target the frame already
// went to the window.
void Renderer2D::Impl::PresentToWindow(const std::vector<PixelRect>* areas) {
    if (target) {
        SDL_SetRenderTarget(renderer, nullptr);
        if (!areas) SDL_RenderCopy(renderer, target, nullptr, nullptr);
        for (const PixelRect& area : areas ? *areas : std::vector<PixelRect>{}) {
            const SDL_Rect rect{area.x, area.y, area.width, area.height};
            SDL_RenderCopy(renderer, target, &rect, &rect);
        }
    }
    SDL_RenderPresent(renderer);
    if (target) SDL_SetRenderTarget(renderer, target);
}

// Gives null for an unknown font, a failed TTF start or a size that does not open. The opened font
// goes on reading from the entry's bytes, so they must stay unchanged while any size is open.
TTF_Font* Renderer2D::Impl::FontAt(FontId font, int pixelSize) {
    auto it = fonts.find(font.value);
    if (it == fonts.end() || !ttfReady) return nullptr;
    auto& sizes = it->second.sizes;
    if (auto open = sizes.find(pixelSize); open != sizes.end()) return open->second;
    // One TTF font per pixel size: resizing a shared one would throw its glyph cache away on
    // every change of size.
    const auto& bytes = it->second.bytes;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* ttf = TTF_OpenFontRW(rw, 1, pixelSize);
    if (!ttf)
        Log(LogLevel::Warning, "[Renderer2D] Cannot open font " + std::to_string(font.value) +
                                   " at " + std::to_string(pixelSize) + " px: " + TTF_GetError());
    // A failure is stored as null too: later calls for that size return it at once instead of
    // opening and logging again.
    sizes.emplace(pixelSize, ttf);
    return ttf;
}

void Renderer2D::Impl::SetShaping(TTF_Font* ttf, const std::string& script, bool rightToLeft) {
    // The shaping settings belong to the font, which every text of that size shares, so each
    // draw and measure sets them rather than trusting what the last one left. "Zzzz" is the
    // unknown script: the shaper's plain default.
    TTF_SetFontDirection(ttf, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    // Only a four-character code is passed on: "Arab" is, while "Arabic" falls back to the
    // default.
    TTF_SetFontScriptName(ttf, script.size() == 4 ? script.c_str() : "Zzzz");
}

// The item's clip and the active draw area both bind, so their common part is set. The drawing
// loops call this only when an item's clip differs from the one in force; whoever changes the
// active area must therefore call it again.
void Renderer2D::Impl::ApplyClip(const std::optional<CenteredRect>& clip,
                                 const OrthoCamera& camera) {
    if (!clip && !activeArea) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    SDL_Rect rect = clip ? ClipRectOf(*clip, camera) : *activeArea;
    if (clip && activeArea) rect = Overlap(rect, *activeArea);
    // An empty clip must hide everything. SDL gives an empty clip rectangle no documented
    // meaning, so a one-pixel rectangle outside the output stands in for it.
    if (rect.w == 0 || rect.h == 0) rect = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer, &rect);
}

// Gives the texture of a text, rasterising it on a miss, or null when the font or the text fails;
// a failure is not cached here. The colour, alpha included, is baked into the pixels, so a text
// fading through 30 colours takes 30 entries. The pointer survives the adding of other texts, as
// map nodes do not move, but may not be kept past TrimTextCache.
const Renderer2D::Impl::CachedText* Renderer2D::Impl::TextTexture(FontId font, int pixelSize,
                                                                  const std::string& text, Color c,
                                                                  const std::string& script,
                                                                  bool rightToLeft) {
    const SDL_Color color = ToSdl(c);
    // Keyed by the colour as drawn, so colours that round to the same bytes share a texture.
    TextKey key{font.value, pixelSize, text, PackColor(color), script, rightToLeft};
    if (auto it = textCache.find(key); it != textCache.end()) {
        ++textHits;
        it->second.lastUsedFrame = frame;
        return &it->second;
    }
    ++textMisses;
    TTF_Font* ttf = FontAt(font, pixelSize);
    if (!ttf) return nullptr;
    SetShaping(ttf, script, rightToLeft);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, text.c_str(), color);
    if (!surface) return nullptr;
    CachedText cached{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h,
                      frame};
    SDL_FreeSurface(surface);
    if (!cached.texture) return nullptr;
    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    return &textCache.emplace(std::move(key), cached).first->second;
}

void Renderer2D::Impl::TrimTextCache() {
    if (textCache.size() <= textCacheCapacity) return;
    // Oldest first; what this frame drew stays even beyond the capacity.
    std::vector<std::map<TextKey, CachedText>::iterator> stale;
    for (auto it = textCache.begin(); it != textCache.end(); ++it)
        if (it->second.lastUsedFrame < frame) stale.push_back(it);
    std::stable_sort(stale.begin(), stale.end(), [](const auto& a, const auto& b) {
        return a->second.lastUsedFrame < b->second.lastUsedFrame;
    });
    for (auto& it : stale) {
        if (textCache.size() <= textCacheCapacity) break;
        SDL_DestroyTexture(it->second.texture);
        textCache.erase(it);
    }
}

// Gives the pixel size a rectangle will really cover, so that a sized copy made for it is drawn
// 1:1. A width of 99.7 is 99 on the software back end and 100 on the others.
void Renderer2D::Impl::ShownSize(const SDL_FRect& dst, int& w, int& h) const {
    // The software back end truncates the rectangle it copies to; the others round it.
    if (prescale) {
        w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    } else {
        w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    }
}

// Makes a texture from the image and reports which of its pixels are opaque; that decides later
// whether blending can be skipped and what the sprite hides. The surface only borrows the image's
// pixels and the texture holds its own, so the image may go afterwards. On failure `opaque` and
// `bands` are left as they came.
SDL_Texture* Renderer2D::Impl::Upload(const RgbaImage& image, bool& opaque, OpaqueBands& bands) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log(LogLevel::Warning, "[Renderer2D] Cannot create a " + std::to_string(image.width) + "x" +
                                   std::to_string(image.height) + " texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    opaque = true;
    // Alpha is every fourth byte from index 3; the loop ends at the first one below 255.
    for (std::size_t i = 3; i < image.pixels.size() && opaque; i += 4)
        opaque = image.pixels[i] == 255;
    std::vector<std::uint32_t> words(image.pixels.size() / 4);
    std::memcpy(words.data(), image.pixels.data(), words.size() * 4);
    // RGBA bytes read as a little-endian word put alpha in the top byte.
    bands = OpaqueBandsOf(words.data(), image.width, image.height,
                          SDL_BYTEORDER == SDL_LIL_ENDIAN ? 24 : 0);
    return texture;
}

// Decodes the full image anew for each size, reduces it to w by h, uploads it and puts the copy at
// the front of the list. An image that does not decode is marked and not tried again, while a
// failed upload may be retried. The time spent counts towards the frame's budget, which SizedView
// looks at before making another copy.
Renderer2D::Impl::SizedCopy* Renderer2D::Impl::MakeSizedCopy(Texture& tex, int w, int h) {
    if (tex.undecodable) return nullptr;
    const Uint64 start = SDL_GetPerformanceCounter();
    SizedCopy copy;
    {
        // The full image lives only while its copy is made.
        std::optional<RgbaImage> full = tex.decode();
        if (!full || full->Empty()) {
            Log(LogLevel::Warning, "[Renderer2D] A sized texture's image does not decode");
            tex.undecodable = true;
            return nullptr;
        }
        const RgbaImage image =
            w == full->width && h == full->height ? std::move(*full) : AreaReduce(*full, w, h);
        full.reset();
        copy.texture = Upload(image, copy.opaque, copy.bands);
    }
    sizedSpent += static_cast<double>(SDL_GetPerformanceCounter() - start) /
                  static_cast<double>(SDL_GetPerformanceFrequency());
    if (!copy.texture) return nullptr;
    // A copy drawn stretched (a turning card) looks smoother filtered; drawn 1:1 it is the same.
    SDL_SetTextureScaleMode(copy.texture, SDL_ScaleModeLinear);
    copy.width = w, copy.height = h, copy.lastDrawn = frame;
    ++sizedCopiesMade;
    sizedBytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    tex.copies.push_front(copy);
    // Beyond two copies, the least recently drawn go, but never one drawn in this frame: a
    // plan of the frame may still point at it.
    while (tex.copies.size() > 2) {
        // The search starts behind the front, which is the copy just made. If the others were all
        // drawn in this frame none is found, and the list stays longer than two until a later
        // call.
        auto oldest = tex.copies.end();
        for (auto c = std::next(tex.copies.begin()); c != tex.copies.end(); ++c)
            if (c->lastDrawn < frame &&
                (oldest == tex.copies.end() || c->lastDrawn < oldest->lastDrawn))
                oldest = c;
        if (oldest == tex.copies.end()) break;
        sizedBytes -=
            static_cast<std::size_t>(oldest->width) * static_cast<std::size_t>(oldest->height) * 4;
        SDL_DestroyTexture(oldest->texture);
        tex.copies.erase(oldest);
    }
    return &tex.copies.front();
}

Renderer2D::Impl::SizedCopy* Renderer2D::Impl::SizedView(Texture& tex, int w, int h,
                                                         bool& settled) {
    settled = false;
    if (w <= 0 || h <= 0) return nullptr;
    // A sprite squeezed well narrower than the image's shape at its height (a card turning
    // over) is stretched from the copy of its unsqueezed width, so a turn makes no copies of
    // its own; one a little off the shape (a shadow some 3 % narrower than its image, more
    // after rounding to pixels) has copies of its size, drawn 1:1.
    const int natural =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * tex.width / tex.height)));
    // For an image of 200 by 300 shown 150 high the natural width is 100. A width of 80 is below
    // nine tenths of it and uses the copy 100 wide, while 95 gets a copy of its own.
    const int cw = w * 10 < natural * 9 ? natural : w, ch = h;
    SizedCopy* chosen = nullptr;
    for (SizedCopy& c : tex.copies)
        if (c.width == cw && c.height == ch) chosen = &c;
    if (chosen) {
        settled = true;
        chosen->lastDrawn = frame;
        // Remembered per full image size: PrepareSizedCopies makes copies of this size for the
        // other sized textures of the same dimensions, even those not shown yet.
        sizedShown[{tex.width, tex.height}] = {cw, ch};
        return chosen;
    }
    // A new size is copied once the texture has been asked for it, and for no other size
    // without a copy, in SteadyFrames frames running: many cards share one back and one shadow,
    // and the widths of their turns pass through the same sizes in turn.
    if (tex.askedWidth != cw || tex.askedHeight != ch || tex.askedFrame + 1 < frame) {
        tex.askedWidth = cw, tex.askedHeight = ch;
        tex.askedSince = frame;
    }
    tex.askedFrame = frame;
    // The first frame counts too: a size asked for since frame 10 is steady from frame 9 +
    // SteadyFrames on.
    const bool steady = tex.askedSince + SteadyFrames <= frame + 1;
    // A texture without any copy has nothing to stretch, so its first is tried at once, whatever
    // the budget. Later sizes wait once the frame's time is spent, and sizedWaiting then tells
    // SizedCopiesPending that another frame is needed.
    if (tex.copies.empty() || (steady && sizedSpent < sizedFrameBudget)) {
        chosen = MakeSizedCopy(tex, cw, ch);
        settled = chosen != nullptr;
        if (settled) sizedShown[{tex.width, tex.height}] = {cw, ch};
    } else if (steady) {
        sizedWaiting = true;
    }
    // Meanwhile the copy drawn last, stretched.
    if (!chosen)
        for (SizedCopy& c : tex.copies)
            if (!chosen || c.lastDrawn > chosen->lastDrawn) chosen = &c;
    if (chosen) chosen->lastDrawn = frame;
    return chosen;
}

// Gives the texture, or its `source` part, resampled to w by h, or null when the caller must
// stretch it itself. The first request for a size only notes it and the next makes the copy, so
// sizes an animation passes through once cost no texture. RenderOver drops old notes: a size seen
// in frame 10 still counts in frame 11 but no longer in frame 12.
const Renderer2D::Impl::ScaledCopy* Renderer2D::Impl::ScaledCopyOf(std::uint32_t id,
                                                                   const Texture& tex,
                                                                   const SDL_Rect* source, int w,
                                                                   int h) {
    // The whole texture is written with a source width and height of -1, which keeps it apart from
    // a part that starts at the same corner.
    const ScaledKey key{id,
                        source ? source->x : 0,
                        source ? source->y : 0,
                        source ? source->w : -1,
                        source ? source->h : -1,
                        w,
                        h};
    if (auto it = scaledCache.find(key); it != scaledCache.end()) {
        // Moves the entry to the front of the recency list. Splicing keeps list iterators valid,
        // so the stored `recent` need not be renewed.
        scaledRecent.splice(scaledRecent.begin(), scaledRecent, it->second.recent);
        return &it->second;
    }
    if (scaledSightings.emplace(key, frame).second) return nullptr;
    scaledSightings.erase(key);
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    // Resampled by the same stretch the direct draw would use, but copying the pixels (alpha
    // included) instead of blending them, so that the copy drawn 1:1 with the sprite's tint
    // and blend looks as the stretched draw did.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    // The copy must hold the plain pixels, hence no blending and a neutral tint. The tint the
    // caller set on this texture is lost by that, which is why it is set again before drawing.
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    bool drawn = SDL_SetRenderTarget(renderer, copy) == 0 &&
                 SDL_RenderCopy(renderer, tex.texture, source, nullptr) == 0;
    // What of the copy is opaque, read back once: the resampling decides it near the edges.
    OpaqueBands bands;
    if (drawn) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) *
                                          static_cast<std::size_t>(h));
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 w * 4) == 0)
            bands = OpaqueBandsOf(pixels.data(), w, h, 24);
    }
    // Switching targets resets the clip, which the draws after this one still need.
    if (SDL_SetRenderTarget(renderer, previous) != 0) drawn = false;
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
    // The target, clip and blend mode have been dealt with before this test, so a failure leaves
    // only the copy to destroy.
    if (!drawn) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    // Pushed before the cache entry is made, so that begin() is this key's own place when the
    // entry stores it.
    scaledRecent.push_front(key);
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    scaledCache.emplace(key, ScaledCopy{copy, bands, bytes, scaledRecent.begin()});
    scaledBytes += bytes;
    TrimScaledCache();
    // Trimming keeps the copy drawn last unless the capacity is zero.
    auto kept = scaledCache.find(key);
    return kept == scaledCache.end() ? nullptr : &kept->second;
}

// Drops the copies used longest ago until the bytes fit. While a layer is being planned nothing
// goes, since plans hold pointers to copies; RenderCulled calls this again once the layer is
// drawn. With a capacity of 10 MB a lone copy of 12 MB stays; with 0 the cache empties.
void Renderer2D::Impl::TrimScaledCache() {
    if (planning) return;
    // The copy drawn last stays even when it alone exceeds a capacity above zero.
    const std::size_t keep = scaledCapacityBytes > 0 ? 1 : 0;
    while (scaledBytes > scaledCapacityBytes && scaledRecent.size() > keep) {
        auto it = scaledCache.find(scaledRecent.back());
        scaledBytes -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        scaledCache.erase(it);
        scaledRecent.pop_back();
    }
}

// Keys are ordered by texture id first, so one texture's copies lie side by side, and the lowest
// key possible for the id finds the first of them. With ids 4, 7, 7, 9 and 7 wanted, the walk
// starts at the first 7 and stops at 9. INT_MIN is used rather than 0 because a whole texture's
// key holds -1.
void Renderer2D::Impl::DropScaledCopies(std::uint32_t id) {
    auto it = scaledCache.lower_bound(
        ScaledKey{id, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
    while (it != scaledCache.end() && std::get<0>(it->first) == id) {
        scaledBytes -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        // The recency entry goes first, while the cache entry that holds its iterator still
        // exists.
        scaledRecent.erase(it->second.recent);
        it = scaledCache.erase(it);
    }
}

// Mixes the layers in use one after another, each float by its bits, so that the order of the
// layers counts as well. Layers past `count` are left out; BuildRect resets the key before filling
// it, so they hold their defaults.
std::size_t Renderer2D::Impl::ShapeKeyHash::operator()(const ShapeKey& key) const {
    std::size_t h = static_cast<std::size_t>(key.count);
    auto mix = [&h](float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        h = h * 1000003u ^ bits;
    };
    for (int i = 0; i < key.count; ++i) {
        const RoundedLayer& l = key.layers[static_cast<std::size_t>(i)];
        h = h * 1000003u ^ l.argb;
        for (float f : {l.left, l.top, l.width, l.height, l.radius, l.fade}) mix(f);
    }
    return h;
}

// Finds a panel's image or makes it. Null means there is none this time: a small panel seen for
// the first time, or a failure. The bottom layer decides the size: 60 by 60 is 3600 pixels and
// waits, 100 by 50 is 5000 and is kept at once, the limit being 4096. Calling again for the same
// drawing would count as the second sighting, so a caller that got null must rasterise the panel
// itself.
const Renderer2D::Impl::CachedShape* Renderer2D::Impl::LookupShape(const PanelPlace& place) {
    auto it = shapeCache.find(place.key);
    if (it == shapeCache.end()) {
        // A small panel is kept only from its second sighting (an animated panel is a new
        // one every frame); a large one is kept at once, as a window that stays a while is.
        constexpr float LargeShapePixels = 64 * 64;
        const RoundedLayer& base = place.key.layers[0];
        if (base.width * base.height < LargeShapePixels &&
            shapeSightings.emplace(place.key, frame).second)
            return nullptr;
        shapeSightings.erase(place.key);
        std::optional<CachedShape> made = RasteriseShape(place.key);
        if (!made) return nullptr;
        shapeBytes += made->bytes;
        it = shapeCache.emplace(place.key, *made).first;
    }
    // Marked as used in this frame, so that TrimShapeCache leaves the image alone until a later
    // frame.
    it->second.lastUsedFrame = frame;
    return &it->second;
}

// Draws the `part`, in output pixels, of a panel whose image has its corner at ox, oy. The filled
// run and the blended rest must not overlap: a translucent colour laid down twice would come out
// denser than the panel around it.
void Renderer2D::Impl::DrawShapePart(const CachedShape& shape, int ox, int oy,
                                     const SDL_Rect& part) {
    // The panel's run of one colour is filled, many times faster than blending its image
    // pixel by pixel, and only the rest blended from the image.
    if (prescale && outputOpaque && shape.solid.w > 0 && shape.solid.h > 0) {
        const SDL_Rect solid{ox + shape.solid.x, oy + shape.solid.y, shape.solid.w, shape.solid.h};
        const SDL_Rect filled = Overlap(part, solid);
        if (filled.w > 0 && filled.h > 0) {
            FillBlended(filled, shape.solidColor);
            // This list must be its own: CutAndDraw is still walking through scratchPieces when it
            // calls here.
            auto& rest = scratchShapeRest;
            rest.clear();
            Subtract(part, filled, rest);
            for (const SDL_Rect& r : rest) BlendShapePart(shape, ox, oy, r);
            return;
        }
    }
    BlendShapePart(shape, ox, oy, part);
}

// The texture stores the top rows, one tile of equal rows and the bottom rows. For a panel 200
// high with 20 rows at either end and a tile of 32 that makes 72 rows. The band from row 20 to 180
// takes five copies of the tile, and panel row 180 reads texture row 180 - 160 + 32 = 52, the
// first of the bottom rows.
void Renderer2D::Impl::BlendShapePart(const CachedShape& shape, int ox, int oy,
                                      const SDL_Rect& part) {
    // The rows above and below the straight sides come from the image as they are; the band
    // between them, all of one row, is laid down a tile of that row at a time.
    const int middle = shape.height - shape.topRows - shape.bottomRows;
    const int x = part.x - ox;
    const int first = part.y - oy, end = first + part.h;
    auto copyRows = [&](int fromRow, int rows, int toRow) {
        if (rows <= 0) return;
        const SDL_Rect src{x, fromRow, part.w, rows};
        const SDL_Rect dst{part.x, oy + toRow, part.w, rows};
        SDL_RenderCopy(renderer, shape.texture, &src, &dst);
    };
    for (int row = first; row < std::min(end, shape.topRows); ++row) {
        const int rows = std::min(end, shape.topRows) - row;
        copyRows(row, rows, row);
        row += rows - 1;
    }
    const int bandEnd = std::min(end, shape.topRows + middle);
    // The rows of the tile are alike, so a part that begins in the middle of the band may start
    // with the tile's first row; the last copy is cut to the rows left.
    for (int row = std::max(first, shape.topRows); row < bandEnd; row += shape.tileRows)
        copyRows(shape.topRows, std::min(shape.tileRows, bandEnd - row), row);
    const int below = std::max(first, shape.topRows + middle);
    if (below < end) copyRows(below - middle + shape.tileRows, end - below, below);
}

// Draws a whole panel, from the cache where it can. When `cached` is false, shortcuts are off or
// LookupShape gives nothing, an image is made for this one drawing and destroyed after it.
// CutAndDraw passes false for panels that planning has looked up already, so that they are not
// sighted twice in one drawing.
void Renderer2D::Impl::DrawPanel(const PanelPlace& place, bool cached) {
    if (cached && shortcuts) {
        if (const CachedShape* shape = LookupShape(place)) {
            DrawShapePart(*shape, place.x, place.y,
                          SDL_Rect{place.x, place.y, shape->width, shape->height});
            return;
        }
    }
    std::optional<CachedShape> once = RasteriseShape(place.key);
    if (!once) return;
    DrawShapePart(*once, place.x, place.y, SDL_Rect{place.x, place.y, once->width, once->height});
    SDL_DestroyTexture(once->texture);
}

// Makes a panel's image and uploads it; the caller owns the texture and must cache or destroy it.
// When the image is empty or SDL refuses, nothing is returned and no texture is left behind. The
// texture is only as high as the rows kept, while shape.height is the panel's full height.
// LookupShape adds the bytes to the cache's total, so an image made for one drawing is not
// counted.
std::optional<Renderer2D::Impl::CachedShape> Renderer2D::Impl::RasteriseShape(const ShapeKey& key) {
    RoundedPanelImage image = RasterisePanel(key);
    const int kept = image.topRows + image.tileRows + image.bottomRows;
    if (image.width <= 0 || kept <= 0) return std::nullopt;
    CachedShape shape;
    shape.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      image.width, kept);
    if (!shape.texture) return std::nullopt;
    if (SDL_UpdateTexture(shape.texture, nullptr, image.pixels.data(), image.width * 4) != 0) {
        SDL_DestroyTexture(shape.texture);
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(shape.texture, SDL_BLENDMODE_BLEND);
    shape.width = image.width;
    shape.height = image.height;
    shape.topRows = image.topRows;
    shape.tileRows = image.tileRows;
    shape.bottomRows = image.bottomRows;
    shape.cover = SDL_Rect{image.cover.x, image.cover.y, image.cover.width, image.cover.height};
    shape.solid = SDL_Rect{image.solid.x, image.solid.y, image.solid.width, image.solid.height};
    // Each cast keeps the low byte of the shifted word: 0x80102030 becomes r 0x10, g 0x20, b 0x30
    // and a 0x80.
    shape.solidColor = SDL_Color{
        static_cast<Uint8>(image.solidArgb >> 16), static_cast<Uint8>(image.solidArgb >> 8),
        static_cast<Uint8>(image.solidArgb), static_cast<Uint8>(image.solidArgb >> 24)};
    shape.bytes = image.pixels.size() * 4;
    shape.lastUsedFrame = frame;
    return shape;
}

// RenderOver calls this after the layer is drawn, when no plan is read any more. As this frame's
// images stay, the cache can remain above its capacity for the time being.
void Renderer2D::Impl::TrimShapeCache() {
    if (shapeBytes <= shapeCapacityBytes) return;
    // Oldest first; what this frame drew stays.
    std::vector<decltype(shapeCache)::iterator> stale;
    for (auto it = shapeCache.begin(); it != shapeCache.end(); ++it)
        if (it->second.lastUsedFrame < frame) stale.push_back(it);
    std::sort(stale.begin(), stale.end(), [](const auto& a, const auto& b) {
        return a->second.lastUsedFrame < b->second.lastUsedFrame;
    });
    for (auto& it : stale) {
        if (shapeBytes <= shapeCapacityBytes) break;
        shapeBytes -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        shapeCache.erase(it);
    }
}

// Finds two rectangles in which every pixel has full alpha, one grown from the middle row and one
// from the middle column. Opaque pixels outside them are simply not counted, so whatever relies on
// the bands draws or blends a little more than needed. `alphaShift` says where the alpha byte lies
// in a pixel's word.
Renderer2D::Impl::OpaqueBands Renderer2D::Impl::OpaqueBandsOf(const std::uint32_t* pixels, int w,
                                                              int h, int alphaShift) {
    const std::uint32_t mask = std::uint32_t{0xff} << alphaShift;
    auto opaque = [&](int x, int y) {
        return (pixels[static_cast<std::size_t>(y) * w + x] & mask) == mask;
    };
    OpaqueBands bands;
    if (w <= 0 || h <= 0) return bands;
    // The longest opaque run of the middle row, then the rows above and below that are opaque
    // along all of it; and the same turned for the middle column. A card's anti-aliased outline
    // leaves no row opaque from edge to edge, yet nearly all of it within these two.
    auto longestRun = [](int count, auto isOpaque, int& first, int& end) {
        first = end = 0;
        // The first of several equal runs wins. For opaque, opaque, clear, opaque, opaque, opaque
        // the run of 2 is taken first; at index 5 the run of 3 replaces it, with first 3 and end
        // 6.
        for (int i = 0, run = 0; i < count; ++i) {
            run = isOpaque(i) ? run + 1 : 0;
            if (run > end - first) first = i + 1 - run, end = i + 1;
        }
    };
    // `across`: along the rows, widened up and down; else along the columns, widened sideways.
    auto band = [&](bool across) {
        const int length = across ? w : h, breadth = across ? h : w;
        auto at = [&](int along, int side) {
            return across ? opaque(along, side) : opaque(side, along);
        };
        int first = 0, end = 0;
        longestRun(
            length, [&](int i) { return at(i, breadth / 2); }, first, end);
        // A middle line without an opaque pixel gives an empty band, even where other lines are
        // opaque.
        if (end <= first) return SDL_Rect{};
        auto whole = [&](int side) {
            for (int i = first; i < end; ++i)
                if (!at(i, side)) return false;
            return true;
        };
        // Starts as the middle line alone, known to be opaque along the run, and grows line by
        // line until one has a gap. The run is not shortened to get further.
        int low = breadth / 2, high = breadth / 2 + 1;
        while (low > 0 && whole(low - 1)) --low;
        while (high < breadth && whole(high)) ++high;
        return across ? SDL_Rect{first, low, end - first, high - low}
                      : SDL_Rect{low, first, high - low, end - first};
    };
    bands.across = band(true);
    bands.down = band(false);
    return bands;
}

// Puts a sprite in output terms: its rectangle around the centre, mirroring, alpha and source
// pixels. PlanSprite, DrawSprite and DrawsAlikeInPieces all start from this, so they judge the
// same rectangle.
Renderer2D::Impl::SpritePlace Renderer2D::Impl::PlaceOf(const SpriteDraw& s,
                                                        const OrthoCamera& camera) {
    SpritePlace place;
    const float ppu = camera.PixelsPerUnit();
    const Vec2 c = camera.WorldToScreen(s.position);
    const float w = s.size.x * s.scale.x * ppu;
    const float h = s.size.y * s.scale.y * ppu;
    // A negative scale mirrors the sprite, as it would mirror a scaled transform.
    place.flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
    place.dst =
        SDL_FRect{c.x - std::abs(w) * 0.5f, c.y - std::abs(h) * 0.5f, std::abs(w), std::abs(h)};
    place.alpha = ToByte(s.tint.a * std::clamp(s.alpha, 0.0f, 1.0f));
    // SDL takes whole source pixels; regions are authored on pixel edges.
    place.src = SDL_Rect{static_cast<int>(std::lround(s.source.x)),
                         static_cast<int>(std::lround(s.source.y)),
                         static_cast<int>(std::lround(s.source.width)),
                         static_cast<int>(std::lround(s.source.height))};
    // An empty region, or one that rounds to nothing, stands for the whole texture.
    place.whole = s.source.Empty() || place.src.w <= 0 || place.src.h <= 0;
    // Full turns do not count: 720 degrees is as unturned as 0 and can still take the paths for
    // upright sprites.
    place.turned = std::fmod(s.rotation, 360.0f) != 0.0f;
    return place;
}

// Works out which texture a sprite is drawn from and where, without drawing it. False takes the
// sprite out of the culling and leaves it to DrawSprite: turned or mirrored ones, an unknown
// texture, or less than a pixel in either direction. Sprites must be planned in drawing order, as
// this looks up, sights and makes copies on the way.
bool Renderer2D::Impl::PlanSprite(const SpriteDraw& s, const OrthoCamera& camera,
                                  SpritePlan& plan) {
    plan = SpritePlan{};
    auto it = textures.find(s.texture.value);
    if (it == textures.end()) return false;
    // The same steps as DrawSprite's, up to the draw itself.
    const SpritePlace place = PlaceOf(s, camera);
    const SDL_FRect& dst = place.dst;
    const std::uint8_t alpha = place.alpha;
    const SDL_Rect& src = place.src;
    const bool whole = place.whole;
    if (!prescale || scaledCapacityBytes == 0 || place.turned || place.flip != 0) return false;
    const SDL_Rect out{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                       static_cast<int>(dst.h)};
    if (out.w <= 0 || out.h <= 0) return false;
    if (it->second.Sized()) {
        // Drawn 1:1 from its copy at this size; a stretched stand-in is drawn as DrawSprite does.
        bool settled = false;
        const SizedCopy* copy = SizedView(it->second, out.w, out.h, settled);
        if (!copy || copy->width != out.w || copy->height != out.h) return false;
        plan.texture = copy->texture;
        plan.from = SDL_Rect{0, 0, out.w, out.h};
        plan.whole = true;
        plan.bands = &copy->bands;
        plan.out = out;
        plan.mod = {ToByte(s.tint.r), ToByte(s.tint.g), ToByte(s.tint.b), alpha};
        // Blending is skipped only for a wholly opaque image at full alpha. `covers` asks for
        // less: at full alpha the opaque bands of a partly transparent image hide what lies
        // beneath them too.
        plan.blend = copy->opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        plan.covers = alpha == 255;
        return true;
    }
    const Texture& tex = it->second;
    plan.texture = tex.texture;
    plan.from = whole ? SDL_Rect{0, 0, tex.width, tex.height} : src;
    plan.whole = whole;
    plan.bands = &tex.bands;
    plan.out = out;
    plan.mod = {ToByte(s.tint.r), ToByte(s.tint.g), ToByte(s.tint.b), alpha};
    plan.blend = tex.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (out.w != plan.from.w || out.h != plan.from.h) {
        const ScaledCopy* copy = ScaledCopyOf(it->first, tex, whole ? nullptr : &src, out.w, out.h);
        // Without a copy yet it is stretched this once, as DrawSprite does, and neither cut
        // nor covering.
        plan.stretched = copy == nullptr;
        // The plan keeps the original texture and its source part, so CutAndDraw can stretch it in
        // one piece.
        if (!copy) return true;
        plan.texture = copy->texture;
        plan.from = SDL_Rect{0, 0, out.w, out.h};
        plan.bands = &copy->bands;
    }
    plan.covers = alpha == 255;
    return true;
}

// Both edges are rounded, rather than a corner and a size, so two clips that share a world edge
// meet on the same pixel without gap or overlap. Edges at 10.4 and 20.6 give pixels 10 up to 21, a
// width of 11.
SDL_Rect Renderer2D::Impl::ClipRectOf(const CenteredRect& clip, const OrthoCamera& camera) const {
    // World y grows upwards and screen y downwards: the world top edge is the screen's first row.
    const Vec2 topLeft = camera.WorldToScreen({clip.Left(), clip.Top()});
    const Vec2 bottomRight = camera.WorldToScreen({clip.Right(), clip.Bottom()});
    const int x0 = static_cast<int>(std::lround(topLeft.x));
    const int y0 = static_cast<int>(std::lround(topLeft.y));
    const int x1 = static_cast<int>(std::lround(bottomRight.x));
    const int y1 = static_cast<int>(std::lround(bottomRight.y));
    return SDL_Rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Draws a layer in two steps: a plan for each item, then the cutting and drawing, once for the
// whole output or once for each draw area. `planned` is 0 for an item drawn by its general path, 1
// for one with a plan and 2 for a panel rasterised just for this drawing. RenderOver comes here
// only on the software back end over an opaque output, since the covers stand for pixels that
// fully replace what is beneath.
void Renderer2D::Impl::RenderCulled(const std::vector<DrawList::Item>& items,
                                    const OrthoCamera& camera) {
    const std::size_t n = items.size();
    auto& plans = scratchPlans;
    auto& planned = scratchPlanned;
    plans.resize(n);
    planned.assign(n, 0);
    // In drawing order, so that copies are looked up, made and sighted as drawing would. The
    // plans point at cached copies: none may be dropped before they are drawn.
    planning = true;
    for (std::size_t i = 0; i < n; ++i) {
        if (const auto* s = std::get_if<SpriteDraw>(&items[i].shape)) {
            planned[i] = PlanSprite(*s, camera, plans[i]) ? 1 : 0;
        } else if (const auto* r = std::get_if<RectDraw>(&items[i].shape)) {
            SpritePlan& plan = plans[i];
            plan = SpritePlan{};
            SDL_FRect square{};
            PanelPlace place;
            if (!BuildRect(*r, camera, plan.mod, square, place)) {
                // A fill on whole pixels covers exactly those, and can be cut like a sprite.
                const std::optional<SDL_Rect> whole = WholePixels(square);
                if (!whole) continue;
                plan.fill = true;
                plan.out = *whole;
                plan.covers = plan.mod.a == 255;
                planned[i] = 1;
                continue;
            }
            plan.shape = LookupShape(place);
            if (plan.shape == nullptr) {
                planned[i] = 2;  // an image for one drawing; already looked up (and sighted) here
                continue;
            }
            plan.out = SDL_Rect{place.x, place.y, plan.shape->width, plan.shape->height};
            plan.covers = plan.shape->cover.w > 0 && plan.shape->cover.h > 0;
            planned[i] = 1;
        }
    }

    planning = false;

    // Measured once ahead of the loop, since every area asks for the same boxes.
    MeasureItems(items, camera);
    if (drawAreas.empty()) {
        CutAndDraw(items, camera);
    } else {
        for (const SDL_Rect& area : drawAreas) {
            // MeetsArea and ApplyClip both read the active area. The clip has to be set anew for
            // each, because CutAndDraw touches it only when an item's clip changes.
            activeArea = &area;
            ApplyClip(std::nullopt, camera);
            CutAndDraw(items, camera);
        }
        activeArea = nullptr;
        ApplyClip(std::nullopt, camera);
    }
    // The plans are used up by now, so copies beyond the capacity may go.
    TrimScaledCache();
}

// Goes through the items twice: from the front back, cutting each planned item by what later ones
// hide, then in drawing order, drawing what is left. Of two opaque sprites of 100 by 100 at x 0
// and x 20, the lower keeps {0, 0, 20, 100}, which is 2000 pixels instead of 10000. Items without
// a plan are drawn whole and hide nothing.
void Renderer2D::Impl::CutAndDraw(const std::vector<DrawList::Item>& items,
                                  const OrthoCamera& camera) {
    const std::size_t n = items.size();
    const auto& plans = scratchPlans;
    const auto& planned = scratchPlanned;
    // From the front back: what each sprite drawn pixel for pixel shows past the opaque bands
    // of the sprites drawn after it. A piece list that grows long stops being cut further,
    // which draws a little more than needed and never less.
    constexpr std::size_t MostPieces = 48;
    auto& covers = scratchCovers;
    auto& pieces = scratchPieces;
    auto& next = scratchNext;
    covers.clear();
    pieces.clear();
    auto& spans = scratchSpans;
    // One item's pieces lie side by side in `pieces`, and its span holds their first and end
    // index. An item hidden altogether has an empty span, so its drawing loop does nothing.
    spans.assign(n, {0, 0});
    // Within a draw area only what lies in it is drawn, and only covers in it cut anything.
    for (std::size_t i = n; i-- > 0;) {
        if (planned[i] != 1 || !MeetsArea(i)) continue;
        const SpritePlan& plan = plans[i];
        // A stretched sprite is drawn in one piece, since stretching its parts one by one could
        // show other pixels along the seams.
        if (plan.stretched) continue;
        const SDL_Rect shown = activeArea ? Overlap(plan.out, *activeArea) : plan.out;
        if (shown.w <= 0 || shown.h <= 0) continue;
        const std::size_t start = pieces.size();
        pieces.push_back(shown);
        for (const SDL_Rect& cover : covers) {
            if (pieces.size() - start > MostPieces) break;
            next.clear();
            for (std::size_t k = start; k < pieces.size(); ++k) Subtract(pieces[k], cover, next);
            // This item's pieces are the tail of the list, so cutting back to `start` and adding
            // the new ones leaves the spans of the items before it intact.
            pieces.resize(start);
            pieces.insert(pieces.end(), next.begin(), next.end());
            if (pieces.size() == start) break;
        }
        spans[i] = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(pieces.size())};
        if (!plan.covers) continue;
        if (plan.fill || plan.shape) {
            SDL_Rect box = plan.out;
            if (plan.shape)
                box = SDL_Rect{plan.out.x + plan.shape->cover.x, plan.out.y + plan.shape->cover.y,
                               plan.shape->cover.w, plan.shape->cover.h};
            // Outside its clip an item draws nothing, so it hides nothing there either.
            if (items[i].clip) box = Overlap(box, ClipRectOf(*items[i].clip, camera));
            if (box.w > 0 && box.h > 0) covers.push_back(box);
            continue;
        }
        SDL_Rect bands[2];
        OpaqueBandsOnOutput(plan, bands);
        for (SDL_Rect box : bands) {
            if (box.w <= 0 || box.h <= 0) continue;
            if (items[i].clip) box = Overlap(box, ClipRectOf(*items[i].clip, camera));
            if (box.w > 0 && box.h > 0) covers.push_back(box);
        }
    }

    // Starts from no item clip, the state in which the callers leave the renderer, so an unclipped
    // first item needs no call.
    std::optional<CenteredRect> clip;
    for (std::size_t i = 0; i < n; ++i) {
        const DrawList::Item& item = items[i];
        if (!MeetsArea(i)) continue;
        if (item.clip != clip) {
            clip = item.clip;
            ApplyClip(clip, camera);
        }
        if (planned[i] == 2) {
            DrawRect(std::get<RectDraw>(item.shape), camera, false);
            continue;
        }
        if (planned[i] && plans[i].fill) {
            const SpritePlan& plan = plans[i];
            for (std::uint32_t k = spans[i].first; k < spans[i].second; ++k)
                FillBlended(pieces[k], plan.mod);
            continue;
        }
        if (planned[i] && plans[i].shape) {
            const SpritePlan& plan = plans[i];
            for (std::uint32_t k = spans[i].first; k < spans[i].second; ++k)
                DrawShapePart(*plan.shape, plan.out.x, plan.out.y, pieces[k]);
            continue;
        }
        if (planned[i]) {
            const SpritePlan& plan = plans[i];
            SDL_SetTextureColorMod(plan.texture, plan.mod.r, plan.mod.g, plan.mod.b);
            SDL_SetTextureAlphaMod(plan.texture, plan.mod.a);
            SDL_SetTextureBlendMode(plan.texture, plan.blend);
            if (plan.stretched) {
                spritePixels += static_cast<std::uint64_t>(plan.out.w) * plan.out.h;
                // Noted for StretchedLastFrame: a later frame may draw this box from a copy and
                // show slightly different pixels.
                stretchedBoxes.push_back(plan.out);
                SDL_RenderCopy(renderer, plan.texture, plan.whole ? nullptr : &plan.from,
                               &plan.out);
                continue;
            }
            auto copy = [&](const SDL_Rect& piece) {
                if (piece.w <= 0 || piece.h <= 0) return;
                // At 1:1 a piece's offset within the output rectangle is also its offset within
                // the source: a piece at x 110 of a sprite at x 100 reads from 10 columns into
                // `from`.
                const SDL_Rect from{plan.from.x + piece.x - plan.out.x,
                                    plan.from.y + piece.y - plan.out.y, piece.w, piece.h};
                SDL_RenderCopy(renderer, plan.texture, &from, &piece);
                spritePixels += static_cast<std::uint64_t>(piece.w) * piece.h;
            };
            // Over an opaque frame, blending an opaque pixel at full alpha puts down that pixel
            // (the frame's alpha staying full), which copying does many times faster: the parts
            // of a sprite within its opaque bands are copied, only the rest blended.
            // The pieces do not overlap, so the copied parts may all go first.
            SDL_Rect solid[2] = {};
            const bool split = plan.blend == SDL_BLENDMODE_BLEND && plan.mod.a == 255 &&
                               outputOpaque && OpaqueBandsOnOutput(plan, solid);
            if (!split) {
                for (std::uint32_t k = spans[i].first; k < spans[i].second; ++k) copy(pieces[k]);
                continue;
            }
            auto& edges = scratchEdges;
            edges.clear();
            SDL_SetTextureBlendMode(plan.texture, SDL_BLENDMODE_NONE);
            // Each piece falls into three: what lies in the first band, what lies in the second
            // but not in the first, and the rest. Taking the second band only from what the first
            // left over keeps pixels from being drawn and counted twice.
            for (std::uint32_t k = spans[i].first; k < spans[i].second; ++k) {
                copy(Overlap(pieces[k], solid[0]));
                scratchOutside.clear();
                Subtract(pieces[k], solid[0], scratchOutside);
                for (const SDL_Rect& rest : scratchOutside) {
                    copy(Overlap(rest, solid[1]));
                    Subtract(rest, solid[1], edges);
                }
            }
            // The edges of all pieces are gathered and drawn together, so the blend mode changes
            // once for the sprite and not once for each piece.
            SDL_SetTextureBlendMode(plan.texture, SDL_BLENDMODE_BLEND);
            for (const SDL_Rect& edge : edges) copy(edge);
            continue;
        }
        DrawItem(item, camera);
    }
    if (clip) ApplyClip(std::nullopt, camera);
}

// Draws one item by its general path, without cutting. The last branch uses std::get, which throws
// for anything but a fan, so a new kind of shape needs its own branch before it.
void Renderer2D::Impl::DrawItem(const DrawList::Item& item, const OrthoCamera& camera) {
    if (const auto* s = std::get_if<SpriteDraw>(&item.shape))
        DrawSprite(*s, camera);
    else if (const auto* r = std::get_if<RectDraw>(&item.shape))
        DrawRect(*r, camera);
    else if (const auto* t = std::get_if<TextDraw>(&item.shape))
        DrawText(*t, camera);
    else
        DrawFan(std::get<FanDraw>(item.shape), camera);
}

// Moves a sprite's two opaque bands from the image to the output, limited to the part of the image
// drawn. With from {0, 0, 100, 150} drawn at 300, 200, the band {0, 5, 100, 140} becomes {300,
// 205, 100, 140}. This holds only for a sprite plan drawn 1:1. False means that both bands came
// out empty.
bool Renderer2D::Impl::OpaqueBandsOnOutput(const SpritePlan& plan, SDL_Rect (&bands)[2]) const {
    const SDL_Rect inImage[2] = {plan.bands->across, plan.bands->down};
    bool any = false;
    for (int k = 0; k < 2; ++k) {
        SDL_Rect box = Overlap(inImage[k], plan.from);
        box.x += plan.out.x - plan.from.x;
        box.y += plan.out.y - plan.from.y;
        bands[k] = box;
        any = any || (box.w > 0 && box.h > 0);
    }
    return any;
}

// itemBounds is filled only when there are draw areas, so the test for an active area has to come
// first. The empty area that SetDrawAreas may leave at 0, 0 meets nothing, since bounds are cut to
// the output and never start below 0.
bool Renderer2D::Impl::MeetsArea(std::size_t index) const {
    return !activeArea || Meets(itemBounds[index], *activeArea);
}

// The bounds are looked up by the item's index, so both lists must stay in step while the areas
// are drawn. For a text this already makes its texture, as only that tells the size; drawing then
// finds it in the cache.
void Renderer2D::Impl::MeasureItems(const std::vector<DrawList::Item>& items,
                                    const OrthoCamera& camera) {
    itemBounds.clear();
    if (drawAreas.empty()) return;
    itemBounds.reserve(items.size());
    for (const DrawList::Item& item : items) itemBounds.push_back(BoundsOf(item, camera));
}

// Draws the items in order without working out what they hide. With draw areas the whole list is
// gone through once for each area, skipping items whose bounds do not meet it. Each pass sets the
// clip first, because the active area has changed since the last one.
void Renderer2D::Impl::RenderPlain(const std::vector<DrawList::Item>& items,
                                   const OrthoCamera& camera) {
    MeasureItems(items, camera);
    auto pass = [&] {
        std::optional<CenteredRect> clip;
        ApplyClip(clip, camera);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const DrawList::Item& item = items[i];
            if (!MeetsArea(i)) continue;
            if (item.clip != clip) {
                clip = item.clip;
                ApplyClip(clip, camera);
            }
            DrawItem(item, camera);
        }
    };
    if (drawAreas.empty()) {
        pass();
    } else {
        for (const SDL_Rect& area : drawAreas) {
            activeArea = &area;
            pass();
        }
        activeArea = nullptr;
    }
    ApplyClip(std::nullopt, camera);
}

// Gives the output pixels an item may touch, empty when it draws nothing. Drawing in areas skips
// items by this box, so it must err on the large side: too large costs time, while too small would
// leave a part of the item undrawn.
SDL_Rect Renderer2D::Impl::BoundsOf(const DrawList::Item& item, const OrthoCamera& camera) {
    // Whole pixels around the shape's exact outline, and a margin for the rasteriser's
    // rounding of corners and for anti-aliased edges.
    constexpr float Margin = 2.0f;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto around = [&](Vec2 centre, float halfW, float halfH) {
        x0 = centre.x - halfW, x1 = centre.x + halfW;
        y0 = centre.y - halfH, y1 = centre.y + halfH;
    };
    const float ppu = camera.PixelsPerUnit();
    if (const auto* s = std::get_if<SpriteDraw>(&item.shape)) {
        if (!textures.contains(s->texture.value)) return {};
        const float halfW = std::abs(s->size.x * s->scale.x * ppu) * 0.5f;
        const float halfH = std::abs(s->size.y * s->scale.y * ppu) * 0.5f;
        // The upright box around a turned rectangle: half sides of 50 and 100 turned by 90 degrees
        // give 50 * 0 + 100 * 1 = 100 across and 50 * 1 + 100 * 0 = 50 down. The absolute values
        // make this hold in every quadrant.
        const double turn = static_cast<double>(s->rotation) * std::numbers::pi / 180.0;
        const float cosine = static_cast<float>(std::abs(std::cos(turn)));
        const float sine = static_cast<float>(std::abs(std::sin(turn)));
        around(camera.WorldToScreen(s->position), halfW * cosine + halfH * sine,
               halfW * sine + halfH * cosine);
    } else if (const auto* r = std::get_if<RectDraw>(&item.shape)) {
        const float halfW = std::abs(r->rect.size.x) * ppu * 0.5f;
        const float halfH = std::abs(r->rect.size.y) * ppu * 0.5f;
        around(camera.WorldToScreen(r->rect.center), halfW, halfH);
        if (r->HasShadow()) {
            // The shadow reaches 0.6 of its spread past the moved rectangle's edge.
            const Vec2 moved = camera.WorldToScreen(r->rect.center + r->shadowOffset);
            // Has to follow BuildRect, which draws the shadow in by 0.4 of the spread and lets it
            // fade over all of it.
            const float reach = r->shadowSpread * ppu * 0.6f;
            x0 = std::min(x0, moved.x - halfW - reach), x1 = std::max(x1, moved.x + halfW + reach);
            y0 = std::min(y0, moved.y - halfH - reach), y1 = std::max(y1, moved.y + halfH + reach);
        }
    } else if (const auto* t = std::get_if<TextDraw>(&item.shape)) {
        if (t->text.empty()) return {};
        // Size, alignment and texture are worked out as in DrawText; the two must change together,
        // or the box no longer fits the text.
        const int pixelSize = static_cast<int>(std::lround(camera.WorldToPixels(t->height)));
        if (pixelSize < 1) return {};
        const CachedText* cached =
            TextTexture(t->font, pixelSize, t->text, t->color, t->script, t->rightToLeft);
        if (!cached) return {};
        const Vec2 p = camera.WorldToScreen(t->position);
        const float w = static_cast<float>(cached->width);
        const float left = t->align == TextAlign::Center  ? p.x - w * 0.5f
                           : t->align == TextAlign::Right ? p.x - w
                                                          : p.x;
        around({left + w * 0.5f, p.y}, w * 0.5f, static_cast<float>(cached->height) * 0.5f);
    } else {
        const auto& f = std::get<FanDraw>(item.shape);
        if (f.points.size() < 3) return {};
        const Vec2 first = camera.WorldToScreen(f.position + f.points[0]);
        x0 = x1 = first.x, y0 = y1 = first.y;
        for (const Vec2& point : f.points) {
            const Vec2 p = camera.WorldToScreen(f.position + point);
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    if (!(x0 <= x1 && y0 <= y1)) return {};  // not a number somewhere: draws nothing sensible
    const SDL_Rect output{0, 0, width, height};
    // Held within a million either way before the cast, since converting a float beyond the range
    // of int is undefined.
    auto edge = [](float v) {
        return static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f));
    };
    SDL_Rect box{edge(std::floor(x0 - Margin)), edge(std::floor(y0 - Margin)), 0, 0};
    // The edges are rounded outwards, not the size: a shape from x 10.3 to 20.7 gets the box from
    // floor(8.3) = 8 to ceil(22.7) = 23, so 15 pixels.
    box.w = edge(std::ceil(x1 + Margin)) - box.x;
    box.h = edge(std::ceil(y1 + Margin)) - box.y;
    box = Overlap(box, output);
    if (item.clip) box = Overlap(box, ClipRectOf(*item.clip, camera));
    return box;
}

// Draws a sprite in one piece. A sized texture goes through SizedView; on the software back end an
// upright sprite comes from a copy of its exact size if there is one; the rest is left to SDL's
// own stretching and turning. PlanSprite takes the same decisions ahead of the drawing, so a
// change here usually belongs there as well.
void Renderer2D::Impl::DrawSprite(const SpriteDraw& s, const OrthoCamera& camera) {
    auto it = textures.find(s.texture.value);
    if (it == textures.end()) return;
    const SpritePlace place = PlaceOf(s, camera);
    const SDL_FRect& dst = place.dst;
    const int flip = place.flip;
    const std::uint8_t alpha = place.alpha;
    const SDL_Rect& src = place.src;
    const bool whole = place.whole;
    if (it->second.Sized()) {
        int w = 0, h = 0;
        ShownSize(dst, w, h);
        bool settled = false;
        const SizedCopy* copy = SizedView(it->second, w, h, settled);
        if (!copy) return;
        const bool exact = copy->width == w && copy->height == h;
        SDL_SetTextureColorMod(copy->texture, ToByte(s.tint.r), ToByte(s.tint.g), ToByte(s.tint.b));
        SDL_SetTextureAlphaMod(copy->texture, alpha);
        SDL_SetTextureBlendMode(copy->texture, exact && copy->opaque && alpha == 255
                                                   ? SDL_BLENDMODE_NONE
                                                   : SDL_BLENDMODE_BLEND);
        if (prescale && !place.turned && flip == 0) {
            const SDL_Rect out{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h};
            if (w <= 0 || h <= 0) return;
            // A stand-in stretched until its copy is made: the next frame draws it again.
            if (!settled) stretchedBoxes.push_back(out);
            SDL_RenderCopy(renderer, copy->texture, nullptr, &out);
            spritePixels += static_cast<std::uint64_t>(w) * h;
            return;
        }
        spritePixels += static_cast<std::uint64_t>(std::lround(dst.w * dst.h));
        // The null centre turns the sprite around the middle of dst, which is its position in the
        // world.
        SDL_RenderCopyExF(renderer, copy->texture, nullptr, &dst, -static_cast<double>(s.rotation),
                          nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_Texture* tex = it->second.texture;
    SDL_SetTextureColorMod(tex, ToByte(s.tint.r), ToByte(s.tint.g), ToByte(s.tint.b));
    SDL_SetTextureAlphaMod(tex, alpha);
    if (prescale && scaledCapacityBytes > 0 && !place.turned && flip == 0) {
        // The software back end draws whole pixels, truncating the rectangle as this does.
        SDL_Rect out{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                     static_cast<int>(dst.h)};
        if (out.w <= 0 || out.h <= 0) return;
        const int fromW = whole ? it->second.width : src.w;
        const int fromH = whole ? it->second.height : src.h;
        SDL_Texture* drawn = tex;
        const SDL_Rect* from = whole ? nullptr : &src;
        // At the source's own size no copy is needed. A copy already holds just the wanted part,
        // so it is drawn without a source rectangle; without a copy yet the texture is stretched
        // and the box noted.
        if (out.w != fromW || out.h != fromH) {
            if (const ScaledCopy* copy = ScaledCopyOf(it->first, it->second, from, out.w, out.h)) {
                drawn = copy->texture;
                from = nullptr;
            } else {
                stretchedBoxes.push_back(out);
            }
        }
        // Set again even on the original, since ScaledCopyOf makes its tint neutral while
        // resampling; a copy is a texture of its own with its own tint.
        SDL_SetTextureColorMod(drawn, ToByte(s.tint.r), ToByte(s.tint.g), ToByte(s.tint.b));
        SDL_SetTextureAlphaMod(drawn, alpha);
        // Blending an opaque texture at full alpha changes nothing and costs the most.
        SDL_SetTextureBlendMode(
            drawn, it->second.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer, drawn, from, &out);
        spritePixels += static_cast<std::uint64_t>(out.w) * out.h;
        return;
    }
    // An earlier draw may have left this texture copying without blending.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    spritePixels += static_cast<std::uint64_t>(std::lround(dst.w * dst.h));
    // SDL turns clockwise on screen; world rotations turn counter-clockwise.
    SDL_RenderCopyExF(renderer, tex, whole ? nullptr : &src, &dst, -static_cast<double>(s.rotation),
                      nullptr, static_cast<SDL_RendererFlip>(flip));
}

// BuildRect decides the way: a panel with rounding, outline or shadow comes from an image, a plain
// rectangle is filled. A fill on whole pixels goes through FillBlended and its shortcuts, and one
// off the grid is left to SDL's fill with float edges.
void Renderer2D::Impl::DrawRect(const RectDraw& r, const OrthoCamera& camera, bool cached) {
    SDL_Color color{};
    SDL_FRect square{};
    PanelPlace place;
    if (!BuildRect(r, camera, color, square, place)) {
        // Negated as a whole, so that a size that is not a number is turned away along with zero.
        if (!(square.w > 0.0f && square.h > 0.0f)) return;
        if (const std::optional<SDL_Rect> whole = WholePixels(square)) {
            FillBlended(*whole, color);
            return;
        }
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &square);
        return;
    }
    DrawPanel(place, cached);
}

// Lays one colour over whole pixels. Alpha 0 draws nothing, 255 overwrites without blending, and
// between them the tile is used on the software back end over an opaque output. Where no tile can
// be made the ordinary fill takes over, and it puts the draw blend mode back for the fills that
// follow.
void Renderer2D::Impl::FillBlended(const SDL_Rect& r, SDL_Color c) {
    if (c.a == 0 || r.w <= 0 || r.h <= 0) return;
    SDL_Texture* tile = prescale && outputOpaque && c.a < 255 ? TintTile(c) : nullptr;
    if (tile == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &r);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    // The software back end blends a fill through a division per channel of every pixel, and
    // an image without alpha under one alpha for all of it through a shift and a multiply for
    // two channels at once: a translucent fill is laid down as tiles of such an image.
    SDL_SetTextureAlphaMod(tile, c.a);
    // The last tile of a row or column is cut to what remains: a fill two and a half tiles wide
    // takes two whole tiles and half of a third.
    for (int y = r.y; y < r.y + r.h; y += TintTileSide)
        for (int x = r.x; x < r.x + r.w; x += TintTileSide) {
            const int w = std::min(TintTileSide, r.x + r.w - x);
            const int h = std::min(TintTileSide, r.y + r.h - y);
            const SDL_Rect src{0, 0, w, h};
            const SDL_Rect dst{x, y, w, h};
            SDL_RenderCopy(renderer, tile, &src, &dst);
        }
}

// Finds or makes the tile of one colour. Alpha is not part of the key, so a fade keeps using one
// tile and only changes its alpha modulation. The pointer holds until the next call, which may
// empty the store, so it must be used up at once, as FillBlended does.
SDL_Texture* Renderer2D::Impl::TintTile(SDL_Color c) {
    const std::uint32_t rgb =
        static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
    if (auto it = tintTiles.find(rgb); it != tintTiles.end()) return it->second;
    // A few colours are dimmed with (backdrops, panels fading in); past a few dozen the ones
    // of an earlier animation are dropped.
    if (tintTiles.size() >= 64) {
        for (auto& [key, tile] : tintTiles) SDL_DestroyTexture(tile);
        tintTiles.clear();
    }
    SDL_Texture* tile = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                          SDL_TEXTUREACCESS_STATIC, TintTileSide, TintTileSide);
    if (!tile) return nullptr;
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(TintTileSide) * TintTileSide,
                                            0xff000000u | rgb);
    if (SDL_UpdateTexture(tile, nullptr, pixels.data(), TintTileSide * 4) != 0) {
        SDL_DestroyTexture(tile);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
    tintTiles.emplace(rgb, tile);
    return tile;
}

// Decides how a rectangle is drawn. False gives a square-cornered fill in `square` and `color`,
// with zero size when there is nothing to draw. True gives a panel: its layers in `place.key`,
// bottom first as shadow, outline and fill, and its corner in whole pixels. RenderCulled and
// DrawRect both use it, so a planned panel and one drawn directly have the same key.
bool Renderer2D::Impl::BuildRect(const RectDraw& r, const OrthoCamera& camera, SDL_Color& color,
                                 SDL_FRect& square, PanelPlace& place) {
    const float ppu = camera.PixelsPerUnit();
    const Vec2 c = camera.WorldToScreen(r.rect.center);
    const float w = std::abs(r.rect.size.x) * ppu;
    const float h = std::abs(r.rect.size.y) * ppu;
    const float left = c.x - w * 0.5f, top = c.y - h * 0.5f;
    // Held to half the shorter side, beyond which opposite corners would run into each other: a 40
    // by 80 rectangle with a radius of 30 gets 20.
    const float radius = std::min({std::max(r.cornerRadius, 0.0f) * ppu, w * 0.5f, h * 0.5f});
    color = ToSdl(r.color);
    const bool outline = r.HasOutline(), shadow = r.HasShadow();
    // A panel past these bounds is filled square: its image would be too large to make.
    constexpr float Far = 65536.0f;
    const bool near = std::abs(left) < Far && std::abs(top) < Far && w < Far && h < Far;
    if ((radius < 0.5f && !outline && !shadow) || !near) {
        square = SDL_FRect{left, top, w, h};
        return false;
    }

    ShapeKey& key = place.key;
    key = ShapeKey{};
    auto add = [&key](RoundedLayer layer) {
        key.layers[static_cast<std::size_t>(key.count++)] = layer;
    };
    if (shadow) {
        const float spread = r.shadowSpread * ppu;
        const Vec2 moved = camera.WorldToScreen(r.rect.center + r.shadowOffset);
        // With a spread of 20 the layer is drawn in by 8 and fades over 20, so it reaches 12
        // pixels past the moved rectangle. A rectangle 10 wide would be left with 10 - 16 = -6,
        // hence the limit at zero.
        const float inset = spread * 0.4f;
        add({moved.x - w * 0.5f + inset, moved.y - h * 0.5f + inset,
             std::max(w - 2.0f * inset, 0.0f), std::max(h - 2.0f * inset, 0.0f), radius,
             PackArgb(ToSdl(r.shadowColor)), spread});
    }
    if (outline) {
        // The outline is a full rectangle in its own colour, and the fill goes on top, smaller by
        // the band on each side. The inner radius shrinks with it: 12 less a band of 3 gives 9. A
        // rectangle no wider or higher than two bands is outline throughout.
        add({left, top, w, h, radius, PackArgb(ToSdl(r.outlineColor))});
        const float band = r.outlineWidth * ppu;
        if (w > 2.0f * band && h > 2.0f * band && color.a > 0)
            add({left + band, top + band, w - 2.0f * band, h - 2.0f * band,
                 std::max(radius - band, 0.0f), PackArgb(color)});
    } else if (color.a > 0) {
        add({left, top, w, h, radius, PackArgb(color)});
    }
    // Reached by a rounded rectangle with neither outline nor shadow whose colour is fully
    // transparent.
    if (key.count == 0) {
        square = SDL_FRect{left, top, 0.0f, 0.0f};  // nothing to draw
        return false;
    }
    float x0 = Far, y0 = Far;
    for (int i = 0; i < key.count; ++i) {
        const RoundedLayer& l = key.layers[static_cast<std::size_t>(i)];
        // A layer fades beyond its own edge, so the image has to start that much earlier.
        x0 = std::min(x0, l.left - l.fade);
        y0 = std::min(y0, l.top - l.fade);
    }
    // Subtracting a whole number below a float's own magnitude is exact: moved by whole
    // pixels, the panel keeps its place within its image bit for bit.
    place.x = static_cast<int>(std::floor(x0));
    place.y = static_cast<int>(std::floor(y0));
    for (int i = 0; i < key.count; ++i) {
        RoundedLayer& l = key.layers[static_cast<std::size_t>(i)];
        l.left -= static_cast<float>(place.x);
        l.top -= static_cast<float>(place.y);
    }
    return true;
}

// The position is the text's middle in height and, by alignment, its left edge, middle or right
// edge. The world height becomes a whole pixel size, and below 1 nothing is drawn. Centring a
// width of 101 on x 200 gives 149.5, rounded to 150.
void Renderer2D::Impl::DrawText(const TextDraw& t, const OrthoCamera& camera) {
    if (t.text.empty()) return;
    const int pixelSize = static_cast<int>(std::lround(camera.WorldToPixels(t.height)));
    if (pixelSize < 1) return;
    const CachedText* cached =
        TextTexture(t.font, pixelSize, t.text, t.color, t.script, t.rightToLeft);
    if (!cached) return;
    const Vec2 p = camera.WorldToScreen(t.position);
    float x = p.x;
    if (t.align == TextAlign::Center) x -= static_cast<float>(cached->width) * 0.5f;
    if (t.align == TextAlign::Right) x -= static_cast<float>(cached->width);
    // Whole pixels keep the glyphs as crisp as they were rasterised.
    const SDL_Rect dst{
        static_cast<int>(std::lround(x)),
        static_cast<int>(std::lround(p.y - static_cast<float>(cached->height) * 0.5f)),
        cached->width, cached->height};
    SDL_RenderCopy(renderer, cached->texture, nullptr, &dst);
}

void Renderer2D::Impl::DrawFan(const FanDraw& f, const OrthoCamera& camera) {
    if (f.points.size() < 3) return;
    SDL_Texture* tex = nullptr;
    if (f.texture) {
        auto it = textures.find(f.texture.value);
        if (it == textures.end()) return;  // a destroyed texture draws nothing, as sprites do
        tex = it->second.texture;
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    // Without exactly one uv for each point the fan is filled with its colour and the texture left
    // out.
    const bool mapped = tex != nullptr && f.uvs.size() == f.points.size();
    const SDL_Color color = ToSdl(f.color);
    auto& verts = scratchVertices;
    auto& indices = scratchIndices;
    verts.clear();
    indices.clear();
    for (std::size_t i = 0; i < f.points.size(); ++i) {
        const Vec2 p = camera.WorldToScreen(f.position + f.points[i]);
        const SDL_FPoint uv = mapped ? SDL_FPoint{f.uvs[i].x, f.uvs[i].y} : SDL_FPoint{0, 0};
        verts.push_back({{p.x, p.y}, color, uv});
    }
    // Every triangle starts at the first point, so n points give n - 2 of them: 5 points make (0,
    // 1, 2), (0, 2, 3) and (0, 3, 4), nine indices in all.
    for (int i = 2; i < static_cast<int>(verts.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i - 1);
        indices.push_back(i);
    }
    SDL_RenderGeometry(renderer, mapped ? tex : nullptr, verts.data(),
                       static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

Renderer2D::Renderer2D(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
Renderer2D::~Renderer2D() = default;

// Throws for a size of zero or less and when SDL refuses, rather than returning null. The software
// renderer draws into the surface's memory without owning it, so Impl is given both and frees them
// in the right order.
std::unique_ptr<Renderer2D> Renderer2D::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::runtime_error("Renderer2D: an offscreen image needs a positive size");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        throw std::runtime_error(std::string("Renderer2D: no offscreen surface: ") +
                                 SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("Renderer2D: no software renderer: ") +
                                 SDL_GetError());
    }
    return std::unique_ptr<Renderer2D>(
        new Renderer2D(std::make_unique<Impl>(renderer, surface, width, height)));
}

int Renderer2D::OutputWidth() const {
    return m_Impl->width;
}
int Renderer2D::OutputHeight() const {
    return m_Impl->height;
}

// Gives SDL's name for the driver, the same one by which the constructor recognises the software
// back end.
std::string Renderer2D::BackendName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_Impl->renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

// Decodes and uploads at once; a failure is logged and reported by a default id.
TextureId Renderer2D::LoadPng(std::span<const std::uint8_t> bytes) {
    std::optional<RgbaImage> image = DecodePng(bytes);
    if (!image) {
        Log(LogLevel::Warning, "[Renderer2D] Cannot decode a PNG of " +
                                   std::to_string(bytes.size()) + " bytes: " + IMG_GetError());
        return {};
    }
    return CreateTexture(*image);
}

// The texture holds its own pixels, so the image need not outlive the call. The id is taken only
// after the upload has succeeded, from the counter shared with sized textures.
TextureId Renderer2D::CreateTexture(const RgbaImage& image) {
    if (image.Empty()) return {};
    Impl::Texture tex;
    tex.texture = m_Impl->Upload(image, tex.opaque, tex.bands);
    if (!tex.texture) return {};
    tex.width = image.width, tex.height = image.height;
    const std::uint32_t id = m_Impl->nextTexture++;
    m_Impl->textures.emplace(id, std::move(tex));
    return TextureId{id};
}

// Registers a texture without decoding it. `decode` runs when a copy is first needed and again for
// each further size, so it must stay callable, and give the same image, as long as the texture
// exists. Width and height should be those of the full image: SizedView works out the natural
// width from them, and they are the key under which shown sizes are shared.
TextureId Renderer2D::CreateSizedTexture(int width, int height,
                                         std::function<std::optional<RgbaImage>()> decode) {
    if (!decode || width <= 0 || height <= 0) return {};
    Impl::Texture tex;
    tex.width = width, tex.height = height;
    tex.decode = std::move(decode);
    const std::uint32_t id = m_Impl->nextTexture++;
    m_Impl->textures.emplace(id, std::move(tex));
    m_Impl->sizedOrder.push_back(id);
    return TextureId{id};
}

// Makes copies ahead of need for a limited time. If one card of 400 by 600 was last shown at 100
// by 150, the other sized textures of 400 by 600 get a copy of that size here, before they are
// drawn. The clock is read ahead of each copy, so the last one may run over, and with 0 seconds
// none is made. True means that time ran out with work left.
bool Renderer2D::PrepareSizedCopies(double seconds) {
    Impl& impl = *m_Impl;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool left = false;
    for (std::uint32_t id : impl.sizedOrder) {
        // The look-up finds each id, since DestroyTexture takes an id out of sizedOrder together
        // with its texture.
        Impl::Texture& tex = impl.textures.at(id);
        const auto shown = impl.sizedShown.find({tex.width, tex.height});
        if (shown == impl.sizedShown.end() || tex.undecodable) continue;
        const int w = shown->second.first, h = shown->second.second;
        const bool has = std::any_of(tex.copies.begin(), tex.copies.end(),
                                     [&](const auto& c) { return c.width == w && c.height == h; });
        if (has) continue;
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency >= seconds) {
            left = true;
            break;
        }
        impl.MakeSizedCopy(tex, w, h);
    }
    return left;
}

// Asks what PrepareSizedCopies would still have to make, without making it, after the quick test
// whether SizedView put off a copy in the last frame. Images that do not decode are passed over,
// or the answer would stay true for as long as they exist.
bool Renderer2D::SizedCopiesPending() const {
    const Impl& impl = *m_Impl;
    if (impl.sizedWaiting) return true;
    for (std::uint32_t id : impl.sizedOrder) {
        const Impl::Texture& tex = impl.textures.at(id);
        const auto shown = impl.sizedShown.find({tex.width, tex.height});
        if (shown == impl.sizedShown.end() || tex.undecodable) continue;
        const int w = shown->second.first, h = shown->second.second;
        if (std::none_of(tex.copies.begin(), tex.copies.end(),
                         [&](const auto& c) { return c.width == w && c.height == h; }))
            return true;
    }
    return false;
}

// `copies` counts the copies held now, while copiesMade also includes those dropped since.
SizedTextureStats Renderer2D::SizedTextures() const {
    SizedTextureStats stats;
    stats.textures = m_Impl->sizedOrder.size();
    for (std::uint32_t id : m_Impl->sizedOrder)
        stats.copies += m_Impl->textures.at(id).copies.size();
    stats.bytes = m_Impl->sizedBytes;
    stats.copiesMade = m_Impl->sizedCopiesMade;
    return stats;
}

// Ignores an unknown id. The resized copies cached under the id are dropped as well, and the byte
// totals are kept in step. The entry is erased last because `it` is read up to then.
void Renderer2D::DestroyTexture(TextureId id) {
    auto it = m_Impl->textures.find(id.value);
    if (it == m_Impl->textures.end()) return;
    m_Impl->DropScaledCopies(id.value);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    for (const Impl::SizedCopy& copy : it->second.copies) {
        m_Impl->sizedBytes -= static_cast<std::size_t>(copy.width) * copy.height * 4;
        SDL_DestroyTexture(copy.texture);
    }
    if (it->second.Sized()) std::erase(m_Impl->sizedOrder, id.value);
    m_Impl->textures.erase(it);
}

// For a sized texture this is the size given at its creation, so it is known before anything is
// decoded.
std::optional<std::pair<int, int>> Renderer2D::TextureSize(TextureId id) const {
    auto it = m_Impl->textures.find(id.value);
    if (it == m_Impl->textures.end()) return std::nullopt;
    return std::pair{it->second.width, it->second.height};
}

FontId Renderer2D::LoadFontFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log(LogLevel::Warning, "[Renderer2D] Cannot read font file " + path);
        return {};
    }
    return LoadFont(std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()});
}

// Keeps the bytes as long as the font, because further sizes are opened from them on demand. When
// the trial size fails, erasing the entry also drops the null that FontAt stored for it, and the
// id is not handed out again.
FontId Renderer2D::LoadFont(std::vector<std::uint8_t> bytes) {
    if (!m_Impl->ttfReady || bytes.empty()) return {};
    const std::uint32_t id = m_Impl->nextFont++;
    m_Impl->fonts[id].bytes = std::move(bytes);
    // Open one size now so that bytes that are not a font fail here, not at the first draw.
    if (!m_Impl->FontAt(FontId{id}, 16)) {
        m_Impl->fonts.erase(id);
        return {};
    }
    return FontId{id};
}

std::optional<std::pair<int, int>> Renderer2D::MeasureText(FontId font, int pixelSize,
                                                           std::string_view text) {
    return MeasureText(font, pixelSize, text, std::string{}, false);
}

// Takes the same font object and shaping as TextTexture does, so that measured and drawn text
// agree. A pixel size below 1 is measured as 1. Empty text gives width 0 and the font's height,
// not a failure.
std::optional<std::pair<int, int>> Renderer2D::MeasureText(FontId font, int pixelSize,
                                                           std::string_view text,
                                                           const std::string& script,
                                                           bool rightToLeft) {
    if (!m_Impl->fonts.contains(font.value)) return std::nullopt;
    TTF_Font* ttf = m_Impl->FontAt(font, std::max(pixelSize, 1));
    if (!ttf) return std::nullopt;
    Impl::SetShaping(ttf, script, rightToLeft);
    if (text.empty()) return std::pair{0, TTF_FontHeight(ttf)};
    int w = 0, h = 0;
    // SDL_ttf reads up to a terminating zero, which a string_view need not have, hence the string.
    if (TTF_SizeUTF8(ttf, std::string(text).c_str(), &w, &h) != 0) return std::nullopt;
    return std::pair{w, h};
}

// Begins a frame and must come before its RenderOver calls. The counter moved here ages the
// caches, the time for sized copies starts afresh, and the lists of the last frame are emptied; so
// StretchedLastFrame has to be read before the next Render.
void Renderer2D::Render(DrawList& list, const OrthoCamera& camera, Color background) {
    Impl& impl = *m_Impl;
    ++impl.frame;
    impl.sizedSpent = 0;
    impl.sizedWaiting = false;
    if (impl.target) SDL_SetRenderTarget(impl.renderer, impl.target);
    const SDL_Color clear = ToSdl(background);
    SDL_SetRenderDrawColor(impl.renderer, clear.r, clear.g, clear.b, clear.a);
    // With draw areas only those are filled with the background, and the rest of the output keeps
    // the last picture. The clip is lifted for that, as it would cut the fills.
    if (impl.drawAreas.empty()) {
        SDL_RenderClear(impl.renderer);
    } else {
        // Filled without blending, the pixels are what clearing leaves.
        SDL_RenderSetClipRect(impl.renderer, nullptr);
        SDL_SetRenderDrawBlendMode(impl.renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRects(impl.renderer, impl.drawAreas.data(),
                            static_cast<int>(impl.drawAreas.size()));
        SDL_SetRenderDrawBlendMode(impl.renderer, SDL_BLENDMODE_BLEND);
    }
    // Holds for the layers above too: blending over an opaque pixel leaves it opaque. RenderOver,
    // the tint tiles and the split of sprites into copied and blended parts depend on it.
    impl.outputOpaque = clear.a == 255;
    impl.spritePixels = 0;
    impl.stretchedBoxes.clear();
    RenderOver(list, camera);
}

// Draws one more layer onto the frame begun by Render, with the same draw areas and time budget.
// The items are taken in sorted order, on which the culling depends: a later item covers an
// earlier one.
void Renderer2D::RenderOver(DrawList& list, const OrthoCamera& camera) {
    Impl& impl = *m_Impl;
    if (impl.target) SDL_SetRenderTarget(impl.renderer, impl.target);
    // Sizes not drawn again since the frame before last were passing sizes of an animation.
    std::erase_if(impl.scaledSightings,
                  [&](const auto& sighting) { return sighting.second + 1 < impl.frame; });
    std::erase_if(impl.shapeSightings,
                  [&](const auto& sighting) { return sighting.second + 1 < impl.frame; });
    if (impl.prescale && impl.shortcuts && impl.outputOpaque)
        impl.RenderCulled(list.Sorted(), camera);
    else
        impl.RenderPlain(list.Sorted(), camera);
    // The frame counter moves only in Render, so that every layer of one frame counts as
    // drawn in it.
    impl.TrimTextCache();
    impl.TrimShapeCache();
}

// Tells whether an item looks the same when it is drawn in parts, as at the border of draw areas.
// Turned, mirrored and stretched sprites are resampled, and their parts may come out differently.
// Sizes are truncated as PlanSprite does: a width of 100.9 from a source 100 wide still counts as
// 1:1.
bool Renderer2D::DrawsAlikeInPieces(const DrawList::Item& item, const OrthoCamera& camera) const {
    const auto* s = std::get_if<SpriteDraw>(&item.shape);
    if (s == nullptr) return true;
    auto it = m_Impl->textures.find(s->texture.value);
    if (it == m_Impl->textures.end()) return true;  // draws nothing
    const Impl::SpritePlace place = Impl::PlaceOf(*s, camera);
    if (place.turned || place.flip != 0) return false;
    // A sized texture is drawn from its copy of the size shown.
    if (it->second.Sized()) return true;
    const int fromW = place.whole ? it->second.width : place.src.w;
    const int fromH = place.whole ? it->second.height : place.src.h;
    return static_cast<int>(place.dst.w) == fromW && static_cast<int>(place.dst.h) == fromH;
}

PixelRect Renderer2D::ItemBounds(const DrawList::Item& item, const OrthoCamera& camera) {
    const SDL_Rect box = m_Impl->BoundsOf(item, camera);
    if (box.w <= 0 || box.h <= 0) return {};
    return {box.x, box.y, box.w, box.h};
}

// These boxes may look different in the next frame without any item having changed, since a copy
// can take the place of the stretched drawing. Whoever limits the next frame to what changed has
// to add them. Boxes are cut to the output, and those wholly outside are left out.
std::vector<PixelRect> Renderer2D::StretchedLastFrame() const {
    const SDL_Rect output{0, 0, m_Impl->width, m_Impl->height};
    std::vector<PixelRect> boxes;
    for (const SDL_Rect& box : m_Impl->stretchedBoxes) {
        const SDL_Rect kept = Overlap(box, output);
        if (kept.w > 0 && kept.h > 0) boxes.push_back({kept.x, kept.y, kept.w, kept.h});
    }
    return boxes;
}

// Without the software back end, the shortcuts or a cache for resized copies, SetDrawAreas keeps
// no areas and the output is drawn in full.
bool Renderer2D::DrawsInAreas() const {
    return m_Impl->prescale && m_Impl->shortcuts && m_Impl->scaledCapacityBytes > 0;
}

// An empty drawAreas stands for the whole output; that is the result both of an empty argument and
// where areas are not used. The areas stay in force for later frames until they are set again.
// They must not overlap, or a translucent item would be blended twice where they do.
void Renderer2D::SetDrawAreas(std::vector<PixelRect> areas) {
    m_Impl->drawAreas.clear();
    if (!DrawsInAreas()) return;
    const SDL_Rect output{0, 0, m_Impl->width, m_Impl->height};
    for (const PixelRect& area : areas) {
        const SDL_Rect kept = Overlap(SDL_Rect{area.x, area.y, area.width, area.height}, output);
        if (kept.w > 0 && kept.h > 0) m_Impl->drawAreas.push_back(kept);
    }
    // Areas that all fall outside the output leave nothing to draw, which is not the whole
    // output: one empty area stands for it.
    if (m_Impl->drawAreas.empty() && !areas.empty()) m_Impl->drawAreas.push_back({0, 0, 0, 0});
}

// Reads the render target in use, which is the target texture while there is one, as r, g, b, a
// bytes without padding. An empty image reports failure.
RgbaImage Renderer2D::ReadPixels() const {
    RgbaImage image(m_Impl->width, m_Impl->height);
    if (image.Empty()) return image;
    if (SDL_RenderReadPixels(m_Impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             image.width * 4) != 0) {
        Log(LogLevel::Warning,
            std::string("[Renderer2D] Cannot read the drawn image back: ") + SDL_GetError());
        return {};
    }
    return image;
}

TextCacheStats Renderer2D::TextCache() const {
    return {m_Impl->textCache.size(), m_Impl->textHits, m_Impl->textMisses};
}

ScaledCacheStats Renderer2D::ScaledCache() const {
    return {m_Impl->scaledCache.size(), m_Impl->scaledBytes};
}

ShapeCacheStats Renderer2D::ShapeCache() const {
    return {m_Impl->shapeCache.size(), m_Impl->shapeBytes};
}

std::uint64_t Renderer2D::SpritePixelsDrawn() const {
    return m_Impl->spritePixels;
}

// When off, layers go through RenderPlain, panels are rasterised anew for each drawing and
// DrawsInAreas gives false. What the caches hold stays there.
void Renderer2D::SetDrawShortcuts(bool on) {
    m_Impl->shortcuts = on;
}

// Zero turns resized copies off: the cache empties, and PlanSprite and DrawSprite no longer ask
// for one.
void Renderer2D::SetScaledCacheCapacity(std::size_t bytes) {
    m_Impl->scaledCapacityBytes = bytes;
    m_Impl->TrimScaledCache();
}

// Texts of earlier frames go at once when they exceed the new capacity; those drawn in the current
// frame stay until a later trim.
void Renderer2D::SetTextCacheCapacity(std::size_t entries) {
    m_Impl->textCacheCapacity = entries;
    m_Impl->TrimTextCache();
}

}  // namespace quillory::engine
