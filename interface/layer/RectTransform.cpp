/*
 * Computes where interface elements land on screen. Setters store the authored values and mark the
 * transform and its descendants dirty; nothing is laid out until a getter asks. The first read
 * then runs Recompute, which reads the parent through its own getters and so brings the ancestors
 * up to date first. Recompute leaves a rectangle in the parent's space, an own-to-world matrix and
 * the mirroring state, and the world queries are derived from these. The caches are mutable, so
 * even a const read may write to this transform and its ancestors.
 */
#include "interface/layer/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillory::lindrel::ui {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

Rect Rect::Intersect(const Rect& other) const {
    const float left = std::max(Left(), other.Left());
    const float bottom = std::max(Bottom(), other.Bottom());
    const float right = std::min(Right(), other.Right());
    const float top = std::min(Top(), other.Top());
    // Rectangles that only share an edge count as not meeting, although Contains treats edges as
    // inside.
    if (right <= left || top <= bottom) return {left, bottom, 0.0f, 0.0f};
    return {left, bottom, right - left, top - bottom};
}

Affine2 Affine2::Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    const float inv = 1.0f / det;
    Affine2 r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The translation is undone after the linear part, so it has to pass through the inverted
    // matrix. For scale 2 and translation 10, a becomes 0.5 and tx -5: 3 maps to 16, and 16 back
    // to 8 - 5 = 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine2 Affine2::Trs(Vec2 translation, float rotationDegrees, Vec2 scale) {
    float cs = 1.0f;
    float sn = 0.0f;
    // Quarter turns are common (arrows, rotated icons) and should map edges onto edges exactly.
    const float turns = rotationDegrees / 90.0f;
    if (turns == std::round(turns)) {
        // The remainder of a negative number is negative in C++, hence the added 4: -90 degrees
        // gives turns -1, then -1 + 4 = 3, which picks cosine 0 and sine -1.
        const int quarter = ((static_cast<int>(turns) % 4) + 4) % 4;
        constexpr float Cos[] = {1.0f, 0.0f, -1.0f, 0.0f};
        constexpr float Sin[] = {0.0f, 1.0f, 0.0f, -1.0f};
        cs = Cos[quarter];
        sn = Sin[quarter];
    } else {
        const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    Affine2 r;
    r.a = cs * scale.x;
    r.b = sn * scale.x;
    r.c = -sn * scale.y;
    r.d = cs * scale.y;
    r.tx = translation.x;
    r.ty = translation.y;
    return r;
}

// The children are unlinked by writing their parent pointer directly; calling SetParent on them
// would erase from m_Children while this loop walks it.
RectTransform::~RectTransform() {
    SetParent(nullptr);
    for (RectTransform* child : m_Children) {
        child->m_Parent = nullptr;
        child->MarkDirty();
    }
}

void RectTransform::SetAnchorMin(Vec2 v) {
    m_AnchorMin = v;
    MarkDirty();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    m_AnchorMax = v;
    MarkDirty();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    m_AnchorMin = min;
    m_AnchorMax = max;
    MarkDirty();
}
void RectTransform::SetPivot(Vec2 v) {
    m_Pivot = v;
    MarkDirty();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    m_AnchoredPosition = v;
    MarkDirty();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    m_SizeDelta = v;
    MarkDirty();
}
void RectTransform::SetLocalRotation(float degrees) {
    m_Rotation = degrees;
    MarkDirty();
}
void RectTransform::SetLocalScale(Vec2 v) {
    m_Scale = v;
    MarkDirty();
}

void RectTransform::SetMirrorsSubtree(bool on) {
    if (m_MirrorSubtree == on) return;
    m_MirrorSubtree = on;
    MarkDirty();
}

void RectTransform::SetMirrorable(bool on) {
    if (m_Mirrorable == on) return;
    m_Mirrorable = on;
    MarkDirty();
}

Vec2 RectTransform::OffsetMin() const {
    return m_AnchoredPosition - Mul(m_SizeDelta, m_Pivot);
}

Vec2 RectTransform::OffsetMax() const {
    return m_AnchoredPosition + Mul(m_SizeDelta, Vec2{1.0f - m_Pivot.x, 1.0f - m_Pivot.y});
}

// The size absorbs the whole move and the position the share on the far side of the pivot, which
// leaves OffsetMax unchanged. With size 100, pivot 0.5 and position 0 the offsets are -50 and 50;
// setting the minimum to -30 gives size 80 and position 10, so the maximum is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 delta = v - OffsetMin();
    m_SizeDelta = m_SizeDelta - delta;
    m_AnchoredPosition = m_AnchoredPosition + Mul(delta, Vec2{1.0f - m_Pivot.x, 1.0f - m_Pivot.y});
    MarkDirty();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 delta = v - OffsetMax();
    m_SizeDelta = m_SizeDelta + delta;
    m_AnchoredPosition = m_AnchoredPosition + Mul(delta, m_Pivot);
    MarkDirty();
}

// Because the pivot equals the anchor, `position` is the gap between matching points: at {1, 1}
// with {-10, -10}, the top-right corner sits 10 pixels inside the parent's.
void RectTransform::Place(Vec2 at, Vec2 size, Vec2 position) {
    m_AnchorMin = at;
    m_AnchorMax = at;
    m_Pivot = at;
    m_SizeDelta = size;
    m_AnchoredPosition = position;
    MarkDirty();
}

void RectTransform::Stretch(Vec2 anchorMin, Vec2 anchorMax, float left, float bottom, float right,
                            float top) {
    m_AnchorMin = anchorMin;
    m_AnchorMax = anchorMax;
    const Vec2 offsetMin{left, bottom};
    // Offsets grow right and up, so insets from the right and top edges turn negative. The pivot
    // is kept: insets of 10 left and 20 right with pivot 0.5 give a size delta of -30 and a
    // position of 10 - 15 = -5.
    const Vec2 offsetMax{-right, -top};
    m_SizeDelta = offsetMax - offsetMin;
    m_AnchoredPosition = offsetMin + Mul(m_SizeDelta, m_Pivot);
    MarkDirty();
}

bool RectTransform::SetParent(RectTransform* parent) {
    // Starting at `parent` itself also catches self-parenting. A cycle would make Recompute
    // recurse without end. The check precedes any change, so a refusal leaves the tree as it was.
    for (const RectTransform* p = parent; p != nullptr; p = p->m_Parent) {
        if (p == this) return false;
    }
    if (m_Parent != nullptr) {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_Parent = parent;
    if (parent != nullptr) parent->m_Children.push_back(this);
    // Needed even though no local value changed: the new parent may itself be dirty, and a clean
    // child under it would break the rule MarkDirty relies on.
    MarkDirty();
    return true;
}

// Sibling order does not enter the layout, so nothing is marked dirty.
void RectTransform::SetAsLastSibling() {
    if (m_Parent == nullptr) return;
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
}

void RectTransform::MarkDirty() {
    // A dirty transform always has dirty descendants (a child is only brought up to date after
    // its parent), so the walk can stop at the first one already marked.
    if (m_Dirty) return;
    m_Dirty = true;
    for (RectTransform* child : m_Children) child->MarkDirty();
}

void RectTransform::Recompute() const {
    Rect parentRect{};
    Affine2 parentWorld{};
    bool mirrored = false;
    if (m_Parent != nullptr) {
        parentRect = m_Parent->OwnRect();
        parentWorld = m_Parent->LocalToWorld();
        // m_ChildrenMirrored is read without a check, which is valid only because OwnRect above
        // has just updated the parent.
        mirrored = m_Mirrorable && m_Parent->m_ChildrenMirrored;
    }
    Vec2 anchorMin = m_AnchorMin;
    Vec2 anchorMax = m_AnchorMax;
    Vec2 pivot = m_Pivot;
    Vec2 position = m_AnchoredPosition;
    float rotation = m_Rotation;
    if (mirrored) {
        // The reflection about the parent's centre line of the authored placement; the span
        // and the size stay the same, so only the x values flip.
        anchorMin.x = 1.0f - m_AnchorMax.x;
        // Both anchors read the authored members, not the locals, since they swap: 0.1 and 0.4
        // become 0.6 and 0.9.
        anchorMax.x = 1.0f - m_AnchorMin.x;
        pivot.x = 1.0f - m_Pivot.x;
        position.x = -m_AnchoredPosition.x;
        rotation = -m_Rotation;
    }
    // The parent's own rectangle is measured from its pivot, the origin parentWorld expects, so
    // all points below are in that space. For a parent 200 wide with pivot 0.5, anchors 0 to 1
    // span -100 to 100; size delta -30 and position -5 give size 170, pivot point -5 and left edge
    // -90.
    const Vec2 anchorMinPoint = parentRect.Min() + Mul(parentRect.Size(), anchorMin);
    const Vec2 anchorMaxPoint = parentRect.Min() + Mul(parentRect.Size(), anchorMax);
    const Vec2 span = anchorMaxPoint - anchorMinPoint;
    const Vec2 size = span + m_SizeDelta;
    const Vec2 pivotPoint = anchorMinPoint + Mul(span, pivot) + position;
    const Vec2 min = pivotPoint - Mul(size, pivot);
    m_LocalRect = {min.x, min.y, size.x, size.y};
    m_World = parentWorld * Affine2::Trs(pivotPoint, rotation, m_Scale);
    // OwnRect needs the pivot as laid out; the authored one would shift a mirrored element whose
    // pivot is off centre.
    m_LaidPivotX = pivot.x;
    m_Mirrored = mirrored;
    m_ChildrenMirrored = m_MirrorSubtree || mirrored;
    m_Dirty = false;
}

Rect RectTransform::LocalRect() const {
    Update();
    return m_LocalRect;
}

Rect RectTransform::OwnRect() const {
    Update();
    return {-m_LocalRect.width * m_LaidPivotX, -m_LocalRect.height * m_Pivot.y, m_LocalRect.width,
            m_LocalRect.height};
}

const Affine2& RectTransform::LocalToWorld() const {
    Update();
    return m_World;
}

void RectTransform::WorldCorners(Vec2 (&corners)[4]) const {
    const Rect own = OwnRect();
    const Affine2& m = LocalToWorld();
    corners[0] = m.Apply({own.Left(), own.Bottom()});
    corners[1] = m.Apply({own.Left(), own.Top()});
    corners[2] = m.Apply({own.Right(), own.Top()});
    corners[3] = m.Apply({own.Right(), own.Bottom()});
}

Rect RectTransform::WorldRect() const {
    return ToWorld(OwnRect());
}

float RectTransform::WorldRotation() const {
    const Affine2& m = LocalToWorld();
    // Taken from the mapped x axis alone, so a negative x scale reads as a half turn.
    return std::atan2(m.b, m.a) * 180.0f / std::numbers::pi_v<float>;
}

Rect RectTransform::ToWorld(const Rect& own) const {
    const Affine2& m = LocalToWorld();
    const Vec2 corners[4] = {m.Apply({own.Left(), own.Bottom()}), m.Apply({own.Left(), own.Top()}),
                             m.Apply({own.Right(), own.Top()}),
                             m.Apply({own.Right(), own.Bottom()})};
    Vec2 min = corners[0];
    Vec2 max = corners[0];
    for (const Vec2& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
    return Rect::FromMinMax(min, max);
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    const Affine2& m = LocalToWorld();
    // Inverse returns the identity for such a matrix, which would test the screen point as if it
    // were already in own space.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // scaled to nothing
    const Vec2 local = LocalToWorld().Inverse().Apply(world);
    return OwnRect().Contains(local);
}

Vec2 RectTransform::WorldScale() const {
    const Affine2& m = LocalToWorld();
    // Lengths carry no sign, so a negative scale comes out positive.
    return {std::hypot(m.a, m.b), std::hypot(m.c, m.d)};
}

}  // namespace quillory::lindrel::ui
