/*
 * Exercises a queue in which a key holds at most one item, through enqueueing, lookup, removal and
 * dequeueing. Two parameterized suites build a queue from a case and compare the order in which
 * Drain empties it, while plain tests cover the empty queue and lookups. Enqueueing a key that is
 * already present moves it to the tail with its new item, whereas the replace flag lets a head key
 * keep its place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "essentials/collections/UQueue.h"

namespace brackenkit::essentials {
namespace {

using Queue = UQueue<std::string, int>;

// Empties the queue as it reads it. The loop ends on an empty optional, not on the item's value,
// so an item of 0 would not stop it early.
std::vector<int> Drain(Queue& q) {
    std::vector<int> out;
    while (auto item = q.Dequeue()) out.push_back(*item);
    return out;
}

struct Step {
    std::string key;
    int item;
    // Matters only for a key already queued; a new key is appended whichever way it is set.
    bool replace;
};

struct EnqueueCase {
    std::string name;
    std::vector<Step> steps;
    std::vector<int> order;
};

class UQueueEnqueue : public ::testing::TestWithParam<EnqueueCase> {};

TEST_P(UQueueEnqueue, DequeuesInTheExpectedOrder) {
    Queue q;
    for (const Step& s : GetParam().steps) q.Enqueue(s.key, s.item, s.replace);
    EXPECT_EQ(Drain(q), GetParam().order);
    EXPECT_EQ(q.Count(), 0u);
}

// The steps a=1, b=2, a=9 drain as 2, 9, but as 9, 2 when the last step replaces. The case name
// becomes part of the test name, so it must be unique and made of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, UQueueEnqueue,
    ::testing::Values(
        EnqueueCase{
            "NewKeysJoinAtTheTail", {{"a", 1, false}, {"b", 2, false}, {"c", 3, false}}, {1, 2, 3}},
        EnqueueCase{"HeadKeyAgainMovesToTheTail",
                    {{"a", 1, false}, {"b", 2, false}, {"a", 9, false}},
                    {2, 9}},
        EnqueueCase{"HeadKeyWithReplaceStaysAtTheHead",
                    {{"a", 1, false}, {"b", 2, false}, {"a", 9, true}},
                    {9, 2}},
        EnqueueCase{"MiddleKeyAgainMovesToTheTail",
                    {{"a", 1, false}, {"b", 2, false}, {"c", 3, false}, {"b", 8, false}},
                    {1, 3, 8}},
        EnqueueCase{
            "TailKeyAgainStaysLast", {{"a", 1, false}, {"b", 2, false}, {"b", 5, false}}, {1, 5}},
        EnqueueCase{"OnlyKeyAgain", {{"a", 1, false}, {"a", 2, false}}, {2}},
        EnqueueCase{"ReplaceOfANewKeyAppends", {{"a", 1, true}, {"b", 2, true}}, {1, 2}}),
    [](const auto& info) { return info.param.name; });

TEST(UQueue, DequeueOfAnEmptyQueueIsEmpty) {
    Queue q;
    EXPECT_FALSE(q.Dequeue().has_value());
    q.Enqueue("a", 1, false);
    // A queue that held an item and lost it must look the same as one never filled.
    q.Dequeue();
    EXPECT_FALSE(q.Dequeue().has_value());
}

TEST(UQueue, LookupContainsAndCountFollowTheKeys) {
    Queue q;
    q.Enqueue("a", 1, false);
    q.Enqueue("b", 2, false);
    q.Enqueue("a", 3, true);
    EXPECT_EQ(q.Count(), 2u);
    EXPECT_TRUE(q.Contains("a"));
    ASSERT_NE(q["a"], nullptr);
    EXPECT_EQ(*q["a"], 3);
    // An unknown key gives null, and the Contains check after it shows that the lookup did not
    // insert the key, as std::map's operator[] would.
    EXPECT_EQ(q["zz"], nullptr);
    EXPECT_FALSE(q.Contains("zz"));
}

struct RemoveCase {
    std::string name;
    std::string removed;
    std::vector<int> order;
};

class UQueueRemove : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(UQueueRemove, UnlinksOnlyThatKey) {
    Queue q;
    q.Enqueue("a", 1, false);
    q.Enqueue("b", 2, false);
    q.Enqueue("c", 3, false);
    q.Remove(GetParam().removed);
    EXPECT_FALSE(q.Contains(GetParam().removed));
    // Still linked correctly at both ends: a new key lands last.
    q.Enqueue("d", 4, false);
    std::vector<int> expected = GetParam().order;
    expected.push_back(4);
    EXPECT_EQ(Drain(q), expected);
}

// "Absent" names a key that was never queued, so the order stays 1, 2, 3 before the 4 is added.
INSTANTIATE_TEST_SUITE_P(Positions, UQueueRemove,
                         ::testing::Values(RemoveCase{"Head", "a", {2, 3}},
                                           RemoveCase{"Middle", "b", {1, 3}},
                                           RemoveCase{"Tail", "c", {1, 2}},
                                           RemoveCase{"Absent", "x", {1, 2, 3}}),
                         [](const auto& info) { return info.param.name; });

TEST(UQueue, RemovingTheOnlyKeyEmptiesTheQueue) {
    Queue q;
    q.Enqueue("a", 1, false);
    q.Remove("a");
    EXPECT_EQ(q.Count(), 0u);
    EXPECT_FALSE(q.Dequeue().has_value());
    // Enqueueing again shows that losing the sole key left the queue able to take a new first
    // item.
    q.Enqueue("b", 2, false);
    EXPECT_EQ(Drain(q), (std::vector<int>{2}));
}

}  // namespace
}  // namespace brackenkit::essentials
