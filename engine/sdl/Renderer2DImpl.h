#pragma once

// The SDL side of Renderer2D, shared by the renderer and the window driver only; game code
// never includes this.

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/sdl/Renderer2D.h"
#include "engine/sdl/RoundedPanel.h"

namespace quillory::engine {

struct Renderer2D::Impl {
    // Two rectangles of an image's pixels, every one of them fully opaque: one wide across
    // the middle and one tall down it (either empty when there is none). A card with rounded
    // corners has both, their cross leaving out only its corners and outline.
    struct OpaqueBands {
        SDL_Rect across{};
        SDL_Rect down{};
    };
    // Of 32-bit pixels, `alphaShift` the bit position of their alpha byte.
    static OpaqueBands OpaqueBandsOf(const std::uint32_t* pixels, int w, int h, int alphaShift);

    // One copy of a sized texture, made at the size it was drawn at.
    struct SizedCopy {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;
        OpaqueBands bands;
        std::uint64_t lastDrawn = 0;
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // Every pixel fully opaque: drawn without blending when no alpha fade applies.
        bool opaque = false;
        OpaqueBands bands;
        // A sized texture (CreateSizedTexture) has no `texture` of its own: `decode` gives its
        // full image when a copy is to be made, and `copies` hold it at the sizes drawn lately.
        std::function<std::optional<RgbaImage>()> decode;
        std::list<SizedCopy> copies;  // a list: plans keep pointers into it during a frame
        bool undecodable = false;
        // The size last asked for that has no copy, the frame it was asked for in since (with
        // no other size without a copy asked for between) and the last frame it was.
        int askedWidth = 0;
        int askedHeight = 0;
        std::uint64_t askedSince = 0;
        std::uint64_t askedFrame = 0;
        bool Sized() const { return static_cast<bool>(decode); }
    };
    // Texture id, source x, y, width, height (width -1: the whole texture), drawn width, height.
    using ScaledKey = std::tuple<std::uint32_t, int, int, int, int, int, int>;
    struct ScaledCopy {
        SDL_Texture* texture = nullptr;
        OpaqueBands bands;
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

    // A rounded rectangle as placed within its image (see RoundedPanel), bit for bit, with its
    // colour. Moving a panel by whole pixels keeps its key.
    using ShapeKey = RoundedPanel;
    struct ShapeKeyHash {
        std::size_t operator()(const ShapeKey& key) const;
    };
    // The shape's rows from the top: `topRows` as they are, then `tileRows` copies of the one
    // row that fills the band between the corners, then `bottomRows` as they are; `height` is
    // the shape's full height.
    struct CachedShape {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int topRows = 0;
        int tileRows = 0;
        int bottomRows = 0;
        // Pixels of the full shape that are opaque, when its colour is (else empty).
        SDL_Rect cover{};
        // The band's run of the one colour `solidColor` (any alpha), filled instead of blended
        // from the image where the output is opaque (else empty).
        SDL_Rect solid{};
        SDL_Color solidColor{};
        std::size_t bytes = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    Impl(SDL_Renderer* r, SDL_Surface* offscreen, int w, int h);
    ~Impl();

    // Window mode draws into `target`, a texture of the output size, so that a frame can be read
    // back or saved after it was drawn; `PresentToWindow` then copies it to the window, all of
    // it or (where the window keeps its image between frames, as the software back end's does)
    // only `areas`, none for a frame that showed the same picture again. Leaves the target
    // bound.
    bool ResizeTarget(int w, int h);
    void PresentToWindow(const std::vector<PixelRect>* areas = nullptr);

    TTF_Font* FontAt(FontId font, int pixelSize);
    const CachedText* TextTexture(FontId font, int pixelSize, const std::string& text, Color c,
                                  const std::string& script, bool rightToLeft);
    // Sets the shaping script and direction of `ttf` (an empty script: the defaults).
    static void SetShaping(TTF_Font* ttf, const std::string& script, bool rightToLeft);
    // The clip of an item (none: the output), within the area being drawn if there is one.
    void ApplyClip(const std::optional<CenteredRect>& clip, const OrthoCamera& camera);
    SDL_Rect BoundsOf(const DrawList::Item& item, const OrthoCamera& camera);
    void TrimTextCache();

    // The copy of sized texture `tex` to draw at w x h pixels: the copy of that size (or of the
    // image's shape at that height, for a sprite squeezed narrower), made now when
    // none exists yet or when that size was asked for in an earlier frame too (within the frame's
    // budget); else the copy drawn last, to be stretched. `settled` tells that the copy is the one
    // for this size. Null when there is none and none can be made.
    SizedCopy* SizedView(Texture& tex, int w, int h, bool& settled);
    // Frames running a new size must be asked for before it is copied.
    static constexpr std::uint64_t SteadyFrames = 3;
    // Decodes the full image, reduces it by area to w x h and keeps the copy; null when the
    // image does not decode.
    SizedCopy* MakeSizedCopy(Texture& tex, int w, int h);
    // A texture of the image's pixels, whether all of them are opaque, and its opaque bands.
    SDL_Texture* Upload(const RgbaImage& image, bool& opaque, OpaqueBands& bands);
    // The size a sprite drawn into `dst` is shown at: whole pixels as each back end draws it.
    void ShownSize(const SDL_FRect& dst, int& w, int& h) const;

    // A copy of `tex` (or its `source` region) resampled once to w x h pixels, so that the
    // software back end, slow at stretching while blending, draws it 1:1 from then on.
    // None when the copy cannot be made.
    const ScaledCopy* ScaledCopyOf(std::uint32_t id, const Texture& tex, const SDL_Rect* source,
                                   int w, int h);
    void DropScaledCopies(std::uint32_t id);
    void TrimScaledCache();

    // A rounded rectangle in output pixels (its box and its corner radius) and the whole pixel
    // its image starts at.
    struct PanelPlace {
        ShapeKey key;
        int x = 0;
        int y = 0;
    };
    // The cached image of a panel, made now if it is large or was drawn in an earlier frame
    // too; none when it is not cached (yet) or cannot be.
    const CachedShape* LookupShape(const PanelPlace& place);
    // `part` (output pixels, within the shape's place at `ox`, `oy`) of a cached shape.
    void DrawShapePart(const CachedShape& shape, int ox, int oy, const SDL_Rect& part);
    void BlendShapePart(const CachedShape& shape, int ox, int oy, const SDL_Rect& part);
    // `r` filled with `c`: put down when opaque, else blended (over an opaque output in the
    // software back end, through tiles of an image of the colour under one alpha).
    void FillBlended(const SDL_Rect& r, SDL_Color c);
    SDL_Texture* TintTile(SDL_Color c);
    static constexpr int TintTileSide = 128;
    // Draws a panel from its cached image or, with `cached` false or none to be had yet, from
    // an image made for this one drawing: the same pixels either way.
    void DrawPanel(const PanelPlace& place, bool cached);
    // Where a rounded rectangle lands in output pixels (true), or, for square corners, the
    // rectangle to fill (false); its colour either way.
    bool BuildRect(const RectDraw& r, const OrthoCamera& camera, SDL_Color& color,
                   SDL_FRect& square, PanelPlace& place);
    // The panel of `key` rasterised and uploaded; none when it cannot be made.
    std::optional<CachedShape> RasteriseShape(const ShapeKey& key);
    void TrimShapeCache();

    // How the software back end draws a sprite pixel for pixel from an image (no stretch, no
    // turn): `from` of `texture` onto `out`, the same size. `bands` are the image's opaque
    // bands; `covers` says whether its opaque pixels replace whatever lies below.
    struct SpritePlan {
        SDL_Texture* texture = nullptr;
        SDL_Rect from{};
        SDL_Rect out{};
        SDL_Color mod{};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        const OpaqueBands* bands = nullptr;
        bool covers = false;
        // Drawn stretched from `texture` (the whole of it when `whole`), neither cut nor
        // covering: its copy is not made yet.
        bool stretched = false;
        bool whole = false;
        // Not a sprite: a fill of `out` in the colour `mod`, or a cached shape placed at `out`.
        bool fill = false;
        const CachedShape* shape = nullptr;
    };
    // Where and how a sprite lands on the output, as both ways of drawing it work it out.
    struct SpritePlace {
        SDL_FRect dst{};  // output pixels, unmirrored
        int flip = 0;     // SDL_RendererFlip bits for a negative scale
        std::uint8_t alpha = 255;
        SDL_Rect src{};      // the source region in whole pixels
        bool whole = false;  // no region: the whole texture
        bool turned = false;
    };
    static SpritePlace PlaceOf(const SpriteDraw& s, const OrthoCamera& camera);
    // False when the sprite is not drawn pixel for pixel (or not at all: then `out` is empty).
    bool PlanSprite(const SpriteDraw& s, const OrthoCamera& camera, SpritePlan& plan);
    // A list drawn with the parts of sprites that later opaque sprites cover left out: planned
    // once, then cut and drawn in each draw area (or over the whole output).
    void RenderCulled(const std::vector<DrawList::Item>& items, const OrthoCamera& camera);
    void CutAndDraw(const std::vector<DrawList::Item>& items, const OrthoCamera& camera);
    // The list drawn item by item, in each draw area (or over the whole output).
    void RenderPlain(const std::vector<DrawList::Item>& items, const OrthoCamera& camera);
    // The opaque bands of a planned sprite's image as output pixels (rows, then columns); false
    // when it has none.
    bool OpaqueBandsOnOutput(const SpritePlan& plan, SDL_Rect (&bands)[2]) const;
    // Whether the item at `index` of the list being drawn may touch the area being drawn.
    bool MeetsArea(std::size_t index) const;
    // The bounds of every item of a list, for MeetsArea; nothing without draw areas.
    void MeasureItems(const std::vector<DrawList::Item>& items, const OrthoCamera& camera);
    // The output pixels a clip rectangle (world units) keeps, as SDL is given them.
    SDL_Rect ClipRectOf(const CenteredRect& clip, const OrthoCamera& camera) const;

    // An item as it is, by its kind.
    void DrawItem(const DrawList::Item& item, const OrthoCamera& camera);
    void DrawSprite(const SpriteDraw& s, const OrthoCamera& camera);
    // `cached`: false when the rounded rectangle was looked up in the shape cache already.
    void DrawRect(const RectDraw& r, const OrthoCamera& camera, bool cached = true);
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

    // Sized textures in the order they were made, which is the order their copies are
    // prepared in (PrepareSizedCopies); the size each image size was last drawn at.
    std::vector<std::uint32_t> sizedOrder;
    std::map<std::pair<int, int>, std::pair<int, int>> sizedShown;
    std::uint64_t sizedCopiesMade = 0;
    std::size_t sizedBytes = 0;
    // Seconds spent making sized copies in this frame, against `sizedFrameBudget`; a size
    // left waiting for the budget makes `sizedWaiting` true for the frame.
    double sizedSpent = 0;
    double sizedFrameBudget = 0.004;
    bool sizedWaiting = false;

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
    // The software back end's shortcuts that leave every pixel as drawing each item in full
    // would: cached shapes and the cut of covered sprites. Off only to compare the two.
    bool shortcuts = true;
    // Every pixel of the output is opaque (cleared so this frame, and no draw lowers alpha):
    // only then does an opaque pixel drawn over another leave nothing of what was below.
    bool outputOpaque = false;
    std::uint64_t spritePixels = 0;
    // While a list is planned, scaled copies are kept beyond the capacity (trimmed after).
    bool planning = false;
    std::vector<SpritePlan> scratchPlans;
    std::vector<signed char> scratchPlanned;
    std::vector<SDL_Rect> scratchCovers;
    std::vector<SDL_Rect> scratchPieces;
    std::vector<SDL_Rect> scratchNext;
    std::vector<SDL_Rect> scratchOutside;
    std::vector<SDL_Rect> scratchEdges;
    std::vector<SDL_Rect> scratchShapeRest;
    std::unordered_map<std::uint32_t, SDL_Texture*> tintTiles;  // by 0xRRGGBB
    std::unordered_map<ShapeKey, CachedShape, ShapeKeyHash> shapeCache;
    // As with scaled copies, a shape is rasterised into a texture only when it is drawn again.
    std::unordered_map<ShapeKey, std::uint64_t, ShapeKeyHash> shapeSightings;
    std::size_t shapeBytes = 0;
    std::size_t shapeCapacityBytes = std::size_t{32} << 20;
    std::vector<SDL_Vertex> scratchVertices;
    std::vector<int> scratchIndices;

    // The areas Render and RenderOver keep to (empty: the whole output), the one being drawn
    // (null between passes) and the bounds of the items of the list being drawn.
    std::vector<SDL_Rect> drawAreas;
    const SDL_Rect* activeArea = nullptr;
    std::vector<SDL_Rect> itemBounds;
    // Where the frame drew sprites stretched as they were drawn, before their copy was made.
    std::vector<SDL_Rect> stretchedBoxes;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> scratchSpans;
};

}  // namespace quillory::engine
