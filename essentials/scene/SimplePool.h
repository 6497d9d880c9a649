#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"

namespace brackenkit::essentials {

class PoolMember;

// Pools of scene objects built from named templates (Engine::RegisterTemplate),
// in the engine Engine::Current(). A despawned object is deactivated and kept
// for the next spawn of its template instead of being destroyed; pools keep
// every object ever returned. Main thread only.
class SimplePool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    class Pool {
    public:
        Pool(std::string templateName, quillory::engine::SceneObject* container, int qty);

        // A returned object (the last one returned first, skipping any destroyed
        // meanwhile) or a new one named "<template> (<n>)"; detached from any
        // parent, placed, activated. Null when the template cannot be built.
        quillory::engine::SceneObject* Spawn(quillory::engine::Vec3 position, float rotation);
        // Deactivates obj, parents it under the container (or makes it a root)
        // and keeps it; an object already kept is logged and kept once.
        void DespawnObj(quillory::engine::SceneObject& obj);

        const std::string& TemplateName() const { return m_Template; }
        quillory::engine::SceneObject* Container() const { return m_Container; }
        int NextId() const { return m_NextId; }
        std::size_t InactiveCount() const;
        std::size_t InitialCapacity() const { return m_InitialCapacity; }

    private:
        friend class PoolMember;
        friend class SimplePool;
        // Called as a pooled object is destroyed, so no dangling pointer stays in the stack.
        void Forget(PoolMember& member);
        // Cuts every member's link back to this pool, which is going away.
        void Disown();

        int m_NextId = 1;
        std::vector<quillory::engine::SceneObject*> m_Inactive;  // top = back
        std::vector<PoolMember*> m_Members;                      // every live object made
        std::string m_Template;
        quillory::engine::SceneObject* m_Container;
        std::size_t m_InitialCapacity;
    };

    // Creates the template's pool if it has none yet (an empty name makes none).
    static void Init(const std::string& templateName, quillory::engine::SceneObject* container,
                     int qty);
    // Init, then spawns qty objects at the origin and returns them all to the pool.
    static void Preload(const std::string& templateName, quillory::engine::SceneObject* container,
                        int qty);
    static quillory::engine::SceneObject* Spawn(const std::string& templateName,
                                                quillory::engine::Vec3 position, float rotation);
    // Returns obj to the pool that made it; an object no pool made is
    // destroyed, with a log line.
    static void Despawn(quillory::engine::SceneObject& obj);

    // The template's pool, or null.
    static Pool* GetPool(std::string_view templateName);
    // Forgets every pool. Pools hold objects of the engine that made them:
    // call this when that engine goes away, before another one is used.
    static void Reset();

private:
    static std::unordered_map<std::string, std::unique_ptr<Pool>>& Pools();
};

// Added to every object a pool creates: the pool it goes back to.
class PoolMember final : public quillory::engine::Component {
public:
    SimplePool::Pool* myPool = nullptr;

protected:
    void OnDestroy() override {
        if (myPool) myPool->Forget(*this);
    }
};

}  // namespace brackenkit::essentials
