#include "interface/layer/Panel.h"

#include <algorithm>

#include "interface/layer/Canvas.h"

namespace quillory::lindrel::ui {

namespace {

ui::Rect Inflate(const ui::Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2.0f * by, r.height + 2.0f * by};
}

}  // namespace

void DrawRoundedBox(DrawContext& context, const RectTransform& rect, const ui::Rect& own,
                    float cornerRadius, engine::Color fill, float outlineWidth,
                    engine::Color outline, const Shadow* shadow) {
    if (own.width <= 0.0f || own.height <= 0.0f) return;
    const float scale = rect.WorldScale().y;
    const ui::Rect world = rect.ToWorld(own);
    const float radius = cornerRadius * scale;

    if (shadow != nullptr && shadow->color.a > 0.0f) {
        // Rings that grow and fade give a soft edge with nothing but filled rectangles.
        constexpr int Rings = 5;
        const ui::Rect moved{world.x + shadow->offset.x * scale, world.y + shadow->offset.y * scale,
                             world.width, world.height};
        for (int k = Rings; k >= 1; --k) {
            const float grow = shadow->spread * scale * static_cast<float>(k) / Rings;
            engine::Color c = shadow->color;
            c.a *= context.alpha / Rings;
            context.Add(
                engine::RectDraw{Inflate(moved, grow - shadow->spread * scale * 0.4f).ToCentered(),
                                 radius + grow, c});
        }
    }
    const float outlinePixels = outlineWidth * scale;
    if (outlinePixels > 0.0f && outline.a > 0.0f) {
        context.Add(
            engine::RectDraw{world.ToCentered(), radius, WithAlpha(outline, context.alpha)});
        const ui::Rect inner = Inflate(world, -outlinePixels);
        if (inner.width > 0.0f && inner.height > 0.0f) {
            context.Add(engine::RectDraw{inner.ToCentered(), std::max(radius - outlinePixels, 0.0f),
                                         WithAlpha(fill, context.alpha)});
        }
        return;
    }
    if (fill.a <= 0.0f) return;
    context.Add(engine::RectDraw{world.ToCentered(), radius, WithAlpha(fill, context.alpha)});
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
    if (m_Value <= 0.0f) return;
    const ui::Rect inner{own.x + m_Inset, own.y + m_Inset, own.width - 2.0f * m_Inset,
                         own.height - 2.0f * m_Inset};
    // The fill never gets narrower than its own height, so its rounded ends stay round.
    const float width = std::max(inner.width * m_Value, std::min(inner.height, inner.width));
    const float x = Rect().Mirrored() ? inner.Right() - width : inner.x;
    DrawRoundedBox(context, Rect(), {x, inner.y, width, inner.height}, inner.height * 0.5f, m_Fill);
}

Backdrop::Backdrop(std::string name, engine::Color color)
    : Element(std::move(name)), m_Color(color) {
    Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
}

void Backdrop::OnTap(const engine::PointerEvent&) {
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
