#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/DrawList.h"

namespace quillory::engine {
namespace {

// Each sprite is told apart by its texture id.
std::vector<std::uint32_t> TextureOrder(DrawList& list) {
    std::vector<std::uint32_t> ids;
    for (const auto& item : list.Sorted())
        ids.push_back(std::get<SpriteDraw>(item.shape).texture.value);
    return ids;
}

TEST(DrawList, SortsByOrderKeepingInsertionOrderAmongEquals) {
    DrawList list;
    const int orders[] = {150, 0, 3, 0, -2, 3, 150, 0};
    for (std::uint32_t i = 0; i < 8; ++i) list.Add(orders[i], SpriteDraw{TextureId{i + 1}});
    EXPECT_EQ(TextureOrder(list), (std::vector<std::uint32_t>{5, 2, 4, 8, 3, 6, 1, 7}));
    // Sorting again (the next frame re-adds nothing) changes nothing.
    EXPECT_EQ(TextureOrder(list), (std::vector<std::uint32_t>{5, 2, 4, 8, 3, 6, 1, 7}));
}

TEST(DrawList, AFullBoardOfEqualOrdersKeepsItsInsertionOrder) {
    // Enough items that a sort which is not stable would reorder equals: a board's 104 cards,
    // in three drawing orders.
    DrawList list;
    std::vector<std::uint32_t> expected[3];
    for (std::uint32_t i = 1; i <= 104; ++i) {
        const int order = static_cast<int>((i * 7) % 3);
        list.Add(order, SpriteDraw{TextureId{i}});
        expected[order].push_back(i);
    }
    std::vector<std::uint32_t> all;
    for (const auto& e : expected) all.insert(all.end(), e.begin(), e.end());
    EXPECT_EQ(TextureOrder(list), all);
}

TEST(DrawList, ShapesOfEveryKindShareOneOrder) {
    DrawList list;
    list.Add(2, TextDraw{FontId{1}, "top"});
    list.Add(1, RectDraw{});
    list.Add(1, SpriteDraw{});
    const auto& sorted = list.Sorted();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<RectDraw>(sorted[0].shape));
    EXPECT_TRUE(std::holds_alternative<SpriteDraw>(sorted[1].shape));
    EXPECT_TRUE(std::holds_alternative<TextDraw>(sorted[2].shape));
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

}  // namespace
}  // namespace quillory::engine
