#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/sdl/CenteredRect.h"

namespace quillory::engine {

using TriggerAreaId = std::uint32_t;

// A box-shaped trigger area in world units. The viewing axis is z (growing away from the
// camera); `z` is the box's centre on it and `depth` its full extent.
struct TriggerArea {
    CenteredRect rect{};
    float z = 0.0f;
    float depth = 0.0f;
    // Layer index 0 to 31; queries select layers by the mask bit 1 << layer.
    std::uint32_t layer = 0;
    // Free tag for the caller (for example the view that owns the area).
    std::uint64_t owner = 0;
    bool enabled = true;
};

struct TriggerHit {
    TriggerAreaId id = 0;
    std::uint64_t owner = 0;
    // How far the cast box travelled along z before it met the area (0 when they overlapped
    // from the start).
    float distance = 0.0f;
};

// Registered trigger areas and the overlap queries against them. Pure geometry: no rendering,
// no physics step. Areas that only touch along an edge do not overlap.
class TriggerAreas {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    TriggerAreaId Add(const TriggerArea& area);
    // Unknown ids are ignored.
    void Remove(TriggerAreaId id);
    void SetRect(TriggerAreaId id, CenteredRect rect);
    void SetEnabled(TriggerAreaId id, bool enabled);
    const TriggerArea* Find(TriggerAreaId id) const;
    std::size_t Size() const { return m_Entries.size(); }

    // Areas on the masked layers whose rectangle overlaps `rect`, whatever their z. Each enabled
    // area appears once, in the order the areas were added.
    std::vector<TriggerHit> Overlap(CenteredRect rect, std::uint32_t layerMask = AllLayers) const;

    // Casts a box of the given rectangle and depth, centred at `z`, along +z for up to
    // `maxDistance` world units; returns every enabled area on the masked layers it meets, once
    // each, nearest first (ties in the order the areas were added).
    std::vector<TriggerHit> BoxCast(CenteredRect rect, float z, float depth,
                                    float maxDistance = Unlimited,
                                    std::uint32_t layerMask = AllLayers) const;

private:
    struct Entry {
        TriggerAreaId id;
        TriggerArea area;
    };
    Entry* FindEntry(TriggerAreaId id);

    // Kept in id order (ids only grow), so lookups are a binary search.
    std::vector<Entry> m_Entries;
    TriggerAreaId m_NextId = 1;
};

}  // namespace quillory::engine
