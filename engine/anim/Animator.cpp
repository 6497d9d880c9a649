/*
 * Holds parameter values in one map per kind, so a bool, a float and a trigger may share an id.
 * Each write stores the value first and then calls the listener synchronously, even when the value
 * is unchanged, so a listener that reads the parameter back sees the new state.
 */
#include "engine/anim/Animator.h"

namespace quillory::engine {

int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // Without the cast, a byte above 127 would sign-extend where char is signed and change the
        // upper bits of the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // An empty name gives the seed itself, -2128831035 as an int.
    return static_cast<int>(hash);
}

void Animator::SetBool(int id, bool value) {
    m_Bools[id] = value;
    Notify(id);
}

bool Animator::GetBool(int id) const {
    auto it = m_Bools.find(id);
    return it != m_Bools.end() && it->second;
}

void Animator::SetFloat(int id, float value) {
    m_Floats[id] = value;
    Notify(id);
}

float Animator::GetFloat(int id) const {
    auto it = m_Floats.find(id);
    return it == m_Floats.end() ? 0.0f : it->second;
}

void Animator::SetTrigger(int id) {
    m_Triggers[id] = true;
    Notify(id);
}

void Animator::ResetTrigger(int id) {
    m_Triggers[id] = false;
    Notify(id);
}

bool Animator::ConsumeTrigger(int id) {
    auto it = m_Triggers.find(id);
    if (it == m_Triggers.end() || !it->second) return false;
    it->second = false;
    return true;
}

bool Animator::IsTriggerSet(int id) const {
    auto it = m_Triggers.find(id);
    return it != m_Triggers.end() && it->second;
}

void Animator::SetOnChanged(std::function<void(int id)> listener) {
    m_OnChanged = std::move(listener);
}

void Animator::Notify(int id) {
    // A copy, so a listener that replaces itself does not destroy the function it is running in.
    if (m_OnChanged) {
        auto listener = m_OnChanged;
        listener(id);
    }
}

}  // namespace quillory::engine
