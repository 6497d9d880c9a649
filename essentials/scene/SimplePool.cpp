/*
 * Recycles scene objects through one pool per template name, held in a process-wide map. Spawning
 * pops a stack of inactive objects and instantiates the template only when the stack yields none;
 * despawning finds the way back through the PoolMember attached at creation. The links run both
 * ways: a destroyed object is removed from its pool's lists, and Reset cuts the members' links
 * before the pools are freed.
 */
#include "essentials/scene/SimplePool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "essentials/log/Log.h"

namespace brackenkit::essentials {

using quillory::engine::Engine;
using quillory::engine::SceneObject;
using quillory::engine::Vec3;

// qty only reserves stack space, with negatives taken as 0; no object is built here.
SimplePool::Pool::Pool(std::string templateName, SceneObject* container, int qty)
    : m_Template(std::move(templateName)),
      m_Container(container),
      m_InitialCapacity(static_cast<std::size_t>(std::max(qty, 0))) {
    m_Inactive.reserve(m_InitialCapacity);
}

// Slots cleared by Forget stay in the stack until Spawn pops them, so its size may be too high:
// {a, null, c} counts as 2.
std::size_t SimplePool::Pool::InactiveCount() const {
    return static_cast<std::size_t>(std::count_if(m_Inactive.begin(), m_Inactive.end(),
                                                  [](SceneObject* o) { return o != nullptr; }));
}

SceneObject* SimplePool::Pool::Spawn(Vec3 position, float rotation) {
    SceneObject* obj = nullptr;
    while (obj == nullptr && !m_Inactive.empty()) {
        obj = m_Inactive.back();
        m_Inactive.pop_back();
        // Destroyed while it waited: its slot was cleared, or it is on its way out.
        if (obj != nullptr && obj->IsDestroyed()) obj = nullptr;
    }
    if (obj == nullptr) {
        Engine* engine = Engine::Current();
        if (engine == nullptr) return nullptr;
        obj = engine->Instantiate(m_Template);
        if (obj == nullptr) return nullptr;
        obj->SetName(m_Template + " (" + std::to_string(m_NextId) + ")");
        // Advances only after a successful build, so a failed one uses up no number.
        ++m_NextId;
        PoolMember& member = obj->AddComponent<PoolMember>();
        member.myPool = this;
        m_Members.push_back(&member);
    }
    // Detached first, so that the local position and rotation set next are relative to no parent;
    // activated last, once the object is in place.
    obj->SetParent(nullptr);
    obj->SetLocalPosition(position);
    obj->SetLocalRotation(rotation);
    obj->SetActive(true);
    return obj;
}

void SimplePool::Pool::DespawnObj(SceneObject& obj) {
    obj.SetActive(false);
    obj.SetParent(m_Container);
    // A second entry for the same object would let two Spawn calls hand it out at once.
    if (std::find(m_Inactive.begin(), m_Inactive.end(), &obj) != m_Inactive.end()) {
        LogError("Object is already in Inactive pool!");
        return;
    }
    m_Inactive.push_back(&obj);
}

void SimplePool::Pool::Forget(PoolMember& member) {
    // Cleared rather than erased: the stack order of the others stays.
    std::replace(m_Inactive.begin(), m_Inactive.end(), &member.Object(),
                 static_cast<SceneObject*>(nullptr));
    std::erase(m_Members, &member);
}

// The scene objects themselves are left alive. With its link null, a later Despawn of one destroys
// it instead of pooling it.
void SimplePool::Pool::Disown() {
    for (PoolMember* member : m_Members) member->myPool = nullptr;
    m_Members.clear();
    m_Inactive.clear();
}

std::unordered_map<std::string, std::unique_ptr<SimplePool::Pool>>& SimplePool::Pools() {
    static std::unordered_map<std::string, std::unique_ptr<Pool>> pools;
    return pools;
}

void SimplePool::Init(const std::string& templateName, SceneObject* container, int qty) {
    if (templateName.empty()) return;
    auto& pools = Pools();
    // The first call for a name decides container and capacity; later calls leave the existing
    // pool unchanged.
    if (!pools.count(templateName))
        pools.emplace(templateName, std::make_unique<Pool>(templateName, container, qty));
}

void SimplePool::Preload(const std::string& templateName, SceneObject* container, int qty) {
    Init(templateName, container, qty);
    Pool* pool = GetPool(templateName);
    if (pool == nullptr) return;
    // Every spawn happens before the first return. Returning each object at once would make the
    // next Spawn pop it again, so a qty of 3 on an empty pool would build one object, not three.
    // Objects already inactive count towards qty.
    std::vector<SceneObject*> made;
    for (int i = 0; i < qty; ++i) {
        if (SceneObject* obj = pool->Spawn(Vec3{}, 0.0f)) made.push_back(obj);
    }
    for (SceneObject* obj : made) Despawn(*obj);
}

SceneObject* SimplePool::Spawn(const std::string& templateName, Vec3 position, float rotation) {
    Init(templateName, nullptr, DEFAULT_POOL_SIZE);
    Pool* pool = GetPool(templateName);
    return pool ? pool->Spawn(position, rotation) : nullptr;
}

void SimplePool::Despawn(SceneObject& obj) {
    PoolMember* member = obj.GetComponent<PoolMember>();
    // Covers both an object built outside the pools and one whose pool was dropped by Reset.
    if (member == nullptr || member->myPool == nullptr) {
        LogInfo("Object '" + obj.Name() + "' wasn't spawned from a pool. Destroying it instead.");
        obj.Destroy();
        return;
    }
    member->myPool->DespawnObj(obj);
}

SimplePool::Pool* SimplePool::GetPool(std::string_view templateName) {
    auto& pools = Pools();
    auto at = pools.find(std::string(templateName));
    return at == pools.end() ? nullptr : at->second.get();
}

void SimplePool::Reset() {
    // Pooled objects that outlive this must not call back into a pool.
    for (auto& entry : Pools()) entry.second->Disown();
    Pools().clear();
}

}  // namespace brackenkit::essentials
