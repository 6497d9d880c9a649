/*
 * Turns deck text into a Deal and plays moves on a compact board. The cards of all columns lie
 * back to back in one array, so a column starts at the sum of the lengths before it, and changing
 * a length means shifting the cards behind it. Start lays out the opening, LegalMoves and IsLegal
 * tell what may be played, and Apply plays a move without checking it. Key then hashes the
 * position, so that a search can recognise one it has met before.
 */
#include "game/solver/Position.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>

namespace quillory::lindrel::solver {
namespace {

// The whole text has to be a number: from_chars stops at the first foreign character, so "7x"
// leaves ptr short of end, and an empty text gives an error.
bool ParseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// Rank and suit from the last two '-' fields of a token.
bool ParseToken(std::string_view token, SolverCard& card) {
    // Reading from the right makes the leading field optional: "x-12-3" and "12-3" both give rank
    // 12, stored as 11, and suit 3.
    const std::size_t last = token.rfind('-');
    if (last == std::string_view::npos) return false;
    const std::string_view suitText = token.substr(last + 1);
    std::string_view rest = token.substr(0, last);
    const std::size_t before = rest.rfind('-');
    const std::string_view rankText =
        before == std::string_view::npos ? rest : rest.substr(before + 1);
    int rank = 0;
    int suit = 0;
    if (!ParseInt(rankText, rank) || !ParseInt(suitText, suit)) return false;
    if (rank < 1 || rank > kRunLength || suit < 0 || suit >= kSuits) return false;
    card = MakeCard(suit, rank - 1);
    return true;
}

// Each step can be undone, so different inputs keep different outputs while their bits spread over
// the whole word.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

}  // namespace

std::optional<Deal> ParseDeck(std::string_view deck) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    while (true) {
        const std::size_t star = deck.find('*', start);
        // A star at the very end adds an empty token. It is among the last 104, so ParseToken
        // rejects it and the whole deck fails.
        tokens.push_back(deck.substr(start, star == std::string_view::npos ? star : star - start));
        if (star == std::string_view::npos) break;
        start = star + 1;
    }
    if (tokens.size() < kDeckCards) return std::nullopt;
    const std::size_t first = tokens.size() - kDeckCards;

    std::array<SolverCard, kDeckCards> slots{};
    for (int k = 0; k < kDeckCards; ++k) {
        if (!ParseToken(tokens[first + k], slots[kDeckCards - 1 - k])) return std::nullopt;
    }
    Deal deal;
    constexpr int opening = BoardDimensions::NumStartingTableauCards;
    constexpr int packetSize = BoardDimensions::NumStartingStockCards;
    // Slots go round the columns: with 54 opening cards on ten columns, columns 0 to 3 get six
    // cards and the others five.
    for (int slot = 0; slot < opening; ++slot) deal.columns[slot % kColumns].push_back(slots[slot]);
    // Packet p holds slots 54 + 10p (bottom) to 63 + 10p (top); a deal pops the top card
    // onto column 0 first.
    for (int p = 0; p < kPackets; ++p) {
        const int top = opening + packetSize * p + packetSize - 1;
        // For packet 0 top is 63, so column 0 receives slot 63 and column 9 slot 54.
        for (int c = 0; c < kColumns; ++c) deal.stock[p][c] = slots[top - c];
    }
    return deal;
}

Position Position::Start(const Deal& deal) {
    Position position;
    int at = 0;
    for (int c = 0; c < kColumns; ++c) {
        for (SolverCard card : deal.columns[c]) position.cards[at++] = card;
        position.length[c] = static_cast<std::uint8_t>(deal.columns[c].size());
        // Without the test for an empty column, size() - 1 would wrap and be stored as 255
        // face-down cards.
        position.down[c] =
            static_cast<std::uint8_t>(deal.columns[c].empty() ? 0 : deal.columns[c].size() - 1);
    }
    return position;
}

// Passing kColumns gives the number of cards on the whole tableau, which Apply uses as the end of
// the used part of the array.
int Position::Offset(int column) const {
    int offset = 0;
    for (int c = 0; c < column; ++c) offset += length[c];
    return offset;
}

int Position::RunLength(int column) const {
    const int size = length[column];
    if (size == 0) return 0;
    const SolverCard* base = cards.data() + Offset(column);
    int run = 1;
    // Stopping at down keeps face-down cards out of the run even when they would continue it.
    for (int i = size - 2; i >= down[column]; --i) {
        const SolverCard below = base[i];
        const SolverCard above = base[i + 1];
        if (RankOf(below) != RankOf(above) + 1 || SuitOf(below) != SuitOf(above)) break;
        ++run;
    }
    return run;
}

int Position::Hidden() const {
    int hidden = 0;
    for (int c = 0; c < kColumns; ++c) hidden += down[c];
    return hidden;
}

bool Position::IsLegal(SolverMove move) const {
    if (move.IsStock()) return CanDeal() && move.count == 1;
    if (move.from >= kColumns || move.to >= kColumns || move.from == move.to) return false;
    // A count of zero has to fail here, because the bottom card looked up below would then lie
    // past the end of the source column.
    if (move.count == 0 || length[move.from] == 0) return false;
    if (move.count > RunLength(move.from)) return false;
    if (length[move.to] == 0) return true;
    // Only the lowest moved card has to fit, and by rank alone: moving 7-6-5 needs an 8 of any
    // suit on the target.
    const int bottomRank = RankOf(At(move.from, length[move.from] - move.count));
    return RankOf(Top(move.to)) == bottomRank + 1;
}

void Position::Apply(const Deal& deal, SolverMove move) {
    if (move.IsStock()) {
        // Rebuild the card array from the back so that each column gains its card in place.
        std::array<SolverCard, kDeckCards> next{};
        int write = 0;
        int read = 0;
        for (int c = 0; c < kColumns; ++c) {
            std::memcpy(next.data() + write, cards.data() + read, length[c]);
            write += length[c];
            read += length[c];
            // Here dealt is still the number of the packet being played; it goes up only after
            // every column has its card.
            next[write++] = deal.stock[dealt][c];
            ++length[c];
        }
        cards = next;
        ++dealt;
    } else {
        const int n = move.count;
        const int fromEnd = Offset(move.from) + length[move.from];
        SolverCard moving[kDeckCards];
        // The moving cards need a copy of their own, since closing the gap overwrites their place.
        std::memcpy(moving, cards.data() + fromEnd - n, n);
        const int total = Offset(kColumns);
        // Close the gap left in the source, then open one at the end of the target.
        std::memmove(cards.data() + fromEnd - n, cards.data() + fromEnd, total - fromEnd);
        length[move.from] = static_cast<std::uint8_t>(length[move.from] - n);
        // This has to follow the shortening of the source. With lengths 6 and 5, moving 2 cards
        // from column 0 to column 1 first leaves 4 and 5, so the target now ends at 9, not 11.
        const int toEnd = Offset(move.to) + length[move.to];
        std::memmove(cards.data() + toEnd + n, cards.data() + toEnd, total - n - toEnd);
        std::memcpy(cards.data() + toEnd, moving, n);
        length[move.to] = static_cast<std::uint8_t>(length[move.to] + n);
        // When down equals the length, the new top card is face down. Turning it up keeps at least
        // one face-up card in every column that is not empty.
        if (length[move.from] > 0 && down[move.from] == length[move.from]) --down[move.from];
    }

    for (int c = 0; c < kColumns; ++c) {
        const int size = length[c];
        if (size < kRunLength || size - down[c] < kRunLength) continue;
        // An Ace on top of a run of 13 means the run reaches down to the King, so no separate test
        // for the King is needed.
        if (RankOf(Top(c)) != 0 || RunLength(c) < kRunLength) continue;
        const int end = Offset(c) + size;
        const int total = Offset(kColumns);
        std::memmove(cards.data() + end - kRunLength, cards.data() + end, total - end);
        length[c] = static_cast<std::uint8_t>(size - kRunLength);
        // A finished run may have lain directly on a face-down card, so this column needs its own
        // turn-up besides the one for the move's source.
        if (length[c] > 0 && down[c] == length[c]) --down[c];
        ++completed;
        // When a deal completes two runs, the second stays on the board until the next move is
        // applied.
        break;
    }
}

std::uint64_t Position::KeyBase() const {
    // The completed count stays below 0x100, so no two pairs of dealt and completed give the same
    // sum.
    return Mix(0x9e3779b97f4a7c15ULL + dealt * 0x100 + completed);
}

std::uint64_t Position::ColumnKey(int column, int offset) const {
    // The first condition lets this + offset address a card directly; the second leaves room for
    // an eight-byte read that starts at the last card.
    static_assert(offsetof(Position, cards) == 0 && sizeof(Position) >= kDeckCards + 8);
    const auto* bytes = reinterpret_cast<const unsigned char*>(this) + offset;
    const int size = length[column];
    // Face-down count, column number and size go into separate bytes, so they cannot cancel one
    // another.
    std::uint64_t h = 0xcbf29ce484222325ULL ^ (static_cast<std::uint64_t>(down[column]) << 8) ^
                      (static_cast<std::uint64_t>(size) << 24);
    // While the stock lasts, which column holds what matters: each gets its own deal cards.
    if (CanDeal()) h ^= static_cast<std::uint64_t>(column + 1) << 16;
    // Eight cards at a time. A last chunk may read past the card array into the position's
    // other fields (still inside the object); those bytes are masked off.
    for (int i = 0; i < size; i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, bytes + i, 8);
        const int left = size - i;
        // With 3 cards left the mask keeps the low 24 bits, dropping bytes that may also be the
        // next column's cards. A full chunk skips this, as a shift by 64 is undefined.
        if (left < 8) chunk &= (std::uint64_t{1} << (8 * left)) - 1;
        h = (h ^ chunk) * 0x9ddfea08eb382d69ULL;
        h ^= h >> 29;
    }
    return Mix(h);
}

std::uint64_t Position::Key() const {
    std::uint64_t key = KeyBase();
    int at = 0;
    for (int c = 0; c < kColumns; ++c) {
        // A sum does not depend on the order of its terms, which is what lets columns trade places
        // once ColumnKey leaves out their number. XOR would do that too, but two equal columns
        // would cancel out.
        key += ColumnKey(c, at);
        at += length[c];
    }
    return key;
}

std::string Position::ToString() const {
    static constexpr char kRanks[] = "A23456789TJQK";
    // Letters are in the order of the suit numbers: card 0x2C, suit 2 and rank 12, prints as KS,
    // or as [KS] while face down.
    static constexpr char kSuits[] = "DHSC";
    std::string text;
    int at = 0;
    for (int c = 0; c < kColumns; ++c) {
        text += std::to_string(c) + ":";
        for (int i = 0; i < length[c]; ++i) {
            const SolverCard card = cards[at + i];
            text += ' ';
            if (i < down[c]) text += '[';
            text += kRanks[RankOf(card)];
            text += kSuits[SuitOf(card)];
            if (i < down[c]) text += ']';
        }
        text += '\n';
        at += length[c];
    }
    text += "stock deals made: " + std::to_string(dealt) +
            ", runs completed: " + std::to_string(completed) + "\n";
    return text;
}

void LegalMoves(const Position& position, std::vector<SolverMove>& out) {
    out.clear();
    for (int from = 0; from < kColumns; ++from) {
        const int size = position.length[from];
        if (size == 0) continue;
        const int run = position.RunLength(from);
        const int topRank = RankOf(position.Top(from));
        for (int to = 0; to < kColumns; ++to) {
            if (to == from) continue;
            if (position.length[to] == 0) {
                // An empty column accepts any part of the run, so each count from 1 to run is a
                // move of its own.
                for (int n = 1; n <= run; ++n) {
                    out.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                                   static_cast<std::uint8_t>(n)});
                }
                continue;
            }
            // Ranks in a run rise by one per card, so at most one count fits a given target: with
            // 7-6-5 on the source and an 8 on the target, n is 8 - 5 = 3. A result below 1 or
            // above run means no move.
            const int n = RankOf(position.Top(to)) - topRank;
            if (n >= 1 && n <= run) {
                out.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                               static_cast<std::uint8_t>(n)});
            }
        }
    }
    if (position.CanDeal()) out.push_back(SolverMove::Stock());
}

}  // namespace quillory::lindrel::solver
