/*
 * Tests small helpers for lists, sequences, strings and byte arrays, largely through tables of
 * cases. Shuffle is checked by its rules over many fixed seeds and not by one expected order:
 * every element moves, none is lost, and a given seed repeats its result. The other helpers are
 * pinned at their limits, such as no match, empty input, broken text and lengths outside the
 * array.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <list>
#include <numeric>
#include <string>
#include <vector>

#include "essentials/collections/ByteArrayExtensions.h"
#include "essentials/collections/IEnumerableExtensions.h"
#include "essentials/collections/ListExtensions.h"
#include "essentials/collections/StringExtensions.h"

namespace brackenkit::essentials {
namespace {

using quillory::engine::Random;

// Swapping is the only order of two elements in which neither stays in place, so the result cannot
// depend on the seed.
TEST(ListExtensionsShuffle, TwoElementsAlwaysSwap) {
    for (int seed = 0; seed < 50; ++seed) {
        Random random(seed);
        std::vector<int> list = {1, 2};
        ListExtensions::Shuffle(list, random);
        EXPECT_EQ(list, (std::vector<int>{2, 1})) << "seed " << seed;
    }
}

TEST(ListExtensionsShuffle, NoElementKeepsItsPlaceAndNoneIsLost) {
    for (std::size_t size : {3u, 4u, 7u, 16u}) {
        for (int seed = 0; seed < 40; ++seed) {
            Random random(seed);
            std::vector<int> list(size);
            // Each value equals its starting index, so list[i] == i below would mean that an
            // element had kept its place.
            std::iota(list.begin(), list.end(), 0);
            ListExtensions::Shuffle(list, random);
            for (std::size_t i = 0; i < size; ++i)
                ASSERT_NE(list[i], static_cast<int>(i)) << "size " << size << " seed " << seed;
            // Sorting must give back 0 to size - 1, which fails if a value was lost or duplicated.
            std::vector<int> sorted = list;
            std::sort(sorted.begin(), sorted.end());
            for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(sorted[i], static_cast<int>(i));
        }
    }
}

TEST(ListExtensionsShuffle, EveryCyclicOrderOfThreeTurnsUp) {
    // Both orders with no fixed point, [1,2,0] and [2,0,1], must appear.
    std::vector<std::vector<int>> seen;
    for (int seed = 0; seed < 200; ++seed) {
        Random random(seed);
        std::vector<int> list = {0, 1, 2};
        ListExtensions::Shuffle(list, random);
        // Collects each distinct order once. Any order that leaves an element in place would also
        // end up here and break the final comparison.
        if (std::find(seen.begin(), seen.end(), list) == seen.end()) seen.push_back(list);
    }
    // The order of discovery depends on the seeds, so it is removed before comparing.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 2, 0}, {2, 0, 1}}));
}

TEST(ListExtensionsShuffle, EmptyAndSingleListsAreUnchanged) {
    // A single element has nowhere to move, so the rule that each element changes place cannot
    // apply here.
    std::vector<int> empty, single = {5};
    ListExtensions::Shuffle(empty);
    ListExtensions::Shuffle(single);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(single, std::vector<int>{5});
}

TEST(ListExtensionsShuffle, TheSharedGeneratorSeededByTheCallerGivesARepeatableOrder) {
    std::vector<int> a(10), b(10), c(10);
    std::iota(a.begin(), a.end(), 0);
    b = c = a;
    Random::Shared().InitState(1234);
    ListExtensions::Shuffle(a);
    // The first shuffle advanced the shared generator, so it must be seeded again to repeat the
    // order. A separate generator built with the same seed gives that order too.
    Random::Shared().InitState(1234);
    ListExtensions::Shuffle(b);
    Random own(1234);
    ListExtensions::Shuffle(c, own);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
}

struct FindCase {
    std::vector<int> items;
    int wanted;  // finds the first element >= wanted
    int found;
};

class IEnumerableFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(IEnumerableFind, GivesTheFirstMatchOrTheDefault) {
    const auto& c = GetParam();
    int wanted = c.wanted;
    EXPECT_EQ(IEnumerableExtensions::Find(c.items, [&](int v) { return v >= wanted; }), c.found);
}

// The first match in sequence order wins, not the smallest: {9, 5, 7} with 4 gives 9. With no
// match, or an empty list, the result is the int default 0, which looks the same as finding a 0.
INSTANTIATE_TEST_SUITE_P(Cases, IEnumerableFind,
                         ::testing::Values(FindCase{{1, 5, 7}, 4, 5}, FindCase{{1, 5, 7}, 7, 7},
                                           FindCase{{9, 5, 7}, 4, 9}, FindCase{{1, 2}, 3, 0},
                                           FindCase{{}, 0, 0}));

TEST(IEnumerableExtensions, FindOverPointersGivesNullWhenNothingMatches) {
    std::string a = "en", b = "fr";
    std::list<const std::string*> cultures = {&a, &b};
    EXPECT_EQ(IEnumerableExtensions::Find(cultures, [](auto* s) { return *s == "fr"; }), &b);
    // The default of a pointer type is null, so here a miss can be told apart from a match.
    EXPECT_EQ(IEnumerableExtensions::Find(cultures, [](auto* s) { return *s == "de"; }), nullptr);
}

TEST(IEnumerableExtensions, ToArrayKeepsTheOrder) {
    std::list<std::string> items = {"c", "a", "b"};
    EXPECT_EQ(IEnumerableExtensions::ToArray(items), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_TRUE(IEnumerableExtensions::ToArray(std::list<int>{}).empty());
}

struct WhitespaceCase {
    std::string name;
    std::string text;
    std::string expected;
};

class RemoveWhitespace : public ::testing::TestWithParam<WhitespaceCase> {};

TEST_P(RemoveWhitespace, DropsEveryWhiteSpaceCharacter) {
    EXPECT_EQ(StringExtensions::RemoveWhitespace(GetParam().text), GetParam().expected);
}

// White space outside ASCII takes several bytes and must go as a whole: C2 A0 is dropped, yet the
// A0 in C3 A0 belongs to a letter and stays. A sequence cut short is kept as it is. Some literals
// are split because a hex escape takes in every hex digit after it, so a following a or b would
// become part of the number.
INSTANTIATE_TEST_SUITE_P(
    Texts, RemoveWhitespace,
    ::testing::Values(
        WhitespaceCase{"Ascii", " a b\tc\nd\r\n\v\fe ", "abcde"}, WhitespaceCase{"Empty", "", ""},
        WhitespaceCase{"OnlySpaces", " \t \n", ""},
        WhitespaceCase{"UnicodeSpaces", "\xC2\xA0x\xE3\x80\x80y\xE2\x80\xA8z\xE2\x80\x83w\xC2\x85v",
                       "xyzwv"},
        WhitespaceCase{"OtherLettersKept", "d\xC3\xA9j\xC3\xA0 vu", "d\xC3\xA9j\xC3\xA0vu"},
        WhitespaceCase{"ZeroWidthSpaceIsNotWhiteSpace",
                       "a\xE2\x80\x8B"
                       "b",
                       "a\xE2\x80\x8B"
                       "b"},
        WhitespaceCase{"InvalidBytesKept", "\xFF a\xE3\x80",
                       "\xFF"
                       "a\xE3\x80"}),
    [](const auto& info) { return info.param.name; });

struct IndexCase {
    std::string name;
    std::array<std::uint8_t, 4> bytes;
    std::uint8_t value;
    // How many bytes to search, not an index; it may be negative or larger than the array.
    int len;
    int expected;
};

class IndexOf4 : public ::testing::TestWithParam<IndexCase> {};

TEST_P(IndexOf4, SearchesOnlyTheFirstLenBytes) {
    const auto& c = GetParam();
    EXPECT_EQ(ByteArrayExtensions::IndexOf4(c.bytes, c.value, c.len), c.expected);
}

// Searching {1, 2, 3, 4} for 3 with length 2 gives -1, because index 2 lies outside the first two
// bytes. Length 9 behaves like 4 and finds the 4 at index 3, while 0 and -3 search nothing.
INSTANTIATE_TEST_SUITE_P(Cases, IndexOf4,
                         ::testing::Values(IndexCase{"AtTwoBeyondLenTwo", {1, 2, 3, 4}, 3, 2, -1},
                                           IndexCase{"AtThreeBeyondLenTwo", {1, 2, 3, 4}, 4, 2, -1},
                                           IndexCase{"WithinLen", {1, 2, 3, 4}, 2, 2, 1},
                                           IndexCase{"AtZero", {7, 2, 3, 4}, 7, 1, 0},
                                           IndexCase{"FirstOfTwo", {5, 6, 6, 6}, 6, 4, 1},
                                           IndexCase{"LenZero", {1, 2, 3, 4}, 1, 0, -1},
                                           IndexCase{"LenNegative", {1, 2, 3, 4}, 1, -3, -1},
                                           IndexCase{
                                               "LenAboveFourActsAsFour", {1, 2, 3, 4}, 4, 9, 3},
                                           IndexCase{"Absent", {1, 2, 3, 4}, 8, 4, -1}),
                         [](const auto& info) { return info.param.name; });

TEST(IndexOf4, NeverReadsPastAShortArray) {
    std::vector<std::uint8_t> two = {1, 2};
    // The array's own size limits the search as well: length 4 over two bytes looks at indexes 0
    // and 1 only.
    EXPECT_EQ(ByteArrayExtensions::IndexOf4(two, 2, 4), 1);
    EXPECT_EQ(ByteArrayExtensions::IndexOf4(two, 3, 4), -1);
}

}  // namespace
}  // namespace brackenkit::essentials
