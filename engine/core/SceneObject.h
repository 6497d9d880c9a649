#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace quillory::engine {

class Engine;
class Scene;

// An object in a scene: a name, a transform, an active flag, child objects and components.
// Created and owned by the Engine (CreateObject, Instantiate); never delete one yourself, call
// Destroy, which takes effect at the frame's end point.
class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    Engine& GetEngine() const { return *m_Engine; }
    // The scene of the object's root.
    Scene& GetScene() const;

    // Transform, relative to the parent (to the world for a root). Rotation is in degrees,
    // counter-clockwise about the z axis; scale multiplies before rotation.
    Vec3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vec3 position) { m_LocalPosition = position; }
    Vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vec3 scale) { m_LocalScale = scale; }
    float LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(float degrees) { m_LocalRotation = degrees; }
    // In world space, through every parent.
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    Vec3 WorldScale() const;
    float WorldRotation() const;
    // Maps a point in this object's local space to world space, and back.
    Vec3 LocalToWorld(Vec3 point) const;
    Vec3 WorldToLocal(Vec3 point) const;

    SceneObject* Parent() const { return m_Parent; }
    const std::vector<SceneObject*>& Children() const { return m_Children; }
    // Re-parents the object (nullptr: make it a root of its current scene), as the last child.
    // With `keepWorldPosition` its world position stays where it was. Setting a descendant (or
    // itself) as parent is ignored. Activation follows the new parent at once.
    void SetParent(SceneObject* parent, bool keepWorldPosition = false);
    SceneObject* FindChild(std::string_view name) const;

    bool ActiveSelf() const { return m_ActiveSelf; }
    // Active itself and every parent active; only then do its components run.
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    // Destroys the object, its children and components at the frame's end point (OnDisable,
    // OnDestroy, deletion). From now on it is no longer found by the engine's searches, its
    // components get no Start or Update, and the tasks and tweens they or the object own are
    // stopped at once.
    void Destroy();
    bool IsDestroyed() const { return m_Destroyed; }

    // Adds a component constructed from `args`. On an active object it is awoken and enabled at
    // once (while a template builds the object, when the build ends).
    template <class T, class... Args>
    requires std::is_base_of_v<Component, T> T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_Components)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : m_Components)
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
        return found;
    }
    // This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* own = GetComponent<T>()) return own;
        for (auto* child : m_Children)
            if (auto* found = child->GetComponentInChildren<T>()) return found;
        return nullptr;
    }
    std::size_t ComponentCount() const { return m_Components.size(); }

private:
    friend class Engine;
    friend class Component;
    SceneObject(Engine& engine, std::string name, Scene& scene);

    void Attach(std::unique_ptr<Component> component);
    void RefreshActivation();
    bool IsBuilding() const;
    void CollectSubtree(std::vector<SceneObject*>& out);

    Engine* m_Engine;
    Scene* m_Scene;  // meaningful on roots; children report their root's
    std::string m_Name;
    Vec3 m_LocalPosition{};
    Vec3 m_LocalScale{1.0f, 1.0f, 1.0f};
    float m_LocalRotation = 0.0f;
    SceneObject* m_Parent = nullptr;
    std::vector<SceneObject*> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Destroyed = false;  // destroy requested
    bool m_Dead = false;       // destroyed at the end point, awaiting deletion
    bool m_Building = false;   // a template is adding components; lifecycle waits for it
};

}  // namespace quillory::engine
