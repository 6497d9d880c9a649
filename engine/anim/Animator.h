#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace quillory::engine {

// Named parameters of an animation state machine: bools, floats and triggers, addressed by the hash
// of their name. Headless: the owner reads the parameters and decides what to play.
class Animator {
public:
    // FNV-1a 32-bit hash of the name, stable across runs and platforms.
    static int StringToHash(std::string_view name);

    void SetBool(int id, bool value);
    bool GetBool(int id) const;  // false when never set
    void SetFloat(int id, float value);
    float GetFloat(int id) const;  // 0 when never set
    void SetTrigger(int id);
    void ResetTrigger(int id);
    // True once after a SetTrigger, then false until the trigger is set again.
    bool ConsumeTrigger(int id);
    bool IsTriggerSet(int id) const;

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }

    // Called after every Set* / ResetTrigger with the parameter id; one listener, replaced by the
    // next call. ConsumeTrigger does not call it: consuming is the listener's own reaction.
    void SetOnChanged(std::function<void(int id)> listener);

private:
    void Notify(int id);

    std::unordered_map<int, bool> m_Bools;
    std::unordered_map<int, float> m_Floats;
    std::unordered_map<int, bool> m_Triggers;
    std::function<void(int)> m_OnChanged;
};

}  // namespace quillory::engine
