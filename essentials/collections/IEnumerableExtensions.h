#pragma once

#include <iterator>
#include <ranges>
#include <vector>

namespace brackenkit::essentials {

struct IEnumerableExtensions {
    // The first element satisfying predicate, or a value-initialised element
    // (null for pointers, 0 for numbers) when none does.
    template <std::ranges::input_range Sequence, class Predicate>
    static std::ranges::range_value_t<Sequence> Find(Sequence&& sequence, Predicate predicate) {
        for (auto&& item : sequence) {
            if (predicate(item)) return item;
        }
        return std::ranges::range_value_t<Sequence>{};
    }

    // The elements in order, copied into an array.
    template <std::ranges::input_range Sequence>
    static std::vector<std::ranges::range_value_t<Sequence>> ToArray(Sequence&& sequence) {
        std::vector<std::ranges::range_value_t<Sequence>> out;
        if constexpr (std::ranges::sized_range<Sequence>) out.reserve(std::ranges::size(sequence));
        for (auto&& item : sequence) out.push_back(item);
        return out;
    }
};

}  // namespace brackenkit::essentials
