/*
 * Registers pile drop areas as trigger boxes and finds those that a card's scaled image meets.
 * AddArea stores the address of the pile view in the box and GetOverlapPiles turns it back into a
 * pointer, so an area must be removed before its view is destroyed.
 */
#include "core/boardview/BoardRaycaster.h"

#include <algorithm>

#include "core/boardview/CardView.h"
#include "core/boardview/PileView.h"
#include "engine/core/SceneObject.h"

namespace quillory::lindrel {

engine::TriggerAreaId BoardRaycaster::AddArea(const PileView& pile, engine::CenteredRect rect,
                                              float z, float depth) {
    engine::TriggerArea area;
    area.rect = rect;
    area.z = z;
    area.depth = depth;
    // The layer has to be the one in m_PileMask, or the cast in GetOverlapPiles would pass the
    // area by.
    area.layer = PileLayer;
    area.owner = reinterpret_cast<std::uint64_t>(&pile);
    return m_Areas.Add(area);
}

void BoardRaycaster::SetArea(engine::TriggerAreaId id, engine::CenteredRect rect) {
    m_Areas.SetRect(id, rect);
}

void BoardRaycaster::SetEnabled(engine::TriggerAreaId id, bool enabled) {
    m_Areas.SetEnabled(id, enabled);
}

void BoardRaycaster::RemoveArea(engine::TriggerAreaId id) {
    m_Areas.Remove(id);
}

std::vector<PileView*> BoardRaycaster::GetOverlapPiles(const CardView& card,
                                                       engine::Vec2 cardSize) const {
    const engine::Vec3 p = card.GetTransformPosition();
    const engine::Vec3 s = card.Object().LocalScale();
    const engine::CenteredRect box{{p.x, p.y}, {cardSize.x * s.x, cardSize.y * s.y}};
    // The cast starts in front of every drop area, so depth never hides one.
    constexpr float kFront = -1000.0f;
    std::vector<PileView*> piles;
    for (const engine::TriggerHit& hit :
         m_Areas.BoxCast(box, kFront, 0.05f, engine::TriggerAreas::Unlimited, m_PileMask)) {
        // This cast relies on AddArea having stored the address of a PileView; another kind of
        // owner on this layer would break it.
        auto* pile = reinterpret_cast<PileView*>(hit.owner);
        if (std::find(piles.begin(), piles.end(), pile) == piles.end()) piles.push_back(pile);
    }
    return piles;
}

}  // namespace quillory::lindrel
