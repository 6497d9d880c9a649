#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/sdl/TriggerAreas.h"

namespace quillory::lindrel {

class CardView;
class PileView;

// The drop test: the piles' drop areas (trigger boxes on one layer) and the cast that finds the
// ones a card's image meets.
class BoardRaycaster : public engine::Component {
public:
    // The layer of the pile drop areas.
    static constexpr std::uint32_t PileLayer = 8;

    std::uint32_t PileMask() const { return m_PileMask; }

    // The drop area of `pile`, a box of `rect` (world units) centred at depth `z`.
    engine::TriggerAreaId AddArea(const PileView& pile, engine::CenteredRect rect, float z,
                                  float depth);
    void SetArea(engine::TriggerAreaId id, engine::CenteredRect rect);
    void SetEnabled(engine::TriggerAreaId id, bool enabled);
    void RemoveArea(engine::TriggerAreaId id);
    const engine::TriggerAreas& Areas() const { return m_Areas; }

    // The pile views whose drop areas a box the size of the card's image (`cardSize` times the
    // card's scale), centred on the card and 0.05 deep, meets when cast along the viewing axis;
    // each view at most once.
    std::vector<PileView*> GetOverlapPiles(const CardView& card, engine::Vec2 cardSize) const;

private:
    std::uint32_t m_PileMask = 1u << PileLayer;
    engine::TriggerAreas m_Areas;
};

}  // namespace quillory::lindrel
