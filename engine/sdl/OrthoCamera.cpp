/*
 * Converts between world units and screen pixels from a centre position, half the visible height
 * and a viewport size. Both directions share PixelsPerUnit, and the setters keep the size positive
 * and the viewport non-negative, so its division is well defined.
 */
#include "engine/sdl/OrthoCamera.h"

#include <algorithm>

namespace quillory::engine {

OrthoCamera::OrthoCamera(float orthographicSize, int viewportWidth, int viewportHeight) {
    SetOrthographicSize(orthographicSize);
    SetViewport(viewportWidth, viewportHeight);
}

void OrthoCamera::SetOrthographicSize(float halfHeight) {
    if (halfHeight > 0.0f) m_OrthographicSize = halfHeight;
}

void OrthoCamera::SetViewport(int width, int height) {
    m_ViewportWidth = std::max(width, 0);
    m_ViewportHeight = std::max(height, 0);
}

// A height of 1080 with size 5 gives 1080 / 10 = 108 pixels per unit.
float OrthoCamera::PixelsPerUnit() const {
    return static_cast<float>(m_ViewportHeight) / (2.0f * m_OrthographicSize);
}

float OrthoCamera::Aspect() const {
    if (m_ViewportWidth == 0 || m_ViewportHeight == 0) return 1.0f;
    return static_cast<float>(m_ViewportWidth) / static_cast<float>(m_ViewportHeight);
}

// The y term is subtracted because the screen's y grows downwards. At 1920×1080, size 5 and
// position (0, 0), world (1, 2) lands on (960 + 108, 540 - 216) = (1068, 324).
Vec2 OrthoCamera::WorldToScreen(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    return {(world.x - m_Position.x) * ppu + static_cast<float>(m_ViewportWidth) * 0.5f,
            static_cast<float>(m_ViewportHeight) * 0.5f - (world.y - m_Position.y) * ppu};
}

Vec2 OrthoCamera::ScreenToWorld(Vec2 screen) const {
    const float ppu = PixelsPerUnit();
    // A viewport of zero height has no scale to divide by.
    if (ppu <= 0.0f) return m_Position;
    return {m_Position.x + (screen.x - static_cast<float>(m_ViewportWidth) * 0.5f) / ppu,
            m_Position.y + (static_cast<float>(m_ViewportHeight) * 0.5f - screen.y) / ppu};
}

float OrthoCamera::PixelsToWorld(float pixels) const {
    const float ppu = PixelsPerUnit();
    return ppu <= 0.0f ? 0.0f : pixels / ppu;
}

CenteredRect OrthoCamera::VisibleWorldRect() const {
    const float height = 2.0f * m_OrthographicSize;
    return {m_Position, {height * Aspect(), height}};
}

}  // namespace quillory::engine
