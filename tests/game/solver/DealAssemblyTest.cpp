/*
 * Checks the steps that turn rated deals into a deal database, along with the text forms they use.
 * Difficulties sorts deals into four quarters, and Assemble hands out ids and files each deal by
 * suit count and quarter, reporting the ids in lists parallel to its input. The ratings here are
 * made up, so no solver has to run. The remaining tests cover move text, the check for a full deal
 * and the seeded shuffle that supplies the decks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/solver/DealAssembly.h"
#include "game/solver/DeckShuffle.h"

namespace quillory::lindrel::solver {
namespace {

// The deck may stay empty where only the ranking is tested, since that depends on share and nodes
// alone.
RatedDeal Rated(double share, std::uint64_t nodes, std::string deck = {}) {
    RatedDeal deal;
    deal.deck = std::move(deck);
    deal.playerShare = share;
    deal.solverNodes = nodes;
    return deal;
}

// The result has one difficulty per deal, in input order and not in ranked order. Shares 0.1, 0.9,
// 0.5, 0.7 rank as 0.9, 0.7, 0.5, 0.1, so the deals in their given places get 4, 1, 3, 2.
TEST(DifficultiesTest, QuartersByPlayerShareThenSolverEffort) {
    struct Case {
        const char* what;
        std::vector<RatedDeal> deals;
        std::vector<int> expected;
    };
    // Node counts matter only between equal shares, and list order only when both are equal. Five
    // deals split as 2, 1, 1, 1, so the spare one goes to the gentlest quarter.
    const Case cases[] = {
        {"higher share is gentler",
         {Rated(0.1, 5), Rated(0.9, 5), Rated(0.5, 5), Rated(0.7, 5)},
         {4, 1, 3, 2}},
        {"equal shares: fewer nodes is gentler",
         {Rated(0.5, 900), Rated(0.5, 100), Rated(0.5, 500), Rated(0.5, 300)},
         {4, 1, 3, 2}},
        {"quarters of eight deals hold two each",
         {Rated(0.8, 1), Rated(0.7, 1), Rated(0.6, 1), Rated(0.5, 1), Rated(0.4, 1), Rated(0.3, 1),
          Rated(0.2, 1), Rated(0.1, 1)},
         {1, 1, 2, 2, 3, 3, 4, 4}},
        {"full ties keep the list order",
         {Rated(0.5, 1), Rated(0.5, 1), Rated(0.5, 1), Rated(0.5, 1)},
         {1, 2, 3, 4}},
        {"uneven count: quarters differ by at most one",
         {Rated(0.9, 1), Rated(0.8, 1), Rated(0.7, 1), Rated(0.6, 1), Rated(0.5, 1)},
         {1, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) EXPECT_EQ(Difficulties(c.deals), c.expected) << c.what;
}

std::vector<RatedDeal> RatedDeals(int suits, int count, std::uint64_t seed) {
    std::vector<RatedDeal> deals;
    SplitMix64 random(seed);
    // Shares come in steps of a thousandth, so a long list can hold equal ones that the node count
    // has to separate. Deck seeds start at seed * 1000, which keeps lists with different seeds
    // apart as long as count stays within 1000.
    for (int i = 0; i < count; ++i) {
        deals.push_back(Rated(random.Below(1000) / 1000.0, random.Below(100000),
                              ShuffledDeck(suits, seed * 1000 + i)));
    }
    return deals;
}

TEST(AssembleTest, IdsAreUniqueAndTheGentlestOneSuitDealsTakeTheReservedIds) {
    const auto one = RatedDeals(1, 400, 1);
    const auto two = RatedDeals(2, 40, 2);
    const auto four = RatedDeals(4, 40, 3);
    std::vector<int> ids[3];
    const deals::DealDB db = Assemble(one, two, four, 77, ids);

    std::set<int> all;
    std::size_t total = 0;
    for (const auto& list : ids) {
        all.insert(list.begin(), list.end());
        total += list.size();
    }
    // An id used twice would make the set smaller than the total. Together with a lowest id of 0
    // and a highest of total - 1, this proves that the 480 deals use 0 to 479 without a gap.
    EXPECT_EQ(all.size(), total);
    EXPECT_EQ(*all.begin(), 0);
    EXPECT_EQ(*all.rbegin(), static_cast<int>(total) - 1);

    const std::vector<std::size_t> rank = GentlestFirst(one);
    // Indexed by rank: the gentlest deal gets 343, the next 270, then 97 and 0. The order matters,
    // so do not sort this list.
    const int reserved[] = {343, 270, 97, 0};
    for (std::size_t i = 0; i < one.size(); ++i) {
        if (rank[i] < 4) {
            EXPECT_EQ(ids[0][i], reserved[rank[i]]) << "gentlest #" << rank[i];
        }
    }
    for (int id : reserved) {
        const deals::DealData* deal = db.GetDealData(DealSuitType::One, 1, id);
        ASSERT_NE(deal, nullptr) << id;
        EXPECT_EQ(deal->Difficulty, 1);
        EXPECT_NE(db.GetDealSet(DealSuitType::One, 1)->Find(id), nullptr) << id;
    }
}

// The ratings are ranked again here through Difficulties, and each deal is then looked up by the
// id reported for its place in the input. The 41 four-suit deals also cover quarters of unequal
// size.
TEST(AssembleTest, FilesEveryDealUnderItsSuitCountAndDifficulty) {
    const auto one = RatedDeals(1, 400, 4);
    const auto two = RatedDeals(2, 40, 5);
    const auto four = RatedDeals(4, 41, 6);
    std::vector<int> ids[3];
    const deals::DealDB db = Assemble(one, two, four, 78, ids);
    const std::vector<RatedDeal>* lists[] = {&one, &two, &four};
    const DealSuitType types[] = {DealSuitType::One, DealSuitType::Two, DealSuitType::Four};
    for (int k = 0; k < 3; ++k) {
        const std::vector<int> difficulty = Difficulties(*lists[k]);
        std::size_t stored = 0;
        for (int d = 1; d <= 4; ++d) {
            const deals::DealCollection* set = db.GetDealSet(types[k], d);
            ASSERT_NE(set, nullptr);
            stored += set->Count();
            // Stored by increasing id.
            for (std::size_t i = 1; i < set->Count(); ++i)
                EXPECT_LT(set->KeyAt(i - 1), set->KeyAt(i));
        }
        // The four sets together hold as many deals as went in, so nothing is lost or filed twice
        // once each lookup below succeeds.
        EXPECT_EQ(stored, lists[k]->size());
        for (std::size_t i = 0; i < lists[k]->size(); ++i) {
            const deals::DealData* deal = db.GetDealSet(types[k], difficulty[i])->Find(ids[k][i]);
            ASSERT_NE(deal, nullptr);
            EXPECT_EQ(deal->DeckID, ids[k][i]);
            EXPECT_EQ(deal->Deck, (*lists[k])[i].deck);
            EXPECT_EQ(deal->Difficulty, difficulty[i]);
        }
    }
    // The daily deals match the gentlest one-suit quarter in number: 100 of the 400.
    EXPECT_EQ(db.DailyDeals().size(), db.GetDealSet(DealSuitType::One, 1)->Count());
}

TEST(AssembleTest, NeedsRoomForTheTutorialIds) {
    std::vector<int> ids[3];
    // With 343 deals the ids would run from 0 to 342, one short of the reserved 343.
    EXPECT_THROW(Assemble(RatedDeals(1, 343, 1), {}, {}, 1, ids), std::invalid_argument);
}

// The ids depend on the seed and not just on the deals: the same list with seed 6 must be numbered
// differently than with seed 5.
TEST(AssembleTest, SameSeedSameIds) {
    const auto one = RatedDeals(1, 400, 9);
    std::vector<int> a[3], b[3], c[3];
    Assemble(one, {}, {}, 5, a);
    Assemble(one, {}, {}, 5, b);
    Assemble(one, {}, {}, 6, c);
    EXPECT_EQ(a[0], b[0]);
    EXPECT_NE(a[0], c[0]);
}

TEST(MoveTextTest, RoundTripsAndRejectsMalformedTokens) {
    const std::vector<Move> moves = {Move(MoveType::TableauToTableau, 3, 7, 2),
                                     Move(MoveType::StockToTableau, 0, 0, 1),
                                     Move(MoveType::TableauToTableau, 9, 0, 13)};
    // A column move is written from>to:count with columns 0 to 9, and a stock deal is a bare S, so
    // the zeros and the one in its Move are not written but must come back when parsed.
    EXPECT_EQ(FormatMoves(moves), "3>7:2 S 9>0:13");
    std::vector<Move> parsed;
    ASSERT_TRUE(ParseMoves(FormatMoves(moves), parsed));
    EXPECT_EQ(parsed, moves);
    // Empty text is a valid list of no moves, and it must clear the three moves left in the vector
    // from the call before.
    ASSERT_TRUE(ParseMoves("", parsed));
    EXPECT_TRUE(parsed.empty());
    for (const char* bad : {"3>7", "3:7>2", "10>1:1", "1>10:1", "1>2:0", "s", "1>2:x", "-1>2:1"}) {
        EXPECT_FALSE(ParseMoves(bad, parsed)) << bad;
    }
}

TEST(IsFullDealTest, ChecksSuitsAndCopies) {
    EXPECT_TRUE(IsFullDeal(ShuffledDeck(1, 1), DealSuitType::One));
    EXPECT_TRUE(IsFullDeal(ShuffledDeck(2, 1), DealSuitType::Two));
    EXPECT_TRUE(IsFullDeal(ShuffledDeck(4, 1), DealSuitType::Four));
    // The suit count has to match exactly: too many suits fail, and so do too few.
    EXPECT_FALSE(IsFullDeal(ShuffledDeck(2, 1), DealSuitType::One));
    EXPECT_FALSE(IsFullDeal(ShuffledDeck(1, 1), DealSuitType::Two));
    EXPECT_FALSE(IsFullDeal(ShuffledDeck(4, 1), DealSuitType::Two));
    EXPECT_FALSE(IsFullDeal("1-2*2-2", DealSuitType::One));

    // One card changed: a rank too many and one missing.
    std::string deck = ShuffledDeck(4, 2);
    const std::size_t star = deck.find('*');
    const std::string first = deck.substr(0, star);
    // Picks a token that differs from the first one whichever card that is. The deck keeps its 104
    // cards, so only counting the copies of each card can find the change.
    const std::string replaced = first == "5-1" ? "6-1" : "5-1";
    EXPECT_FALSE(IsFullDeal(replaced + deck.substr(star), DealSuitType::Four));
    // Eight runs of hearts rather than spades are a full one-suit deal too.
    std::string hearts;
    // Eight copies of thirteen ranks give the 104 cards, all with suit field 1.
    for (int copy = 0; copy < 8; ++copy) {
        for (int rank = 1; rank <= 13; ++rank)
            hearts += (hearts.empty() ? "" : "*") + std::to_string(rank) + "-1";
    }
    EXPECT_TRUE(IsFullDeal(hearts, DealSuitType::One));
    EXPECT_FALSE(IsFullDeal(hearts, DealSuitType::Two));
}

TEST(ShuffledDeckTest, SameSeedSameDeck) {
    EXPECT_EQ(ShuffledDeck(4, 11), ShuffledDeck(4, 11));
    EXPECT_NE(ShuffledDeck(4, 11), ShuffledDeck(4, 12));
    // A suit count of three is answered with an empty deck rather than an exception.
    EXPECT_TRUE(ShuffledDeck(3, 11).empty());
}

}  // namespace
}  // namespace quillory::lindrel::solver
