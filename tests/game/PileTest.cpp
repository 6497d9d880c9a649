/*
 * Checks the rules of a single pile without a board: how long its top run is, what it accepts, and
 * how cards leave, enter and are renumbered. CanMove answers whether a group may go to another
 * pile, and Move carries it out and lists the ids of the cards that went. Piles are built from
 * text, bottom card first, with ids handed out by a counter that the caller owns.
 */
#include <gtest/gtest.h>

#include "game/Pile.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

using testing::MakePile;

// The counter starts at 0 on each call, so two piles made here would share ids. Tests that need
// several piles call MakePile with one common counter instead.
Pile Column(std::string_view cards, int id = 0) {
    int next = 0;
    return MakePile(PileType::Tableau, id, cards, next);
}

// Counting goes down from the top and stops at a change of suit, a gap in rank or a face-down
// card. In "#9D 8D 7D" the 9D would fit by suit and rank but lies face down, which leaves 2.
TEST(PileTest, CountSortedIsTheSameSuitDescendingFaceUpRunOnTop) {
    struct Case {
        const char* cards;
        int sorted;
    };
    for (const Case& c : {Case{"KS QS JH TH", 2}, Case{"#9D 8D 7D", 2}, Case{"5C", 1}, Case{"", 0},
                          Case{"9S 8H 7S", 1}, Case{"9S 7S", 1},
                          Case{"KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H AH", 13}}) {
        Pile pile = Column(c.cards);
        EXPECT_EQ(pile.CountSorted(), c.sorted) << c.cards;
        EXPECT_EQ(pile.SortedSize(), c.sorted) << c.cards;
    }
}

TEST(PileTest, CountShowingStopsAtTheFirstFaceDownCard) {
    EXPECT_EQ(Column("#KS #QS JH TH").CountShowing(), 2);
    EXPECT_EQ(Column("").CountShowing(), 0);
    // Suit and order play no part here, so a 4C and a 3D both count although they form no run.
    EXPECT_EQ(Column("4C 3D").CountShowing(), 2);
}

TEST(PileTest, CanPushBuildsDownInAnySuitOnlyOnColumns) {
    int next = 0;
    // The card's arguments are id, suit and rank. The 5C fits on any 6 and on an empty column,
    // while foundations and stocks refuse it even when a 6 is on top.
    const Card fiveClubs(50, CardSuit::Clubs, 5);
    struct Case {
        PileType type;
        const char* cards;
        bool accepted;
    };
    for (const Case& c :
         {Case{PileType::Tableau, "6H", true}, Case{PileType::Tableau, "6C", true},
          Case{PileType::Tableau, "", true}, Case{PileType::Tableau, "7H", false},
          Case{PileType::Tableau, "5H", false}, Case{PileType::Foundation, "", false},
          Case{PileType::Foundation, "6H", false}, Case{PileType::Stock, "", false}}) {
        const Pile pile = MakePile(c.type, 0, c.cards, next);
        EXPECT_EQ(pile.CanPush(fiveClubs), c.accepted)
            << static_cast<int>(c.type) << " " << c.cards;
    }
}

TEST(PileTest, GroupsMoveOnlyAsPartOfTheTopRunOntoTheRightRank) {
    struct Case {
        const char* source;
        const char* target;
        int count;
        bool allowed;
    };
    // The lowest card of the group must be one rank below the target's top card. With 7S 6S 5S, a
    // count of 2 starts at the 6S and needs a 7, and a count of 3 starts at the 7S and needs an 8.
    // In "#8S 7S 6S" and "8H 7S 6S" the 8 would fit on the 9H, but it is not part of the run. An
    // empty column takes any rank, yet still no more than the run.
    const Case cases[] = {
        {"#2D 7S 6S 5S", "7H", 2, true},
        {"#2D 7S 6S 5S", "7C", 2, true},
        {"#2D 7S 6S 5S", "8D", 3, true},
        {"#2D 7S 6S 5S", "7H", 3, false},
        {"#2D 7S 6S 5S", "8D", 2, false},
        {"#2D 7S 6S 5S", "6H", 1, true},
        {"#8S 7S 6S", "9H", 3, false},
        {"8H 7S 6S", "9H", 3, false},
        {"#2D 7S 6S 5S", "", 3, true},
        {"#2D 7S 6S 5S", "", 4, false},
        {"9D 5S", "6H", 1, true},
        {"9D 5S", "7H", 1, false},
        {"", "6H", 1, false},
        {"#2D 7S 6S 5S", "7H", 0, false},
    };
    for (const Case& c : cases) {
        int next = 0;
        const Pile source = MakePile(PileType::Tableau, 0, c.source, next);
        const Pile target = MakePile(PileType::Tableau, 1, c.target, next);
        EXPECT_EQ(source.CanMove(target, c.count), c.allowed)
            << c.source << " -> " << c.target << " x" << c.count;
    }
}

TEST(PileTest, SourceAndTargetMustDiffer) {
    const Pile pile = Column("7S 6S");
    EXPECT_FALSE(pile.CanMove(pile, 1));
}

TEST(PileTest, SingleCardFormNeedsTheCardWithinTheTopRun) {
    int next = 0;
    const Pile source = MakePile(PileType::Tableau, 0, "9D 8C 7C", next);
    const Pile target = MakePile(PileType::Tableau, 1, "9H", next);
    // The TS would take either 9 by rank, so both refusals below depend on where the card lies.
    const Pile other = MakePile(PileType::Tableau, 2, "TS", next);
    EXPECT_TRUE(source.CanMove(source.Cards()[1], target));  // 8C lies in the run 8C 7C
    EXPECT_FALSE(source.CanMove(source.Cards()[0], other));  // 9D lies under the run
    EXPECT_FALSE(source.CanMove(target.Cards()[0], other));  // not in this pile
    EXPECT_TRUE(source.CanMove(source.Cards()[2], MakePile(PileType::Tableau, 3, "8H", next)));
}

TEST(PileTest, MoveReportsWhetherTheReverseMoveShouldBeBarred) {
    struct Case {
        const char* source;
        int count;
        bool result;
    };
    // Whole run sitting on a face-down card: false. Part of a run, or emptying the column: true.
    for (const Case& c : {Case{"#2D 7S 6S 5S", 3, false}, Case{"#2D 7S 6S 5S", 2, true},
                          Case{"#2D 7S 6S 5S", 1, true}, Case{"7S 6S 5S", 3, true}}) {
        int next = 0;
        Pile source = MakePile(PileType::Tableau, 0, c.source, next);
        // An empty target accepts any rank, so the count alone varies between the cases with the
        // same source.
        Pile target = MakePile(PileType::Tableau, 1, "", next);
        std::vector<std::uint8_t> moved;
        // The result does not say whether the move happened. Moving 3 cards off the face-down 2D
        // gives false, and the sizes below show that they did go.
        EXPECT_EQ(source.Move(target, c.count, moved), c.result) << c.source << " x" << c.count;
        EXPECT_EQ(target.GetSize(), c.count);
        EXPECT_EQ(static_cast<int>(moved.size()), c.count);
    }
}

// Ids run 0 to 3 in the source and the 8H gets 4, so the moved group is 1, 2, 3. The target's run
// stays at 3 because the 8H is of another suit.
TEST(PileTest, MoveKeepsTheGroupOrderAndRecordsIdsBottomToTop) {
    int next = 0;
    Pile source = MakePile(PileType::Tableau, 0, "#2D 7S 6S 5S", next);
    Pile target = MakePile(PileType::Tableau, 4, "8H", next);
    std::vector<std::uint8_t> moved;
    source.Move(target, 3, moved);
    EXPECT_EQ(target.ToString(), "T4 : 8H 7S 6S 5S ");
    EXPECT_EQ(moved, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(target.SortedSize(), 3);
    EXPECT_EQ(source.SortedSize(), 1);
    // Index counts from 1 while Cards() counts from 0, so the card at position 3 has index 4.
    EXPECT_EQ(target.Cards()[3].Index(), 4);
    EXPECT_EQ(target.Cards()[3].PileID(), 4);
}

// A refusal returns false just as some completed moves do, so the empty list of moved ids is what
// tells them apart. The 7S is two ranks below the 9H, and a foundation takes no card this way.
TEST(PileTest, RefusedMovesChangeNothing) {
    int next = 0;
    Pile source = MakePile(PileType::Tableau, 0, "7S 6S", next);
    Pile target = MakePile(PileType::Tableau, 1, "9H", next);
    Pile foundation = MakePile(PileType::Foundation, 0, "", next);
    std::vector<std::uint8_t> moved;
    EXPECT_FALSE(source.Move(target, 2, moved));
    EXPECT_FALSE(source.Move(foundation, 1, moved));
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(source.GetSize(), 2);
    EXPECT_EQ(target.GetSize(), 1);
    EXPECT_EQ(foundation.GetSize(), 0);
}

// Asked for 5 cards, the stock gives its top card, the 4H with id 1, and keeps the 3H. The result
// is false even though a card went.
TEST(PileTest, StockSourceDealsOneCardWhateverTheCount) {
    int next = 0;
    Pile stock = MakePile(PileType::Stock, 2, "3H 4H", next);
    Pile column = MakePile(PileType::Tableau, 0, "", next);
    std::vector<std::uint8_t> moved;
    EXPECT_FALSE(stock.Move(column, 5, moved));
    EXPECT_EQ(column.ToString(), "T0 : 4H ");
    EXPECT_EQ(stock.GetSize(), 1);
    EXPECT_EQ(moved, std::vector<std::uint8_t>{1});
}

// Positions outside the pile give null, and asking to peek at more cards than it holds gives no
// value, while PopCount takes what is left.
TEST(PileTest, PopAndPeekEdges) {
    Pile pile = Column("AS 2S 3S 4S");
    EXPECT_EQ(pile.PeekAt(4), nullptr);
    EXPECT_EQ(pile.PeekAt(-1), nullptr);
    EXPECT_FALSE(pile.PeekFromSize(5).has_value());
    ASSERT_TRUE(pile.PeekFromSize(2).has_value());
    // The group is returned bottom first, so the top two cards of AS 2S 3S 4S begin with the 3S.
    EXPECT_EQ(pile.PeekFromSize(2)->front().ToString(), "3S");
    EXPECT_EQ(pile.PeekFromCard(pile.Cards()[1]).size(), 3u);
    EXPECT_TRUE(pile.PopCount(0).empty());
    auto popped = pile.Pop();
    ASSERT_TRUE(popped);
    // A popped card gets index 0, which no card in a pile has, but keeps the type of the pile it
    // came from.
    EXPECT_EQ(popped->Index(), 0);
    EXPECT_EQ(popped->GetPileType(), PileType::Tableau);
    auto all = pile.PopCount(10);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.front().ToString(), "AS");
    EXPECT_TRUE(pile.IsEmpty());
    EXPECT_FALSE(pile.Pop().has_value());
    EXPECT_EQ(pile.GetTopCard(), nullptr);
}

TEST(PileTest, InsertAndRemoveRenumberTheCards) {
    Pile pile = Column("KS QS JS");
    Card extra(40, CardSuit::Hearts, 5);
    // The position counts from 0, so 1 puts the card directly above the KS.
    pile.Insert(extra, 1);
    EXPECT_EQ(pile.ToString(), "T0 : KS 5H QS JS ");
    for (int i = 0; i < pile.GetSize(); ++i)
        EXPECT_EQ(pile.Cards()[static_cast<std::size_t>(i)].Index(), i + 1);
    EXPECT_TRUE(pile.Remove(pile.Cards()[0]));
    EXPECT_EQ(pile.ToString(), "T0 : 5H QS JS ");
    EXPECT_EQ(pile.Cards()[0].Index(), 1);
    EXPECT_FALSE(pile.Remove(Card(99, CardSuit::Clubs, 1)));
}

// Each card is followed by a space, including the last one. An empty pile has neither colon nor
// cards, and an undefined type has no letter.
TEST(PileTest, TextNamesTypeAndIdThenTheCards) {
    int next = 0;
    EXPECT_EQ(MakePile(PileType::Tableau, 3, "TH", next).ToString(), "T3 : TH ");
    EXPECT_EQ(MakePile(PileType::Foundation, 0, "", next).ToString(), "F0");
    EXPECT_EQ(MakePile(PileType::Stock, 4, "AD", next).ToString(), "S4 : AD ");
    EXPECT_EQ(Pile(PileType::Undefined, 2).ToString(), "2");
}

TEST(PileTest, CloneIsADeepCopy) {
    Pile pile = Column("KS QS");
    Pile copy = pile.Clone();
    // The edit reaches the copy's own cards alone. It does not change the copy's SortedSize
    // either, which still equals the original's.
    copy.MutableCards()[0].SetStatus(CardStatus::Hidden);
    EXPECT_NE(pile.Cards()[0].Status(), CardStatus::Hidden);
    EXPECT_EQ(copy.SortedSize(), pile.SortedSize());
}

}  // namespace
}  // namespace quillory::lindrel
