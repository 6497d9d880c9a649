/*
 * Keeps boxes in one id-sorted vector and answers overlap queries by testing them one by one.
 * Edits by id go through a shared binary search, so they rely on that order. Both queries filter
 * by enabled flag, layer and rectangle; the cast adds a z test and a sort by distance.
 */
#include "engine/sdl/TriggerAreas.h"

#include <algorithm>

namespace quillory::engine {
namespace {

bool RectsOverlap(const CenteredRect& a, const CenteredRect& b) {
    return a.Left() < b.Right() && b.Left() < a.Right() && a.Bottom() < b.Top() &&
           b.Bottom() < a.Top();
}

bool OnMaskedLayer(const TriggerArea& area, std::uint32_t mask) {
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined. Layer
    // 3 is matched by a mask containing 8.
    return area.layer < 32 && (mask & (1u << area.layer)) != 0;
}

}  // namespace

TriggerAreaId TriggerAreas::Add(const TriggerArea& area) {
    const TriggerAreaId id = m_NextId++;
    // Appending keeps the vector sorted, as each new id is larger than those before it.
    m_Entries.push_back({id, area});
    return id;
}

TriggerAreas::Entry* TriggerAreas::FindEntry(TriggerAreaId id) {
    auto it = std::lower_bound(m_Entries.begin(), m_Entries.end(), id,
                               [](const Entry& e, TriggerAreaId key) { return e.id < key; });
    // The search stops at the first id not below the key, which for a removed id is a later entry,
    // hence the equality check. The pointer lasts only until entries are added or removed.
    return it != m_Entries.end() && it->id == id ? &*it : nullptr;
}

const TriggerArea* TriggerAreas::Find(TriggerAreaId id) const {
    auto* entry = const_cast<TriggerAreas*>(this)->FindEntry(id);
    return entry ? &entry->area : nullptr;
}

void TriggerAreas::Remove(TriggerAreaId id) {
    if (Entry* entry = FindEntry(id))
        m_Entries.erase(m_Entries.begin() + (entry - m_Entries.data()));
}

void TriggerAreas::SetRect(TriggerAreaId id, CenteredRect rect) {
    if (Entry* entry = FindEntry(id)) entry->area.rect = rect;
}

void TriggerAreas::SetEnabled(TriggerAreaId id, bool enabled) {
    if (Entry* entry = FindEntry(id)) entry->area.enabled = enabled;
}

std::vector<TriggerHit> TriggerAreas::Overlap(CenteredRect rect, std::uint32_t layerMask) const {
    std::vector<TriggerHit> hits;
    for (const Entry& e : m_Entries) {
        if (e.area.enabled && OnMaskedLayer(e.area, layerMask) && RectsOverlap(rect, e.area.rect))
            hits.push_back({e.id, e.area.owner, 0.0f});
    }
    return hits;
}

std::vector<TriggerHit> TriggerAreas::BoxCast(CenteredRect rect, float z, float depth,
                                              float maxDistance, std::uint32_t layerMask) const {
    // The cast box sweeps the z interval [z - depth/2, z + depth/2 + maxDistance]. An area is met
    // when its rectangle overlaps in x and y and its z interval meets the swept one; the
    // distance is how far the box's front face travels before touching the area's near face.
    const float castNear = z - depth * 0.5f;
    const float castFront = z + depth * 0.5f;
    // A negative distance counts as 0, leaving only the box's starting interval.
    const float sweptFar = castFront + std::max(maxDistance, 0.0f);
    std::vector<TriggerHit> hits;
    for (const Entry& e : m_Entries) {
        const TriggerArea& a = e.area;
        if (!a.enabled || !OnMaskedLayer(a, layerMask) || !RectsOverlap(rect, a.rect)) continue;
        const float areaNear = a.z - a.depth * 0.5f;
        const float areaFar = a.z + a.depth * 0.5f;
        // Touching faces count here, unlike rectangle edges. With z 0, depth 2 and maxDistance 5,
        // the sweep covers -1 to 6; an area at z 7 with depth 2 starts at 6 and is met at distance
        // 5.
        if (areaFar < castNear || areaNear > sweptFar) continue;
        hits.push_back({e.id, a.owner, std::max(areaNear - castFront, 0.0f)});
    }
    // A stable sort is needed to keep equal distances in the order of the entries.
    std::stable_sort(hits.begin(), hits.end(), [](const TriggerHit& l, const TriggerHit& r) {
        return l.distance < r.distance;
    });
    return hits;
}

}  // namespace quillory::engine
