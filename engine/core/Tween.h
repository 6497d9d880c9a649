#pragma once

// Tweens: values that move from one end to the other over frame time.
//
//     engine.Tweens().Position(*card, card->LocalPosition(), target, 0.25f)
//         .SetEase(Ease::OutCubic)
//         .SetDelay(0.05f)
//         .OnComplete([this] { OnCardLanded(); });
//
// A tween advances in the frame's tween phase, from the frame after it was created: its delay
// runs first, then its progress goes from 0 to 1 over its duration, the setter receiving the
// eased value each frame. The last step writes exactly the end value and then calls the
// completion callback once. Every tween has an owner; destroying the owner kills its tweens
// without completing them (scene objects and components do this themselves).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Easing.h"
#include "engine/core/Task.h"
#include "engine/core/Vector.h"

namespace quillory::engine {

class Time;
class SceneObject;
class TweenManager;

// Names one tween; stays a valid name after the tween has ended and is never reused.
struct TweenId {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;

    friend constexpr bool operator==(TweenId, TweenId) = default;
};

// Returned by the TweenManager's factories to set a tween up. Setting up an ended tween does
// nothing.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(TweenManager* manager, TweenId id) : m_Manager(manager), m_Id(id) {}

    // Seconds of frame time before the tween starts moving (negative counts as 0).
    TweenRef& SetDelay(float seconds);
    TweenRef& SetEase(Ease ease);
    // Called after every step that wrote a value, the last one included.
    TweenRef& OnUpdate(std::function<void()> callback);
    // Called once, after the end value has been written.
    TweenRef& OnComplete(std::function<void()> callback);

    // Ends the tween. With `complete`, first writes the end value and calls the completion
    // callback.
    void Kill(bool complete = false);
    bool IsActive() const;
    TweenId Id() const { return m_Id; }

private:
    TweenManager* m_Manager = nullptr;
    TweenId m_Id;
};

class TweenManager {
public:
    explicit TweenManager(const Time& time);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Durations are seconds of scaled frame time; zero or negative completes on the first step.
    TweenRef Float(OwnerKey owner, float from, float to, float duration,
                   std::function<void(float)> setter);
    TweenRef Vector2(OwnerKey owner, Vec2 from, Vec2 to, float duration,
                     std::function<void(Vec2)> setter);
    TweenRef Vector3(OwnerKey owner, Vec3 from, Vec3 to, float duration,
                     std::function<void(Vec3)> setter);
    // Each channel (alpha included) moves on its own.
    TweenRef Colour(OwnerKey owner, Color from, Color to, float duration,
                    std::function<void(Color)> setter);
    // An audio volume (0..1) handed to `setVolume`; owned like any other tween.
    TweenRef Volume(OwnerKey owner, float from, float to, float duration,
                    std::function<void(float)> setVolume);
    // Moves the object's local position; owned by the object.
    TweenRef Position(SceneObject& object, Vec3 from, Vec3 to, float duration);
    // Moves the object's local scale; owned by the object.
    TweenRef Scale(SceneObject& object, Vec3 from, Vec3 to, float duration);

    bool IsActive(TweenId id) const;
    void Kill(TweenId id, bool complete = false);
    // Kills every tween of `owner`.
    void KillOwner(OwnerKey owner, bool complete = false);
    void KillAll();
    std::size_t ActiveCount() const { return m_Active; }

    // The frame's tween phase.
    void Update();

private:
    friend class TweenRef;
    using Values = std::array<float, 4>;
    struct Slot {
        Values from{};
        Values to{};
        int channels = 0;
        std::int64_t durationNs = 0;
        std::int64_t delayNs = 0;
        std::int64_t startNs = 0;  // frame-clock time at creation
        std::uint64_t createdFrame = 0;
        Ease ease = Ease::Linear;
        OwnerKey owner = nullptr;
        // Shared so that a step can hold on to them cheaply while they run: a callback may kill
        // its own tween or grow the slot list, which would destroy or move them.
        std::shared_ptr<const std::function<void(const Values&)>> setter;
        std::shared_ptr<const std::function<void()>> onUpdate;
        std::function<void()> onComplete;
        std::uint32_t generation = 0;
        bool alive = false;
    };

    TweenRef Create(OwnerKey owner, const Values& from, const Values& to, int channels,
                    float duration, std::function<void(const Values&)> setter);
    Slot* Find(TweenId id);
    const Slot* Find(TweenId id) const;
    void Apply(std::uint32_t slot, float progress);
    void Finish(std::uint32_t slot, bool complete);
    void Free(std::uint32_t slot);

    const Time& m_Time;
    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_FreeSlots;
    std::size_t m_Active = 0;
};

}  // namespace quillory::engine
