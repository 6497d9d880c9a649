/*
 * Keeps scene objects in a tree and derives their world transform and activation from it.
 * Position, rotation and scale are stored relative to the parent, so world values are computed on
 * demand along the parent chain. An object is listed either among its parent's children or among
 * its scene's roots, and SetParent moves it between those lists. Changes of parent or active flag
 * end in RefreshActivation, which caches the inherited state and informs the engine.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace quillory::engine {
namespace {

// Turns about z and leaves z itself alone: (1, 0, 0) by 90 degrees gives about (0, 1, 0).
Vec3 Rotate(Vec3 p, float degrees) {
    if (degrees == 0.0f) return p;
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {static_cast<float>(c * p.x - s * p.y), static_cast<float>(s * p.x + c * p.y), p.z};
}

// A zero scale has no inverse, so that coordinate becomes 0 instead of infinity or NaN.
float SafeDivide(float value, float by) {
    return by != 0.0f ? value / by : 0.0f;
}

}  // namespace

SceneObject::SceneObject(Engine& engine, std::string name, Scene& scene)
    : m_Engine(&engine), m_Scene(&scene), m_Name(std::move(name)) {}

SceneObject::~SceneObject() = default;

Scene& SceneObject::GetScene() const {
    const SceneObject* root = this;
    while (root->m_Parent) root = root->m_Parent;
    return *root->m_Scene;
}

// The order is scale, rotate, translate, then the parent's own mapping. For a root with scale 2,
// rotation 90 and position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally
// (5, 2, 0).
Vec3 SceneObject::LocalToWorld(Vec3 point) const {
    const Vec3 scaled{point.x * m_LocalScale.x, point.y * m_LocalScale.y, point.z * m_LocalScale.z};
    const Vec3 inParent = Rotate(scaled, m_LocalRotation) + m_LocalPosition;
    return m_Parent ? m_Parent->LocalToWorld(inParent) : inParent;
}

// Undoes LocalToWorld in reverse order, with the outermost parent undone first.
Vec3 SceneObject::WorldToLocal(Vec3 point) const {
    const Vec3 inParent = m_Parent ? m_Parent->WorldToLocal(point) : point;
    const Vec3 unrotated = Rotate(inParent - m_LocalPosition, -m_LocalRotation);
    return {SafeDivide(unrotated.x, m_LocalScale.x), SafeDivide(unrotated.y, m_LocalScale.y),
            SafeDivide(unrotated.z, m_LocalScale.z)};
}

Vec3 SceneObject::WorldPosition() const {
    return m_Parent ? m_Parent->LocalToWorld(m_LocalPosition) : m_LocalPosition;
}

void SceneObject::SetWorldPosition(Vec3 position) {
    m_LocalPosition = m_Parent ? m_Parent->WorldToLocal(position) : position;
}

Vec3 SceneObject::WorldScale() const {
    Vec3 scale = m_LocalScale;
    for (const SceneObject* p = m_Parent; p; p = p->m_Parent)
        scale = {scale.x * p->m_LocalScale.x, scale.y * p->m_LocalScale.y,
                 scale.z * p->m_LocalScale.z};
    return scale;
}

float SceneObject::WorldRotation() const {
    float degrees = m_LocalRotation;
    for (const SceneObject* p = m_Parent; p; p = p->m_Parent) degrees += p->m_LocalRotation;
    return degrees;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == m_Parent) return;
    // A descendant as parent would close a loop, and the walks up the parent chain would never
    // end.
    for (const SceneObject* p = parent; p; p = p->m_Parent)
        if (p == this) return;
    // Position and scene are read while the old links stand. A child's own m_Scene may be stale,
    // so the root's scene is needed if this object becomes a root.
    const Vec3 world = WorldPosition();
    Scene& scene = GetScene();
    if (m_Parent) {
        std::erase(m_Parent->m_Children, this);
    } else {
        std::erase(m_Scene->m_Roots, this);
    }
    m_Parent = parent;
    if (parent) {
        parent->m_Children.push_back(this);
    } else {
        m_Scene = &scene;
        scene.m_Roots.push_back(this);
    }
    // Needs the new m_Parent in place, as it converts into that parent's space. Local rotation and
    // scale stay unchanged.
    if (keepWorldPosition) SetWorldPosition(world);
    RefreshActivation();
}

// Looks at direct children only; among equal names the first in child order wins.
SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (SceneObject* child : m_Children)
        if (!child->m_Destroyed && child->m_Name == name) return child;
    return nullptr;
}

void SceneObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    RefreshActivation();
}

void SceneObject::Destroy() {
    m_Engine->RequestDestroy(*this);
}

bool SceneObject::IsBuilding() const {
    for (const SceneObject* o = this; o; o = o->m_Parent)
        if (o->m_Building) return true;
    return false;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.m_Object = this;
    m_Components.push_back(std::move(component));
    // The component is linked and stored before its hooks run. On an inactive object it waits for
    // RefreshActivation.
    if (m_ActiveInHierarchy && !IsBuilding()) m_Engine->AwakeAndEnable(added);
}

// Puts each parent ahead of its children, which RefreshActivation relies on.
void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (SceneObject* child : m_Children) child->CollectSubtree(out);
}

void SceneObject::RefreshActivation() {
    // The subtree is collected first: the hooks called below may change the hierarchy, and
    // the walk must not follow a list they change.
    std::vector<SceneObject*> subtree;
    CollectSubtree(subtree);
    for (SceneObject* o : subtree) {
        // The parent's flag is already up to date here, because parents come first in the list.
        const bool active = o->m_ActiveSelf && (!o->m_Parent || o->m_Parent->m_ActiveInHierarchy);
        if (active == o->m_ActiveInHierarchy) continue;
        o->m_ActiveInHierarchy = active;
        if (active) {
            if (!o->IsBuilding()) m_Engine->AwakeAndEnable(*o);
        } else {
            // The size is read again on each pass because the hooks may add components.
            for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
                Component& c = *o->m_Components[i];
                if (c.m_Live) {
                    m_Engine->ComponentBecameInactive(c);
                } else {
                    m_Engine->Tasks().StopOwner(&c);  // started in Awake, before OnEnable
                }
            }
        }
    }
}

}  // namespace quillory::engine
