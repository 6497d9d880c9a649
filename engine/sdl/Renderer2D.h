#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/OrthoCamera.h"
#include "engine/sdl/PixelRect.h"
#include "engine/sdl/RgbaImage.h"

namespace quillory::engine {

struct TextCacheStats {
    std::size_t entries = 0;
    std::uint64_t hits = 0;
    std::uint64_t misses = 0;
};

struct ScaledCacheStats {
    std::size_t entries = 0;
    std::size_t bytes = 0;
};

struct SizedTextureStats {
    std::size_t textures = 0;
    std::size_t copies = 0;  // copies held now, over all sized textures
    std::size_t bytes = 0;   // their pixels
    std::uint64_t copiesMade = 0;
};

struct ShapeCacheStats {
    std::size_t entries = 0;
    std::size_t bytes = 0;
};

// Draws a `DrawList` through a 2-D camera into the window's back buffer or an offscreen
// image, and owns the textures and fonts it draws with. Ids from one renderer mean nothing to
// another.
//
// Text is rendered once per (font, pixel size, text, colour) and kept in a cache of textures;
// entries not drawn for a while are dropped once the cache holds more than its capacity.
class Renderer2D {
public:
    // A software renderer into an offscreen image of the given size, needing no display
    // (tests, golden images). Throws std::runtime_error with the platform's reason on failure.
    static std::unique_ptr<Renderer2D> CreateOffscreen(int width, int height);

    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    // The size of the image drawn into, in pixels.
    int OutputWidth() const;
    int OutputHeight() const;
    // "software" or the name of the hardware back end in use.
    std::string BackendName() const;

    // A texture from PNG bytes; none (and a log line) when the bytes do not decode.
    TextureId LoadPng(std::span<const std::uint8_t> bytes);
    // A texture from pixels; none for an empty image.
    TextureId CreateTexture(const RgbaImage& image);
    // A texture of `width` x `height` pixels (its full image) drawn from copies made at the
    // size it is shown at, each reduced from the full image by area averaging
    // (engine/sdl/AreaFilter.h), so an image shrunk far keeps its thin strokes and small
    // letters on every back end. `decode` gives the full image when a copy is to be made; the
    // full image is dropped once the copy is made, so memory holds the sizes shown.
    //
    // A copy is made the first time the texture is drawn, and for a new size once it has been
    // drawn at it in three frames running with no other new size between: a size that changes
    // every frame (a card growing as it is picked up) stretches the last copy instead, and so
    // does a sprite squeezed well narrower than the image's shape (a card turning over), from the
    // copy of its unsqueezed width. Past the first copy of each texture, a frame makes at
    // most 4 ms of copies; the rest stretch their last copy and wait for later frames
    // (SizedCopiesPending). Copies not drawn in the current frame are dropped beyond two per
    // texture. The whole image is drawn: a sprite's source region is ignored. None when
    // `decode` is empty or a size is not positive.
    TextureId CreateSizedTexture(int width, int height,
                                 std::function<std::optional<RgbaImage>()> decode);
    // Makes, for up to `seconds`, the copies of sized textures missing at the size textures of
    // their full size were last drawn at, in the order the textures were made (a card theme's
    // faces not dealt yet, at the size of those on the board). True while any is left.
    bool PrepareSizedCopies(double seconds);
    // True when the last frame stretched a sized texture whose copy at its new size waits for
    // the budget, or copies are left to prepare: another frame should follow soon.
    bool SizedCopiesPending() const;
    SizedTextureStats SizedTextures() const;

    // Unknown ids are ignored; drawing a destroyed texture draws nothing.
    void DestroyTexture(TextureId id);
    // Width and height in pixels, or nothing for an unknown id.
    std::optional<std::pair<int, int>> TextureSize(TextureId id) const;

    // A TrueType font from a file or from bytes; none (and a log line) when it cannot be read.
    FontId LoadFontFile(const std::string& path);
    FontId LoadFont(std::vector<std::uint8_t> bytes);
    // The pixel size of one line of text at a font size in pixels; nothing for an unknown
    // font. An empty text has zero width.
    std::optional<std::pair<int, int>> MeasureText(FontId font, int pixelSize,
                                                   std::string_view text);
    // The same for a piece of one script and direction, shaped as a TextDraw naming them is.
    std::optional<std::pair<int, int>> MeasureText(FontId font, int pixelSize,
                                                   std::string_view text, const std::string& script,
                                                   bool rightToLeft);

    // Clears to `background` and draws the list in drawing order through `camera`, whose
    // viewport should be the output size.
    void Render(DrawList& list, const OrthoCamera& camera, Color background);

    // Draws the list over what is already there, without clearing: the layers above the first
    // in one frame.
    void RenderOver(DrawList& list, const OrthoCamera& camera);

    // What the last Render (and RenderOver) drew.
    RgbaImage ReadPixels() const;

    // The output pixels an item may change when drawn through `camera`: a rectangle holding
    // every one of them (and a pixel or two more), within the item's clip and the output.
    // Empty when the item draws nothing.
    PixelRect ItemBounds(const DrawList::Item& item, const OrthoCamera& camera);
    // Whether drawing the item clipped to two areas gives the pixels drawing it once does. Not
    // for a sprite turned, mirrored or stretched: it is resampled as a whole, then clipped.
    bool DrawsAlikeInPieces(const DrawList::Item& item, const OrthoCamera& camera) const;

    // Whether drawing only some areas of a frame pays, and gives the pixels drawing all of
    // it would: the software back end with its shortcuts on. Other back ends draw whole frames.
    bool DrawsInAreas() const;
    // Keeps the Render and RenderOver calls that follow to `areas` of the output (rectangles
    // none of which overlaps another): Render clears only those, and every pixel outside them
    // keeps what the frame before left there. Empty (the default) draws the whole output.
    // Ignored where DrawsInAreas is false.
    //
    // Within an area the pixels are those of drawing the whole frame, provided every item
    // drawn stretched whose size changed since the frame before lies within one area (as the
    // bounds of changed items do once overlapping areas are joined).
    void SetDrawAreas(std::vector<PixelRect> areas);
    // The output pixels where the last frame drew sprites stretched as they were drawn, their
    // size not yet pre-scaled. The copy made when that size is drawn again samples the image a
    // little differently, so a frame drawn in areas after this one should take these in: any
    // sprite drawn there again is drawn from its copy whole, and shows no seam.
    std::vector<PixelRect> StretchedLastFrame() const;

    TextCacheStats TextCache() const;
    // Default 512 entries.
    void SetTextCacheCapacity(std::size_t entries);

    // The software back end keeps a copy of each texture per size it is drawn stretched at
    // (least recently drawn dropped first beyond the byte capacity, default 64 MiB); other back
    // ends stretch as they draw and keep none. A capacity of 0 drops every copy and stretches
    // as each sprite is drawn.
    ScaledCacheStats ScaledCache() const;
    void SetScaledCacheCapacity(std::size_t bytes);

    // The software back end keeps an image of each filled rounded rectangle drawn in two
    // frames running (keyed on its size, colour and place within a pixel, so moving it by
    // whole pixels reuses it), as filling its triangles costs many times blending the image;
    // least recently drawn dropped first beyond 32 MiB. Other back ends keep none.
    ShapeCacheStats ShapeCache() const;

    // The software back end's shortcuts (the cached shapes above, and leaving out the parts of
    // sprites that later opaque sprites cover) give the same pixels as drawing every item in
    // full, which is what turning them off does. On by default.
    //
    // Covered parts are left out only while the output is opaque (the frame cleared to an
    // opaque colour), for sprites drawn pixel for pixel (unturned, unmirrored, at their
    // image's size or from its scaled copy), behind sprites at full alpha (any tint) whose
    // rows or columns are opaque from edge to edge.
    void SetDrawShortcuts(bool on);
    // The pixels the sprites of the frame so far were drawn over (a turned sprite: its
    // unturned area), after any cut.
    std::uint64_t SpritePixelsDrawn() const;

    struct Impl;

private:
    explicit Renderer2D(std::unique_ptr<Impl> impl);
    friend class SdlDriver;

    std::unique_ptr<Impl> m_Impl;
};

}  // namespace quillory::engine
