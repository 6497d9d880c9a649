/*
 * Builds a deal database from rated deals of one, two and four suits, and handles the text form of
 * solutions and the check of a deck's make-up. Assemble shuffles the ids, gives the reserved ones
 * to the gentlest one-suit deals and then files each list under difficulties that come from the
 * same ranking. The id lists run parallel to the deal lists: ids[i] belongs to deals[i].
 */
#include "game/solver/DealAssembly.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>
#include <stdexcept>

#include "game/solver/DeckShuffle.h"
#include "game/solver/Position.h"

namespace quillory::lindrel::solver {
namespace {

// Shuffles the ids first to first + count - 1 by swapping from the end down. Each draw must be
// below i, so that it picks among the places not yet settled.
std::vector<int> ShuffledIDs(int first, int count, SplitMix64& random) {
    std::vector<int> ids(static_cast<std::size_t>(count));
    std::iota(ids.begin(), ids.end(), first);
    for (std::size_t i = ids.size(); i > 1; --i) {
        std::swap(ids[i - 1], ids[random.Below(static_cast<std::uint32_t>(i))]);
    }
    return ids;
}

void File(deals::DealDB& db, DealSuitType suits, const std::vector<RatedDeal>& deals,
          const std::vector<int>& ids) {
    const std::vector<int> difficulty = Difficulties(deals);
    // Deals are filed in ascending id order within each difficulty. This fixes the stored order,
    // on which random picks by position in the key list depend.
    std::vector<std::size_t> byID(deals.size());
    std::iota(byID.begin(), byID.end(), std::size_t{0});
    std::sort(byID.begin(), byID.end(),
              [&](std::size_t a, std::size_t b) { return ids[a] < ids[b]; });
    // Difficulties first in order 1 to 4, so that the stored collections read in order.
    for (int d = 1; d <= 4; ++d) {
        for (std::size_t i : byID) {
            if (difficulty[i] == d) db.AddDeal(suits, deals::DealData(ids[i], deals[i].deck, d));
        }
    }
}

bool ParseNumber(std::string_view text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

}  // namespace

// Returns each deal's rank, not the sorted order. A higher playerShare comes first, then fewer
// solverNodes; the stable sort leaves full ties in input order.
std::vector<std::size_t> GentlestFirst(const std::vector<RatedDeal>& deals) {
    std::vector<std::size_t> order(deals.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (deals[a].playerShare != deals[b].playerShare) {
            return deals[a].playerShare > deals[b].playerShare;
        }
        return deals[a].solverNodes < deals[b].solverNodes;
    });
    // Inverts the order: shares 0.2, 0.9, 0.5 sort to deals 1, 2, 0, which gives the ranks 2, 0,
    // 1.
    std::vector<std::size_t> rank(deals.size());
    for (std::size_t r = 0; r < order.size(); ++r) rank[order[r]] = r;
    return rank;
}

std::vector<int> Difficulties(const std::vector<RatedDeal>& deals) {
    const std::vector<std::size_t> rank = GentlestFirst(deals);
    std::vector<int> difficulty(deals.size());
    for (std::size_t i = 0; i < deals.size(); ++i) {
        // Splits the ranking into four near-equal parts. With 10 deals, ranks 0-2 get 1, 3-4 get
        // 2, 5-7 get 3 and 8-9 get 4. A rank is below the size, so 5 cannot come out, and an empty
        // list never reaches the division.
        difficulty[i] = 1 + static_cast<int>(rank[i] * 4 / deals.size());
    }
    return difficulty;
}

deals::DealDB Assemble(const std::vector<RatedDeal>& oneSuit,
                       const std::vector<RatedDeal>& twoSuits,
                       const std::vector<RatedDeal>& fourSuits, std::uint64_t seed,
                       std::vector<int> ids[3]) {
    // One-suit ids run from 0 to size - 1, so a reserved id exists only when the list is longer
    // than that id. Only the first tutorial id is tested, so it must stay the largest reserved
    // one; otherwise the search below could come back with end().
    if (oneSuit.size() <= static_cast<std::size_t>(kTutorialDealIDs[0])) {
        throw std::invalid_argument(
            "the deal database needs more than 343 one-suit deals for the tutorial ids");
    }
    // The three shuffles draw from this one generator in turn, so changing their order changes the
    // ids a seed gives.
    SplitMix64 random(seed ^ 0x1D5EA1ULL);
    const int n1 = static_cast<int>(oneSuit.size());
    const int n2 = static_cast<int>(twoSuits.size());
    // The ranges follow one another so that an id is unique in the whole database: 400, 300 and
    // 200 deals get 0-399, 400-699 and 700-899.
    ids[0] = ShuffledIDs(0, n1, random);
    ids[1] = ShuffledIDs(n1, n2, random);
    ids[2] = ShuffledIDs(n1 + n2, static_cast<int>(fourSuits.size()), random);

    // The gentlest one-suit deals take the reserved ids; the deals holding those ids
    // take theirs in exchange, so ids stay a permutation.
    const std::vector<std::size_t> rank = GentlestFirst(oneSuit);
    std::vector<std::size_t> byRank(oneSuit.size());
    for (std::size_t i = 0; i < rank.size(); ++i) byRank[rank[i]] = i;
    const std::array<int, 4> reserved = {kTutorialDealIDs[0], kTutorialDealIDs[1],
                                         kTutorialDealIDs[2], kGoalDealID};
    for (std::size_t r = 0; r < reserved.size() && r < byRank.size(); ++r) {
        const std::size_t deal = byRank[r];
        const auto holder = std::find(ids[0].begin(), ids[0].end(), reserved[r]);
        // If the gentlest deal holds id 12 and another holds the reserved id, the two trade. Later
        // rounds leave earlier ones alone, because both the ids and the deals differ.
        std::swap(*holder, ids[0][deal]);
    }

    deals::DealDB db;
    // Filing stores the ids, so it has to follow the exchange. The reserved deals have ranks 0 to
    // 3 and fall into difficulty 1: in a list of 400, 3 * 4 / 400 is 0.
    File(db, DealSuitType::One, oneSuit, ids[0]);
    File(db, DealSuitType::Two, twoSuits, ids[1]);
    File(db, DealSuitType::Four, fourSuits, ids[2]);
    // Stored with the database for reference: the deals a daily challenge draws from.
    if (const deals::DealCollection* daily = db.GetDealSet(DealSuitType::One, 1)) {
        for (const auto& [id, deal] : *daily) db.DailyDeals().push_back(id);
    }
    return db;
}

std::string FormatMoves(const std::vector<Move>& moves) {
    std::string text;
    // A move such as "2>7:4" takes five characters and its separator one.
    text.reserve(moves.size() * 6);
    for (const Move& move : moves) {
        if (!text.empty()) text += ' ';
        // A stock deal is written without its numbers; ParseMoves gives it From 0, To 0 and Size
        // 1.
        if (move.Type == MoveType::StockToTableau) {
            text += 'S';
        } else {
            text += std::to_string(move.From) + '>' + std::to_string(move.To) + ':' +
                    std::to_string(move.Size);
        }
    }
    return text;
}

// The list is cleared first, and on failure it holds the moves read before the bad token. An empty
// text gives an empty list and true. A doubled space makes an empty token, which fails.
bool ParseMoves(std::string_view text, std::vector<Move>& moves) {
    moves.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view token = text.substr(start, end - start);
        start = end + 1;
        if (token == "S") {
            moves.emplace_back(MoveType::StockToTableau, 0, 0, 1);
            continue;
        }
        const std::size_t arrow = token.find('>');
        const std::size_t colon = token.find(':');
        if (arrow == std::string_view::npos || colon == std::string_view::npos || colon < arrow) {
            return false;
        }
        int from = 0, to = 0, size = 0;
        if (!ParseNumber(token.substr(0, arrow), from) ||
            !ParseNumber(token.substr(arrow + 1, colon - arrow - 1), to) ||
            !ParseNumber(token.substr(colon + 1), size)) {
            return false;
        }
        // Must come before the Move is built, as Move narrows each number to a byte: a column of
        // 256 would turn into 0.
        if (from < 0 || from >= kColumns || to < 0 || to >= kColumns || size < 1 ||
            size > kDeckCards) {
            return false;
        }
        moves.emplace_back(MoveType::TableauToTableau, from, to, size);
    }
    return true;
}

bool IsFullDeal(std::string_view deck, DealSuitType suits) {
    const std::optional<Deal> deal = ParseDeck(deck);
    if (!deal) return false;
    const int count = static_cast<int>(suits);
    // Also keeps the division by `count` below from meeting 0.
    if (count != 1 && count != 2 && count != 4) return false;
    std::array<int, 64> seen{};
    for (const auto& column : deal->columns) {
        for (SolverCard card : column) ++seen[card];
    }
    for (const auto& packet : deal->stock) {
        for (SolverCard card : packet) ++seen[card];
    }
    // Any choice of suits will do, as long as there are `count` of them, each with every
    // rank 8 / count times.
    int suitsPresent = 0;
    for (int suit = 0; suit < kSuits; ++suit) {
        // The aces decide whether a suit is in use; its other ranks must then match. For two suits
        // each rank of a suit in use must appear 8 / 2 = 4 times.
        const int aces = seen[MakeCard(suit, 0)];
        if (aces == 0) continue;
        ++suitsPresent;
        for (int rank = 0; rank < kRunLength; ++rank) {
            if (seen[MakeCard(suit, rank)] != kSuitRuns / count) return false;
        }
    }
    return suitsPresent == count;
}

}  // namespace quillory::lindrel::solver
