// The hint search and the tap-to-move choice: read-only questions about the board.

#include <algorithm>

#include "game/GameBoard.h"

namespace quillory::lindrel {

namespace {

// The source column is not compared: after 3 cards went from column 2 to column 5, any move of 3
// cards onto column 2 counts as undoing it, while a move of 2 does not.
bool UndoesLastMove(const Move& last, int target, int size) {
    return last.Type == MoveType::TableauToTableau && last.From == target && last.Size == size;
}

// The kind of move from a pile of type `from` onto one of type `to`, or none for a pair the
// rules never move between.
std::optional<MoveType> GetMoveType(PileType from, PileType to) {
    if (from == PileType::Stock && to == PileType::Tableau) return MoveType::StockToTableau;
    if (from == PileType::Tableau && to == PileType::Tableau) return MoveType::TableauToTableau;
    if (from == PileType::Tableau && to == PileType::Foundation)
        return MoveType::TableauToFoundation;
    return std::nullopt;
}

// The first `size` moves of `moves`.
std::vector<Move> ClipMoves(std::vector<Move> moves, std::size_t size) {
    if (moves.size() > size) moves.resize(size);
    return moves;
}

}  // namespace

// Pairs of column ID and sorted length, longest first. Equal lengths keep the order of m_Tableaus,
// so lengths 2, 5, 5, 1 for IDs 0 to 3 give 1, 2, 0, 3. Callers index m_Tableaus with the ID, so
// it must equal the column's position there.
GameBoard::Ranking GameBoard::GetRanking() const {
    Ranking ranking;
    ranking.reserve(NumTableaus);
    for (const auto& column : m_Tableaus) ranking.emplace_back(column.ID(), column.SortedSize());
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return ranking;
}

// Runs a series of searches and returns the result of the first one that finds anything, so a
// later kind of move is never mixed with an earlier one. An empty list means that no column move
// was found and the stock is empty too.
std::vector<Move> GameBoard::GetHintMoves() const {
    const Ranking ranking = GetRanking();
    std::vector<Move> moves;

    // Runs headed by a King: what completes them comes first.
    for (const auto& [k, kSorted] : ranking) {
        const Pile& king = m_Tableaus[static_cast<std::size_t>(k)];
        const Card* head = king.GetBottomMovableCard();
        if (!head || head->RankNumber() != KingRankNumber) continue;
        // Cards the King run still lacks. With 13 cards per suit, a run from King down to 5 has 9,
        // so 4 are required, and a column with a shorter sorted run cannot finish it.
        const int required = NumCardPerSuit - kSorted;
        const Card* kingTop = king.GetTopCard();
        const int r = kingTop->RankNumber();
        for (const auto& [c, cSorted] : ranking) {
            if (c == k || cSorted < required) continue;
            const Pile& candidate = m_Tableaus[static_cast<std::size_t>(c)];
            const int size = candidate.GetSize();
            // Not read for an empty column: size is then 0 and the loop below does not run.
            const Card* candidateTop = candidate.GetTopCard();
            for (int i = 0; i < size; ++i) {
                const Card* card = candidate.PeekAt(i);
                if (card->RankNumber() != r - 1 || card->Status() != CardStatus::Movable) continue;
                const int n = size - i;
                // The column would then show a card of the rank the King run showed, without
                // completing the suit.
                const Card* under = candidate.PeekAt(i - 1);
                // On a King run of 9 cards ending at 5, taking 4 and 3 off another 5 gives 2 + 9 =
                // 11, so it is skipped; taking 4 down to the Ace gives 13 and goes on.
                if (under && under->RankNumber() == r && n + kSorted < NumCardPerSuit) continue;
                if (candidateTop->Suit() != kingTop->Suit()) continue;
                if (UndoesLastMove(m_LastMove, k, n)) continue;
                if (candidate.CanMove(king, n))
                    moves.emplace_back(MoveType::TableauToTableau, c, k, n);
            }
        }
    }
    if (!moves.empty()) return ClipMoves(std::move(moves), 3);

    moves = GetTableauMoves(ranking, true);
    if (!moves.empty()) return moves;
    moves = GetTableauMoves(ranking, false);
    if (!moves.empty()) return moves;

    // An empty column, for a run that does not make up its whole column.
    for (int f = 0; f < NumTableaus; ++f) {
        const Pile& from = m_Tableaus[static_cast<std::size_t>(f)];
        for (int t = 0; t < NumTableaus; ++t) {
            if (t == f) continue;
            const Pile& to = m_Tableaus[static_cast<std::size_t>(t)];
            if (!to.IsEmpty()) continue;
            const int n = from.CountMovable(to);
            // Moving a whole column to an empty one would only change which column is empty, so a
            // run of 2 in a column of 6 qualifies and 6 of 6 does not. This list is not clipped to
            // three.
            if (n >= 1 && n < from.GetSize() && AllowTableauToTableau(f, t) && from.CanMove(to, n))
                moves.emplace_back(MoveType::TableauToTableau, f, t, n);
        }
    }
    if (!moves.empty()) return moves;

    if (std::any_of(m_Stocks.begin(), m_Stocks.end(), [](const Pile& p) { return !p.IsEmpty(); }))
        moves.push_back(Move::Get(MoveType::StockToTableau, 0));
    return moves;
}

// Sources are taken longest sorted run first, and for each one the moves that add up to a full
// suit come before ordinary ones, so the final clipping drops the later, lesser choices.
std::vector<Move> GameBoard::GetTableauMoves(const Ranking& ranking, bool sameSuit) const {
    std::vector<Move> moves;
    for (const auto& [s, m] : ranking) {
        const Pile& source = m_Tableaus[static_cast<std::size_t>(s)];
        const Card* sourceTop = source.GetTopCard();

        for (int x = 0; x < NumTableaus; ++x) {
            if (x == s) continue;
            const Pile& other = m_Tableaus[static_cast<std::size_t>(x)];
            // With 13 cards per suit, a source run of 4 looks for a column whose sorted run is
            // exactly 9.
            if (other.SortedSize() != NumCardPerSuit - m) continue;
            if (sameSuit) {
                if (other.IsEmpty() || !sourceTop) continue;
                const Card* lowest = other.GetBottomMovableCard();
                if (!lowest || sourceTop->Suit() != lowest->Suit()) continue;
            }
            if (UndoesLastMove(m_LastMove, x, m)) continue;
            if (source.CanMove(other, m)) moves.emplace_back(MoveType::TableauToTableau, s, x, m);
        }

        for (int t = 0; t < NumTableaus; ++t) {
            if (t == s) continue;
            const Pile& target = m_Tableaus[static_cast<std::size_t>(t)];
            if (target.IsEmpty()) continue;
            const int n = source.CountMovable(target);
            if (n == 0) continue;
            if (sameSuit) {
                // The bottom card of the moving group, which will lie directly on the target's top
                // card: 3 cards from a column of 7 start at index 4.
                const Card* lowest = source.PeekAt(source.GetSize() - n);
                if (!lowest || target.GetTopCard()->Suit() != lowest->Suit()) continue;
            }
            if (!AllowTableauToTableau(s, t)) continue;
            if (UndoesLastMove(m_LastMove, t, n)) continue;
            if (source.CanMove(target, n)) moves.emplace_back(MoveType::TableauToTableau, s, t, n);
        }
    }
    return ClipMoves(std::move(moves), 3);
}

// Tries in turn a column the move would bring to a full suit, a same-suit top card, a top card of
// another suit and an empty column. The ranking settles ties within the last three. UndoesLastMove
// is not asked, so a second tap may send cards back.
std::optional<Move> GameBoard::GetClickMove(int cardID) const {
    const Ranking ranking = GetRanking();
    const Card* card = FindCard(cardID);
    if (!card) return std::nullopt;
    // Only a column's cards move by tap: stock taps deal and foundation cards never move.
    if (card->GetPileType() != PileType::Tableau) return std::nullopt;
    const Pile* source = FindPile(card->GetPileType(), card->PileID());
    if (!source) return std::nullopt;
    const std::optional<MoveType> type = GetMoveType(source->Type(), PileType::Tableau);
    if (!type) return std::nullopt;
    const int s = source->ID();
    const auto column = [this](int id) -> const Pile& {
        return m_Tableaus[static_cast<std::size_t>(id)];
    };
    const auto chosen = [&](int target, int n) {
        return Move(*type, s, target, n);
    };

    if (source->GetTopCard()->ID() == card->ID()) {
        // A single card can finish a run only as its Ace, on a column with 12 of 13 cards sorted.
        if (card->RankNumber() == 1) {
            for (int c = 0; c < NumTableaus; ++c) {
                const Pile& p = column(c);
                if (c == s || p.SortedSize() != NumCardPerSuit - 1 ||
                    p.GetTopCard()->Suit() != card->Suit())
                    continue;
                if (p.CanPush(*card)) return chosen(c, 1);
            }
        }
        for (const auto& [c, sorted] : ranking) {
            const Pile& p = column(c);
            if (c != s && !p.IsEmpty() && p.GetTopCard()->Suit() == card->Suit() &&
                p.CanPush(*card))
                return chosen(c, 1);
        }
        for (const auto& [c, sorted] : ranking) {
            const Pile& p = column(c);
            if (c != s && !p.IsEmpty() && p.GetTopCard()->Suit() != card->Suit() &&
                p.CanPush(*card))
                return chosen(c, 1);
        }
        for (const auto& [c, sorted] : ranking) {
            const Pile& p = column(c);
            if (c != s && p.IsEmpty() && p.CanPush(*card)) return chosen(c, 1);
        }
        return std::nullopt;
    }

    // Index is taken as counted from 1, unlike the positions given to PeekAt: in a column of 7,
    // index 5 gives 7 - 5 + 1 = 3 cards, the tapped one and the two above it.
    const int n = source->GetSize() - card->Index() + 1;
    for (int c = 0; c < NumTableaus; ++c) {
        const Pile& p = column(c);
        if (c == s || p.IsEmpty() || p.SortedSize() != NumCardPerSuit - n ||
            p.GetTopCard()->Suit() != card->Suit())
            continue;
        // Only the first matching column is examined.
        if (source->CanMove(p, n)) return chosen(c, n);
        break;
    }
    for (const auto& [c, sorted] : ranking) {
        const Pile& p = column(c);
        if (c != s && !p.IsEmpty() && p.GetTopCard()->Suit() == card->Suit() &&
            source->CanMove(p, n))
            return chosen(c, n);
    }
    for (const auto& [c, sorted] : ranking) {
        const Pile& p = column(c);
        if (c != s && !p.IsEmpty() && p.GetTopCard()->Suit() != card->Suit() &&
            source->CanMove(p, n))
            return chosen(c, n);
    }
    for (const auto& [c, sorted] : ranking) {
        const Pile& p = column(c);
        if (c != s && p.IsEmpty() && source->CanMove(p, n)) return chosen(c, n);
    }
    return std::nullopt;
}

// Looks for a card that would extend a column's run, trying the longest run first. Filing
// candidates by card ID makes firstMatch return the lowest ID when several cards share suit and
// rank.
std::optional<GameBoard::WandTarget> GameBoard::FindMagicWandTarget() const {
    // Candidates in card id order: a face-down or locked card of any column.
    std::array<const Card*, NumCardsLindrel> byId{};
    bool any = false;
    for (const auto& column : m_Tableaus)
        for (const auto& card : column.Cards())
            if ((card.Status() == CardStatus::Hidden || card.Status() == CardStatus::Locked) &&
                card.ID() >= 0 && card.ID() < NumCardsLindrel) {
                byId[static_cast<std::size_t>(card.ID())] = &card;
                any = true;
            }
    if (!any) return std::nullopt;
    const auto firstMatch = [&](CardSuit suit, int rank) -> const Card* {
        for (const Card* card : byId)
            if (card && card->Suit() == suit && card->RankNumber() == rank) return card;
        return nullptr;
    };
    for (const auto& [c, sorted] : GetRanking()) {
        const Pile& column = m_Tableaus[static_cast<std::size_t>(c)];
        const Card* top = column.GetTopCard();
        if (!top) continue;
        const Card* match = nullptr;
        // A run showing a 7 wants the 6 of its suit. A run that already ends in an Ace cannot grow
        // there, so the card one rank above its head is wanted instead: for 4 down to Ace, the 5.
        if (top->RankNumber() != 1) {
            match = firstMatch(top->Suit(), top->RankNumber() - 1);
        } else {
            const Card* lowest = column.GetBottomMovableCard();
            match = lowest ? firstMatch(lowest->Suit(), lowest->RankNumber() + 1) : nullptr;
        }
        if (match) return WandTarget{match->ID(), match->PileID(), c};
    }
    return std::nullopt;
}

// Only the first packet with cards is highlighted; an empty stock highlights nothing.
void GameBoard::HighlightStock() {
    for (const auto& packet : m_Stocks)
        if (const Card* top = packet.GetTopCard()) {
            m_Host.HighlightCard(top->ID());
            return;
        }
}

}  // namespace quillory::lindrel
