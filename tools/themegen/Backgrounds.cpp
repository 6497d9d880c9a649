/*
 * Paints a table background one pixel at a time. The id picks a texture and two colours and also
 * seeds the noise, so the same id and size give the same picture. Broad noise is first sampled on
 * a coarse grid; the pixel loop then reads it back, adds the texture's finer detail and turns the
 * sum into a small brightness offset. That offset shades a blend of the rim and centre colours
 * chosen by distance from the lit spot.
 */
#include "tools/themegen/Backgrounds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace quillory::lindrel::themegen {
namespace {

// A new texture needs a case in both switches of DrawBackground: without one in the first its
// broad noise is a flat 0.5, and without one in the second it shows only the vignette.
enum class Texture { Felt, Wood, Linen, Marble, Silk, Damask };

struct TableDesign {
    Texture texture;
    std::uint32_t centre, edge;  // lit middle and shaded rim
    // Read by the marble case alone; setting it for another texture changes nothing.
    float strength = 1;          // texture contrast
};

// Built on the first call and kept for the whole run, so references and iterators into it stay
// valid. The "bg_1" entry must remain, because the fallback lookup throws without it.
const std::map<std::string, TableDesign>& Designs() {
    static const std::map<std::string, TableDesign> designs = {
        {"bg_1", {Texture::Felt, 0x2E8B57, 0x0F3D27}},
        {"bg_16", {Texture::Felt, 0x2D6FA3, 0x0E2C4C}},
        {"bg_17", {Texture::Felt, 0x8E2C3A, 0x3A0E16}},
        {"bg_18", {Texture::Felt, 0x5B3F8C, 0x22143F}},
        {"bg_19", {Texture::Felt, 0x1F8A8A, 0x0A3838}},
        {"bg_20", {Texture::Felt, 0x4A5560, 0x1A1F25}},
        {"bg_21", {Texture::Linen, 0x3E7C4F, 0x16341F}},
        {"bg_22", {Texture::Linen, 0x2F5D8C, 0x10233A}},
        {"bg_23", {Texture::Silk, 0x7A4A8C, 0x2C1838}},
        {"bg_24", {Texture::Silk, 0x2B6E7A, 0x0D2B31}},
        {"bg_2", {Texture::Felt, 0x6B8E23, 0x26350B}},
        {"bg_5", {Texture::Linen, 0x9A5B2E, 0x3D200C}},
        {"bg_6", {Texture::Marble, 0x3C4A5E, 0x151B25, 0.9f}},
        {"bg_7", {Texture::Wood, 0x8A5A34, 0x3B2412}},
        {"bg_8", {Texture::Silk, 0x9C2F4E, 0x3A0F1E}},
        {"bg_9", {Texture::Felt, 0xB0703A, 0x4A2A10}},
        {"bg_10", {Texture::Marble, 0x2F5E52, 0x0F241F, 0.9f}},
        {"bg_11", {Texture::Wood, 0x5E3A24, 0x24140A}},
        {"bg_14", {Texture::Damask, 0x1E4E7A, 0x0A1C30}},
        {"bg_15", {Texture::Damask, 0x7A1E2E, 0x2A0810}},
    };
    return designs;
}

// An unknown id borrows the colours and texture of "bg_1", but its noise is still seeded from its
// own name.
TableDesign DesignFor(const std::string& id) {
    if (auto it = Designs().find(id); it != Designs().end()) return it->second;
    return Designs().at("bg_1");
}

// FNV-1a hash, relying on unsigned wraparound. The cast makes the result the same whether char is
// signed or not. Any change here alters the pattern of the tables.
std::uint32_t SeedOf(const std::string& id) {
    std::uint32_t h = 2166136261u;
    for (char ch : id) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    return h;
}

// A soft repeating ornament for the damask tables: a lobed rosette on a diagonal grid, as a value
// 0..1 without hard edges.
float Rosette(float x, float y, float cell) {
    // Offset from the middle of the cell. Adding 100 cells keeps fmod's operand positive for
    // moderately negative input. With cell 220, x = 250 leaves 30, so u is -80.
    const float u = std::fmod(x + 100 * cell, cell) - cell / 2;
    const float v = std::fmod(y + 100 * cell, cell) - cell / 2;
    const float r = std::hypot(u, v) / (cell / 2);
    const float a = std::atan2(v, u);
    // The ring's radius swings between 0.35 and 0.75 of the half cell, six times round, which
    // makes the lobes. Both terms have almost died out at the cell's border, so neighbouring cells
    // meet without a visible edge.
    const float petal = 0.55f + 0.2f * std::cos(a * 6);
    const float ring = std::exp(-std::pow((r - petal) * 9, 2.0f));
    const float dot = std::exp(-std::pow(r * 7, 2.0f));
    return std::min(1.0f, ring + dot);
}

// A slowly varying field sampled every `step` pixels and read back bilinearly: the broad noise of
// a table changes over hundreds of pixels, so computing it at every pixel would be wasted work.
class CoarseField {
public:
    // Two extra columns and rows: one for the partial cell that the division drops, one for the
    // right or lower neighbour that interpolation reads. Width 10 at step 4 gives columns at 0, 4,
    // 8 and 12, and pixel 9 reads the last two.
    template <class F>
    CoarseField(int width, int height, int step, F field)
        : m_Step(step), m_Columns(width / step + 2), m_Rows(height / step + 2) {
        m_Values.resize(static_cast<std::size_t>(m_Columns) * m_Rows);
        for (int j = 0; j < m_Rows; ++j)
            for (int i = 0; i < m_Columns; ++i)
                m_Values[static_cast<std::size_t>(j) * m_Columns + i] =
                    field(static_cast<float>(i * step), static_cast<float>(j * step));
    }
    // Takes pixels inside the size given to the constructor; nothing is range-checked. At step 4,
    // x = 6 lies in column 1 with tx = 0.5, an even mix of columns 1 and 2.
    float At(int x, int y) const {
        const int i = x / m_Step, j = y / m_Step;
        const float tx = static_cast<float>(x - i * m_Step) / m_Step;
        const float ty = static_cast<float>(y - j * m_Step) / m_Step;
        // Points at the cell's top left sample; adding m_Columns reaches the sample right below
        // it.
        const float* row = &m_Values[static_cast<std::size_t>(j) * m_Columns + i];
        const float top = row[0] + (row[1] - row[0]) * tx;
        const float bottom = row[m_Columns] + (row[m_Columns + 1] - row[m_Columns]) * tx;
        return top + (bottom - top) * ty;
    }

private:
    int m_Step, m_Columns, m_Rows;
    std::vector<float> m_Values;
};

}  // namespace

Canvas DrawBackground(const std::string& id, int width, int height) {
    const TableDesign d = DesignFor(id);
    const std::uint32_t seed = SeedOf(id);
    const Color centre = Hex(d.centre), edge = Hex(d.edge);
    Canvas c(width, height);
    // Texture features are sized against the short side so both orientations look alike.
    const float unit = static_cast<float>(std::min(width, height)) / 1080.0f;
    const float cx = width / 2.0f, cy = height * 0.45f;
    // Half the diagonal, while the lit spot sits a little above the middle, so the bottom corners
    // lie slightly beyond 1. The clamp on the light absorbs that.
    const float reach = std::hypot(width / 2.0f, height / 2.0f);
    // The broad noise of each texture, in units.
    const CoarseField broad(width, height, 4, [&](float x, float y) {
        // From pixels to units of a 1080 short side: when that side is 540, pixel 100 is unit 200,
        // so a feature keeps its share of the picture at any size.
        const float fx = x / unit, fy = y / unit;
        switch (d.texture) {
            case Texture::Felt:
                return FractalNoise(fx / 260, fy / 260, 3, seed);
            case Texture::Linen:
                return FractalNoise(fx / 300, fy / 300, 2, seed);
            case Texture::Silk:
                return FractalNoise(fx / 500, fy / 900, 2, seed);
            case Texture::Marble:
                return FractalNoise(fx / 380, fy / 380, 4, seed);
            case Texture::Wood:
                // Ten times longer across than down, which stretches the noise into horizontal
                // grain.
                return FractalNoise(fx / 900, fy / 90, 3, seed);
            case Texture::Damask:
                // The rosette is folded into the broad field, so the pixel loop needs no ornament
                // code of its own. It adds between about -0.23 and 0.53 to the noise.
                return (Rosette(fx, fy, 220) - 0.3f) * 0.75f +
                       FractalNoise(fx / 260, fy / 260, 2, seed);
        }
        return 0.5f;
    });
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float fx = x / unit, fy = y / unit;
            // Vignette: lit in the middle, falling off smoothly to the rim.
            const float r = std::hypot(x - cx, y - cy) / reach;
            // Halfway out, r = 0.5 gives 1 - 0.2875 = 0.71; the full rim colour is reached at r of
            // about 0.93.
            const float light = 1 - std::clamp(r * r * 1.15f, 0.0f, 1.0f);
            const float n = broad.At(x, y);
            float tex = 0;
            switch (d.texture) {
                case Texture::Felt:
                    // Broad mottling plus a fine nap a few pixels across.
                    tex = (n - 0.5f) * 0.12f +
                          (ValueNoise(fx / 2.5f, fy / 2.5f, seed ^ 0x5bd1e995u) - 0.5f) * 0.045f;
                    break;
                case Texture::Linen: {
                    const float warp = std::sin(fx * 0.9f) * 0.5f + 0.5f;
                    const float weft = std::sin(fy * 0.9f) * 0.5f + 0.5f;
                    // The product of the two thread waves averages 0.25, so subtracting that
                    // leaves the overall brightness unchanged.
                    tex = (warp * weft - 0.25f) * 0.07f + (n - 0.5f) * 0.1f;
                    break;
                }
                case Texture::Silk:
                    // The noise shifts the phase and bends what would be straight slanted bands; a
                    // change of 0.1 moves it by 0.6 radians.
                    tex = std::sin((fx * 0.35f + fy) / 140 + n * 6) * 0.06f;
                    break;
                case Texture::Marble: {
                    const float vein = std::fabs(std::sin((fx + fy * 0.6f) / 260 + n * 9));
                    const float v2 = (1 - vein) * (1 - vein), v4 = v2 * v2;
                    // The product is the tenth power of 1 - vein, so only a thin line stays
                    // bright: 0.22 where vein is 0, about 0.077 at 0.1 and next to nothing at 0.5.
                    tex = (v4 * v4 * v2 * 0.22f + (n - 0.5f) * 0.1f) * d.strength;
                    break;
                }
                case Texture::Wood: {
                    const float grain = std::sin(fy / 14 + n * 18);
                    tex = grain * 0.05f + (n - 0.5f) * 0.12f;
                    // Planks: a faint seam every 270 units.
                    const float seam = std::fabs(std::fmod(fy + 135, 270.0f) - 135);
                    // `seam` is the distance to the nearest multiple of 270. At fy = 271 it is 1,
                    // which darkens by 0.04; the effect ends 3 units away.
                    if (seam < 3) tex -= 0.06f * (1 - seam / 3);
                    break;
                }
                case Texture::Damask:
                    tex = (n - 0.5f) * 0.08f;
                    break;
            }
            // `tex` is a signed offset around a factor of 1, so the texture scales with the
            // vignette's colour instead of being painted over it.
            const Color col = Shade(Lerp(edge, centre, light), 1 + tex);
            float* p = c.PixelAt(x, y);
            p[0] = col.r, p[1] = col.g, p[2] = col.b, p[3] = 1;
        }
    }
    return c;
}

}  // namespace quillory::lindrel::themegen
