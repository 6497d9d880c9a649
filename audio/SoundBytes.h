#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace brackenkit::audio {

// The bytes of a sound asset and what keeps them alive: a view into the mapped bundle file (held
// by its asset), or a buffer of their own. Copies share the bytes; nothing is copied.
class SoundBytes {
public:
    SoundBytes() = default;
    SoundBytes(std::shared_ptr<const void> owner, std::span<const std::uint8_t> bytes)
        : m_Owner(std::move(owner)), m_Bytes(bytes) {}
    // Takes the buffer over.
    SoundBytes(std::vector<std::uint8_t> bytes) {  // NOLINT(google-explicit-constructor)
        auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
        m_Bytes = std::span<const std::uint8_t>(*owned);
        m_Owner = std::move(owned);
    }

    std::span<const std::uint8_t> Bytes() const { return m_Bytes; }
    bool Empty() const { return m_Bytes.empty(); }

private:
    std::shared_ptr<const void> m_Owner;
    std::span<const std::uint8_t> m_Bytes;
};

}  // namespace brackenkit::audio
