/*
 * Keeps a short list of barred column pairs, oldest first and without gaps, with each pair packed
 * into one byte.
 */
#include "game/ForbiddenMoves.h"

namespace quillory::lindrel {

namespace {
std::uint8_t Encode(int from, int to) {
    // Both numbers must lie in 0 to 15 to stay apart in the byte: 3 to 7 gives 55.
    return static_cast<std::uint8_t>(from * 16 + to);
}
}  // namespace

void ForbiddenMoves::Add(int from, int to) {
    if (m_Size >= Capacity) {
        for (int i = 1; i < Capacity; ++i) m_Items[i - 1] = m_Items[i];
        m_Size = Capacity - 1;
    }
    m_Items[m_Size++] = Encode(from, to);
}

bool ForbiddenMoves::Contains(int from, int to) const {
    const std::uint8_t item = Encode(from, to);
    for (int i = 0; i < m_Size && i < Capacity; ++i)
        if (m_Items[i] == item) return true;
    return false;
}

void ForbiddenMoves::Remove(int t) {
    int i = 0;
    while (i < m_Size) {
        const int item = m_Items[i];
        if ((item >> 4) == t || (item & 0x0F) == t) {
            // The next item slides into slot i, so i stays put and that item is tested too.
            for (int j = i + 1; j < m_Size; ++j) m_Items[j - 1] = m_Items[j];
            --m_Size;
            m_Items[m_Size] = 0;
        } else {
            ++i;
        }
    }
}

}  // namespace quillory::lindrel
