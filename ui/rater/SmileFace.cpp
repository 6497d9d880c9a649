#include "ui/rater/SmileFace.h"

#include <algorithm>
#include <cmath>

#include "interface/layer/Panel.h"
#include "interface/layer/UiStyle.h"

namespace quillory::lindrel::rater {

namespace {

constexpr float kEaseSeconds = 0.33f;

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void SmileFace::SetRate(float rate, bool instant) {
    m_Target = std::clamp(rate, 0.0f, 5.0f);
    if (instant) m_Shown = m_Target;
}

void SmileFace::Update(float dt) {
    // Five steps of rate in a third of a second at most: the whole range eases as one step.
    const float step = 5.0f * dt / kEaseSeconds;
    if (m_Shown < m_Target)
        m_Shown = std::min(m_Target, m_Shown + step);
    else
        m_Shown = std::max(m_Target, m_Shown - step);
}

double SmileFace::UpdateDueIn() const {
    return m_Shown != m_Target ? 0.0 : Element::UpdateDueIn();
}

void SmileFace::Draw(ui::DrawContext& context) const {
    const ui::Rect own = Rect().OwnRect();
    const float size = std::min(own.width, own.height);
    const float cx = own.x + own.width * 0.5f;
    const float cy = own.y + own.height * 0.5f;
    const float mood = m_Shown / 5.0f;  // 0 frown .. 1 smile
    const engine::Color face = Mix(ui::style::Hex(0xE58A5B), ui::style::Gold, mood);
    const engine::Color ink = ui::style::Hex(0x5B3A12);
    auto disc = [&](float x, float y, float radius, engine::Color color) {
        DrawRoundedBox(context, Rect(), ui::Rect{x - radius, y - radius, 2 * radius, 2 * radius},
                       radius, color);
    };
    disc(cx, cy - size * 0.02f, size * 0.5f, ui::style::GoldDeep);
    disc(cx, cy, size * 0.49f, face);
    // The eyes, rounder as the mood lifts.
    const float eye = size * (0.05f + 0.015f * mood);
    disc(cx - size * 0.17f, cy + size * 0.12f, eye, ink);
    disc(cx + size * 0.17f, cy + size * 0.12f, eye, ink);
    // The mouth: dots along a curve whose ends rise with the mood and fall below a middle one.
    const float curve = (mood - 0.5f) * 2.0f * size * 0.12f;
    const float mouthY = cy - size * 0.2f;
    const float half = size * 0.22f;
    constexpr int kDots = 15;
    for (int i = 0; i < kDots; ++i) {
        const float t = -1.0f + 2.0f * static_cast<float>(i) / (kDots - 1);
        disc(cx + t * half, mouthY + curve * t * t, size * 0.03f, ink);
    }
}

}  // namespace quillory::lindrel::rater
