#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/sdl/CenteredRect.h"

namespace quillory::lindrel::ui {

using engine::Vec2;

// An axis-aligned rectangle in interface pixels: origin at the bottom-left corner of the screen,
// y growing upwards (the space of a pixel-space draw layer).
struct Rect {
    float x = 0.0f;  // left edge
    float y = 0.0f;  // bottom edge
    float width = 0.0f;
    float height = 0.0f;

    constexpr float Left() const { return x; }
    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y; }
    constexpr float Top() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    Rect Intersect(const Rect& other) const;
    engine::CenteredRect ToCentered() const { return {Center(), Size()}; }
    static Rect FromMinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A 2-D affine map: (x, y) -> (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Maps a direction (no translation).
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The inverse map; the identity when this one collapses the plane (a zero scale).
    Affine2 Inverse() const;
    // this ∘ other: applies `other` first.
    Affine2 operator*(const Affine2& other) const;
    // Translation, then rotation (degrees, counter-clockwise), then scale: T·R·S.
    static Affine2 Trs(Vec2 translation, float rotationDegrees, Vec2 scale);
};

// The layout rectangle of one interface element, placed relative to its parent's rectangle.
//
// `anchorMin`/`anchorMax` are fractions of the parent's rectangle (0,0 its bottom-left, 1,1 its
// top-right). Where an anchor pair coincides on an axis the element has a fixed size on it
// (`sizeDelta`); where it spans, the element stretches with the parent and `sizeDelta` is what
// it adds to the span. `pivot` is a fraction of the element's own rectangle: the point that
// `anchoredPosition` places (relative to the point of the anchor span at the same fraction),
// and the point it rotates and scales about. `offsetMin`/`offsetMax` are the same placement
// told as the distances of the rectangle's corners from the anchor corners.
//
// A transform without a parent lays itself out against an empty rectangle at the origin: its
// rectangle is `sizeDelta` large with the pivot at `anchoredPosition` (the canvas root).
//
// Mirroring serves right-to-left interfaces: under a transform that mirrors its subtree
// (SetMirrorsSubtree), every descendant is placed as the reflection of its authored placement
// about its parent's vertical centre line: anchors x -> 1 - x (min and max trading places),
// pivot x -> 1 - x, anchored x -> -x and rotation -> -rotation. The authored values read back
// unchanged (AnchorMin(), Pivot(), ...), so code that moves an element keeps writing them as
// for a left-to-right layout; LocalRect, OwnRect and the world values are the mirrored ones.
// Scale is never reflected: what an element draws keeps its own orientation. A transform that
// is not mirrorable keeps its authored placement, and so does its whole subtree.
//
// Parent and children are not owned: the element tree owns its nodes. Destroying a transform
// detaches it from both sides. World values are cached and recomputed after any change to the
// transform or to one of its ancestors.
class RectTransform {
public:
    RectTransform() = default;
    ~RectTransform();
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Vec2 AnchorMin() const { return m_AnchorMin; }
    Vec2 AnchorMax() const { return m_AnchorMax; }
    Vec2 Pivot() const { return m_Pivot; }
    Vec2 AnchoredPosition() const { return m_AnchoredPosition; }
    Vec2 SizeDelta() const { return m_SizeDelta; }
    // Degrees, counter-clockwise as seen on screen, about the pivot.
    float LocalRotation() const { return m_Rotation; }
    Vec2 LocalScale() const { return m_Scale; }

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 v);

    // Corner distances from the anchor corners (pixels, before rotation and scale).
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    // Moves one corner, keeping the other where it is.
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // Lays the descendants out mirrored (see the class comment); off by default.
    void SetMirrorsSubtree(bool on);
    bool MirrorsSubtree() const { return m_MirrorSubtree; }
    // False keeps this transform and its subtree in their authored places under a mirrored
    // ancestor (a piece whose position means something by itself, left to right).
    void SetMirrorable(bool on);
    bool Mirrorable() const { return m_Mirrorable; }
    // Whether this transform's placement is reflected now: a mirrorable transform under a
    // mirrored parent.
    bool Mirrored() const {
        Update();
        return m_Mirrored;
    }
    // Whether the children are laid out mirrored: this transform mirrors its subtree, or it is
    // itself mirrored.
    bool MirrorsChildren() const {
        Update();
        return m_ChildrenMirrored;
    }

    // Convenience placements.
    // Fixed size, anchored at one point of the parent (anchor and pivot both `at`), moved by
    // `position`.
    void Place(Vec2 at, Vec2 size, Vec2 position = {});
    // Stretched over the anchor span with the given insets from its edges (left, bottom, right,
    // top).
    void Stretch(Vec2 anchorMin, Vec2 anchorMax, float left = 0, float bottom = 0, float right = 0,
                 float top = 0);

    RectTransform* Parent() const { return m_Parent; }
    const std::vector<RectTransform*>& Children() const { return m_Children; }
    // Appends this transform to `parent`'s children (null detaches). Keeps the local values, so
    // the world rectangle follows the new parent. Refuses (returns false) a parent that is this
    // transform or one of its descendants.
    bool SetParent(RectTransform* parent);
    // Moves this transform to the end of its parent's children (drawn last, on top).
    void SetAsLastSibling();

    // The rectangle in the parent's local space, relative to the parent's pivot, before this
    // transform's own rotation and scale.
    Rect LocalRect() const;
    // The rectangle relative to the own pivot (so x = -width·pivot.x): what drawing code fills.
    Rect OwnRect() const;
    // Own space to screen pixels.
    const Affine2& LocalToWorld() const;
    // The four world corners: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vec2 (&corners)[4]) const;
    // The world rectangle: exact without rotation, else the bounds of the world corners.
    Rect WorldRect() const;
    // A rectangle of the own space (see OwnRect) in world pixels, as bounds like WorldRect.
    Rect ToWorld(const Rect& own) const;
    // The world rotation in degrees, counter-clockwise.
    float WorldRotation() const;
    // Whether a screen point falls in the rotated, scaled rectangle.
    bool ContainsWorldPoint(Vec2 world) const;
    // Overall world scale along x and y (the lengths of the mapped unit axes).
    Vec2 WorldScale() const;

private:
    void MarkDirty();
    // Brings the cached layout up to date; inline, since it is asked on every read and is
    // nearly always already current.
    void Update() const {
        if (m_Dirty) Recompute();
    }
    void Recompute() const;

    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_Pivot{0.5f, 0.5f};
    Vec2 m_AnchoredPosition{};
    Vec2 m_SizeDelta{100.0f, 100.0f};
    float m_Rotation = 0.0f;
    Vec2 m_Scale{1.0f, 1.0f};
    bool m_MirrorSubtree = false;
    bool m_Mirrorable = true;

    RectTransform* m_Parent = nullptr;
    std::vector<RectTransform*> m_Children;

    mutable bool m_Dirty = true;
    mutable Rect m_LocalRect{};
    mutable Affine2 m_World{};
    // The pivot's x as laid out (reflected when mirrored), and the mirroring state of the last
    // layout.
    mutable float m_LaidPivotX = 0.5f;
    mutable bool m_Mirrored = false;
    mutable bool m_ChildrenMirrored = false;
};

}  // namespace quillory::lindrel::ui
