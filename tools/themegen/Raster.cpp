/*
 * Rasterises vector shapes into float coverage masks, composites paint through them onto a
 * premultiplied float canvas, and converts the result to 8-bit images. Shape builders and paints
 * take art units and convert them to pixels with the art scale of the calling thread at the moment
 * they are built, so a mask and the paint meant for it must be made under the same scale. Paths
 * stay in art units until Fill or Stroke flattens and scales them. Masks combine by arithmetic on
 * coverage; the canvas, its drawing and its clipping work purely in pixels. The noise functions
 * are deterministic and use none of this state.
 */
#include "tools/themegen/Raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillory::lindrel::themegen {
namespace {

// Sample rows per pixel row in the path fill. Coverage along x is computed as exact span lengths,
// so only the vertical direction is quantised, to steps of 1/16.
constexpr int kSubRows = 16;

// Pixels per art unit. Being thread_local, each thread starts at 1 and sets its own scale, so
// workers rendering at different sizes do not disturb one another.
thread_local float t_ArtScale = 1.0f;

Vec2 Scaled(Vec2 p) {
    return {p.x * t_ArtScale, p.y * t_ArtScale};
}

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Pixel box covering [minX, maxX] × [minY, maxY] with a pixel of margin for the soft edge.
Mask BoxFor(float minX, float minY, float maxX, float maxY) {
    // For minX 2.3 and maxX 5.1 this gives x0 = 1 and x1 = 7, a box six pixels wide. The size is
    // held at zero or more below, because the mask's constructor turns it into an allocation size.
    const int x0 = static_cast<int>(std::floor(minX)) - 1;
    const int y0 = static_cast<int>(std::floor(minY)) - 1;
    const int x1 = static_cast<int>(std::ceil(maxX)) + 1;
    const int y1 = static_cast<int>(std::ceil(maxY)) + 1;
    return Mask(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Fills the box from a signed distance in pixels (negative inside): a one-pixel ramp centred on
// the edge, which matches the exact area coverage of a straight edge through the pixel.
template <class Distance>
Mask FromDistance(Mask box, Distance distance) {
    // The distance is taken at the pixel centre, hence the added 0.5. A centre on the edge gets
    // coverage 0.5, one half a pixel inside gets 1, and one half a pixel outside gets 0.
    for (int y = box.y0; y < box.y0 + box.height; ++y)
        for (int x = box.x0; x < box.x0 + box.width; ++x)
            box.Cell(x, y) = Clamp01(0.5f - distance(x + 0.5f, y + 0.5f));
    return box;
}

// Signed distance to a rounded rectangle with centre (cx, cy) and half sizes hw, hh. It measures
// against the rectangle shrunk by r on each side and then subtracts r: outside that core the
// distance is Euclidean, which rounds the corners, and inside it the nearer side counts. With hw =
// hh = 10 and r = 2 the centre gives -8 - 2 = -10.
float RoundedRectDistance(float px, float py, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(px - cx) - (hw - r);
    const float qy = std::fabs(py - cy) - (hh - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float SegmentDistance(float px, float py, Vec2 a, Vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // Projects the point onto the line as a fraction of the segment's length. The clamp that
    // follows makes points beyond an end measure to that end, and a segment of zero length counts
    // as the point a.
    float t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0.0f;
    t = Clamp01(t);
    const float ex = px - (a.x + t * dx), ey = py - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Applies op to each pair of coverages. Without unionBox the result keeps a's box, which is enough
// only for an op that yields 0 wherever a is 0, as Intersect and Subtract do. The early returns
// for an empty mask rely on op(p, 0) = p and op(0, q) = q, which holds for Union.
template <class Op>
Mask Combine(const Mask& a, const Mask& b, bool unionBox, Op op) {
    int x0, y0, x1, y1;
    if (unionBox) {
        if (a.Empty()) return b;
        if (b.Empty()) return a;
        x0 = std::min(a.x0, b.x0), y0 = std::min(a.y0, b.y0);
        x1 = std::max(a.x0 + a.width, b.x0 + b.width),
        y1 = std::max(a.y0 + a.height, b.y0 + b.height);
    } else {
        x0 = a.x0, y0 = a.y0, x1 = a.x0 + a.width, y1 = a.y0 + a.height;
    }
    Mask out(x0, y0, x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) out.Cell(x, y) = op(a.At(x, y), b.At(x, y));
    return out;
}

// Adds `weight` over the horizontal span [xa, xb) of one row, with fractional end pixels.
void AddSpan(std::vector<float>& row, int rowX0, float xa, float xb, float weight) {
    const int n = static_cast<int>(row.size());
    xa -= static_cast<float>(rowX0);
    xb -= static_cast<float>(rowX0);
    xa = std::max(xa, 0.0f);
    xb = std::min(xb, static_cast<float>(n));
    // Also drops spans that lie wholly outside the row. Past this point xa < xb <= n, so ia is a
    // valid index while ib may still equal n.
    if (xb <= xa) return;
    const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
    if (ia == ib) {
        row[ia] += (xb - xa) * weight;
        return;
    }
    // With weight 1/16, a span from 2.25 to 4.5 adds 0.75/16 to cell 2, 1/16 to cell 3 and 0.5/16
    // to cell 4.
    row[ia] += (static_cast<float>(ia + 1) - xa) * weight;
    for (int i = ia + 1; i < ib; ++i) row[i] += weight;
    // A span ending exactly at the row's right end has ib == n and no partial pixel left to add,
    // so the check keeps the write in bounds.
    if (ib < n) row[ib] += (xb - static_cast<float>(ib)) * weight;
}

}  // namespace

float ArtScale() {
    return t_ArtScale;
}

// Remembers the scale it replaces, so scopes can nest. The matching restore must run on the same
// thread and in reverse order of construction, as it does for local variables.
ScopedArtScale::ScopedArtScale(float pixelsPerUnit) : m_Previous(t_ArtScale) {
    t_ArtScale = pixelsPerUnit;
}

ScopedArtScale::~ScopedArtScale() {
    t_ArtScale = m_Previous;
}

int ToPixels(float units) {
    return static_cast<int>(std::lround(units * t_ArtScale));
}

// Reads rgb as 0xRRGGBB and ignores the top byte; 0xff8000 gives 1, about 0.502 and 0. The colour
// is straight, not premultiplied; the canvas multiplies by alpha when it draws.
Color Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// Factors up to 1 darken by multiplying; above 1 the colour moves towards white by f - 1, reaching
// it at 2. With f = 1.25 a channel of 0.6 becomes 0.6 + 0.4 × 0.25 = 0.7. Alpha is unchanged
// either way, since the white carries c.a.
Color Shade(Color c, float f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    return Lerp(c, {1, 1, 1, c.a}, std::min(f - 1, 1.0f));
}

// Takes (1, 0) to (cos, sin), so on a canvas whose y grows downwards a positive angle looks
// clockwise.
Affine Affine::Rotate(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

// The determinant must not be zero, so a transform that flattens the plane to a line or point has
// no inverse here. The new offset is the old one run through the inverted linear part and negated.
Affine Affine::Inverse() const {
    const float det = a * d - b * c;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

// The product applies o first and this transform second: o's offset passes through this linear
// part before this transform's own offset is added.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

Paint Paint::Solid(Color c) {
    Paint p;
    p.color = c;
    return p;
}

// The end points become pixels here, not at drawing time, because At is asked about pixel
// positions. A later change of art scale does not move the gradient.
Paint Paint::Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
    Paint p;
    p.kind = Kind::Linear;
    p.from = Scaled(from), p.to = Scaled(to);
    p.stops = std::move(stops);
    return p;
}

Paint Paint::Radial(Vec2 centre, float radius, std::vector<GradientStop> stops) {
    Paint p;
    p.kind = Kind::Radial;
    p.from = Scaled(centre);
    p.radius = radius * t_ArtScale;
    p.stops = std::move(stops);
    return p;
}

// Expects the stops in ascending order of position. Before the first stop and past the last one
// the end colours continue, and a gradient without stops falls back to the plain colour.
Color Paint::At(float x, float y) const {
    if (kind == Kind::Solid || stops.empty()) return stops.empty() ? color : stops.front().color;
    float t;
    if (kind == Kind::Linear) {
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float len2 = dx * dx + dy * dy;
        // Projects the point onto the gradient line: from x = 10 to x = 30, a point at x = 15
        // gives t = 0.25. Coinciding end points give 0 instead of a division by zero.
        t = len2 > 0 ? ((x - from.x) * dx + (y - from.y) * dy) / len2 : 0;
    } else {
        t = std::hypot(x - from.x, y - from.y) / radius;
    }
    if (t <= stops.front().at) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        // The first stop at or beyond t closes the interval. Two stops at the same position make a
        // hard edge: with both at 0.5, t = 0.5 takes the earlier colour and anything above blends
        // onwards from the later one.
        if (t <= stops[i].at) {
            const float span = stops[i].at - stops[i - 1].at;
            return Lerp(stops[i - 1].color, stops[i].color,
                        span > 0 ? (t - stops[i - 1].at) / span : 1.0f);
        }
    }
    return stops.back().color;
}

Mask::Mask(int x, int y, int w, int h)
    : x0(x), y0(y), width(w), height(h), coverage(static_cast<std::size_t>(w) * h, 0.0f) {}

// Coverage is 0 outside the box, which lets callers combine masks with different boxes, or scan a
// whole canvas, without bounds checks of their own.
float Mask::At(int x, int y) const {
    if (x < x0 || y < y0 || x >= x0 + width || y >= y0 + height) return 0;
    return coverage[static_cast<std::size_t>(y - y0) * width + (x - x0)];
}

// The covered area in pixels: three full pixels and two half ones give 4. The sum is a double so
// that small coverages are not lost against a large running total.
double Mask::Area() const {
    double sum = 0;
    for (float c : coverage) sum += c;
    return sum;
}

// Moves only the box's origin. The shift is in whole pixels, so the coverage carries over without
// resampling.
Mask Mask::Translated(int dx, int dy) const {
    Mask m = *this;
    m.x0 += dx, m.y0 += dy;
    return m;
}

// Turns the mask about the centre of a canvas of the given size. On a canvas 100 wide, a box from
// 10 to 30 lands on 70 to 90. Reversing the row-major array flips columns and rows in one pass.
Mask Mask::Rotated180(int canvasWidth, int canvasHeight) const {
    Mask m(canvasWidth - (x0 + width), canvasHeight - (y0 + height), width, height);
    std::reverse_copy(coverage.begin(), coverage.end(), m.coverage.begin());
    return m;
}

// Treats the two coverages as independent, so 0.5 and 0.5 give 0.75 and the result never exceeds 1
// for inputs between 0 and 1.
Mask Union(const Mask& a, const Mask& b) {
    return Combine(a, b, true, [](float p, float q) { return p + q - p * q; });
}

Mask Intersect(const Mask& a, const Mask& b) {
    return Combine(a, b, false, [](float p, float q) { return p * q; });
}

Mask Subtract(const Mask& a, const Mask& b) {
    return Combine(a, b, false, [](float p, float q) { return p * (1 - q); });
}

Mask RoundedRect(float x, float y, float w, float h, float radius) {
    const float k = t_ArtScale;
    x *= k, y *= k, w *= k, h *= k, radius *= k;
    // Holds the radius to half the shorter side, so the straight parts cannot become negative. A
    // 40 × 20 rectangle asked for radius 15 gets 10.
    radius = std::min({radius, w / 2, h / 2});
    const float cx = x + w / 2, cy = y + h / 2;
    Mask box = BoxFor(x, y, x + w, y + h);
    for (int j = box.y0; j < box.y0 + box.height; ++j)
        for (int i = box.x0; i < box.x0 + box.width; ++i) {
            const float px = i + 0.5f, py = j + 0.5f;
            const float qx = std::fabs(px - cx) - (w / 2 - radius);
            const float qy = std::fabs(py - cy) - (h / 2 - radius);
            float c;
            // qx and qy are measured from where the corner arc begins. Starting the ramp half a
            // pixel early includes pixels that the start of the arc cuts through.
            if (radius > 0 && qx > -0.5f && qy > -0.5f) {
                // In a rounded corner: the distance ramp.
                c = Clamp01(0.5f - RoundedRectDistance(px, py, cx, cy, w / 2, h / 2, radius));
            } else {
                // Along the straight sides the exact overlap of the pixel with the rectangle.
                const float ox = std::min<float>(i + 1, x + w) - std::max<float>(i, x);
                // An overlap is negative when pixel and rectangle do not meet, and the clamp turns
                // that into 0. A left side at x = 2.25 gives pixel 2 a horizontal share of 0.75
                // and pixel 1 none.
                const float oy = std::min<float>(j + 1, y + h) - std::max<float>(j, y);
                c = Clamp01(ox) * Clamp01(oy);
            }
            box.Cell(i, j) = c;
        }
    return box;
}

Mask Circle(float cx, float cy, float radius) {
    const float k = t_ArtScale;
    cx *= k, cy *= k, radius *= k;
    return FromDistance(BoxFor(cx - radius, cy - radius, cx + radius, cy + radius),
                        [=](float px, float py) { return std::hypot(px - cx, py - cy) - radius; });
}

Mask Ellipse(float cx, float cy, float rx, float ry) {
    const float k = t_ArtScale;
    cx *= k, cy *= k, rx *= k, ry *= k;
    // Distance approximated by the implicit function over its gradient: exact on the axes and
    // within a small fraction of a pixel elsewhere for the mild ratios the art uses.
    return FromDistance(BoxFor(cx - rx, cy - ry, cx + rx, cy + ry), [=](float px, float py) {
        const float ux = (px - cx) / rx, uy = (py - cy) / ry;
        const float f = std::sqrt(ux * ux + uy * uy);
        // At the exact centre the gradient below would divide by zero, so the depth to the nearest
        // edge is returned directly.
        if (f == 0) return -std::min(rx, ry);
        const float gx = ux / (rx * f), gy = uy / (ry * f);
        return (f - 1) / std::max(std::sqrt(gx * gx + gy * gy), 1e-6f);
    });
}

Mask Ring(float cx, float cy, float radius, float width) {
    const float k = t_ArtScale;
    cx *= k, cy *= k, radius *= k, width *= k;
    const float outer = radius + width / 2;
    return FromDistance(BoxFor(cx - outer, cy - outer, cx + outer, cy + outer),
                        [=](float px, float py) {
                            // The band is centred on the radius: radius 20 and width 4 cover
                            // distances 18 to 22.
                            return std::fabs(std::hypot(px - cx, py - cy) - radius) - width / 2;
                        });
}

Mask RoundedRectOutline(float x, float y, float w, float h, float radius, float width) {
    const float k = t_ArtScale;
    x *= k, y *= k, w *= k, h *= k, radius *= k, width *= k;
    radius = std::min({radius, w / 2, h / 2});
    const float cx = x + w / 2, cy = y + h / 2;
    return FromDistance(BoxFor(x, y, x + w, y + h), [=](float px, float py) {
        const float d = RoundedRectDistance(px, py, cx, cy, w / 2, h / 2, radius);
        // The band lies wholly inside the rectangle's edge, so the box needs no room for the
        // width. With width 3, d = -1 gives max(-1, -2) = -1, inside the band, while d = -4 gives
        // max(-4, 1) = 1, already in the hollow.
        return std::max(d, -d - width);
    });
}

Mask Capsule(Vec2 a, Vec2 b, float width) {
    a = Scaled(a), b = Scaled(b);
    const float r = width * t_ArtScale / 2;
    return FromDistance(BoxFor(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r,
                               std::max(a.x, b.x) + r, std::max(a.y, b.y) + r),
                        [=](float px, float py) { return SegmentDistance(px, py, a, b) - r; });
}

Path& Path::MoveTo(float x, float y) {
    m_Segments.push_back({Op::Move, {{x, y}, {}, {}}});
    return *this;
}
Path& Path::LineTo(float x, float y) {
    m_Segments.push_back({Op::Line, {{x, y}, {}, {}}});
    return *this;
}
Path& Path::QuadTo(float cx, float cy, float x, float y) {
    m_Segments.push_back({Op::Quad, {{cx, cy}, {x, y}, {}}});
    return *this;
}
Path& Path::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    m_Segments.push_back({Op::Cubic, {{c1x, c1y}, {c2x, c2y}, {x, y}}});
    return *this;
}
Path& Path::Close() {
    m_Segments.push_back({Op::Close, {}});
    return *this;
}
// Appends a closed sub-path to whatever the path already holds; an empty list adds nothing.
Path& Path::Polygon(const std::vector<Vec2>& points) {
    if (points.empty()) return *this;
    MoveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i].x, points[i].y);
    return Close();
}

// Moving only the control points is exact, because a Bézier curve under an affine transform is the
// curve of its transformed control points.
Path Path::Transformed(const Affine& t) const {
    Path out = *this;
    for (Segment& s : out.m_Segments)
        for (Vec2& p : s.p) p = t.Apply(p);
    return out;
}

// Turns the segments into one polyline per sub-path, still in art units. Each Move starts a new
// polyline; drawing without one starts at the current point, initially the origin.
std::vector<std::vector<Vec2>> Path::Flatten() const {
    std::vector<std::vector<Vec2>> out;
    Vec2 current{};
    auto steps = [](float length) {
        // The length passed in is that of the control polygon, which is never shorter than the
        // curve. A length of 30 units gives 30 / 1.5 + 2 = 22 steps, and the cap of 256 bounds the
        // work for very long curves.
        return std::clamp(static_cast<int>(length / 1.5f) + 2, 2, 256);
    };
    for (const Segment& s : m_Segments) {
        switch (s.op) {
            case Op::Move:
                out.push_back({s.p[0]});
                current = s.p[0];
                break;
            case Op::Line:
                if (out.empty()) out.push_back({current});
                out.back().push_back(s.p[0]);
                current = s.p[0];
                break;
            case Op::Quad: {
                if (out.empty()) out.push_back({current});
                const Vec2 p0 = current, p1 = s.p[0], p2 = s.p[1];
                const int n = steps(std::hypot(p1.x - p0.x, p1.y - p0.y) +
                                    std::hypot(p2.x - p1.x, p2.y - p1.y));
                // Starts at 1 because the curve's first point is already in the polyline. The last
                // step has t = 1 and lands on the end point.
                for (int i = 1; i <= n; ++i) {
                    const float t = static_cast<float>(i) / n, u = 1 - t;
                    out.back().push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                                          u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
                }
                current = p2;
                break;
            }
            case Op::Cubic: {
                if (out.empty()) out.push_back({current});
                const Vec2 p0 = current, p1 = s.p[0], p2 = s.p[1], p3 = s.p[2];
                const int n = steps(std::hypot(p1.x - p0.x, p1.y - p0.y) +
                                    std::hypot(p2.x - p1.x, p2.y - p1.y) +
                                    std::hypot(p3.x - p2.x, p3.y - p2.y));
                for (int i = 1; i <= n; ++i) {
                    const float t = static_cast<float>(i) / n, u = 1 - t;
                    const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t,
                                w3 = t * t * t;
                    out.back().push_back({w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x,
                                          w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y});
                }
                current = p3;
                break;
            }
            case Op::Close:
                // Repeats the first point so that Stroke draws the closing side too. A sub-path of
                // a single point is left as it is.
                if (!out.empty() && out.back().size() > 1) {
                    out.back().push_back(out.back().front());
                    current = out.back().front();
                }
                break;
        }
    }
    return out;
}

// Scanline fill: each sample row collects where it crosses the edges, sorts the crossings from
// left to right and adds the spans that the rule calls inside.
Mask Fill(const Path& path, FillRule rule) {
    struct Edge {
        float x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (auto& poly : path.Flatten()) {
        for (Vec2& p : poly) p = Scaled(p);
        // Every sub-path is filled as closed, whether or not it was closed explicitly.
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            minX = std::min(minX, a.x), maxX = std::max(maxX, a.x);
            minY = std::min(minY, a.y), maxY = std::max(maxY, a.y);
            // A horizontal edge never crosses a sample row and would give a zero divisor later.
            // Its points have still been counted in the bounds.
            if (a.y == b.y) continue;
            // Edges are stored top to bottom, with dir keeping the direction they were drawn in,
            // which the winding count needs.
            if (a.y < b.y)
                edges.push_back({a.x, a.y, b.x, b.y, 1});
            else
                edges.push_back({b.x, b.y, a.x, a.y, -1});
        }
    }
    // Must come before BoxFor: with no points the bounds still hold the extreme float values,
    // which do not fit an int.
    if (edges.empty()) return {};
    Mask mask = BoxFor(minX, minY, maxX, maxY);
    std::vector<float> row(static_cast<std::size_t>(mask.width));
    std::vector<std::pair<float, int>> crossings;
    const float weight = 1.0f / kSubRows;
    for (int y = mask.y0; y < mask.y0 + mask.height; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        for (int s = 0; s < kSubRows; ++s) {
            // Samples the middle of each sub-row; for y = 10 the first lies at 10.03125.
            const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) * weight;
            crossings.clear();
            for (const Edge& e : edges) {
                // The range is half open, so a corner where one edge ends and the next begins
                // counts once rather than twice.
                if (sy < e.y0 || sy >= e.y1) continue;
                const float t = (sy - e.y0) / (e.y1 - e.y0);
                crossings.push_back({e.x0 + t * (e.x1 - e.x0), e.dir});
            }
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].second;
                // Decides for the gap between crossing i and the next one. For two nested outlines
                // drawn in the same direction the winding runs 1, 2, 1, so all three gaps are
                // filled, whereas even-odd leaves the middle one as a hole.
                const bool inside = rule == FillRule::EvenOdd ? ((i + 1) % 2 == 1) : winding != 0;
                if (inside)
                    AddSpan(row, mask.x0, crossings[i].first, crossings[i + 1].first, weight);
            }
        }
        // Sixteen full spans add up to 1; the cap absorbs rounding in partial ones.
        for (int x = 0; x < mask.width; ++x)
            mask.Cell(mask.x0 + x, y) = std::min(row[static_cast<std::size_t>(x)], 1.0f);
    }
    return mask;
}

// Builds one distance mask per sub-path and joins them with Union. Ends come out round, because
// the distance to a segment is measured to its end point beyond the end.
Mask Stroke(const Path& path, float width) {
    const float r = width * t_ArtScale / 2;
    Mask out;
    for (auto& poly : path.Flatten()) {
        if (poly.empty()) continue;
        for (Vec2& p : poly) p = Scaled(p);
        float minX = poly[0].x, maxX = minX, minY = poly[0].y, maxY = minY;
        for (const Vec2& p : poly) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        // The distance to the polyline is the least distance to any of its segments, so joins
        // come out round and overlapping segments do not darken.
        Mask m =
            FromDistance(BoxFor(minX - r, minY - r, maxX + r, maxY + r), [&](float px, float py) {
                float best = std::numeric_limits<float>::max();
                // A lone point, from a Move with nothing after it, becomes a round dot as wide as
                // the stroke.
                if (poly.size() == 1) return std::hypot(px - poly[0].x, py - poly[0].y) - r;
                for (std::size_t i = 0; i + 1 < poly.size(); ++i) {
                    const Vec2 a = poly[i], b = poly[i + 1];
                    // Cheap reject on the segment's box before the exact distance.
                    if (px < std::min(a.x, b.x) - r - 1 || px > std::max(a.x, b.x) + r + 1 ||
                        py < std::min(a.y, b.y) - r - 1 || py > std::max(a.y, b.y) + r + 1)
                        continue;
                    best = std::min(best, SegmentDistance(px, py, a, b));
                }
                // If every segment was rejected, best is still the largest float and the coverage
                // becomes 0. The reject margin of one pixel exceeds the half pixel the soft edge
                // needs, so no visible pixel is lost.
                return best - r;
            });
        out = Union(out, m);
    }
    return out;
}

// Four floats per pixel, starting fully transparent. Colour is kept premultiplied by alpha
// throughout the canvas.
Canvas::Canvas(int width, int height)
    : m_Width(width),
      m_Height(height),
      m_Pixels(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

// Replaces the pixels rather than blending, so a translucent colour leaves a translucent canvas.
void Canvas::Clear(Color c) {
    for (std::size_t i = 0; i < m_Pixels.size(); i += 4) {
        m_Pixels[i] = c.r * c.a, m_Pixels[i + 1] = c.g * c.a, m_Pixels[i + 2] = c.b * c.a;
        m_Pixels[i + 3] = c.a;
    }
}

void Canvas::Fill(const Mask& mask, const Paint& paint, float opacity) {
    const int x0 = std::max(mask.x0, 0), y0 = std::max(mask.y0, 0);
    const int x1 = std::min(mask.x0 + mask.width, m_Width);
    const int y1 = std::min(mask.y0 + mask.height, m_Height);
    const bool solid = paint.kind == Paint::Kind::Solid;
    // A solid paint has the same colour everywhere, so it is evaluated once instead of for each
    // pixel.
    const Color flat = paint.At(0, 0);
    for (int y = y0; y < y1; ++y) {
        const float* cov = &mask.coverage[static_cast<std::size_t>(y - mask.y0) * mask.width];
        for (int x = x0; x < x1; ++x) {
            const float c = cov[x - mask.x0] * opacity;
            if (c <= 0) continue;
            const Color s = solid ? flat : paint.At(x + 0.5f, y + 0.5f);
            // Colour alpha, coverage and opacity fold into one source alpha, and the straight
            // paint colour is premultiplied by it below. White at 0.5 over opaque black gives
            // colour 0.5 and alpha 0.5 + 1 × 0.5 = 1.
            const float a = s.a * c;
            float* d = PixelAt(x, y);
            const float keep = 1 - a;
            d[0] = s.r * a + d[0] * keep;
            d[1] = s.g * a + d[1] * keep;
            d[2] = s.b * a + d[2] * keep;
            d[3] = a + d[3] * keep;
        }
    }
}

// Visits the whole canvas, not just the mask's box, because pixels outside the box must be
// cleared. All four channels scale together to stay premultiplied.
void Canvas::ClipTo(const Mask& mask) {
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x) {
            const float c = mask.At(x, y);
            float* d = PixelAt(x, y);
            for (int k = 0; k < 4; ++k) d[k] *= c;
        }
}

// Works backwards: for each canvas pixel in the placed source's bounding box, the inverse
// placement finds where to sample. The placement maps source pixels to canvas pixels and takes no
// account of the art scale.
void Canvas::Draw(const Canvas& src, const Affine& placement, float opacity) {
    if (src.m_Width == 0 || src.m_Height == 0) return;
    const Affine inv = placement.Inverse();
    // Footprint of one canvas pixel in source pixels decides the sub-sample count.
    const float scale = std::max(std::hypot(inv.a, inv.b), std::hypot(inv.c, inv.d));
    // Shrinking to a third makes one canvas pixel span three source pixels, so 3 × 3 samples are
    // averaged; enlarging uses one. The cap of 8 limits the cost to 64 samples per pixel.
    const int n = std::clamp(static_cast<int>(std::ceil(scale)), 1, 8);
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{static_cast<float>(src.m_Width), 0},
                        Vec2{0, static_cast<float>(src.m_Height)},
                        Vec2{static_cast<float>(src.m_Width), static_cast<float>(src.m_Height)}}) {
        const Vec2 p = placement.Apply(corner);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(m_Width, static_cast<int>(std::ceil(maxX)));
    const int y1 = std::min(m_Height, static_cast<int>(std::ceil(maxY)));
    auto sample = [&](float sx, float sy, float out[4]) {
        // Bilinear, transparent outside the source.
        sx -= 0.5f, sy -= 0.5f;
        // floor rather than a plain cast, so that positions just left of or above the source round
        // down to -1 and fade in from transparent.
        const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
        const float fx = sx - ix, fy = sy - iy;
        for (int k = 0; k < 4; ++k) out[k] = 0;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int px = ix + i, py = iy + j;
                if (px < 0 || py < 0 || px >= src.m_Width || py >= src.m_Height) continue;
                const float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
                const float* p = src.PixelAt(px, py);
                for (int k = 0; k < 4; ++k) out[k] += p[k] * w;
            }
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const Vec2 s = inv.Apply({x + (i + 0.5f) / n, y + (j + 0.5f) / n});
                    float v[4];
                    sample(s.x, s.y, v);
                    for (int k = 0; k < 4; ++k) acc[k] += v[k];
                }
            // Averages the samples and applies the opacity in one factor. The samples are already
            // premultiplied, so the blend below needs no further multiplication by alpha.
            const float w = opacity / static_cast<float>(n * n);
            float* d = PixelAt(x, y);
            const float keep = 1 - acc[3] * w;
            for (int k = 0; k < 4; ++k) d[k] = acc[k] * w + d[k] * keep;
        }
}

engine::RgbaImage Canvas::ToImage(bool dither) const {
    static constexpr float kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    engine::RgbaImage image(m_Width, m_Height);
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * m_Width + x) * 4;
            // The 4 × 4 pattern replaces the rounding offset of 0.5 with values from 0.03125 to
            // 0.96875. A level of 100.25 then rounds up on 4 of every 16 pixels and averages out
            // right, which hides banding in smooth gradients. Exact 0 and 255 stay put.
            const float offset = dither ? (kBayer[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.0f : 0.5f;
            const float a = m_Pixels[i + 3];
            auto level = [&](float v) {
                return static_cast<std::uint8_t>(
                    std::min(255.0f, std::floor(Clamp01(v) * 255.0f + offset)));
            };
            // Divides the alpha back out, since the image holds straight colour; a fully
            // transparent pixel is written as black to avoid dividing by zero.
            for (int k = 0; k < 3; ++k)
                image.pixels[i + k] = level(a > 0 ? m_Pixels[i + k] / a : 0);
            image.pixels[i + 3] = level(a);
        }
    return image;
}

// Premultiplies on the way in, the reverse of ToImage. A channel of 200 with alpha 128 is stored
// as about 0.394.
Canvas Canvas::FromImage(const engine::RgbaImage& image) {
    Canvas c(image.width, image.height);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        const float a = image.pixels[i + 3] / 255.0f;
        for (int k = 0; k < 3; ++k) c.m_Pixels[i + k] = image.pixels[i + k] / 255.0f * a;
        c.m_Pixels[i + 3] = a;
    }
    return c;
}

// Mixes the bits so that neighbouring inputs give unrelated outputs. Each step is reversible, so
// different inputs never collide; 0 maps to 0.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float ValueNoise(float x, float y, std::uint32_t seed) {
    // floor keeps cells continuous across zero: x = -0.3 falls in cell -1 at 0.7, where a cast
    // would put it in cell 0.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    auto lattice = [&](int i, int j) {
        return static_cast<float>(Hash(static_cast<std::uint32_t>(i) * 0x9E3779B1u ^
                                       Hash(static_cast<std::uint32_t>(j) + seed)) &
                                  0xffff) /
               65535.0f;
    };
    float tx = x - fx, ty = y - fy;
    // Smoothstep easing, which flattens the slope at the cell borders so the grid does not show as
    // creases; 0.25 becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
    const float top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
    const float bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// Sums octaves of doubled frequency and halved weight. Needs at least one octave, since the sum is
// divided by the total weight, 0.875 for three, to stay between 0 and 1.
float FractalNoise(float x, float y, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // A separate seed per octave keeps the layers from repeating the same lattice values,
        // which would otherwise line up around the origin.
        sum += ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u) * weight;
        total += weight;
        x *= 2, y *= 2, weight *= 0.5f;
    }
    return sum / total;
}

}  // namespace quillory::lindrel::themegen
