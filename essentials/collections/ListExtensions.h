#pragma once

#include <cstddef>
#include <utility>

#include "engine/core/Random.h"

namespace brackenkit::essentials {

struct ListExtensions {
    // Shuffles list in place so that no element keeps its place (for two or
    // more elements): for i from the last index down to 1, element i swaps
    // with element j drawn uniformly from [0, i - 1], never i itself. Draws
    // from the engine's shared generator, which callers seed first.
    template <class List>
    static void Shuffle(List& list) {
        Shuffle(list, quillory::engine::Random::Shared());
    }

    // The same with the given generator.
    template <class List>
    static void Shuffle(List& list, quillory::engine::Random& random) {
        using std::swap;
        for (std::size_t i = list.size(); i-- > 1;) {
            auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(i)));
            swap(list[i], list[j]);
        }
    }
};

}  // namespace brackenkit::essentials
