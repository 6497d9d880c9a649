#include "engine/sdl/Renderer2D.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/sdl/PngCodec.h"
#include "engine/sdl/Renderer2DImpl.h"

namespace quillory::engine {
namespace {

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

std::uint32_t PackColor(SDL_Color c) {
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) |
           c.a;
}

}  // namespace

Renderer2D::Impl::Impl(SDL_Renderer* r, SDL_Surface* surface, int w, int h)
    : renderer(r), offscreen(surface), width(w), height(h) {
    // TTF keeps its own count of initialisations, so every renderer may take and release one.
    ttfReady = TTF_Init() == 0;
    if (!ttfReady)
        Log(LogLevel::Error,
            std::string("[Renderer2D] Text is disabled: TTF_Init failed: ") + TTF_GetError());
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    prescale = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
               std::string_view(info.name) == "software";
}

Renderer2D::Impl::~Impl() {
    for (auto& [key, cached] : textCache) SDL_DestroyTexture(cached.texture);
    for (auto& [key, copy] : scaledCache) SDL_DestroyTexture(copy.texture);
    for (auto& [id, tex] : textures) SDL_DestroyTexture(tex.texture);
    for (auto& [id, font] : fonts)
        for (auto& [size, ttf] : font.sizes) TTF_CloseFont(ttf);
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (offscreen) SDL_FreeSurface(offscreen);
    if (ttfReady) TTF_Quit();
}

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

void Renderer2D::Impl::PresentToWindow() {
    if (target) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    if (target) SDL_SetRenderTarget(renderer, target);
}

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
    sizes.emplace(pixelSize, ttf);
    return ttf;
}

void Renderer2D::Impl::SetShaping(TTF_Font* ttf, const std::string& script, bool rightToLeft) {
    // The shaping settings belong to the font, which every text of that size shares, so each
    // draw and measure sets them rather than trusting what the last one left. "Zzzz" is the
    // unknown script: the shaper's plain default.
    TTF_SetFontDirection(ttf, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(ttf, script.size() == 4 ? script.c_str() : "Zzzz");
}

void Renderer2D::Impl::ApplyClip(const std::optional<CenteredRect>& clip,
                                 const OrthoCamera& camera) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    // World y grows upwards and screen y downwards: the world top edge is the screen's first row.
    const Vec2 topLeft = camera.WorldToScreen({clip->Left(), clip->Top()});
    const Vec2 bottomRight = camera.WorldToScreen({clip->Right(), clip->Bottom()});
    const int x0 = static_cast<int>(std::lround(topLeft.x));
    const int y0 = static_cast<int>(std::lround(topLeft.y));
    const int x1 = static_cast<int>(std::lround(bottomRight.x));
    const int y1 = static_cast<int>(std::lround(bottomRight.y));
    // An empty clip must hide everything. SDL gives an empty clip rectangle no documented
    // meaning, so a one-pixel rectangle outside the output stands in for it.
    SDL_Rect rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    if (rect.w == 0 || rect.h == 0) rect = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer, &rect);
}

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

SDL_Texture* Renderer2D::Impl::ScaledCopyOf(std::uint32_t id, const Texture& tex,
                                            const SDL_Rect* source, int w, int h) {
    const ScaledKey key{id,
                        source ? source->x : 0,
                        source ? source->y : 0,
                        source ? source->w : -1,
                        source ? source->h : -1,
                        w,
                        h};
    if (auto it = scaledCache.find(key); it != scaledCache.end()) {
        scaledRecent.splice(scaledRecent.begin(), scaledRecent, it->second.recent);
        return it->second.texture;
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
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    bool drawn = SDL_SetRenderTarget(renderer, copy) == 0 &&
                 SDL_RenderCopy(renderer, tex.texture, source, nullptr) == 0;
    // Switching targets resets the clip, which the draws after this one still need.
    if (SDL_SetRenderTarget(renderer, previous) != 0) drawn = false;
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
    if (!drawn) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    scaledRecent.push_front(key);
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    scaledCache.emplace(key, ScaledCopy{copy, bytes, scaledRecent.begin()});
    scaledBytes += bytes;
    TrimScaledCache();
    return copy;
}

void Renderer2D::Impl::TrimScaledCache() {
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

void Renderer2D::Impl::DropScaledCopies(std::uint32_t id) {
    auto it = scaledCache.lower_bound(
        ScaledKey{id, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
    while (it != scaledCache.end() && std::get<0>(it->first) == id) {
        scaledBytes -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        scaledRecent.erase(it->second.recent);
        it = scaledCache.erase(it);
    }
}

void Renderer2D::Impl::DrawSprite(const SpriteDraw& s, const OrthoCamera& camera) {
    auto it = textures.find(s.texture.value);
    if (it == textures.end()) return;
    const float ppu = camera.PixelsPerUnit();
    const Vec2 c = camera.WorldToScreen(s.position);
    const float w = s.size.x * s.scale.x * ppu;
    const float h = s.size.y * s.scale.y * ppu;
    // A negative scale mirrors the sprite, as it would mirror a scaled transform.
    const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
    const SDL_FRect dst{c.x - std::abs(w) * 0.5f, c.y - std::abs(h) * 0.5f, std::abs(w),
                        std::abs(h)};
    SDL_Texture* tex = it->second.texture;
    const std::uint8_t alpha = ToByte(s.tint.a * std::clamp(s.alpha, 0.0f, 1.0f));
    SDL_SetTextureColorMod(tex, ToByte(s.tint.r), ToByte(s.tint.g), ToByte(s.tint.b));
    SDL_SetTextureAlphaMod(tex, alpha);
    // SDL takes whole source pixels; regions are authored on pixel edges.
    const SDL_Rect src{static_cast<int>(std::lround(s.source.x)),
                       static_cast<int>(std::lround(s.source.y)),
                       static_cast<int>(std::lround(s.source.width)),
                       static_cast<int>(std::lround(s.source.height))};
    const bool whole = s.source.Empty() || src.w <= 0 || src.h <= 0;
    const bool turned = std::fmod(s.rotation, 360.0f) != 0.0f;
    if (prescale && scaledCapacityBytes > 0 && !turned && flip == 0) {
        // The software back end draws whole pixels, truncating the rectangle as this does.
        SDL_Rect out{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                     static_cast<int>(dst.h)};
        if (out.w <= 0 || out.h <= 0) return;
        const int fromW = whole ? it->second.width : src.w;
        const int fromH = whole ? it->second.height : src.h;
        SDL_Texture* drawn = tex;
        const SDL_Rect* from = whole ? nullptr : &src;
        if (out.w != fromW || out.h != fromH) {
            if (SDL_Texture* copy = ScaledCopyOf(it->first, it->second, from, out.w, out.h)) {
                drawn = copy;
                from = nullptr;
            }
        }
        SDL_SetTextureColorMod(drawn, ToByte(s.tint.r), ToByte(s.tint.g), ToByte(s.tint.b));
        SDL_SetTextureAlphaMod(drawn, alpha);
        // Blending an opaque texture at full alpha changes nothing and costs the most.
        SDL_SetTextureBlendMode(
            drawn, it->second.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer, drawn, from, &out);
        return;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // SDL turns clockwise on screen; world rotations turn counter-clockwise.
    SDL_RenderCopyExF(renderer, tex, whole ? nullptr : &src, &dst, -static_cast<double>(s.rotation),
                      nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Renderer2D::Impl::DrawRect(const RectDraw& r, const OrthoCamera& camera) {
    const float ppu = camera.PixelsPerUnit();
    const Vec2 c = camera.WorldToScreen(r.rect.center);
    const float w = std::abs(r.rect.size.x) * ppu;
    const float h = std::abs(r.rect.size.y) * ppu;
    const float left = c.x - w * 0.5f, right = c.x + w * 0.5f;
    const float top = c.y - h * 0.5f, bottom = c.y + h * 0.5f;
    const float radius = std::min({std::max(r.cornerRadius, 0.0f) * ppu, w * 0.5f, h * 0.5f});
    const SDL_Color color = ToSdl(r.color);

    if (radius < 0.5f) {
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        const SDL_FRect rect{left, top, w, h};
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }

    // A convex outline (four quarter circles joined by the straight edges) filled as a fan
    // around the centre.
    const int segments = std::clamp(static_cast<int>(std::ceil(radius / 2.0f)), 3, 16);
    const SDL_FPoint corners[4] = {{right - radius, top + radius},
                                   {left + radius, top + radius},
                                   {left + radius, bottom - radius},
                                   {right - radius, bottom - radius}};
    auto& verts = scratchVertices;
    auto& indices = scratchIndices;
    verts.clear();
    indices.clear();
    verts.push_back({{c.x, c.y}, color, {0, 0}});
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= segments; ++i) {
            const double a = (k + static_cast<double>(i) / segments) * std::numbers::pi / 2.0;
            verts.push_back({{corners[k].x + radius * static_cast<float>(std::cos(a)),
                              corners[k].y - radius * static_cast<float>(std::sin(a))},
                             color,
                             {0, 0}});
        }
    }
    const int outline = static_cast<int>(verts.size()) - 1;
    for (int i = 1; i <= outline; ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i == outline ? 1 : i + 1);
    }
    SDL_RenderGeometry(renderer, nullptr, verts.data(), static_cast<int>(verts.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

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

std::string Renderer2D::BackendName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_Impl->renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

TextureId Renderer2D::LoadPng(std::span<const std::uint8_t> bytes) {
    std::optional<RgbaImage> image = DecodePng(bytes);
    if (!image) {
        Log(LogLevel::Warning, "[Renderer2D] Cannot decode a PNG of " +
                                   std::to_string(bytes.size()) + " bytes: " + IMG_GetError());
        return {};
    }
    return CreateTexture(*image);
}

TextureId Renderer2D::CreateTexture(const RgbaImage& image) {
    if (image.Empty()) return {};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Impl->renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log(LogLevel::Warning, "[Renderer2D] Cannot create a " + std::to_string(image.width) + "x" +
                                   std::to_string(image.height) + " texture: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    bool opaque = true;
    for (std::size_t i = 3; i < image.pixels.size() && opaque; i += 4)
        opaque = image.pixels[i] == 255;
    const std::uint32_t id = m_Impl->nextTexture++;
    m_Impl->textures.emplace(id, Impl::Texture{texture, image.width, image.height, opaque});
    return TextureId{id};
}

void Renderer2D::DestroyTexture(TextureId id) {
    auto it = m_Impl->textures.find(id.value);
    if (it == m_Impl->textures.end()) return;
    m_Impl->DropScaledCopies(id.value);
    SDL_DestroyTexture(it->second.texture);
    m_Impl->textures.erase(it);
}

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
    if (TTF_SizeUTF8(ttf, std::string(text).c_str(), &w, &h) != 0) return std::nullopt;
    return std::pair{w, h};
}

void Renderer2D::Render(DrawList& list, const OrthoCamera& camera, Color background) {
    Impl& impl = *m_Impl;
    ++impl.frame;
    if (impl.target) SDL_SetRenderTarget(impl.renderer, impl.target);
    const SDL_Color clear = ToSdl(background);
    SDL_SetRenderDrawColor(impl.renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(impl.renderer);
    RenderOver(list, camera);
}

void Renderer2D::RenderOver(DrawList& list, const OrthoCamera& camera) {
    Impl& impl = *m_Impl;
    if (impl.target) SDL_SetRenderTarget(impl.renderer, impl.target);
    // Sizes not drawn again since the frame before last were passing sizes of an animation.
    std::erase_if(impl.scaledSightings,
                  [&](const auto& sighting) { return sighting.second + 1 < impl.frame; });
    std::optional<CenteredRect> clip;
    for (const DrawList::Item& item : list.Sorted()) {
        if (item.clip != clip) {
            clip = item.clip;
            impl.ApplyClip(clip, camera);
        }
        if (const auto* s = std::get_if<SpriteDraw>(&item.shape))
            impl.DrawSprite(*s, camera);
        else if (const auto* r = std::get_if<RectDraw>(&item.shape))
            impl.DrawRect(*r, camera);
        else if (const auto* t = std::get_if<TextDraw>(&item.shape))
            impl.DrawText(*t, camera);
        else
            impl.DrawFan(std::get<FanDraw>(item.shape), camera);
    }
    if (clip) impl.ApplyClip(std::nullopt, camera);
    // The frame counter moves only in Render, so that every layer of one frame counts as
    // drawn in it.
    impl.TrimTextCache();
}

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

void Renderer2D::SetScaledCacheCapacity(std::size_t bytes) {
    m_Impl->scaledCapacityBytes = bytes;
    m_Impl->TrimScaledCache();
}

void Renderer2D::SetTextCacheCapacity(std::size_t entries) {
    m_Impl->textCacheCapacity = entries;
    m_Impl->TrimTextCache();
}

}  // namespace quillory::engine
