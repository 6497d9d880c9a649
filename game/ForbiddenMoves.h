#pragma once

#include <array>
#include <cstdint>

namespace quillory::lindrel {

// Up to four barred column-to-column moves, each stored as (from * 16) + to.
// They only keep moves out of the hint and wand searches; the player may still make them.
class ForbiddenMoves {
public:
    static constexpr int Capacity = 4;

    // With all four places taken the oldest item is dropped to make room, so a
    // new bar is always recorded and nothing is written past the fourth place.
    void Add(int from, int to);
    bool Contains(int from, int to) const;
    // Removes every item whose source or target column is `t`.
    void Remove(int t);
    void Clear() {
        m_Items = {};
        m_Size = 0;
    }

    int Size() const { return m_Size; }
    // The stored byte at a slot, 0 <= slot < Size().
    std::uint8_t ItemAt(int slot) const { return m_Items[static_cast<std::size_t>(slot)]; }
    const std::array<std::uint8_t, Capacity>& Items() const { return m_Items; }

private:
    std::array<std::uint8_t, Capacity> m_Items{};
    std::uint8_t m_Size = 0;
};

}  // namespace quillory::lindrel
