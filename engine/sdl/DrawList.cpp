#include "engine/sdl/DrawList.h"

#include <algorithm>

namespace quillory::engine {

const std::vector<DrawList::Item>& DrawList::Sorted() {
    // Stable, so that equal orders draw in the order the scene added them: later on top.
    std::stable_sort(m_Items.begin(), m_Items.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });
    return m_Items;
}

}  // namespace quillory::engine
