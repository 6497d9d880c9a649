/*
 * Tests the small value types under the game board: cards, packed moves, the score and the list of
 * forbidden moves. Objects are built directly, with no board or host, and compared with literal
 * values. This pins down the byte layout of a move, the points for each action and the keys of the
 * forbidden list, so a change to any of these shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Card.h"
#include "game/ForbiddenMoves.h"
#include "game/Move.h"
#include "game/Scoring.h"

namespace quillory::lindrel {
namespace {

// Ten is written 'T', which keeps the text of every rank at two characters.
TEST(CardTest, TextIsRankCharacterThenSuitCharacter) {
    struct Case {
        CardSuit suit;
        int rank;
        const char* text;
    };
    for (const Case& c : {Case{CardSuit::Hearts, 10, "TH"}, Case{CardSuit::Diamonds, 1, "AD"},
                          Case{CardSuit::Clubs, 13, "KC"}, Case{CardSuit::Spades, 12, "QS"}}) {
        EXPECT_EQ(Card(0, c.suit, c.rank).ToString(), c.text);
    }
}

// Index 0 and pile type Undefined mark a card that no pile holds; cards in a pile count from 1.
TEST(CardTest, ConstructionSetsColourAndStartsHiddenOutsideAnyPile) {
    Card red(5, CardSuit::Diamonds, 3);
    Card black(6, CardSuit::Clubs, 3);
    EXPECT_EQ(red.Color(), CardColor::Red);
    EXPECT_EQ(Card(0, CardSuit::Hearts, 1).Color(), CardColor::Red);
    EXPECT_EQ(black.Color(), CardColor::Black);
    EXPECT_EQ(Card(0, CardSuit::Spades, 1).Color(), CardColor::Black);
    EXPECT_EQ(red.Status(), CardStatus::Hidden);
    EXPECT_EQ(red.Index(), 0);
    EXPECT_EQ(red.GetPileType(), PileType::Undefined);
    EXPECT_EQ(red.Rank(), CardRank::Three);
    EXPECT_EQ(red.RankNumber(), 3);
}

// IsBelow asks only for a card exactly one rank higher, so 5C fits on 6H and 6C but not on 7C.
// IsPrev wants the same suit as well. A null card gives false, so callers may pass the missing top
// of an empty column.
TEST(CardTest, BuildingRuleIgnoresSuitButIsPrevDoesNot) {
    const Card five(0, CardSuit::Clubs, 5);
    const Card sixHearts(1, CardSuit::Hearts, 6);
    const Card sixClubs(2, CardSuit::Clubs, 6);
    const Card sevenClubs(3, CardSuit::Clubs, 7);
    EXPECT_TRUE(five.IsBelow(&sixHearts));
    EXPECT_TRUE(five.IsBelow(&sixClubs));
    EXPECT_FALSE(five.IsBelow(&sevenClubs));
    EXPECT_FALSE(five.IsBelow(nullptr));
    EXPECT_FALSE(five.IsPrev(&sixHearts));
    EXPECT_TRUE(five.IsPrev(&sixClubs));
    EXPECT_FALSE(sixClubs.IsBelow(&five));
}

// The type is the lowest byte and the size the highest: 0x04070202 reads as size 4, to 7, from 2,
// type 2. A stock move given only its source gets target 0 and size 1.
TEST(MoveTest, PackedFormPutsTypeFromToSizeInAscendingBytes) {
    EXPECT_EQ(Move::Get(MoveType::TableauToTableau, 2, 7, 4), 0x04070202u);
    EXPECT_EQ(Move::Get(MoveType::StockToTableau, 1), 0x01000003u);
    // The form with two plain numbers takes source and size, leaving the type and target bytes
    // zero.
    EXPECT_EQ(Move::Get(3, 5), 0x05000300u);
    const Move move(0x04070202u);
    EXPECT_EQ(move.Type, MoveType::TableauToTableau);
    EXPECT_EQ(move.From, 2);
    EXPECT_EQ(move.To, 7);
    EXPECT_EQ(move.Size, 4);
    EXPECT_EQ(move.Packed(), 0x04070202u);
}

// Source and target pile types depend on the move type alone, so the column numbers can stay 0
// here.
TEST(MoveTest, PileTypesAndTextFollowTheMoveType) {
    struct Case {
        MoveType type;
        PileType from;
        PileType to;
    };
    for (const Case& c :
         {Case{MoveType::None, PileType::Undefined, PileType::Undefined},
          Case{MoveType::TableauToFoundation, PileType::Tableau, PileType::Foundation},
          Case{MoveType::TableauToTableau, PileType::Tableau, PileType::Tableau},
          Case{MoveType::StockToTableau, PileType::Stock, PileType::Tableau}}) {
        const Move move(c.type, 0, 0, 1);
        EXPECT_EQ(move.GetFromPile(), c.from) << move.ToString();
        EXPECT_EQ(move.GetToPile(), c.to) << move.ToString();
    }
    EXPECT_EQ(Move(MoveType::TableauToTableau, 2, 7, 4).ToString(),
              "Move -> TableauToTableau From: 2 To: 7 Size: 4");
}

// The cases give +130 for a completed suit, +10 for a revealed card, -5 for an undo and -100 for
// undoing a stock deal. The result stops at zero: 3 - 5 and 99 - 100 both end at 0.
TEST(ScoringTest, ActionsAddTheirPointsAndTheScoreNeverGoesBelowZero) {
    struct Case {
        int start;
        ScoreAction action;
        int expected;
    };
    for (const Case& c :
         {Case{0, ScoreAction::ToFoundation, 130}, Case{0, ScoreAction::CardReveal, 10},
          Case{20, ScoreAction::Undo, 15}, Case{3, ScoreAction::Undo, 0},
          Case{150, ScoreAction::UndoStock, 50}, Case{99, ScoreAction::UndoStock, 0}}) {
        Scoring scoring(c.start, DealSuitType::One);
        scoring.ChangeScore(c.action);
        EXPECT_EQ(scoring.Score(), c.expected)
            << c.start << " action " << static_cast<int>(c.action);
    }
}

// The bonus is one million times the suit count, divided by the seconds with the fraction dropped:
// 4000000 / 7 gives 571428. Zero or negative seconds count as one, which also avoids a division by
// zero.
TEST(ScoringTest, FinishBonusIsDividedByWholeSeconds) {
    struct Case {
        DealSuitType suit;
        int seconds;
        int added;
    };
    for (const Case& c : {Case{DealSuitType::One, 300, 3333}, Case{DealSuitType::One, 0, 1000000},
                          Case{DealSuitType::Two, 1, 2000000}, Case{DealSuitType::Four, 7, 571428},
                          Case{DealSuitType::Four, -3, 4000000}}) {
        Scoring scoring(100, c.suit);
        scoring.EndGame(c.seconds);
        EXPECT_EQ(scoring.Score(), 100 + c.added)
            << static_cast<int>(c.suit) << " in " << c.seconds;
    }
}

// A suit count of 0 makes the bonus 0, so the 40 points stay as they were.
TEST(ScoringTest, HolderWithoutSuitCountEarnsNoBonus) {
    Scoring scoring(40, static_cast<DealSuitType>(0));
    scoring.EndGame(10);
    EXPECT_EQ(scoring.Score(), 40);
    EXPECT_EQ(scoring.ToString(), "40");
}

// The key holds the direction: 3 to 7 is 55, while 7 to 3 would be 115 and is not found.
TEST(ForbiddenMovesTest, StoresFromTimesSixteenPlusTo) {
    ForbiddenMoves moves;
    moves.Add(3, 7);
    EXPECT_EQ(moves.Size(), 1);
    EXPECT_EQ(moves.ItemAt(0), 3 * 16 + 7);
    EXPECT_TRUE(moves.Contains(3, 7));
    EXPECT_FALSE(moves.Contains(7, 3));
}

// The list holds four items. The fifth Add pushes out 0 to 1 and moves the others down, so index 0
// is the oldest one left and index 3 the newest.
TEST(ForbiddenMovesTest, FifthItemDropsTheOldestAndNeverWritesPastFourPlaces) {
    ForbiddenMoves moves;
    moves.Add(0, 1);
    moves.Add(2, 3);
    moves.Add(4, 5);
    moves.Add(6, 7);
    moves.Add(8, 9);
    ASSERT_EQ(moves.Size(), 4);
    EXPECT_FALSE(moves.Contains(0, 1));
    EXPECT_EQ(moves.ItemAt(0), 2 * 16 + 3);
    EXPECT_EQ(moves.ItemAt(3), 8 * 16 + 9);
}

// Column 1 is the source of two items and the target of a third. The first two lie side by side,
// so removal must not skip the item that slides into a freed place. Remove(5) then matches on the
// target side.
TEST(ForbiddenMovesTest, RemoveDropsEveryItemNamingTheColumnOnEitherSide) {
    ForbiddenMoves moves;
    moves.Add(1, 2);
    moves.Add(3, 1);
    moves.Add(4, 5);
    moves.Add(1, 6);
    moves.Remove(1);
    ASSERT_EQ(moves.Size(), 1);
    EXPECT_EQ(moves.ItemAt(0), 4 * 16 + 5);
    moves.Remove(5);
    EXPECT_EQ(moves.Size(), 0);
    EXPECT_FALSE(moves.Contains(4, 5));
}

}  // namespace
}  // namespace quillory::lindrel
