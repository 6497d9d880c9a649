#pragma once

// A small anti-aliased 2-D rasterizer for the generated theme art.
//
// Shapes become coverage masks (0..1 per pixel inside a bounding box): rounded rectangles,
// circles and capsules from signed distances, paths (lines, quadratic and cubic curves) by
// scanline coverage with 16 sub-rows per pixel and exact horizontal span coverage, so edges are
// smooth in both directions. A mask is then painted onto a canvas with a paint (solid colour,
// linear or radial gradient) by "over" compositing in premultiplied float RGBA. Coordinates are
// pixels with (0, 0) at the top-left corner of the top-left pixel; pixel (i, j) has its centre
// at (i + 0.5, j + 0.5).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/RgbaImage.h"

namespace quillory::lindrel::themegen {

// The art is written in design units (a card is 250 × 350 of them) and drawn at a scale of
// pixels per unit, so one drawing serves every image size. While a `ScopedArtScale` lives on a
// thread, the shape builders, paths, strokes, paints and text of that thread take design units
// and give masks in pixels of the scaled image; masks, canvases and `Canvas::Draw` placements
// stay in pixels. 1 outside any scope.
float ArtScale();
class ScopedArtScale {
public:
    explicit ScopedArtScale(float pixelsPerUnit);
    ~ScopedArtScale();
    ScopedArtScale(const ScopedArtScale&) = delete;
    ScopedArtScale& operator=(const ScopedArtScale&) = delete;

private:
    float m_Previous;
};
// Design units to pixels at the current scale, rounded to whole pixels.
int ToPixels(float units);

// Straight (not premultiplied) colour, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};
// 0xRRGGBB with an alpha.
Color Hex(std::uint32_t rgb, float alpha = 1.0f);
Color Lerp(Color a, Color b, float t);
Color WithAlpha(Color c, float alpha);
// Multiplies the colour towards black (f < 1) or white (f > 1, by f − 1 of the way).
Color Shade(Color c, float f);

struct Vec2 {
    float x = 0, y = 0;
};

// x' = a·x + c·y + e, y' = b·x + d·y + f.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Rotate(float radians);
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Affine Inverse() const;
    // (this * o) applies o first.
    Affine operator*(const Affine& o) const;
};

struct GradientStop {
    float at = 0;
    Color color;
};

// What a mask is filled with.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color color;
    Vec2 from, to;     // Linear: where the stops 0 and 1 lie. Radial: `from` is the centre.
    float radius = 1;  // Radial: how far from the centre stop 1 lies, in pixels
    std::vector<GradientStop> stops;

    static Paint Solid(Color c);
    static Paint Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops);
    static Paint Radial(Vec2 centre, float radius, std::vector<GradientStop> stops);
    Color At(float x, float y) const;
};

// Coverage over the pixels [x0, x0 + width) × [y0, y0 + height).
struct Mask {
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<float> coverage;

    Mask() = default;
    Mask(int x, int y, int w, int h);
    float At(int x, int y) const;  // in canvas pixels; 0 outside the box
    float& Cell(int x, int y) {
        return coverage[static_cast<std::size_t>(y - y0) * width + (x - x0)];
    }
    bool Empty() const { return width <= 0 || height <= 0; }
    // Sum of coverage: the shape's area in pixels.
    double Area() const;
    Mask Translated(int dx, int dy) const;
    // Turned half a turn about the centre of the canvas of the given size.
    Mask Rotated180(int canvasWidth, int canvasHeight) const;
};

Mask Union(const Mask& a, const Mask& b);
Mask Intersect(const Mask& a, const Mask& b);
Mask Subtract(const Mask& a, const Mask& b);

// Signed-distance shapes.
Mask RoundedRect(float x, float y, float w, float h, float radius);
Mask Circle(float cx, float cy, float radius);
Mask Ellipse(float cx, float cy, float rx, float ry);
// A ring whose centre line has the radius, `width` wide.
Mask Ring(float cx, float cy, float radius, float width);
// A rounded rectangle's outline: `width` wide, inside the rectangle.
Mask RoundedRectOutline(float x, float y, float w, float h, float radius, float width);
// A straight stroke with round caps.
Mask Capsule(Vec2 a, Vec2 b, float width);

enum class FillRule { EvenOdd, NonZero };

class Path {
public:
    Path& MoveTo(float x, float y);
    Path& LineTo(float x, float y);
    Path& QuadTo(float cx, float cy, float x, float y);
    Path& CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    Path& Close();
    // A closed sub-path through the points.
    Path& Polygon(const std::vector<Vec2>& points);
    Path Transformed(const Affine& t) const;

    // The outline as closed polylines (curves flattened finely enough for sub-pixel error).
    std::vector<std::vector<Vec2>> Flatten() const;

private:
    enum class Op { Move, Line, Quad, Cubic, Close };
    struct Segment {
        Op op;
        Vec2 p[3];
    };
    std::vector<Segment> m_Segments;
};

Mask Fill(const Path& path, FillRule rule = FillRule::NonZero);
// Strokes every sub-path with round joins and caps; closed sub-paths join their ends.
Mask Stroke(const Path& path, float width);

// Premultiplied float RGBA pixels.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    void Clear(Color c);
    // Paints the mask with `paint` over what is there, scaled by `opacity`.
    void Fill(const Mask& mask, const Paint& paint, float opacity = 1.0f);
    void Fill(const Mask& mask, Color color, float opacity = 1.0f) {
        Fill(mask, Paint::Solid(color), opacity);
    }
    // Keeps only what lies under the mask (everything outside it becomes transparent).
    void ClipTo(const Mask& mask);
    // Draws `src` mapped by `placement` (source pixels to canvas pixels), bilinear with enough
    // sub-samples for downscaling.
    void Draw(const Canvas& src, const Affine& placement, float opacity = 1.0f);

    // Premultiplied components of pixel (x, y).
    const float* PixelAt(int x, int y) const {
        return &m_Pixels[(static_cast<std::size_t>(y) * m_Width + x) * 4];
    }
    float* PixelAt(int x, int y) {
        return &m_Pixels[(static_cast<std::size_t>(y) * m_Width + x) * 4];
    }

    // 8-bit pixels. `dither` rounds through a 4 × 4 ordered pattern instead of to the nearest
    // level, which keeps wide soft gradients from banding and still packs well.
    engine::RgbaImage ToImage(bool dither = false) const;
    static Canvas FromImage(const engine::RgbaImage& image);

private:
    int m_Width = 0, m_Height = 0;
    std::vector<float> m_Pixels;
};

// Value noise in 0..1, smooth, with a lattice step of 1 unit.
float ValueNoise(float x, float y, std::uint32_t seed);
// Octaves of value noise, each twice the frequency and half the weight; 0..1.
float FractalNoise(float x, float y, int octaves, std::uint32_t seed);
std::uint32_t Hash(std::uint32_t x);

}  // namespace quillory::lindrel::themegen
