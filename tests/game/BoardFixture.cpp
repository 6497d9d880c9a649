/*
 * Turns short card texts into live board positions and checks boards against rules worked out
 * separately from the board's own bookkeeping. A layout goes through MakePile, which numbers the
 * cards and derives their statuses, into a BoardState that TestBoard::Set loads. The checkers
 * return their findings as text instead of asserting, so a test can compare with an empty string
 * and see all problems at once. Ids, statuses and pile order must agree between the builders and
 * the checkers.
 */
#include "tests/game/BoardFixture.h"

#include <algorithm>
#include <random>
#include <sstream>

#include "game/deals/DeckString.h"

namespace quillory::lindrel::testing {

// The text must hold a rank and a suit from the lists in Card; at() throws std::out_of_range when
// either character is missing.
Card ParseCard(std::string_view text, int id) {
    bool hidden = false;
    if (!text.empty() && text.front() == '#') {
        hidden = true;
        text.remove_prefix(1);
    }
    const std::string_view ranks = Card::Ranks;
    const std::string_view suits = Card::Suits;
    // Ranks count from 1, so the first character of Card::Ranks gives 1.
    const int rank = static_cast<int>(ranks.find(text.at(0))) + 1;
    // The position in Card::Suits is cast straight to the enum, so the string and the CardSuit
    // values have to keep the same order.
    const auto suit = static_cast<CardSuit>(suits.find(text.at(1)));
    Card card(id, suit, rank);
    // Locked is only provisional for a face-up card: MakePile raises the top run to Movable once
    // it has been counted.
    card.SetStatus(hidden ? CardStatus::Hidden : CardStatus::Locked);
    return card;
}

// The id counter is passed by reference so that numbering runs on from one pile to the next and no
// id repeats.
Pile MakePile(PileType type, int id, std::string_view cards, int& nextID) {
    Pile pile(type, id);
    std::istringstream in{std::string(cards)};
    std::string token;
    while (in >> token) pile.PushCard(ParseCard(token, nextID++));
    // The count has to come before the loop, which decides between Movable and Locked by it.
    pile.CountSorted();
    const int size = pile.GetSize();
    for (int j = 0; j < size; ++j) {
        // j is the depth from the top. With three face-up cards and a counted run of 2, depths 0
        // and 1 become Movable and depth 2 Locked.
        Card* card = pile.PeekAt(size - 1 - j);
        // Stock cards are turned face down even when written without '#'; foundation cards keep
        // the status ParseCard gave them.
        if (type != PileType::Tableau) {
            if (type == PileType::Stock) card->SetStatus(CardStatus::Hidden);
            continue;
        }
        if (card->Status() == CardStatus::Hidden) continue;
        card->SetStatus(j < pile.SortedSize() ? CardStatus::Movable : CardStatus::Locked);
    }
    return pile;
}

// The header declares the host before the board because the board is constructed with it. The
// pointer back from host to board can be set only here, once both exist, and it is set before
// Init.
TestBoard::TestBoard(DealSuitType suitType) : state(1, DealType::Normal, suitType, 1) {
    host.board = &board;
    state.SetProgress(GameProgressState::Playing);
    board.Init(state);
}

BoardState MakeBoardState(const Layout& layout, Move lastMove, int score) {
    // One counter serves all piles, so a layout of 104 cards gets exactly the ids 0 to 103 that
    // CheckCardIds asks for.
    int next = 0;
    std::vector<Pile> piles;
    for (int i = 0; i < GameBoard::NumFoundations; ++i)
        piles.push_back(MakePile(PileType::Foundation, i,
                                 layout.foundations[static_cast<std::size_t>(i)], next));
    for (int i = 0; i < GameBoard::NumStocks; ++i)
        piles.push_back(
            MakePile(PileType::Stock, i, layout.stocks[static_cast<std::size_t>(i)], next));
    for (int i = 0; i < GameBoard::NumTableaus; ++i)
        piles.push_back(
            MakePile(PileType::Tableau, i, layout.columns[static_cast<std::size_t>(i)], next));
    return BoardState(std::move(piles), lastMove, score);
}

void TestBoard::Set(const Layout& layout, Move lastMove, int score) {
    board.SetBoardState(MakeBoardState(layout, lastMove, score));
    // Cleared last, so that anything recorded while loading the position does not show up in a
    // test's own checks.
    host.ClearRecords();
}

// Searches from the top down, so of two equal cards the upper one is found. A face-down card is
// looked up without its '#'. Gives -1 when the card is not there.
int TestBoard::CardIn(int column, std::string_view text) const {
    const auto& cards = Column(column).Cards();
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
        if (it->ToString() == text) return it->ID();
    return -1;
}

// Writes the same notation MakePile reads, bottom card first, so the text can go back into a
// Layout. An empty column gives an empty string.
std::string TestBoard::ColumnText(int column) const {
    std::string text;
    for (const auto& card : Column(column).Cards()) {
        if (!text.empty()) text += ' ';
        if (card.Status() == CardStatus::Hidden) text += '#';
        text += card.ToString();
    }
    return text;
}

std::string RandomDeck(DealSuitType suitType, std::uint32_t seed) {
    // One entry per run of the deal: the deal's suits, each as often as it takes to fill them.
    constexpr int runs = GameBoard::NumFoundations;
    std::vector<CardSuit> suits;
    switch (suitType) {
        case DealSuitType::One:
            suits.assign(runs, CardSuit::Spades);
            break;
        case DealSuitType::Two:
            for (int i = 0; i < runs / 2; ++i)
                suits.insert(suits.end(), {CardSuit::Spades, CardSuit::Hearts});
            break;
        case DealSuitType::Four:
            // With 8 runs and 4 suits this goes round twice, so each suit fills two runs.
            for (int i = 0; i < runs / GameBoard::NumSuits; ++i)
                suits.insert(suits.end(), {CardSuit::Diamonds, CardSuit::Hearts, CardSuit::Spades,
                                           CardSuit::Clubs});
            break;
    }
    std::vector<Card> cards;
    // 8 runs of 13 ranks make the 104 cards. All have id 0, since they live only until they are
    // formatted as text.
    for (CardSuit suit : suits)
        for (int rank = 1; rank <= GameBoard::NumCardPerSuit; ++rank)
            cards.emplace_back(0, suit, rank);
    // The engine's numbers are fixed by the standard but std::shuffle's use of them is not, so a
    // seed gives the same deck only within one standard library.
    std::mt19937 engine(seed);
    std::shuffle(cards.begin(), cards.end(), engine);
    return deals::FormatDeck(cards);
}

std::string CheckStatusInvariant(const GameBoard& board) {
    std::ostringstream problems;
    for (const auto& column : board.Tableaus()) {
        const int size = column.GetSize();
        // Counting updates the pile's stored run, so it is done on a copy and the board stays as
        // it was.
        Pile copy = column;
        if (copy.CountSorted() != column.SortedSize())
            problems << column.ToString() << ": stored run " << column.SortedSize()
                     << " differs from counted " << copy.SortedSize() << "\n";
        for (int j = 0; j < size; ++j) {
            const Card& card = column.Cards()[static_cast<std::size_t>(size - 1 - j)];
            // Index counts from 1 at the bottom: in a column of 5 the top card, at depth 0, has
            // index 5 and the bottom one index 1.
            if (card.Index() != size - j || card.GetPileType() != PileType::Tableau ||
                card.PileID() != column.ID())
                problems << column.ToString() << ": card " << card.ToString()
                         << " has the wrong place\n";
            CardStatus expected;
            if (j < column.SortedSize())
                expected = CardStatus::Movable;
            else if (card.Status() == CardStatus::Hidden)
                expected = CardStatus::Hidden;
            else
                expected = CardStatus::Locked;
            // Needed apart from the comparison below: with a stored run of 0, a face-down top card
            // would count as expected there.
            if (j == 0 && card.Status() == CardStatus::Hidden)
                problems << column.ToString() << ": top card is face down\n";
            if (card.Status() != expected)
                problems << column.ToString() << ": card " << card.ToString() << " at depth " << j
                         << " has status " << static_cast<int>(card.Status()) << "\n";
            // Face-down cards below face-up ones never occur.
            if (card.Status() == CardStatus::Hidden && j + 1 < size &&
                column.Cards()[static_cast<std::size_t>(size - 2 - j)].Status() !=
                    CardStatus::Hidden)
                problems << column.ToString() << ": face-up card under a face-down one\n";
        }
    }
    for (const auto& packet : board.Stocks())
        for (const auto& card : packet.Cards())
            if (card.Status() != CardStatus::Hidden)
                problems << packet.ToString() << ": stock card " << card.ToString()
                         << " is face up\n";
    return problems.str();
}

// Tallies ids over all three kinds of pile, so a lost card shows as present 0 times and a doubled
// one as 2.
std::string CheckCardIds(const GameBoard& board) {
    std::vector<int> seen(GameBoard::NumCardsLindrel, 0);
    std::ostringstream problems;
    for (const auto* piles : {&board.Tableaus(), &board.Foundations(), &board.Stocks()})
        for (const auto& pile : *piles)
            for (const auto& card : pile.Cards()) {
                // An id outside the range is reported but not tallied, as it would index past the
                // vector.
                if (card.ID() < 0 || card.ID() >= GameBoard::NumCardsLindrel)
                    problems << "card id " << card.ID() << " out of range\n";
                else
                    ++seen[static_cast<std::size_t>(card.ID())];
            }
    for (int id = 0; id < GameBoard::NumCardsLindrel; ++id)
        if (seen[static_cast<std::size_t>(id)] != 1)
            problems << "card id " << id << " present " << seen[static_cast<std::size_t>(id)]
                     << " times\n";
    return problems.str();
}

// Returns copies in the order MakeBoardState uses, so they can be compared pile by pile with a
// snapshot and do not change with later moves.
std::vector<Pile> LivePiles(const GameBoard& board) {
    std::vector<Pile> piles(board.Foundations());
    piles.insert(piles.end(), board.Stocks().begin(), board.Stocks().end());
    piles.insert(piles.end(), board.Tableaus().begin(), board.Tableaus().end());
    return piles;
}

// Only counts within the sorted run are tried, and a column is also tried against itself, which is
// left to CanMove to judge. The board is not changed.
std::vector<Move> LegalMoves(const GameBoard& board) {
    std::vector<Move> moves;
    const auto& columns = board.Tableaus();
    for (const auto& from : columns)
        for (const auto& to : columns)
            for (int n = 1; n <= from.SortedSize(); ++n)
                if (from.CanMove(to, n))
                    moves.emplace_back(MoveType::TableauToTableau, from.ID(), to.ID(), n);
    return moves;
}

}  // namespace quillory::lindrel::testing
