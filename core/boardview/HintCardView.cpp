/*
 * Shows a see-through card that glides to a target and goes back to the object pool after a delay.
 * FlyTo's tween writes the object's local position, which Draw reads whenever it runs. m_Despawned
 * ties the paths together: Load clears it, while Despawn, DespawnAfter and OnDisable set it, after
 * which Draw adds nothing. A pooled view therefore needs a new Load before it shows again.
 */
#include "core/boardview/HintCardView.h"

#include "engine/core/SceneObject.h"
#include "essentials/scene/SimplePool.h"

namespace quillory::lindrel {

void HintCardView::Load(CardImage sprite, int order) {
    m_Renderer = std::move(sprite);
    m_Order = order;
    m_Despawned = false;
}

void HintCardView::FlyTo(engine::Vec3 target, float seconds) {
    // Two tweens would both write the local position, so the running one ends before another
    // starts from the current place.
    if (m_Flight.IsActive()) m_Flight.Kill();
    m_Flight = Tweens()
                   .Vector3(this, Object().LocalPosition(), target, seconds,
                            [this](engine::Vec3 p) { Object().SetLocalPosition(p); })
                   .SetEase(engine::Ease::InOutQuad);
}

void HintCardView::Despawn(float seconds) {
    if (m_Despawned) return;
    if (seconds <= 0.0f || !IsActiveAndEnabled()) {
        // A delayed despawn started earlier must not fire once the object is back in the pool.
        m_DespawnHandle.Stop();
        m_Despawned = true;
        brackenkit::essentials::SimplePool::Despawn(Object());
        return;
    }
    StartTask(m_DespawnHandle, DespawnAfter(seconds));
}

engine::Task HintCardView::DespawnAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    m_Despawned = true;
    brackenkit::essentials::SimplePool::Despawn(Object());
}

void HintCardView::OnDisable() {
    // The engine drops the pending despawn with the view's tasks.
    if (m_Flight.IsActive()) m_Flight.Kill();
    m_Despawned = true;
}

void HintCardView::Draw(engine::DrawList& list, engine::Vec2 size, const CardView* fallback,
                        const CardFallbackStyle& style) const {
    if (m_Despawned) return;
    const engine::Vec3 p = Object().LocalPosition();
    const engine::Vec3 s = Object().LocalScale();
    if (m_Renderer.Texture) {
        list.Add(m_Order, engine::SpriteDraw{.texture = m_Renderer.Texture,
                                             .position = {p.x, p.y},
                                             .size = size,
                                             .scale = {s.x, s.y},
                                             .alpha = Alpha});
        return;
    }
    // Without a texture the ghost is the card's own face of shapes, drawn into a scratch list
    // and faded.
    if (!fallback) return;
    engine::DrawList scratch;
    fallback->Draw(scratch, size, style, CardDecor{});
    const engine::Vec3 from = fallback->GetTransformPosition();
    // The fallback draws itself at its own place, so its shapes move by the difference: a ghost at
    // x 5 and a card at x 2 give a shift of 3.
    const engine::Vec2 shift{p.x - from.x, p.y - from.y};
    for (const auto& item : scratch.Sorted()) {
        auto shape = item.shape;
        std::visit(
            [&](auto& drawn) {
                using T = std::decay_t<decltype(drawn)>;
                if constexpr (std::is_same_v<T, engine::SpriteDraw>) {
                    drawn.position = drawn.position + shift;
                    // Multiplying keeps shapes that were already faint in proportion: an alpha of
                    // 0.5 becomes 0.35.
                    drawn.alpha *= Alpha;
                } else if constexpr (std::is_same_v<T, engine::RectDraw>) {
                    drawn.rect.center = drawn.rect.center + shift;
                    drawn.color.a *= Alpha;
                } else {
                    drawn.position = drawn.position + shift;
                    drawn.color.a *= Alpha;
                }
            },
            shape);
        // All shapes share the ghost's order, so the face's own layering is carried only by the
        // sequence Sorted gives.
        std::visit([&](auto& drawn) { list.Add(m_Order, drawn); }, shape);
    }
}

}  // namespace quillory::lindrel
