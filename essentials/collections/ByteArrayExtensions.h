#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace brackenkit::essentials {

struct ByteArrayExtensions {
    // The index (0-3) of the first of the first len bytes (at most 4, and at
    // most the array's size) equal to value, or -1; -1 when len <= 0.
    static int IndexOf4(std::span<const std::uint8_t> array, std::uint8_t value, int len) {
        int n = std::min({len, 4, static_cast<int>(array.size())});
        for (int i = 0; i < n; ++i) {
            if (array[static_cast<std::size_t>(i)] == value) return i;
        }
        return -1;
    }
};

}  // namespace brackenkit::essentials
