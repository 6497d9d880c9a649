#include "game/solver/Search.h"

#include <algorithm>
#include <chrono>
#include <queue>

namespace quillory::lindrel::solver {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool OutOfTime(const SearchLimits& limits, Clock::time_point start) {
    if (limits.cancel && limits.cancel->load(std::memory_order_relaxed)) return true;
    return MillisecondsSince(start) > limits.maxMs;
}

// Open-addressing set of 64-bit keys; it doubles when half full.
class KeySet {
public:
    KeySet() : m_Slots(1 << 16, 0) {}

    bool Contains(std::uint64_t key) const {
        if (key == 0) key = 1;
        const std::size_t mask = m_Slots.size() - 1;
        for (std::size_t i = key & mask;; i = (i + 1) & mask) {
            if (m_Slots[i] == key) return true;
            if (m_Slots[i] == 0) return false;
        }
    }

    // True when the key was not there before.
    bool Insert(std::uint64_t key) {
        if (key == 0) key = 1;  // 0 marks a free slot
        if (2 * (m_Count + 1) > m_Slots.size()) Grow();
        if (!Place(m_Slots, key)) return false;
        ++m_Count;
        return true;
    }

private:
    static bool Place(std::vector<std::uint64_t>& slots, std::uint64_t key) {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = key & mask;; i = (i + 1) & mask) {
            if (slots[i] == key) return false;
            if (slots[i] == 0) {
                slots[i] = key;
                return true;
            }
        }
    }
    void Grow() {
        std::vector<std::uint64_t> bigger(m_Slots.size() * 2, 0);
        for (std::uint64_t key : m_Slots) {
            if (key != 0) Place(bigger, key);
        }
        m_Slots.swap(bigger);
    }

    std::vector<std::uint64_t> m_Slots;
    std::size_t m_Count = 0;
};

constexpr std::uint32_t kNoParent = 0xFFFFFFFF;

bool Fits(SolverCard lower, SolverCard upper) {
    return RankOf(lower) == RankOf(upper) + 1;
}

// The moves a search tries: every legal move except those that cannot bring anything the
// position does not already offer. Left out are taking a group off a card it already fits
// on by rank, unless it gains a same-suit link or parks in an empty column to free that
// card; breaking a same-suit run where it already fits; moving a whole column onto an empty
// one; and every empty target but the first (while stock remains the empty columns differ in
// what they will receive, but rarely in a way that matters).
void SearchMoves(const Position& position, std::vector<SolverMove>& out) {
    out.clear();
    int offset[kColumns];
    int top[kColumns];  // top card, or -1 for an empty column
    int firstEmpty = -1;
    int at = 0;
    for (int c = 0; c < kColumns; ++c) {
        offset[c] = at;
        at += position.length[c];
        top[c] = position.length[c] ? position.cards[at - 1] : -1;
        if (!position.length[c] && firstEmpty < 0) firstEmpty = c;
    }
    for (int from = 0; from < kColumns; ++from) {
        const int size = position.length[from];
        if (size == 0) continue;
        const SolverCard* base = position.cards.data() + offset[from];
        const int down = position.down[from];
        // Walk the run from the top: n cards, the lowest at index size - n.
        for (int n = 1; n <= size; ++n) {
            const int lowest = size - n;
            if (n > 1) {
                const SolverCard upper = base[lowest + 1];
                const SolverCard lower = base[lowest];
                if (lowest < down || RankOf(lower) != RankOf(upper) + 1 ||
                    SuitOf(lower) != SuitOf(upper)) {
                    break;
                }
            }
            const SolverCard bottom = base[lowest];
            const int below = lowest - 1;
            bool restsOnFit = false;
            bool restsSuited = false;
            if (below >= 0 && below >= down && RankOf(base[below]) == RankOf(bottom) + 1) {
                restsOnFit = true;
                restsSuited = SuitOf(base[below]) == SuitOf(bottom);
            }
            if (restsSuited) continue;
            for (int to = 0; to < kColumns; ++to) {
                if (to == from) continue;
                if (top[to] < 0) {
                    // A whole column onto an empty one changes nothing, except for a
                    // completed run left behind by a deal that completed two: any move
                    // sends it off, and at the very end this may be the only move.
                    if (to != firstEmpty || (below < 0 && n != kRunLength)) continue;
                } else {
                    if (RankOf(static_cast<SolverCard>(top[to])) != RankOf(bottom) + 1) continue;
                    if (restsOnFit && SuitOf(static_cast<SolverCard>(top[to])) != SuitOf(bottom))
                        continue;
                }
                out.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                               static_cast<std::uint8_t>(n)});
            }
        }
    }
    if (position.CanDeal()) out.push_back(SolverMove::Stock());
}

struct Trail {
    std::uint32_t parent;
    SolverMove move;
};

struct BeamEntry {
    Position position;
    std::uint32_t trail;  // index into the trail of the move that led here
    int score;
    std::uint64_t key = 0;
};

// Drops repeated positions, then all but the `width` best; `cut` is set when any were dropped
// for want of room.
template <class Entry>
void KeepBest(std::vector<Entry>& entries, std::size_t width, bool& cut) {
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const Entry& a, const Entry& b) { return a.key == b.key; }),
                  entries.end());
    if (entries.size() <= width) return;
    std::nth_element(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(width),
                     entries.end(), [](const Entry& a, const Entry& b) {
                         if (a.score != b.score) return a.score > b.score;
                         return a.key < b.key;
                     });
    entries.resize(width);
    cut = true;
}

// One beam search: every level keeps the `width` most promising positions one move deeper
// than the last. Returns when a win is found, the beam runs dry, or a limit is reached.
SearchResult RunBeam(const Deal& deal, const SearchLimits& limits, std::size_t width,
                     std::uint64_t maxNodes, Clock::time_point start) {
    const Weights& weights = limits.weights;
    SearchResult result;
    const Position root = Position::Start(deal);
    if (root.Won()) {
        result.solved = true;
        return result;
    }
    std::vector<Trail> trail{{kNoParent, SolverMove{}}};
    std::vector<BeamEntry> level{{root, 0, 0, root.Key()}};
    std::vector<BeamEntry> next;
    KeySet seen;
    seen.Insert(root.Key());
    std::vector<SolverMove> moves;
    bool cut = false;  // whether a level dropped positions for want of room

    while (!level.empty()) {
        next.clear();
        for (const BeamEntry& entry : level) {
            if (result.nodes >= maxNodes) return result;
            if ((result.nodes & 255) == 0 && OutOfTime(limits, start)) return result;
            ++result.nodes;
            const Position& position = entry.position;
            SearchMoves(position, moves);
            for (SolverMove move : moves) {
                Position child = position;
                child.Apply(deal, move);
                const std::uint64_t key = child.Key();
                if (seen.Contains(key)) continue;
                trail.push_back({entry.trail, move});
                const auto at = static_cast<std::uint32_t>(trail.size() - 1);
                if (child.Won()) {
                    result.solved = true;
                    for (std::uint32_t t = at; trail[t].parent != kNoParent; t = trail[t].parent) {
                        result.moves.push_back(trail[t].move);
                    }
                    std::reverse(result.moves.begin(), result.moves.end());
                    return result;
                }
                next.push_back({child, at, Evaluate(child, weights), key});
            }
        }
        KeepBest(next, width, cut);
        // Only the positions kept are closed: one dropped here may still be reached later
        // along another line, which keeps a narrow beam from running dry.
        for (const BeamEntry& entry : next) seen.Insert(entry.key);
        level.swap(next);
    }
    // An empty beam proves nothing when some level had to drop positions.
    result.exhausted = !cut;
    return result;
}

struct Candidate {
    int score;
    std::uint32_t order;   // later candidates win ties, which keeps a line of play going
    std::uint32_t parent;  // index into the phase's expanded positions
    SolverMove move;

    bool operator<(const Candidate& other) const {
        if (score != other.score) return score < other.score;
        return order < other.order;
    }
};

struct PhaseNode {
    Position position;
    std::uint32_t trail;
    int score;
    std::uint64_t key = 0;
};

// Plain best-first search: always expands the most promising position queued. Cheap and
// quick on gentle deals, it wanders on hard ones, so it runs first with a small budget.
SearchResult RunBestFirst(const Deal& deal, const SearchLimits& limits, std::uint64_t maxNodes,
                          Clock::time_point start) {
    SearchResult result;
    const Position root = Position::Start(deal);
    if (root.Won()) {
        result.solved = true;
        return result;
    }
    std::vector<BeamEntry> expanded;
    std::vector<Trail> trail{{kNoParent, SolverMove{}}};
    std::priority_queue<Candidate> frontier;
    KeySet seen;
    seen.Insert(root.Key());
    std::uint32_t order = 0;
    frontier.push({Evaluate(root, limits.weights), order++, kNoParent, SolverMove{}});
    std::vector<SolverMove> moves;
    while (!frontier.empty()) {
        if (result.nodes >= maxNodes) return result;
        if ((result.nodes & 255) == 0 && OutOfTime(limits, start)) return result;
        const Candidate next = frontier.top();
        frontier.pop();
        BeamEntry entry{root, 0, next.score};
        if (next.parent != kNoParent) {
            entry.position = expanded[next.parent].position;
            entry.position.Apply(deal, next.move);
            trail.push_back({expanded[next.parent].trail, next.move});
            entry.trail = static_cast<std::uint32_t>(trail.size() - 1);
        }
        const auto self = static_cast<std::uint32_t>(expanded.size());
        expanded.push_back(entry);
        ++result.nodes;
        const Position& position = expanded.back().position;
        SearchMoves(position, moves);
        for (SolverMove move : moves) {
            Position child = position;
            child.Apply(deal, move);
            if (!seen.Insert(child.Key())) continue;
            if (child.Won()) {
                result.solved = true;
                result.moves.push_back(move);
                for (std::uint32_t t = expanded[self].trail; trail[t].parent != kNoParent;
                     t = trail[t].parent) {
                    result.moves.push_back(trail[t].move);
                }
                std::reverse(result.moves.begin(), result.moves.end());
                return result;
            }
            frontier.push({Evaluate(child, limits.weights), order++, self, move});
        }
    }
    result.exhausted = true;
    return result;
}

// Search by stock phases. Every phase starts from positions with the same number of stock
// deals made, so they compete on equal terms. From each, a best-first search over tableau
// moves alone (up to `phaseNodes` expansions) looks for the most promising arrangements;
// the best `keep` of them are dealt on, and the `width` best of those start the next phase.
class PhaseSearch {
public:
    PhaseSearch(const Deal& deal, const SearchLimits& limits, std::size_t width, std::size_t keep,
                std::uint64_t phaseNodes, std::uint64_t maxNodes, Clock::time_point start)
        : m_Deal(deal),
          m_Limits(limits),
          m_Weights(limits.weights),
          m_Width(width),
          m_Keep(keep),
          m_PhaseNodes(phaseNodes),
          m_MaxNodes(maxNodes),
          m_Start(start) {}

    SearchResult Run() {
        const Position root = Position::Start(m_Deal);
        m_Trail.push_back({kNoParent, SolverMove{}});
        m_Seen.Insert(root.Key());
        if (root.Won()) return Win(0);
        std::vector<PhaseNode> level{{root, 0, Evaluate(root, m_Weights), root.Key()}};
        bool cut = false;
        while (!level.empty()) {
            std::vector<PhaseNode> dealt;
            for (const PhaseNode& node : level) {
                std::vector<PhaseNode> best;
                // A level holding fewer positions than the width spends the rest of its
                // share on each: a longer exploration that passes on more arrangements.
                const std::size_t spare = std::max<std::size_t>(1, m_Width / level.size());
                const std::size_t keep = std::max(m_Keep, 2 * spare);
                const std::uint64_t budget = m_PhaseNodes * std::min<std::size_t>(spare, 8);
                if (Explore(node, keep, budget, best)) return m_Result;
                if (m_Stopped) return m_Result;
                for (const PhaseNode& arranged : best) {
                    if (!arranged.position.CanDeal()) continue;
                    Position next = arranged.position;
                    next.Apply(m_Deal, SolverMove::Stock());
                    const std::uint64_t key = next.Key();
                    if (m_Seen.Contains(key)) continue;
                    m_Trail.push_back({arranged.trail, SolverMove::Stock()});
                    const auto at = static_cast<std::uint32_t>(m_Trail.size() - 1);
                    if (next.Won()) return Win(at);
                    dealt.push_back({next, at, Evaluate(next, m_Weights), key});
                }
            }
            KeepBest(dealt, m_Width, cut);
            level.swap(dealt);
        }
        m_Result.exhausted = !cut && !m_PhaseCut;
        return m_Result;
    }

private:
    // Returns true when a win was found (m_Result holds it).
    bool Explore(const PhaseNode& from, std::size_t keep, std::uint64_t budget,
                 std::vector<PhaseNode>& best) {
        std::vector<PhaseNode> expanded;
        std::priority_queue<Candidate> frontier;
        // Positions queued by this exploration. Across explorations only expanded positions
        // are closed (m_Seen), so that one exploration's unexpanded frontier does not bar
        // the way of the next.
        KeySet queued;
        queued.Insert(from.key);
        std::uint32_t order = 0;
        frontier.push({from.score, order++, kNoParent, SolverMove{}});
        // The last phase has no deal to fall back on: it gets the budget of a whole level.
        if (!from.position.CanDeal()) budget *= keep;
        std::vector<SolverMove> moves;
        while (!frontier.empty()) {
            if (budget-- == 0) {
                m_PhaseCut = true;
                break;
            }
            if (m_Result.nodes >= m_MaxNodes ||
                ((m_Result.nodes & 255) == 0 && OutOfTime(m_Limits, m_Start))) {
                m_Stopped = true;
                return false;
            }
            const Candidate next = frontier.top();
            frontier.pop();
            PhaseNode node = from;
            if (next.parent != kNoParent) {
                node.position = expanded[next.parent].position;
                node.position.Apply(m_Deal, next.move);
                m_Trail.push_back({expanded[next.parent].trail, next.move});
                node.trail = static_cast<std::uint32_t>(m_Trail.size() - 1);
                node.score = next.score;
            }
            if (next.parent != kNoParent) node.key = node.position.Key();
            if (!m_Seen.Insert(node.key) && next.parent != kNoParent) continue;
            const auto self = static_cast<std::uint32_t>(expanded.size());
            expanded.push_back(node);
            ++m_Result.nodes;
            const Position& position = expanded.back().position;
            SearchMoves(position, moves);
            for (SolverMove move : moves) {
                if (move.IsStock()) continue;
                Position child = position;
                child.Apply(m_Deal, move);
                const std::uint64_t key = child.Key();
                if (m_Seen.Contains(key) || !queued.Insert(key)) continue;
                if (child.Won()) {
                    m_Trail.push_back({expanded[self].trail, move});
                    Win(static_cast<std::uint32_t>(m_Trail.size() - 1));
                    return true;
                }
                frontier.push({Evaluate(child, m_Weights), order++, self, move});
            }
        }
        if (expanded.size() > keep) {
            std::nth_element(expanded.begin(), expanded.begin() + static_cast<std::ptrdiff_t>(keep),
                             expanded.end(), [](const PhaseNode& a, const PhaseNode& b) {
                                 return a.score > b.score;
                             });
            expanded.resize(keep);
        }
        best = std::move(expanded);
        return false;
    }

    SearchResult Win(std::uint32_t at) {
        m_Result.solved = true;
        for (std::uint32_t t = at; m_Trail[t].parent != kNoParent; t = m_Trail[t].parent) {
            m_Result.moves.push_back(m_Trail[t].move);
        }
        std::reverse(m_Result.moves.begin(), m_Result.moves.end());
        return m_Result;
    }

    const Deal& m_Deal;
    const SearchLimits& m_Limits;
    const Weights& m_Weights;
    std::size_t m_Width;
    std::size_t m_Keep;
    std::uint64_t m_PhaseNodes;
    std::uint64_t m_MaxNodes;
    Clock::time_point m_Start;
    std::vector<Trail> m_Trail;
    KeySet m_Seen;
    SearchResult m_Result;
    bool m_Stopped = false;
    bool m_PhaseCut = false;
};

}  // namespace

int Evaluate(const Position& position, const Weights& weights) {
    int score = position.completed * weights.completedRun + position.dealt * weights.stockDealt;
    int at = 0;
    for (int c = 0; c < kColumns; ++c) {
        const int size = position.length[c];
        const int down = position.down[c];
        if (size == 0) score += weights.emptyColumn;
        score += down * weights.hiddenCard;
        for (int i = down; i + 1 < size; ++i) {
            const SolverCard lower = position.cards[at + i];
            const SolverCard upper = position.cards[at + i + 1];
            if (!Fits(lower, upper)) {
                score += weights.brokenLink;
            } else if (SuitOf(lower) == SuitOf(upper)) {
                score += weights.suitedLink;
            } else {
                score += weights.plainLink;
            }
        }
        at += size;
    }
    return score;
}

SearchResult Search(const Deal& deal, const SearchLimits& limits) {
    const Clock::time_point start = Clock::now();
    SearchResult total;
    // Folds one search's result into the total; true when it settles the deal.
    auto settles = [&total](SearchResult& result) {
        total.nodes += result.nodes;
        if (!result.solved && !result.exhausted) return false;
        total.solved = result.solved;
        total.exhausted = result.exhausted;
        total.moves = std::move(result.moves);
        return true;
    };
    // A short best-first run settles most gentle deals at once. Then iterative widening:
    // each step runs both searches at least twice as wide as the step before, so the work
    // already spent stays below the cost of the next step. The phase search finds most
    // wins; the depth beam rescues some of the deals it misses at small widths.
    {
        SearchResult result =
            RunBestFirst(deal, limits, std::min<std::uint64_t>(limits.maxNodes, 3000), start);
        if (settles(result)) {
            total.ms = MillisecondsSince(start);
            return total;
        }
    }
    constexpr int kLastStep = 40;  // far beyond any memory; only reached by searches that stall
    for (int step = 0; step <= kLastStep; ++step) {
        for (int kind = 0; kind < 2; ++kind) {
            if (total.nodes >= limits.maxNodes || OutOfTime(limits, start)) {
                total.ms = MillisecondsSince(start);
                return total;
            }
            const std::uint64_t left = limits.maxNodes - total.nodes;
            SearchResult result;
            if (kind == 0) {
                PhaseSearch search(deal, limits, std::size_t{4} << step, 8,
                                   std::uint64_t{500} << step, left, start);
                result = search.Run();
            } else {
                result = RunBeam(deal, limits, std::size_t{64} << step, left, start);
            }
            if (settles(result)) {
                total.ms = MillisecondsSince(start);
                return total;
            }
        }
    }
    total.ms = MillisecondsSince(start);
    return total;
}

}  // namespace quillory::lindrel::solver
