#pragma once

#include <array>
#include <cstdint>

namespace quillory::engine {

// The engine's seeded pseudo-random generator: the same seed gives the same sequence on every
// machine, compiler and build.
//
// Algorithm: xoshiro128** (32-bit outputs, 128 bits of state). InitState(seed) fills the state
// with four successive outputs of splitmix64 started at the seed (sign-extended to 64 bits),
// keeping each output's low 32 bits. The all-zero state, which would only ever give zeros, is
// replaced by a fixed one (InitState and SetState alike).
//
// Derived values use integer arithmetic and single IEEE float operations, each rounded on its
// own (the source is built without fused multiply-add):
// - Range(int, int) is unbiased (multiply-and-shift with rejection), consuming one or more
//   outputs;
// - Value() is the top 24 bits of one output times 2^-24, so exactly representable, in [0, 1);
// - Range(float, float) is min + (max - min) * Value().
class Random {
public:
    // Seeded with 0.
    Random() { InitState(0); }
    explicit Random(std::int32_t seed) { InitState(seed); }

    void InitState(std::int32_t seed);

    // The next raw 32-bit output.
    std::uint32_t NextUInt();
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A number in [0, 1).
    float Value();
    // A number in [min, max) (exactly min when max <= min; rounding may reach max for ranges
    // whose ends differ by less than a float's precision allows).
    float Range(float min, float max);

    using State = std::array<std::uint32_t, 4>;
    State GetState() const { return m_State; }
    void SetState(const State& state);

    // The process-wide shared generator, seeded at first use from the system's entropy source;
    // code that needs a repeatable sequence calls Shared().InitState(seed) or owns an instance.
    static Random& Shared();

    // One splitmix64 step on `state` (exposed for tests of the seeding).
    static std::uint64_t SplitMix64(std::uint64_t& state);

private:
    State m_State{};
};

}  // namespace quillory::engine
