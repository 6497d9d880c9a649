#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace quillory::engine {

// Arithmetic where stored or remote numbers meet counters: a result past the
// range of its type stops at the range's end instead of wrapping (which is
// undefined for signed types) or being converted out of range.

// a + b, held within [lo, hi].
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b,
                                     std::int32_t lo = std::numeric_limits<std::int32_t>::min(),
                                     std::int32_t hi = std::numeric_limits<std::int32_t>::max()) {
    // Both fit in 33 bits, so the sum cannot overflow 64.
    if (b > std::int64_t{1} << 40) b = std::int64_t{1} << 40;
    if (b < -(std::int64_t{1} << 40)) b = -(std::int64_t{1} << 40);
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
}

// a * b, held within the range of int32.
constexpr std::int32_t SaturatingMultiply(std::int32_t a, std::int32_t b) {
    const std::int64_t product = std::int64_t{a} * std::int64_t{b};
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(product < lo ? lo : (product > hi ? hi : product));
}

// A float as an int32, truncated toward zero; NaN is 0 and a value past the
// range stops at its end (a plain conversion of such a value is undefined).
inline std::int32_t SaturatingToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace quillory::engine
