/*
 * Checks the solver's compact model of the game, first on its own and then against the real board.
 * ParseDeck turns deck text into a Deal, Position::Start lays out its opening, and Apply plays
 * moves on the position, taking stock cards from the Deal. Small positions are written as column
 * text by MakePosition and read back by Column. The last two tests play the same moves on a
 * Position and a GameBoard and compare them card by card, so a change to the rules in one has to
 * be made in the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameBoard.h"
#include "game/solver/DeckShuffle.h"
#include "game/solver/Position.h"
#include "game/solver/Search.h"

namespace quillory::lindrel::solver {
namespace {

// Builds a position from column texts such as "#KS QH JH": rank then suit letter, a leading
// '#' for a face-down card, bottom card first.
Position MakePosition(const std::vector<std::string>& columns, int dealt = 0) {
    // A letter's place in these strings is its number in the model, so the order must not change:
    // QC becomes suit 3, rank 11. Letters are not checked, so a typo in a test gives a wrong card
    // instead of an error.
    static const std::string kRanks = "A23456789TJQK";
    static const std::string kSuits = "DHSC";
    Position position;
    // All columns share one card array, filled one after another without gaps, so the columns have
    // to be read in order.
    int at = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        std::size_t start = 0;
        const std::string& text = columns[c];
        while (start < text.size()) {
            std::size_t end = text.find(' ', start);
            if (end == std::string::npos) end = text.size();
            std::string token = text.substr(start, end - start);
            start = end + 1;
            // Skips the empty pieces that doubled spaces would leave.
            if (token.empty()) continue;
            if (token[0] == '#') {
                token.erase(0, 1);
                // Only the number of face-down cards is kept, not which ones they are, so cards
                // marked '#' must come before the face-up ones in a column.
                ++position.down[c];
            }
            position.cards[at++] = MakeCard(static_cast<int>(kSuits.find(token[1])),
                                            static_cast<int>(kRanks.find(token[0])));
            ++position.length[c];
        }
    }
    position.dealt = static_cast<std::uint8_t>(dealt);
    return position;
}

// The reverse of MakePosition, with the same letter order and '#' marks, so a test can compare a
// column as text.
std::string Column(const Position& position, int column) {
    static const std::string kRanks = "A23456789TJQK";
    static const std::string kSuits = "DHSC";
    std::string text;
    for (int i = 0; i < position.length[column]; ++i) {
        const SolverCard card = position.At(column, i);
        if (!text.empty()) text += ' ';
        if (i < position.down[column]) text += '#';
        text += kRanks[RankOf(card)];
        text += kSuits[SuitOf(card)];
    }
    return text;
}

// A deck of 104 tokens whose first token is `first` and the rest are spades Ace to King
// repeated (the contents do not matter to the layout checks).
std::string DeckStartingWith(const std::string& first, int extraLeading = 0) {
    std::string deck;
    for (int i = 0; i < extraLeading; ++i) deck += "5-1*";
    deck += first;
    // Starts at 1 because the first token is already there, which gives kDeckCards tokens in all
    // besides the extra leading ones.
    for (int i = 1; i < kDeckCards; ++i) deck += "*" + std::to_string(1 + i % 13) + "-2";
    return deck;
}

TEST(ParseDeckTest, FirstTokenIsTheTopOfTheLastPacketDealtOntoColumnZero) {
    const auto deal = ParseDeck(DeckStartingWith("13-2"));
    ASSERT_TRUE(deal);
    // Deck text counts ranks from 1 and the model from 0, so 13-2 is rank 12 of suit 2. Packet 4
    // is the last of the five, which means that the text lists the cards in the reverse of dealing
    // order.
    EXPECT_EQ(deal->stock[4][0], MakeCard(2, 12));
}

TEST(ParseDeckTest, OpeningColumnsHoldSixThenFiveCards) {
    const auto deal = ParseDeck(ShuffledDeck(4, 3));
    ASSERT_TRUE(deal);
    const Position start = Position::Start(*deal);
    for (int c = 0; c < kColumns; ++c) {
        // Four columns of six and six of five use 54 cards; the other 50 make five stock packets
        // of ten. Only the top card of each column is face up.
        EXPECT_EQ(start.length[c], c < 4 ? 6 : 5) << "column " << c;
        EXPECT_EQ(start.down[c], start.length[c] - 1) << "column " << c;
    }
    EXPECT_EQ(start.dealt, 0);
}

TEST(ParseDeckTest, ReadsTokenForms) {
    struct Case {
        std::string first;
        int extraLeading;
        bool ok;
        SolverCard card;  // what token 0 becomes when ok
    };
    // The last two fields of a token are rank and suit. One bad token makes ParseDeck refuse the
    // whole deck.
    const Case cases[] = {
        {"12-3", 0, true, MakeCard(3, 11)},      // Queen of clubs
        {"1-12-3", 0, true, MakeCard(3, 11)},    // a leading field is ignored
        {"9-9-12-3", 0, true, MakeCard(3, 11)},  // more leading fields too
        {"12-3", 1, true, MakeCard(3, 11)},      // 105 tokens: the first is dropped
        {"14-3", 0, false, 0},                   // rank out of range
        {"0-3", 0, false, 0},
        {"12-4", 0, false, 0},  // suit out of range
        {"12", 0, false, 0},    // one field
        {"x-3", 0, false, 0},
        {"12-3 ", 0, false, 0},  // trailing garbage
    };
    for (const Case& c : cases) {
        const auto deal = ParseDeck(DeckStartingWith(c.first, c.extraLeading));
        ASSERT_EQ(deal.has_value(), c.ok) << c.first;
        if (c.ok) {
            EXPECT_EQ(deal->stock[4][0], c.card) << c.first;
        }
    }
    std::string short103 = DeckStartingWith("1-2");
    // Cuts off the first token with its separator, leaving 103. A surplus is dropped from the
    // front, but a shortage is refused.
    short103.erase(0, short103.find('*') + 1);
    EXPECT_FALSE(ParseDeck(short103));
}

TEST(PositionTest, LegalMovesFollowTheBuildingRules) {
    struct Case {
        const char* what;
        std::vector<std::string> columns;
        SolverMove move;
        bool legal;
    };
    // A move is written as from, to, count. The count takes cards from the top, and its lowest
    // card is the one that has to fit the target: with 9S 8S 7S, moving two puts the 8S on a 9H,
    // while moving three would need a ten.
    const Case cases[] = {
        {"single card onto one higher of another suit", {"#2D 9S", "TH"}, {0, 1, 1}, true},
        {"single card onto a card not one higher", {"#2D 9S", "JH"}, {0, 1, 1}, false},
        {"same-suit run as a unit", {"#2D 9S 8S 7S", "TH"}, {0, 1, 3}, true},
        {"upper part of a run onto a fitting card", {"#2D 9S 8S 7S", "9H"}, {0, 1, 2}, true},
        {"part of a run whose lowest card does not fit", {"#2D 9S 8S 7S", "9H"}, {0, 1, 3}, false},
        {"mixed-suit sequence is not a unit", {"#2D 9H 8S", "TH"}, {0, 1, 2}, false},
        {"face-down card is not part of a run", {"#9S 8S", "TH"}, {0, 1, 2}, false},
        {"any run onto an empty column", {"#2D 9S 8S", ""}, {0, 1, 2}, true},
        {"more than the run onto an empty column", {"#2D 9S 8S", ""}, {0, 1, 3}, false},
        {"from an empty column", {"", "TH"}, {0, 1, 1}, false},
        {"onto the same column", {"9S 8S"}, {0, 0, 1}, false},
        {"nothing to move", {"9S", "TH"}, {0, 1, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakePosition(c.columns).IsLegal(c.move), c.legal) << c.what;
    }
    // Four packets dealt leave one, and five leave none. The nine empty columns here do not
    // prevent a deal.
    EXPECT_TRUE(MakePosition({"9S"}, 4).IsLegal(SolverMove::Stock()));
    EXPECT_FALSE(MakePosition({"9S"}, 5).IsLegal(SolverMove::Stock()));
}

TEST(PositionTest, LegalMovesListsEveryLegalMoveAndNoOther) {
    const Position position = MakePosition({"#2D 9S 8S", "9H", "", "TD"});
    std::vector<SolverMove> moves;
    LegalMoves(position, moves);
    // Tries each pair of columns with IsLegal, up to three cards because the longest column has
    // three. The comparison includes order, by source, target and count, with the stock deal last;
    // the random games below rely on that place.
    std::vector<SolverMove> expected;
    for (int from = 0; from < kColumns; ++from) {
        for (int to = 0; to < kColumns; ++to) {
            for (int n = 1; n <= 3; ++n) {
                const SolverMove move{static_cast<std::uint8_t>(from),
                                      static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(n)};
                if (position.IsLegal(move)) expected.push_back(move);
            }
        }
    }
    expected.push_back(SolverMove::Stock());
    EXPECT_EQ(moves, expected);
}

TEST(PositionTest, MovingTurnsUpTheCardBelow) {
    Position position = MakePosition({"#5D #2D 9S", "TH"});
    // A column move takes nothing from the stock, so an empty Deal will do.
    const Deal unused{};
    // Only the 2D directly below turns up; the 5D under it stays hidden.
    position.Apply(unused, {0, 1, 1});
    EXPECT_EQ(Column(position, 0), "#5D 2D");
    EXPECT_EQ(Column(position, 1), "TH 9S");
}

TEST(PositionTest, StockDealPutsOneCardOnEveryColumnIncludingEmptyOnes) {
    Deal deal;
    // Packet 2 is filled because two packets count as dealt, so the next deal is the third. Column
    // c gets suit c % 4 and rank c: AD on column 0, 2H on column 1, TH on column 9.
    for (int c = 0; c < kColumns; ++c) deal.stock[2][c] = MakeCard(c % 4, c);
    Position position = MakePosition({"9S", "", "#3D KH"}, 2);
    position.Apply(deal, SolverMove::Stock());
    EXPECT_EQ(Column(position, 0), "9S AD");
    EXPECT_EQ(Column(position, 1), "2H");
    EXPECT_EQ(Column(position, 2), "#3D KH 3S");
    EXPECT_EQ(Column(position, 9), "TH");
    EXPECT_EQ(position.dealt, 3);
}

TEST(PositionTest, CompletedRunLeavesAndTurnsUpTheCardBelow) {
    Position position = MakePosition({"#4D KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S", "AS"});
    // The Ace completes thirteen spades, which leave within the same Apply, and the 4D then turns
    // up as after any move that uncovers it.
    position.Apply(Deal{}, {1, 0, 1});
    EXPECT_EQ(Column(position, 0), "4D");
    EXPECT_EQ(position.length[1], 0);
    EXPECT_EQ(position.completed, 1);
}

TEST(PositionTest, OnlyTheLowestCompletedColumnLeavesPerMove) {
    // A stock deal puts an Ace of spades on columns 3 and 5, completing both runs.
    const std::string run = "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S";
    Deal deal;
    // The filler is the 6D, which completes nothing, so only columns 3 and 5 end in a full run.
    for (int c = 0; c < kColumns; ++c) deal.stock[0][c] = MakeCard(0, 5);
    deal.stock[0][3] = MakeCard(2, 0);
    deal.stock[0][5] = MakeCard(2, 0);
    Position position =
        MakePosition({"9D", "9D", "9D", "#4H " + run, "9D", "#5H " + run, "9D", "9D", "9D", "9D"});
    position.Apply(deal, SolverMove::Stock());
    EXPECT_EQ(position.completed, 1);
    EXPECT_EQ(Column(position, 3), "4H");
    // Column 5 still holds the 5H and its thirteen spades, because column 3 has the lower number
    // and went first.
    EXPECT_EQ(position.length[5], 14);
    // The next move, whatever it is, sends the other run off.
    position.Apply(deal, {0, 9, 1});
    EXPECT_EQ(position.completed, 2);
    EXPECT_EQ(Column(position, 5), "5H");
}

// While packets remain, each column will get a particular stock card, so swapped columns are
// different positions. With all five dealt the columns are interchangeable, and one key for both
// orders spares a search from treating them as two.
TEST(PositionTest, KeyIgnoresColumnOrderOnlyOnceTheStockIsGone) {
    const Position a = MakePosition({"#2D 9S", "TH"}, 3);
    const Position b = MakePosition({"TH", "#2D 9S"}, 3);
    EXPECT_NE(a.Key(), b.Key());
    const Position c = MakePosition({"#2D 9S", "TH"}, 5);
    const Position d = MakePosition({"TH", "#2D 9S"}, 5);
    EXPECT_EQ(c.Key(), d.Key());
    // Face-down state is part of the position.
    EXPECT_NE(MakePosition({"#2D 9S"}, 5).Key(), MakePosition({"2D 9S"}, 5).Key());
    EXPECT_EQ(a.Key(), MakePosition({"#2D 9S", "TH"}, 3).Key());
}

// Compares the model's columns and foundation with the board's, face-down state included.
void ExpectSameBoard(const Position& position, const GameBoard& board, const std::string& where) {
    for (int c = 0; c < kColumns; ++c) {
        const Pile& pile = board.Tableaus()[c];
        ASSERT_EQ(pile.GetSize(), position.length[c]) << where << ", column " << c;
        for (int i = 0; i < pile.GetSize(); ++i) {
            const Card& card = pile.Cards()[i];
            // Packs the board's suit and rank numbers with the solver's MakeCard, so this also
            // fails if the two numberings ever differ.
            ASSERT_EQ(MakeCard(static_cast<int>(card.Suit()), static_cast<int>(card.Rank())),
                      position.At(c, i))
                << where << ", column " << c << ", card " << i;
            ASSERT_EQ(card.Status() == CardStatus::Hidden, i < position.down[c])
                << where << ", column " << c << ", card " << i;
        }
    }
    // The board keeps completed runs as cards in foundation slots and the model only counts them,
    // so thirteen cards in a slot count as one.
    int foundationRuns = 0;
    for (const Pile& slot : board.Foundations()) foundationRuns += slot.GetSize() / kRunLength;
    ASSERT_EQ(foundationRuns, position.completed) << where;
}

// A stock deal has no columns of its own, so it gets the same fixed 0, 0, 1 that the move text
// tests use.
Move ToBoardMove(SolverMove move) {
    return move.IsStock() ? Move(MoveType::StockToTableau, 0, 0, 1)
                          : Move(MoveType::TableauToTableau, move.from, move.to, move.count);
}

// The model and the game's own board must agree on every position: random legal games
// from seeded deals, compared card by card after every move.
TEST(PositionTest, AgreesWithTheGameBoardOverRandomGames) {
    // Plays 18 games of up to 400 moves. A game ends early when no legal move is left.
    for (int suits : {1, 2, 4}) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            const std::string deck = ShuffledDeck(suits, seed);
            const auto deal = ParseDeck(deck);
            ASSERT_TRUE(deal);
            Position position = Position::Start(*deal);
            StandaloneBoard game;
            ASSERT_TRUE(game.Start(deck, static_cast<DealSuitType>(suits)));
            SplitMix64 random(seed * 977 + suits);
            std::vector<SolverMove> moves;
            for (int step = 0; step < 400; ++step) {
                ExpectSameBoard(position, game.board,
                                std::to_string(suits) + " suits, seed " + std::to_string(seed) +
                                    ", step " + std::to_string(step));
                // Stops at the first difference, since each later step would only report it again.
                if (HasFatalFailure()) return;
                LegalMoves(position, moves);
                if (moves.empty()) break;
                // Deal rarely, so that games run long.
                SolverMove move = moves[random.Below(static_cast<std::uint32_t>(moves.size()))];
                // A drawn stock deal is kept one time in eight and otherwise replaced by moves[0].
                // That is a column move whenever there is more than one move, because LegalMoves
                // puts the stock deal last.
                if (move.IsStock() && moves.size() > 1 && random.Below(8) != 0) move = moves[0];
                position.Apply(*deal, move);
                game.board.ExecuteMove(ToBoardMove(move));
                // Apply finishes a move at once, but the board leaves follow-up work pending, so
                // that has to run before the two can be compared.
                game.board.RunPendingWork();
            }
        }
    }
}

// Winning lines complete every run, several of them straight after a stock deal: the model
// must agree with the board along them too.
TEST(PositionTest, AgreesWithTheGameBoardAlongWinningLines) {
    for (int suits : {1, 2}) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            const std::string deck = ShuffledDeck(suits, seed);
            const auto deal = ParseDeck(deck);
            ASSERT_TRUE(deal);
            const SearchResult found = Search(*deal, SearchLimits{});
            // Without a solution there is no line to follow, so a failed search fails the test.
            ASSERT_TRUE(found.solved);
            Position position = Position::Start(*deal);
            StandaloneBoard game;
            ASSERT_TRUE(game.Start(deck, static_cast<DealSuitType>(suits)));
            for (std::size_t step = 0; step < found.moves.size(); ++step) {
                // Checked before Apply, which would carry out an illegal move without complaint.
                ASSERT_TRUE(position.IsLegal(found.moves[step]));
                position.Apply(*deal, found.moves[step]);
                game.board.ExecuteMove(ToBoardMove(found.moves[step]));
                game.board.RunPendingWork();
                ExpectSameBoard(position, game.board,
                                std::to_string(suits) + " suits, seed " + std::to_string(seed) +
                                    ", move " + std::to_string(step + 1));
                if (HasFatalFailure()) return;
            }
            // Both sides must recognise the end of the game for themselves: the model through
            // Won() and the board through its phase.
            EXPECT_TRUE(position.Won());
            EXPECT_EQ(game.board.Phase(), GameBoardState::Completed);
        }
    }
}

}  // namespace
}  // namespace quillory::lindrel::solver
