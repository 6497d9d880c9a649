/*
 * Checks how deals are found by suit count, difficulty and id, how the daily deal is picked, and
 * how a deck string turns into cards and a dealt board. The database tests share one small set in
 * which an id repeats across suit counts, so the result shows which collection the search took
 * first. The deck tests follow card ids from token position to column and packet. The board tests
 * need a set order: SetDealDB and Init first, then CreateCards.
 */
#include <gtest/gtest.h>

#include "game/GameBoard.h"
#include "game/deals/DealDB.h"
#include "game/deals/DeckString.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

using deals::DealData;
using deals::DealDB;

// Id 11 is stored under both one and two suits, and one suit at difficulty 1 holds exactly the
// keys 11 and 12. The lookup and daily deal tests rest on both facts.
DealDB SmallDatabase() {
    DealDB db;
    db.AddDeal(DealSuitType::One, DealData(11, "one-1", 1));
    db.AddDeal(DealSuitType::One, DealData(12, "one-1b", 1));
    db.AddDeal(DealSuitType::One, DealData(343, "tutorial", 3));
    db.AddDeal(DealSuitType::Two, DealData(21, "two-2", 2));
    db.AddDeal(DealSuitType::Two, DealData(11, "two-duplicate-id", 2));
    db.AddDeal(DealSuitType::Four, DealData(41, "four-4", 4));
    return db;
}

TEST(DealDBTest, LookUpsFallBackToTheSearchOfEveryCollection) {
    const DealDB db = SmallDatabase();
    struct Case {
        DealSuitType suit;
        int difficulty;
        int id;
        const char* deck;  // null: no deal
    };
    const Case cases[] = {
        {DealSuitType::One, 1, 11, "one-1"},
        {DealSuitType::One, 1, 343, "tutorial"},   // stored under difficulty 3
        {DealSuitType::Four, 2, 343, "tutorial"},  // missing difficulty: still found
        {DealSuitType::Two, 2, 11, "two-duplicate-id"},
        {DealSuitType::Four, 4, 11, "one-1"},  // search takes one-suit deals first
        {DealSuitType::Two, 1, 41, "four-4"},
        {static_cast<DealSuitType>(3), 1, 21, "two-2"},
        {DealSuitType::One, 1, 999, nullptr},
    };
    for (const Case& c : cases) {
        const DealData* deal = db.GetDealData(c.suit, c.difficulty, c.id);
        if (!c.deck) {
            EXPECT_EQ(deal, nullptr) << c.id;
            continue;
        }
        // This must be an ASSERT, since the next check dereferences the pointer.
        ASSERT_NE(deal, nullptr) << c.id;
        EXPECT_EQ(deal->Deck, c.deck) << c.id;
    }
}

TEST(DealDBTest, DealSetsExistOnlyForStoredSuitCountsAndDifficulties) {
    const DealDB db = SmallDatabase();
    ASSERT_NE(db.GetDealSet(DealSuitType::One, 1), nullptr);
    EXPECT_EQ(db.GetDealSet(DealSuitType::One, 1)->Count(), 2u);
    // GetDealSet has no fallback, unlike GetDealData: a difficulty without deals gives null even
    // though the suit count has other sets.
    EXPECT_EQ(db.GetDealSet(DealSuitType::One, 2), nullptr);
    EXPECT_EQ(db.GetDealSet(static_cast<DealSuitType>(3), 1), nullptr);
    EXPECT_EQ(db.GetDealSet(static_cast<DealSuitType>(0), 1), nullptr);
}

// Replaces chance with arithmetic: it records the seeds and the last range, and returns the last
// seed modulo the upper bound. The lower bound is ignored, so results fit the range only when it
// starts at 0.
class ScriptedRandom : public IRandom {
public:
    void InitState(int seed) override { seeds.push_back(seed); }
    int Range(int minInclusive, int maxExclusive) override {
        lastRange = {minInclusive, maxExclusive};
        return (seeds.empty() ? 0 : seeds.back()) % maxExclusive;
    }
    std::vector<int> seeds;
    std::pair<int, int> lastRange;
};

TEST(DealDBTest, DailyDealSeedsWithTheDayAndPicksFromTheOneSuitEasyKeys) {
    const DealDB db = SmallDatabase();
    ScriptedRandom random;
    // Two keys, 11 and 12, give the range 0 to 2; day 1 yields 1 % 2 = 1, the second key.
    EXPECT_EQ(db.GetDailyDeal(1, random), 12);
    EXPECT_EQ(random.seeds.back(), 1);
    EXPECT_EQ(random.lastRange, (std::pair<int, int>{0, 2}));
    // 366 % 2 = 0 picks the first key. Asking for day 1 again then gives 12 as before, so earlier
    // calls leave no trace in the result.
    EXPECT_EQ(db.GetDailyDeal(366, random), 11);
    EXPECT_EQ(db.GetDailyDeal(1, random), 12);
    // With no deals to pick from the answer is -1, not an id.
    EXPECT_EQ(DealDB().GetDailyDeal(5, random), -1);
}

TEST(DeckStringTest, OnlyTheLast104TokensAreUsed) {
    // One token too many: with the 104 added below the string holds 105. If this one were kept,
    // card 0 would be a king instead of an ace.
    std::string deck = "13-2";
    for (int i = 0; i < 104; ++i)
        deck += "*" + std::to_string(i % 13 + 1) + "-" + std::to_string(i % 4);
    std::vector<Card> cards;
    ASSERT_TRUE(deals::ParseDeck(deck, cards));
    ASSERT_EQ(cards.size(), 104u);
    for (int k = 0; k < 104; ++k) {
        EXPECT_EQ(cards[static_cast<std::size_t>(k)].ID(), k);
        EXPECT_EQ(cards[static_cast<std::size_t>(k)].RankNumber(), k % 13 + 1);
        EXPECT_EQ(static_cast<int>(cards[static_cast<std::size_t>(k)].Suit()), k % 4);
    }
}

TEST(DeckStringTest, TokenFieldsAreRankThenSuitAfterAnOptionalUnusedField) {
    struct Case {
        const char* token;
        bool valid;
        const char* text;
    };
    // With three or more fields the second is the rank and the third the suit, so 1-12-3 and 12-3
    // are both QC and the 9 in 0-13-2-9 is ignored. Ranks run from 1 to 13 and suits from 0 to 3.
    for (const Case& c :
         {Case{"1-12-3", true, "QC"}, Case{"12-3", true, "QC"}, Case{"x-1-0", true, "AD"},
          Case{"0-13-2-9", true, "KS"}, Case{"14-1", false, ""}, Case{"0-1", false, ""},
          Case{"5-4", false, ""}, Case{"5", false, ""}, Case{"a-b", false, ""}}) {
        std::string deck;
        // 103 good tokens come first, so the token under test has index 103, the number the error
        // message must name.
        for (int i = 0; i < 103; ++i) deck += "1-0*";
        deck += c.token;
        std::vector<Card> cards;
        std::string error;
        EXPECT_EQ(deals::ParseDeck(deck, cards, &error), c.valid) << c.token;
        if (c.valid) {
            EXPECT_EQ(cards.back().ToString(), c.text) << c.token;
        } else {
            EXPECT_NE(error.find("card 103"), std::string::npos) << error;
        }
    }
}

TEST(DeckStringTest, ShortDecksAreRefused) {
    std::vector<Card> cards;
    std::string error;
    EXPECT_FALSE(deals::ParseDeck("1-0*2-0*3-0", cards, &error));
    EXPECT_NE(error.find("holds 3 cards"), std::string::npos) << error;
    EXPECT_TRUE(cards.empty());
}

TEST(DeckStringTest, DealOrderFillsColumnsFromTheLastTokenAndStacksPackets) {
    std::vector<Card> byId;
    for (int k = 0; k < 104; ++k) byId.emplace_back(k, CardSuit::Hearts, k % 13 + 1);
    // The only spade in the deck, which lets the last check recognise card 0 by its text as well
    // as by its id.
    byId[0] = Card(0, CardSuit::Spades, 13);
    StandaloneBoard game;
    ASSERT_TRUE(game.Start(deals::FormatDeck(byId), DealSuitType::Four));

    const auto& columns = game.board.Tableaus();
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(columns[static_cast<std::size_t>(c)].GetSize(), c < 4 ? 6 : 5);
    // Slot s = 103 - id lies in column s mod 10, at height s div 10.
    for (int s = 0; s < 54; ++s) {
        const Pile& column = columns[static_cast<std::size_t>(s % 10)];
        EXPECT_EQ(column.Cards()[static_cast<std::size_t>(s / 10)].ID(), 103 - s) << "slot " << s;
    }
    // Slots 54 to 103 form five packets of ten. The first starts at id 103 - 54 = 49, and the
    // fifth ends with id 0 on top.
    const Pile& lastPacket = game.board.Stocks()[4];
    ASSERT_EQ(lastPacket.GetSize(), 10);
    EXPECT_EQ(lastPacket.GetTopCard()->ID(), 0);
    EXPECT_EQ(game.board.Stocks()[0].Cards()[0].ID(), 103 - 54);

    for (int deal = 0; deal < 5; ++deal) {
        game.board.OnStockClicked();
        // Half a second must pass between taps, or the next one is ignored.
        game.board.Tick(0.5f);
    }
    // A packet is dealt from its top, so the last one puts id 0 on column 0 and id 9 on column 9.
    EXPECT_EQ(game.board.Tableaus()[0].GetTopCard()->ID(), 0);
    EXPECT_EQ(game.board.Tableaus()[0].GetTopCard()->ToString(), "KS");
    EXPECT_EQ(game.board.Tableaus()[9].GetTopCard()->ID(), 9);
}

TEST(DeckStringTest, BoardReportsADealItCannotFind) {
    BasicBoardHost host;
    GameBoard board(host);
    host.board = &board;
    DealDB db = SmallDatabase();
    board.SetDealDB(&db);
    GameState state(777, DealType::Normal, DealSuitType::One, 1);
    board.Init(state);
    EXPECT_FALSE(board.CreateCards(true));
    ASSERT_EQ(host.nonFatals.size(), 1u);
    EXPECT_NE(host.nonFatals[0].find("777"), std::string::npos);

    // Deal 11 does exist, but its deck text is not a list of 104 tokens. Creation fails at parsing
    // this time, and is reported to the host just like a missing deal.
    GameState short_(11, DealType::Normal, DealSuitType::One, 1);
    board.Init(short_);
    EXPECT_FALSE(board.CreateCards(true));
    EXPECT_EQ(host.nonFatals.size(), 2u);
    for (const auto& column : board.Tableaus()) EXPECT_TRUE(column.IsEmpty());
}

TEST(DeckStringTest, BoardCreatesCardsFromTheDatabaseDeal) {
    BasicBoardHost host;
    GameBoard board(host);
    host.board = &board;
    DealDB db;
    db.AddDeal(DealSuitType::One, DealData(5, testing::RandomDeck(DealSuitType::One, 3), 2));
    board.SetDealDB(&db);
    GameState state(5, DealType::Normal, DealSuitType::One, 2);
    board.Init(state);
    ASSERT_TRUE(board.CreateCards(true));
    EXPECT_EQ(state.State(), GameBoardState::Playing);
    EXPECT_EQ(testing::CheckCardIds(board), "");
}

}  // namespace
}  // namespace quillory::lindrel
