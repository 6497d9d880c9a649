/*
 * Turns the simplest elements into rectangle draws. Panel and ProgressBar go through
 * DrawRoundedBox, which scales reference-pixel sizes to world pixels and multiplies colours by the
 * canvas alpha; Backdrop adds a square-cornered box of its own. Drawing is const and keeps no
 * state, so a setter shows at the next draw. Backdrop also forwards taps, first to its callback
 * and then to the canvas.
 */
#include "interface/layer/Panel.h"

#include <algorithm>

#include "interface/layer/Canvas.h"

namespace quillory::lindrel::ui {

void DrawRoundedBox(DrawContext& context, const RectTransform& rect, const ui::Rect& own,
                    float cornerRadius, engine::Color fill, float outlineWidth,
                    engine::Color outline, const Shadow* shadow) {
    if (own.width <= 0.0f || own.height <= 0.0f) return;
    // The y scale alone sizes the radius, outline and shadow, so corners stay circular when x and
    // y are scaled differently.
    const float scale = rect.WorldScale().y;
    const ui::Rect world = rect.ToWorld(own);
    // One item for the shadow, the outline and the fill: the renderer makes them one image.
    engine::RectDraw box{world.ToCentered(), cornerRadius * scale, WithAlpha(fill, context.alpha)};
    if (shadow != nullptr && shadow->color.a > 0.0f) {
        box.shadowOffset = shadow->offset * scale;
        box.shadowSpread = shadow->spread * scale;
        box.shadowColor = WithAlpha(shadow->color, context.alpha);
    }
    if (outlineWidth * scale > 0.0f && outline.a > 0.0f) {
        box.outlineWidth = outlineWidth * scale;
        box.outlineColor = WithAlpha(outline, context.alpha);
    }
    // A box with a transparent fill is still added when its outline or shadow shows.
    if (box.color.a <= 0.0f && !box.HasOutline() && !box.HasShadow()) return;
    context.Add(box);
}

void Panel::Draw(DrawContext& context) const {
    DrawRoundedBox(context, Rect(), Rect().OwnRect(), m_CornerRadius, m_Color, m_OutlineWidth,
                   m_OutlineColor, &m_Shadow);
}

void ProgressBar::SetValue(float value) {
    m_Value = std::clamp(value, 0.0f, 1.0f);
}

void ProgressBar::Draw(DrawContext& context) const {
    const ui::Rect own = Rect().OwnRect();
    const float radius = own.height * 0.5f;
    DrawRoundedBox(context, Rect(), own, radius, m_Track);
    // Has to come before the minimum width below, or an empty bar would still show a round dot.
    if (m_Value <= 0.0f) return;
    const ui::Rect inner{own.x + m_Inset, own.y + m_Inset, own.width - 2.0f * m_Inset,
                         own.height - 2.0f * m_Inset};
    // The fill never gets narrower than its own height, so its rounded ends stay round.
    const float width = std::max(inner.width * m_Value, std::min(inner.height, inner.width));
    // With an inner rectangle from -100 to 100 and a fill 50 wide, the fill starts at -100, or at
    // 50 when mirrored.
    const float x = Rect().Mirrored() ? inner.Right() - width : inner.x;
    DrawRoundedBox(context, Rect(), {x, inner.y, width, inner.height}, inner.height * 0.5f, m_Fill);
}

Backdrop::Backdrop(std::string name, engine::Color color)
    : Element(std::move(name)), m_Color(color) {
    Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
}

void Backdrop::OnTap(const engine::PointerEvent&) {
    // A tap on a backdrop that is not interactable is still swallowed, because TakesPointer stays
    // true; it just has no effect.
    if (!InteractableInHierarchy()) return;
    if (onTap) onTap();
    if (!m_Operation.empty()) {
        if (Canvas* canvas = GetCanvas()) canvas->PressOperation(m_Operation);
    }
}

void Backdrop::Draw(DrawContext& context) const {
    if (m_Color.a <= 0.0f) return;
    context.Add(
        engine::RectDraw{Rect().WorldRect().ToCentered(), 0.0f, WithAlpha(m_Color, context.alpha)});
}

}  // namespace quillory::lindrel::ui
