/*
 * Checks a list walk whose action may remove or append elements while the walk is running. A case
 * gives the starting list and the edits made on visiting particular elements; the test compares
 * the visits and the final list with it. An element removed before its turn is skipped, and an
 * appended one is visited too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "essentials/flux/FluxExtensions.h"

namespace brackenkit::essentials::flux {
namespace {

using List = std::vector<int>;

// What the action does to the list when it visits a given element.
struct Edit {
    // Matched by value, which would take out equal elements together, so the lists hold distinct
    // numbers.
    std::vector<int> remove;
    std::vector<int> append;
};

struct WalkCase {
    std::string name;
    List start;
    std::map<int, Edit> edits;
    List visited;
    List after;
};

class RemovalSafeWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(RemovalSafeWalk, VisitsEveryElementStillPresentExactlyOnce) {
    const WalkCase& c = GetParam();
    List list = c.start;
    List visited;
    ForEachRemovalSafe(list, [&](int item) {
        // Recorded before the edits, so an element that removes itself still counts as visited.
        visited.push_back(item);
        auto edit = c.edits.find(item);
        if (edit == c.edits.end()) return;
        for (int gone : edit->second.remove) std::erase(list, gone);
        for (int added : edit->second.append) list.push_back(added);
    });
    EXPECT_EQ(visited, c.visited);
    EXPECT_EQ(list, c.after);
}

// In "RemovesItselfAndTheNext", visiting 1 erases 1 and 2, so the walk goes on with 3. In
// "AppendedAreVisited", 1 appends 7 and 7 appends 8, so the end of the walk cannot be fixed at its
// start.
INSTANTIATE_TEST_SUITE_P(
    Edits, RemovalSafeWalk,
    ::testing::Values(
        WalkCase{"Unchanged", {1, 2, 3}, {}, {1, 2, 3}, {1, 2, 3}},
        WalkCase{"FirstRemovesItself", {1, 2, 3}, {{1, {{1}, {}}}}, {1, 2, 3}, {2, 3}},
        WalkCase{"EachRemovesItself",
                 {1, 2, 3},
                 {{1, {{1}, {}}}, {2, {{2}, {}}}, {3, {{3}, {}}}},
                 {1, 2, 3},
                 {}},
        WalkCase{"MiddleRemovesItself", {1, 2, 3}, {{2, {{2}, {}}}}, {1, 2, 3}, {1, 3}},
        WalkCase{"RemovesTheNext", {1, 2, 3}, {{1, {{2}, {}}}}, {1, 3}, {1, 3}},
        WalkCase{"RemovesAnEarlierOne", {1, 2, 3}, {{2, {{1}, {}}}}, {1, 2, 3}, {2, 3}},
        WalkCase{"RemovesItselfAndTheNext", {1, 2, 3}, {{1, {{1, 2}, {}}}}, {1, 3}, {3}},
        WalkCase{"LastRemovesEverything", {1, 2, 3}, {{3, {{1, 2, 3}, {}}}}, {1, 2, 3}, {}},
        WalkCase{"FirstRemovesEverything", {1, 2, 3}, {{1, {{1, 2, 3}, {}}}}, {1}, {}},
        WalkCase{"AppendedAreVisited",
                 {1, 2},
                 {{1, {{}, {7}}}, {7, {{}, {8}}}},
                 {1, 2, 7, 8},
                 {1, 2, 7, 8}},
        WalkCase{"Empty", {}, {}, {}, {}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace brackenkit::essentials::flux
