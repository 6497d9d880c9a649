#pragma once

namespace quillory::lindrel {

// The shared seeded pseudo-random generator as the rules see it. The engine's
// generator implements it; it must give the same sequence for the same seed everywhere.
class IRandom {
public:
    virtual ~IRandom() = default;
    virtual void InitState(int seed) = 0;
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

}  // namespace quillory::lindrel
