#pragma once

#include "engine/core/Vector.h"
#include "engine/sdl/CenteredRect.h"

namespace quillory::engine {

// An orthographic 2-D camera. It looks at `Position()` (world units) and shows
// 2 × `OrthographicSize()` world units from the bottom to the top of the viewport, whatever the
// viewport's width; the visible width follows from the viewport's aspect ratio.
//
// Screen positions are pixels with the origin at the viewport's top-left corner and y growing
// downwards; world positions have y growing upwards.
class OrthoCamera {
public:
    OrthoCamera() = default;
    // `orthographicSize`: half the visible height in world units (default 5).
    OrthoCamera(float orthographicSize, int viewportWidth, int viewportHeight);

    Vec2 Position() const { return m_Position; }
    void SetPosition(Vec2 world) { m_Position = world; }

    float OrthographicSize() const { return m_OrthographicSize; }
    // Sizes of zero or less are ignored: they would collapse the view to nothing.
    void SetOrthographicSize(float halfHeight);

    int ViewportWidth() const { return m_ViewportWidth; }
    int ViewportHeight() const { return m_ViewportHeight; }
    // Negative sizes count as 0; a camera with an empty viewport maps every screen point to its
    // position and every world point to the viewport's corner.
    void SetViewport(int width, int height);

    // Pixels per world unit (0 for an empty viewport).
    float PixelsPerUnit() const;
    // Width over height of the viewport (1 for an empty viewport).
    float Aspect() const;

    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    // World-unit lengths to pixels and back.
    float WorldToPixels(float worldLength) const { return worldLength * PixelsPerUnit(); }
    float PixelsToWorld(float pixels) const;

    // The part of the world the viewport shows.
    CenteredRect VisibleWorldRect() const;

private:
    Vec2 m_Position;
    float m_OrthographicSize = 5.0f;
    int m_ViewportWidth = 0;
    int m_ViewportHeight = 0;
};

}  // namespace quillory::engine
