/*
 * Moves values from a start to an end over frame time and hands them to setters. Tweens live in a
 * slot list whose freed entries are reused, and an id carries a generation so that a reference to
 * an ended tween finds nothing. Each update turns the frame clock into progress for the live
 * slots, then either applies a step or finishes the tween; killing goes through the same finish.
 * Callbacks run in the middle of this and may create or kill tweens, so slots are looked up by
 * index again afterwards.
 */
#include "engine/core/Tween.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace quillory::engine {

// Replaces the delay, which still counts from the tween's creation, so changing it on a moving
// tween shifts its progress. A default-made reference has no manager and does nothing.
TweenRef& TweenRef::SetDelay(float seconds) {
    if (auto* s = m_Manager ? m_Manager->Find(m_Id) : nullptr)
        s->delayNs = Time::ToNanoseconds(std::max(seconds, 0.0f));
    return *this;
}

TweenRef& TweenRef::SetEase(Ease ease) {
    if (auto* s = m_Manager ? m_Manager->Find(m_Id) : nullptr) s->ease = ease;
    return *this;
}

TweenRef& TweenRef::OnUpdate(std::function<void()> callback) {
    // A new shared object each time: replacing the callback while the old one runs leaves the
    // running one alive through the copy held in Apply.
    if (auto* s = m_Manager ? m_Manager->Find(m_Id) : nullptr)
        s->onUpdate = std::make_shared<const std::function<void()>>(std::move(callback));
    return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> callback) {
    if (auto* s = m_Manager ? m_Manager->Find(m_Id) : nullptr) s->onComplete = std::move(callback);
    return *this;
}

void TweenRef::Kill(bool complete) {
    if (m_Manager) m_Manager->Kill(m_Id, complete);
}

bool TweenRef::IsActive() const {
    return m_Manager && m_Manager->IsActive(m_Id);
}

TweenManager::TweenManager(const Time& time) : m_Time(time) {}

TweenRef TweenManager::Create(OwnerKey owner, const Values& from, const Values& to, int channels,
                              float duration, std::function<void(const Values&)> setter) {
    std::uint32_t index;
    // A reused slot was reset by Free, so its delay, ease and callbacks are back at their
    // defaults; only the generation carries over.
    if (!m_FreeSlots.empty()) {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& s = m_Slots[index];
    s.from = from;
    s.to = to;
    s.channels = channels;
    // A duration of 0 meets the end test in Update on the first step, so the division by it there
    // is not reached.
    s.durationNs = Time::ToNanoseconds(std::max(duration, 0.0f));
    s.startNs = m_Time.TotalNanoseconds();
    s.createdFrame = m_Time.FrameCount();
    s.owner = owner;
    s.setter = std::make_shared<const std::function<void(const Values&)>>(std::move(setter));
    s.alive = true;
    ++m_Active;
    return TweenRef(this, TweenId{index, s.generation});
}

TweenRef TweenManager::Float(OwnerKey owner, float from, float to, float duration,
                             std::function<void(float)> setter) {
    // One-channel values travel in element 0 of the four-float array; the wider factories fill
    // further elements in the same way.
    return Create(owner, {from}, {to}, 1, duration,
                  [setter = std::move(setter)](const Values& v) { setter(v[0]); });
}

TweenRef TweenManager::Vector2(OwnerKey owner, Vec2 from, Vec2 to, float duration,
                               std::function<void(Vec2)> setter) {
    return Create(owner, {from.x, from.y}, {to.x, to.y}, 2, duration,
                  [setter = std::move(setter)](const Values& v) {
                      setter({v[0], v[1]});
                  });
}

TweenRef TweenManager::Vector3(OwnerKey owner, Vec3 from, Vec3 to, float duration,
                               std::function<void(Vec3)> setter) {
    return Create(owner, {from.x, from.y, from.z}, {to.x, to.y, to.z}, 3, duration,
                  [setter = std::move(setter)](const Values& v) {
                      setter({v[0], v[1], v[2]});
                  });
}

TweenRef TweenManager::Colour(OwnerKey owner, Color from, Color to, float duration,
                              std::function<void(Color)> setter) {
    return Create(owner, {from.r, from.g, from.b, from.a}, {to.r, to.g, to.b, to.a}, 4, duration,
                  [setter = std::move(setter)](const Values& v) {
                      setter({v[0], v[1], v[2], v[3]});
                  });
}

TweenRef TweenManager::Volume(OwnerKey owner, float from, float to, float duration,
                              std::function<void(float)> setVolume) {
    return Float(owner, from, to, duration, std::move(setVolume));
}

TweenRef TweenManager::Position(SceneObject& object, Vec3 from, Vec3 to, float duration) {
    // The lambda keeps a reference to the object, so the tween must be killed before the object
    // goes away. Using the object as owner lets KillOwner do that.
    return Vector3(&object, from, to, duration, [&object](Vec3 p) { object.SetLocalPosition(p); });
}

TweenRef TweenManager::Scale(SceneObject& object, Vec3 from, Vec3 to, float duration) {
    return Vector3(&object, from, to, duration, [&object](Vec3 s) { object.SetLocalScale(s); });
}

TweenManager::Slot* TweenManager::Find(TweenId id) {
    // Also rejects a default TweenId, whose slot is UINT32_MAX.
    if (id.slot >= m_Slots.size()) return nullptr;
    Slot& s = m_Slots[id.slot];
    // The generation tells this tween from a later one in the same slot.
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

const TweenManager::Slot* TweenManager::Find(TweenId id) const {
    return const_cast<TweenManager*>(this)->Find(id);
}

bool TweenManager::IsActive(TweenId id) const {
    return Find(id) != nullptr;
}

void TweenManager::Apply(std::uint32_t index, float progress) {
    Slot& s = m_Slots[index];
    Values value{};
    if (progress >= 1.0f) {
        // Skips the easing so that rounding cannot leave the value beside its end.
        value = s.to;
    } else {
        const float eased = Evaluate(s.ease, progress);
        // Blends each used channel: from 2 to 6 with an eased progress of 0.25 gives 3. Unused
        // channels stay 0.
        for (int c = 0; c < s.channels; ++c) value[c] = s.from[c] + (s.to[c] - s.from[c]) * eased;
    }
    // Callbacks may create tweens (growing the slot list) or kill this one: hold on to them
    // while they run.
    const auto setter = s.setter;
    // Copied before the setter runs, because the setter may free or move the slot. `s` must not be
    // used after that call.
    const auto onUpdate = s.onUpdate;
    if (setter && *setter) (*setter)(value);
    if (onUpdate && *onUpdate) (*onUpdate)();
}

void TweenManager::Finish(std::uint32_t index, bool complete) {
    const std::uint32_t generation = m_Slots[index].generation;
    // Taken before the last step: its callbacks may kill this tween (freeing the slot) or make
    // a new one in it. The end value has been written either way, so completion still runs.
    std::function<void()> onComplete;
    if (complete) {
        onComplete = m_Slots[index].onComplete;
        Apply(index, 1.0f);
    }
    const Slot& s = m_Slots[index];
    // If a callback already killed this tween, the slot is free or holds a newer one; freeing it
    // again would end the wrong tween and count m_Active down twice.
    if (s.alive && s.generation == generation) Free(index);
    // Runs after the slot is freed, so the callback sees the tween as ended and may start another
    // in its place.
    if (onComplete) onComplete();
}

void TweenManager::Free(std::uint32_t index) {
    Slot& s = m_Slots[index];
    // Ids handed out for the old tween stop matching once the generation moves on.
    const std::uint32_t generation = s.generation + 1;
    s = Slot();
    s.generation = generation;
    --m_Active;
    m_FreeSlots.push_back(index);
}

void TweenManager::Kill(TweenId id, bool complete) {
    if (!Find(id)) return;
    Finish(id.slot, complete);
}

void TweenManager::KillOwner(OwnerKey owner, bool complete) {
    // Tweens made without an owner are not treated as one group; they end by themselves, through
    // their id or through KillAll.
    if (!owner) return;
    // Walks by index because completion callbacks may grow the list, which would invalidate
    // iterators.
    for (std::uint32_t i = 0; i < m_Slots.size(); ++i) {
        const Slot& s = m_Slots[i];
        if (s.alive && s.owner == owner) Finish(i, complete);
    }
}

// Finishes without completing, so neither setters nor completion callbacks are called.
void TweenManager::KillAll() {
    for (std::uint32_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i].alive) Finish(i, false);
}

// Reads the clock as it stands, so Time::BeginFrame has to come first in the frame.
void TweenManager::Update() {
    const std::uint64_t frame = m_Time.FrameCount();
    const std::int64_t now = m_Time.TotalNanoseconds();
    // Tweens created during the walk (in callbacks) start moving next frame.
    const std::size_t count = m_Slots.size();
    for (std::uint32_t i = 0; i < count; ++i) {
        Slot& s = m_Slots[i];
        // The frame test also covers tweens that a callback placed in a reused slot below `count`.
        if (!s.alive || s.createdFrame >= frame) continue;
        // Time is measured on the frame clock in nanoseconds, with the same tolerance as task
        // waits, so a tween lasts the same number of frames as a wait of its length.
        const std::int64_t moving = now - s.startNs - s.delayNs;
        // Still in the delay. A delay of 0.5 s has a slack of 1000 + 125 = 1125 ns, so movement
        // may begin that much early.
        if (moving + Time::Slack(s.delayNs) < 0) continue;
        // With a duration of 1 s the slack is 1250 ns, so the tween ends once 999'998'750 ns have
        // passed.
        if (moving + Time::Slack(s.durationNs) >= s.durationNs) {
            Finish(i, true);
        } else {
            // The slack on the delay can let `moving` be slightly negative; clamping keeps
            // progress from starting below 0.
            const double progress = static_cast<double>(std::max<std::int64_t>(moving, 0)) /
                                    static_cast<double>(s.durationNs);
            Apply(i, static_cast<float>(progress));
        }
    }
}

}  // namespace quillory::engine
