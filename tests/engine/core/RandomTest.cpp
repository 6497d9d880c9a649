/*
 * Pins the exact numbers a seeded generator gives and the bounds its derived draws keep. The
 * golden tests fix the seeding step, the four state words and the raw outputs, then the floats and
 * integers derived from them, so a change in the number of draws per call shows up as well as a
 * change in the arithmetic. The other tests check rules that hold whatever the numbers are:
 * restarting, copying the state, range ends, empty ranges and the all-zero state. No state is
 * shared between the tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Random.h"

namespace quillory::engine {
namespace {

TEST(RandomTest, SeedingStepMatchesTheSplitMix64ReferenceValues) {
    std::uint64_t state = 1234567;
    const std::vector<std::uint64_t> expected = {6457827717110365317ull, 3203168211198807973ull,
                                                 9817491932198370423ull, 4593380528125082431ull,
                                                 16408922859458223821ull};
    // SplitMix64 advances the state it is given; the loop passes the same variable each time and
    // expects a new value.
    for (std::uint64_t value : expected) EXPECT_EQ(Random::SplitMix64(state), value);
}

struct GoldenCase {
    std::int32_t seed;
    Random::State state;
    std::vector<std::uint32_t> outputs;
};

class RandomGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

// Golden values worked out by a separate implementation of the documented algorithm; a change
// here changes every seeded deal and shuffle.
TEST_P(RandomGoldenTest, SeedGivesTheSameSequenceEverywhere) {
    const GoldenCase& c = GetParam();
    Random random(c.seed);
    // Compared before the first draw, so a seeding error is told apart from an error in the output
    // step.
    EXPECT_EQ(random.GetState(), c.state);
    for (std::uint32_t expected : c.outputs) EXPECT_EQ(random.NextUInt(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, RandomGoldenTest,
    ::testing::Values(
        GoldenCase{0,
                   {0x7b1dcdafu, 0xa1b965f4u, 0x8009454fu, 0x724c81ecu},
                   {3413504692u, 1230390642u, 393209181u, 2793473942u, 2177640475u, 3613692986u}},
        GoldenCase{42,
                   {0x2feb6e95u, 0xb266f103u, 0x130f9f52u, 0x0e4ae394u},
                   {204391854u, 1829846404u, 4021786942u, 3145627450u, 2680530925u, 1529356358u}},
        GoldenCase{-1,
                   {0x1b652c20u, 0xdbf682c9u, 0xb27281e9u, 0xcba982d2u},
                   {712944589u, 3399581975u, 802899434u, 1602373331u, 2799463798u, 3151008263u}}));

TEST(RandomTest, DerivedValuesAreGolden) {
    Random random(42);
    const std::vector<float> values = {0.04758864641189575f, 0.4260442852973938f,
                                       0.9363952279090881f, 0.7323984503746033f};
    for (float v : values) EXPECT_EQ(random.Value(), v);

    random.InitState(42);
    // Restarting at 42 reuses the raw outputs above: 204391854 / 2^32 is about 0.0476, which gives
    // the float 0.0476 and the digit 0; 1829846404 / 2^32 is about 0.4260, which gives the digit
    // 4.
    const std::vector<int> digits = {0, 4, 9, 7, 6, 3, 3, 9, 3, 4};
    for (int d : digits) EXPECT_EQ(random.Range(0, 10), d);

    random.InitState(7);
    const std::vector<int> signedValues = {-2, -2, 3, -5, -5, -2, 4, -1, 1, 1};
    for (int v : signedValues) EXPECT_EQ(random.Range(-5, 5), v);
}

TEST(RandomTest, InitStateRestartsTheSequence) {
    Random random(5);
    const std::uint32_t first = random.NextUInt();
    random.NextUInt();
    random.InitState(5);
    EXPECT_EQ(random.NextUInt(), first);
    // The state is copied after a draw, so both generators must go on from the middle of the
    // sequence.
    Random copy;
    copy.SetState(random.GetState());
    EXPECT_EQ(copy.NextUInt(), random.NextUInt());
}

struct RangeCase {
    int min;
    int max;
};

class RandomRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomRangeTest, IntegerStaysInsideAndReachesBothEnds) {
    const RangeCase& c = GetParam();
    Random random(99);
    bool sawMin = false;
    bool sawLast = false;
    // Widened first, because INT_MAX - INT_MIN does not fit in an int.
    const long long span = static_cast<long long>(c.max) - c.min;
    for (int i = 0; i < 4000; ++i) {
        const int v = random.Range(c.min, c.max);
        ASSERT_GE(v, c.min);
        ASSERT_LT(v, c.max);
        sawMin |= v == c.min;
        // The upper bound is exclusive, so the last value that can be reached is max - 1.
        sawLast |= v == c.max - 1;
    }
    // 4000 draws cannot be expected to hit both ends of a huge range, so wide cases check the
    // bounds only; {0, 104} falls on that side too.
    if (span <= 100) {
        EXPECT_TRUE(sawMin);
        EXPECT_TRUE(sawLast);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest,
                         ::testing::Values(RangeCase{0, 1}, RangeCase{0, 2}, RangeCase{-3, 4},
                                           RangeCase{0, 104}, RangeCase{INT_MIN, INT_MAX},
                                           RangeCase{INT_MAX - 1, INT_MAX}));

TEST(RandomTest, EmptyRangesGiveTheMinimumWithoutDrawing) {
    Random random(3);
    const Random::State before = random.GetState();
    EXPECT_EQ(random.Range(5, 5), 5);
    // A reversed range counts as empty and gives its first argument.
    EXPECT_EQ(random.Range(5, -5), 5);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(random.GetState(), before);
}

TEST(RandomTest, FloatsStayInsideTheirRange) {
    Random random(11);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const float r = random.Range(-2.5f, 7.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LT(r, 7.0f);
    }
}

TEST(RandomTest, AllZeroStateIsReplaced) {
    Random random;
    random.SetState({0, 0, 0, 0});
    EXPECT_NE(random.GetState(), (Random::State{0, 0, 0, 0}));
    // The OR is zero only if all three draws are zero, so a single zero output does not fail the
    // test.
    EXPECT_NE(random.NextUInt() | random.NextUInt() | random.NextUInt(), 0u);
}

}  // namespace
}  // namespace quillory::engine
