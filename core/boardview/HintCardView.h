#pragma once

#include "core/boardview/CardView.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/core/Tween.h"
#include "engine/sdl/DrawList.h"

namespace quillory::lindrel {

// A ghost card of a hint: a see-through copy of a card's face flying to where the hint would
// put it, returned to the pool a moment later.
class HintCardView : public engine::Component {
public:
    static constexpr float Alpha = 0.7f;

    // Shows `sprite` with drawing order `order`; the ghost is live (not despawned).
    void Load(CardImage sprite, int order);
    // Flies from where it is to `target` over `seconds`.
    void FlyTo(engine::Vec3 target, float seconds);
    // Returns the ghost to the pool after `seconds` (a new call replaces a pending one).
    void Despawn(float seconds);
    bool Despawned() const { return m_Despawned; }

    // Draws the ghost; `size` is the card's world size before its scale. `fallback` draws a
    // ghost whose image has no texture.
    void Draw(engine::DrawList& list, engine::Vec2 size, const CardView* fallback,
              const CardFallbackStyle& style) const;
    const CardImage& Sprite() const { return m_Renderer; }
    int Order() const { return m_Order; }

protected:
    void OnDisable() override;

private:
    engine::Task DespawnAfter(float seconds);

    CardImage m_Renderer;
    int m_Order = 0;
    engine::TaskHandle m_DespawnHandle;
    engine::TweenRef m_Flight;
    bool m_Despawned = true;
};

}  // namespace quillory::lindrel
