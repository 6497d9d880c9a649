#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "engine/sdl/DrawList.h"
#include "engine/sdl/PixelRect.h"

namespace quillory::engine {

// The parts of the output that must be drawn again for a frame to show its picture, the rest
// still holding the picture of the frame before: a few rectangles, none overlapping another.
//
// Rectangles that overlap are joined into the box around them, so that anything drawn wholly
// inside one rectangle meets no other. Beyond `mostAreas` rectangles the two whose box adds the
// fewest pixels are joined; once the rectangles cover more than `wholeShare` of the output
// the whole output is damaged, drawn in one pass as a full frame is.
class DamageRegion {
public:
    DamageRegion(int outputWidth, int outputHeight, std::size_t mostAreas = 8,
                 double wholeShare = 0.6);

    // Damages a rectangle (the part of it within the output; an empty one adds nothing).
    void Add(PixelRect box);
    void AddWhole();

    bool Whole() const { return m_Whole; }
    bool Empty() const { return !m_Whole && m_Areas.empty(); }
    // The rectangles to draw again; the one output rectangle when Whole.
    const std::vector<PixelRect>& Areas() const { return m_Areas; }

private:
    void JoinOverlapping(PixelRect box);

    PixelRect m_Output;
    std::size_t m_MostAreas;
    double m_WholeShare;
    bool m_Whole = false;
    std::vector<PixelRect> m_Areas;
};

// Damages where two draw lists of one layer (both in drawing order, through the same camera)
// may draw different pixels: the bounds of each item that only one of them holds, and of each
// item the other draws in another order against the items around it. Equal items are
// interchangeable, so a list rebuilt item for item in the same order damages nothing.
// `bounds` gives the output pixels an item may touch.
void AddListDamage(std::span<const DrawList::Item> before, std::span<const DrawList::Item> after,
                   const std::function<PixelRect(const DrawList::Item&)>& bounds,
                   DamageRegion& damage);

// A hash of everything that makes two items equal (equal items hash the same).
std::size_t HashOf(const DrawList::Item& item);

}  // namespace quillory::engine
