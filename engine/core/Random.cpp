#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace quillory::engine {
namespace {

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

std::uint64_t Random::SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Random::InitState(std::int32_t seed) {
    std::uint64_t s = static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
    State state;
    for (auto& word : state) word = static_cast<std::uint32_t>(SplitMix64(s));
    SetState(state);
}

void Random::SetState(const State& state) {
    m_State = state;
    // xoshiro's one forbidden state: it would only ever produce zeros.
    if ((m_State[0] | m_State[1] | m_State[2] | m_State[3]) == 0)
        m_State = {0x9E3779B9u, 1u, 2u, 3u};
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = RotateLeft(m_State[1] * 5u, 7) * 9u;
    const std::uint32_t t = m_State[1] << 9;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = RotateLeft(m_State[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Lemire's multiply-and-shift: the high word of x * span is uniform once the low words that
    // would favour some results (below 2^32 mod span) are rejected.
    const std::uint32_t span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(product >> 32));
}

float Random::Value() {
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    // This file is built without floating-point contraction, so this is one rounded multiply
    // and one rounded add on every platform.
    const float span = max - min;
    const float offset = span * Value();
    return min + offset;
}

Random& Random::Shared() {
    static Random shared = [] {
        std::random_device device;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return Random(static_cast<std::int32_t>(device() ^ static_cast<std::uint32_t>(now)));
    }();
    return shared;
}

}  // namespace quillory::engine
