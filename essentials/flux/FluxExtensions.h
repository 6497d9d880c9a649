#pragma once

#include <cstddef>

namespace brackenkit::essentials::flux {

// Calls action on every element of list while action may remove elements
// (its own or others) or append new ones. After a removal at or before the
// current position the index steps back, so the element that slid into the
// current place is not skipped; elements appended during the walk are
// visited in the same walk. The element is passed by value: action may grow
// the list and move its storage.
template <class List, class Action>
void ForEachRemovalSafe(List& list, Action&& action) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::size_t countBefore = list.size();
        auto item = list[i];
        action(item);
        if (i >= list.size()) return;
        if (list.size() < countBefore && !(list[i] == item)) {
            if (i == 0) {
                // The element now first has not been visited: start over at 0.
                // (Unsigned stand-in for stepping back to -1.)
                i = static_cast<std::size_t>(-1);
                continue;
            }
            --i;
        }
    }
}

}  // namespace brackenkit::essentials::flux
