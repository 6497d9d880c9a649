#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace brackenkit::ads {

// A multicast event with one argument: listeners are called in the order added. A listener
// is removed by the id Add returned; listeners added or removed during Invoke take effect
// from the next Invoke.
template <class Arg>
class AdEvent {
public:
    using Listener = std::function<void(Arg)>;
    using ListenerId = std::uint32_t;

    ListenerId Add(Listener listener) {
        m_Listeners.emplace_back(++m_LastId, std::move(listener));
        return m_LastId;
    }
    void Remove(ListenerId id) {
        std::erase_if(m_Listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void Invoke(const Arg& arg) const {
        const auto listeners = m_Listeners;  // a listener may add or remove listeners
        for (const auto& [id, listener] : listeners) listener(arg);
    }
    std::size_t Count() const { return m_Listeners.size(); }

private:
    std::vector<std::pair<ListenerId, Listener>> m_Listeners;
    ListenerId m_LastId = 0;
};

}  // namespace brackenkit::ads
