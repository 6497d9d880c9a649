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
// A rectangle added is joined with a rectangle it meets when they share half or more of the
// smaller one; else it keeps only its parts that no rectangle holds yet (unless added uncut),
// so that every pixel lies in one rectangle at most and is drawn once. Beyond
// `mostAreas` rectangles the two whose box adds the fewest pixels are joined (with any the box
// then meets); once the rectangles cover more than `wholeShare` of the output the whole output
// is damaged, drawn in one pass as a full frame is.
class DamageRegion {
public:
    DamageRegion(int outputWidth, int outputHeight, std::size_t mostAreas = 32,
                 double wholeShare = 0.6);

    // Damages a rectangle (the part of it within the output; an empty one adds nothing).
    void Add(PixelRect box);
    // Damages a rectangle that stays whole within one rectangle of the region: joined with the
    // rectangles added uncut that it meets, the others giving up what it holds.
    void AddUncut(PixelRect box);
    void AddWhole();

    bool Whole() const { return m_Whole; }
    bool Empty() const { return !m_Whole && m_Areas.empty(); }
    // The rectangles to draw again; the one output rectangle when Whole.
    const std::vector<PixelRect>& Areas() const { return m_Areas; }

private:
    // Adds `box` joined with every rectangle it meets.
    void JoinOverlapping(PixelRect box);
    // Joins rectangles down to `mostAreas`, or damages the whole output past `wholeShare`.
    void Settle();
    void Remove(std::size_t i);

    PixelRect m_Output;
    std::size_t m_MostAreas;
    double m_WholeShare;
    bool m_Whole = false;
    std::vector<PixelRect> m_Areas;
    std::vector<bool> m_Uncut;  // for each area: it holds a box added uncut, to be kept whole
};

// Where an item may draw, and whether its box must stay whole within one area: an item that
// drawn in pieces would show other pixels along their seam than drawn once.
struct ItemDamage {
    ItemDamage(PixelRect b, bool whole = false) : box(b), keepWhole(whole) {}
    PixelRect box;
    bool keepWhole = false;
};

// Damages where two draw lists of one layer (both in drawing order, through the same camera)
// may draw different pixels: the bounds of each item that only one of them holds, and of each
// item the other draws in another order against the items around it. Equal items are
// interchangeable, so a list rebuilt item for item in the same order damages nothing.
// `bounds` gives the output pixels an item may touch, and whether they stay whole.
void AddListDamage(std::span<const DrawList::Item> before, std::span<const DrawList::Item> after,
                   const std::function<ItemDamage(const DrawList::Item&)>& bounds,
                   DamageRegion& damage);

// A hash of everything that makes two items equal (equal items hash the same).
std::size_t HashOf(const DrawList::Item& item);

}  // namespace quillory::engine
