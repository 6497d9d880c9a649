// lindrel-dealgen: builds the deal database from a seed, or measures the solver.
//
//   lindrel-dealgen [--seed S] [--out FILE] [--proofs FILE] [--per-difficulty N]
//                   [--nodes N] [--tries N] [--threads N]
//   lindrel-dealgen --measure N --suits 1|2|4 [--seed S] [--limit-ms MS] [--threads N]
//
// Every stored deal is proven winnable: the solver's moves are replayed through the game's
// own board before a deal is kept. The build is deterministic for a seed: searches are
// bounded by a node count (the clock only guards against runaway cases), every deal is
// rated with seeded playouts, and the deals kept are the first proven ones in seed order.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/Record.h"
#include "game/solver/DealAssembly.h"
#include "game/solver/DeckShuffle.h"
#include "game/solver/Playout.h"
#include "game/solver/Solver.h"

namespace {

using namespace quillory::lindrel;
using Clock = std::chrono::steady_clock;

// Set once by the signal handler and never cleared. The worker loops and progress loops poll it,
// and the solver gets a pointer to it through limits.cancel.
std::atomic<bool> g_Interrupted{false};

// Little is allowed inside a signal handler, so it stores to an atomic and leaves printing,
// joining and the exit code to normal code.
extern "C" void OnInterrupt(int) {
    g_Interrupted.store(true);
}

// The defaults describe a build. The two Given flags record that a limit came from the command
// line, because Measure swaps in limits of its own otherwise. A measure of 0 selects a build, and
// threads of 0 is replaced while parsing.
struct Options {
    std::uint64_t seed = 20261223;
    std::string out = "assets/deals/DealDB.json";
    std::string proofs = "assets/deals/DealProofs.json";
    int perDifficulty = 260;
    std::uint64_t nodes = 2'000'000;
    double limitMs = 60'000.0;
    bool limitMsGiven = false;
    bool nodesGiven = false;
    int tries = 64;
    int threads = 0;
    int measure = 0;
    int suits = 0;
};

void Usage() {
    std::fprintf(
        stderr,
        "usage: lindrel-dealgen [--seed S] [--out FILE] [--proofs FILE] [--per-difficulty N]\n"
        "                       [--nodes N] [--tries N] [--threads N]\n"
        "       lindrel-dealgen --measure N --suits 1|2|4 [--seed S] [--limit-ms MS] "
        "[--nodes N] [--threads N]\n");
}

// Returns nothing on a bad command line, which makes main print the usage and return 2. atoi
// yields 0 for text that is not a number, so "--tries abc" becomes 0 and fails the range check
// below.
std::optional<Options> ParseArgs(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes one value, so a name in last place is refused before argv is read past
        // its end.
        if (i + 1 >= argc) return std::nullopt;
        const char* value = argv[++i];
        if (arg == "--seed")
            options.seed = std::strtoull(value, nullptr, 10);
        else if (arg == "--out")
            options.out = value;
        else if (arg == "--proofs")
            options.proofs = value;
        else if (arg == "--per-difficulty")
            options.perDifficulty = std::atoi(value);
        else if (arg == "--nodes") {
            options.nodes = std::strtoull(value, nullptr, 10);
            options.nodesGiven = true;
        } else if (arg == "--limit-ms") {
            options.limitMs = std::atof(value);
            options.limitMsGiven = true;
        } else if (arg == "--tries")
            options.tries = std::atoi(value);
        else if (arg == "--threads")
            options.threads = std::atoi(value);
        else if (arg == "--measure")
            options.measure = std::atoi(value);
        else if (arg == "--suits")
            options.suits = std::atoi(value);
        else
            return std::nullopt;
    }
    if (options.perDifficulty < 1 || options.tries < 1) return std::nullopt;
    // The suit count matters to a measurement only; a build goes through 1, 2 and 4 by itself.
    if (options.measure > 0 && options.suits != 1 && options.suits != 2 && options.suits != 4) {
        return std::nullopt;
    }
    // hardware_concurrency may return 0 when the count is unknown. Without the floor of 1 no
    // worker would start and the progress loops would wait forever.
    if (options.threads <= 0) {
        options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    return options;
}

// The seed of candidate deal `index` of a suit count.
std::uint64_t DealSeed(std::uint64_t seed, int suits, std::uint64_t index) {
    // Seed and suit count are combined first, so one seed starts each suit count from a different
    // value. The index is then multiplied by an odd constant, which keeps distinct 64-bit indices
    // distinct, and index 0 leaves the mixed value as it is. A thread can thus compute candidate
    // 500 without visiting 0 to 499.
    solver::SplitMix64 mix(seed * 31 + static_cast<std::uint64_t>(suits));
    return mix.Next() ^ (index * 0x9E3779B97F4A7C15ULL);
}

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A one-line progress bar on stderr, redrawn in place.
void DrawProgress(const char* label, std::size_t done, std::size_t total, std::size_t tried,
                  std::size_t failed, double elapsed) {
    constexpr int kWidth = 30;
    // A total of 0 counts as complete, which avoids a division by zero. With 260 of 1040 done the
    // share is 0.25, and 7.5 cells are cut down to 7 of 30.
    const double share = total ? std::min(1.0, static_cast<double>(done) / total) : 1.0;
    const int filled = static_cast<int>(share * kWidth);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kWidth, '.');
    char eta[32] = "--";
    // The estimate gives the remaining items the average time so far: 260 of 1040 after 30 s is 30
    // / 260 * 780, so 90 s. With nothing done there is no average and "--" stays.
    if (done > 0 && done < total) {
        std::snprintf(eta, sizeof eta, "%.0f s", elapsed / done * (total - done));
    } else if (done >= total) {
        std::snprintf(eta, sizeof eta, "0 s");
    }
    // The carriage return moves back to the start of the line, and the trailing blanks cover
    // leftovers of a slightly longer previous text. The caller prints the newline after its last
    // draw.
    std::fprintf(stderr,
                 "\r%-10s [%s] %zu/%zu proven, %zu tried, %zu unproven, %.0f s, left ~%s   ", label,
                 bar.c_str(), done, total, tried, failed, elapsed, eta);
    std::fflush(stderr);
}

// The result for one candidate index. The done flag tells a finished slot from one that a resize
// merely created.
struct Candidate {
    bool done = false;
    bool proven = false;
    solver::RatedDeal rated;
};

// Solves and rates candidates in seed order on every thread until `wanted` are proven.
// Returns the first `wanted` proven deals in seed order, or nothing when interrupted.
std::optional<std::vector<solver::RatedDeal>> BuildSuit(const Options& options, int suits,
                                                        const char* label) {
    // One suit count supplies all four difficulties, so 260 per difficulty asks for 1040 proven
    // deals.
    const std::size_t wanted = static_cast<std::size_t>(options.perDifficulty) * 4;
    std::vector<Candidate> candidates;
    // Guards candidates alone. The counters are atomic, so the progress loop can read them without
    // taking it.
    std::mutex mutex;
    std::atomic<std::size_t> nextIndex{0};
    std::atomic<std::size_t> proven{0};
    std::atomic<std::size_t> tried{0};
    std::atomic<std::size_t> rejected{0};
    candidates.resize(wanted * 2);
    const Clock::time_point start = Clock::now();

    auto work = [&] {
        solver::SolverLimits limits;
        limits.maxNodes = options.nodes;
        limits.maxMs = options.limitMs;
        limits.cancel = &g_Interrupted;
        // Indices are handed out in order, and a worker that took one finishes it even if the goal
        // is met meanwhile. Barring an interrupt, the finished slots therefore form a run from 0
        // without gaps. That is why thread count and timing do not decide which deals come first;
        // dropping a started candidate here would break it.
        while (!g_Interrupted.load() && proven.load() < wanted) {
            const std::size_t index = nextIndex.fetch_add(1);
            const std::string deck =
                solver::ShuffledDeck(suits, DealSeed(options.seed, suits, index));
            solver::SolveResult result =
                solver::Solve(deck, static_cast<DealSuitType>(suits), limits);
            // A cancelled search says nothing about its deal, so it is dropped before it can count
            // as tried.
            if (g_Interrupted.load()) return;
            Candidate candidate;
            candidate.done = true;
            candidate.proven = result.solved;
            if (result.replayRejected) {
                ++rejected;
                std::fprintf(stderr, "\n%s deal %zu: the board rejected the solver's proof: %s\n",
                             label, index, result.failure.c_str());
            }
            if (result.solved) {
                const auto deal = solver::ParseDeck(deck);
                // The playouts get a seed derived from the candidate index, one above the deck's
                // own, so a rating does not depend on which thread computes it.
                const solver::PlayoutSummary summary = solver::RunPlayouts(
                    *deal, options.tries, DealSeed(options.seed, suits, index) + 1);
                candidate.rated.deck = deck;
                candidate.rated.playerShare = summary.progress;
                candidate.rated.solverNodes = result.nodes;
                candidate.rated.proof = std::move(result.moves);
                ++proven;
            }
            ++tried;
            std::lock_guard lock(mutex);
            // The slots start at twice the wanted count and grow on demand: with 2080 slots, index
            // 2080 resizes to 4161. The lock must cover this, since a resize can move slots that
            // other threads are about to write.
            if (index >= candidates.size()) candidates.resize(index * 2 + 1);
            candidates[index] = std::move(candidate);
        }
    };

    std::vector<std::thread> threads;
    for (int t = 0; t < options.threads; ++t) threads.emplace_back(work);
    while (true) {
        const bool finished = proven.load() >= wanted || g_Interrupted.load();
        DrawProgress(label, std::min(proven.load(), wanted), wanted, tried.load(),
                     tried.load() - proven.load(), Seconds(start));
        if (finished) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // Workers may still be inside a search when the goal is met. After the join, candidates can be
    // read without the mutex.
    for (std::thread& thread : threads) thread.join();
    DrawProgress(label, std::min(proven.load(), wanted), wanted, tried.load(),
                 tried.load() - proven.load(), Seconds(start));
    std::fprintf(stderr, "\n");
    if (g_Interrupted.load()) return std::nullopt;
    if (rejected.load() > 0) {
        std::fprintf(stderr, "%s: %zu proofs were rejected by the board (deals left out)\n", label,
                     rejected.load());
    }

    std::vector<solver::RatedDeal> kept;
    // Several threads can pass the goal together, so there may be more proven deals than wanted.
    // Walking in index order cuts the surplus with the highest indices.
    for (Candidate& candidate : candidates) {
        if (kept.size() == wanted) break;
        if (candidate.done && candidate.proven) kept.push_back(std::move(candidate.rated));
    }
    return kept;
}

// The text goes to a temporary file beside the target, so the target is not touched while writing.
// Sharing the folder matters, because a rename across file systems can fail.
bool WriteAtomically(const std::string& path, const std::string& text) {
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.good()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, target, error);
    return !error;
}

void PrintDistribution(const char* label, const std::vector<solver::RatedDeal>& deals) {
    // Runs parallel to deals: entry i is the difficulty of deals[i].
    const std::vector<int> difficulty = solver::Difficulties(deals);
    for (int d = 1; d <= 4; ++d) {
        std::vector<double> shares;
        std::vector<std::uint64_t> nodes;
        for (std::size_t i = 0; i < deals.size(); ++i) {
            if (difficulty[i] != d) continue;
            shares.push_back(deals[i].playerShare);
            nodes.push_back(deals[i].solverNodes);
        }
        // front(), back() and the medians below need at least one element.
        if (shares.empty()) continue;
        // The two lists are sorted separately, so their medians may belong to different deals. For
        // an even count, size / 2 picks the upper middle value, such as entry 130 of 0 to 259.
        std::sort(shares.begin(), shares.end());
        std::sort(nodes.begin(), nodes.end());
        std::fprintf(stderr,
                     "%s difficulty %d: %zu deals, player share %.3f..%.3f (median %.3f), "
                     "solver nodes median %llu\n",
                     label, d, shares.size(), shares.front(), shares.back(),
                     shares[shares.size() / 2],
                     static_cast<unsigned long long>(nodes[nodes.size() / 2]));
    }
}

// Builds the three suit counts in turn, assembles them, picks the sample proofs and writes both
// files last. An interrupt during the searches or a failed assembly therefore leaves existing
// files as they were.
int Build(const Options& options) {
    const Clock::time_point start = Clock::now();
    std::fprintf(stderr, "building %d deals per suit count and difficulty, seed %llu, %d threads\n",
                 options.perDifficulty, static_cast<unsigned long long>(options.seed),
                 options.threads);
    // This order gives k its meaning below: built[k] and ids[k] belong to kinds[k], and Assemble
    // receives the lists in the same order.
    const struct {
        int suits;
        const char* label;
    } kinds[] = {{1, "one suit"}, {2, "two suits"}, {4, "four suits"}};
    std::vector<solver::RatedDeal> built[3];
    for (int k = 0; k < 3; ++k) {
        auto deals = BuildSuit(options, kinds[k].suits, kinds[k].label);
        if (!deals) {
            std::fprintf(stderr, "interrupted: nothing written\n");
            // By shell convention 130 is 128 plus 2, the number of SIGINT. SIGTERM ends here with
            // the same code.
            return 130;
        }
        built[k] = std::move(*deals);
        PrintDistribution(kinds[k].label, built[k]);
    }

    std::vector<int> ids[3];
    deals::DealDB db;
    try {
        db = solver::Assemble(built[0], built[1], built[2], options.seed, ids);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cannot assemble the database: %s (use --per-difficulty 86 or more)\n",
                     error.what());
        return 1;
    }
    // A sample of proofs goes with the asset so that a test can replay them without a search:
    // the two gentlest and the two hardest deals of every difficulty, per suit count.
    solver::DealProofs proofs;
    for (int k = 0; k < 3; ++k) {
        const std::vector<std::size_t> rank = solver::GentlestFirst(built[k]);
        const std::size_t n = built[k].size();
        for (std::size_t i = 0; i < n; ++i) {
            // rank[i] is read as the place of deal i from gentlest to hardest, and the remainder
            // as its place within one difficulty. With 260 in a quarter, places 0, 1, 258 and 259
            // pass, which makes 4 * 4 * 3 = 48 proofs in all. n is four times perDifficulty, so
            // the divisor is at least 1. Adding 2 on the left avoids the unsigned wrap of n / 4 -
            // 2 for tiny quarters.
            const std::size_t inQuarter = rank[i] % (n / 4);
            if (inQuarter < 2 || inQuarter + 2 >= n / 4) {
                proofs.Proofs.push_back({ids[k][i], solver::FormatMoves(built[k][i].proof)});
            }
        }
    }
    std::sort(proofs.Proofs.begin(), proofs.Proofs.end(),
              [](const auto& a, const auto& b) { return a.DeckID < b.DeckID; });
    const std::string dbText = quillory::engine::json::ToJson(db, 1 << 20);
    const std::string proofText = quillory::engine::json::ToJson(proofs, 1 << 16);
    if (!WriteAtomically(options.out, dbText) || !WriteAtomically(options.proofs, proofText)) {
        std::fprintf(stderr, "could not write %s or %s\n", options.out.c_str(),
                     options.proofs.c_str());
        return 1;
    }
    std::fprintf(stderr, "wrote %s (%zu bytes) and %s (%zu proofs) in %.1f s\n",
                 options.out.c_str(), dbText.size(), options.proofs.c_str(), proofs.Proofs.size(),
                 Seconds(start));
    return 0;
}

// Solves n decks and prints one line of statistics to stdout. Progress goes to stderr, so the
// result can be redirected alone.
int Measure(const Options& options) {
    const auto n = static_cast<std::size_t>(options.measure);
    std::vector<double> ms(n, 0.0);
    std::vector<std::uint64_t> nodes(n, 0);
    // Workers fill these lists without a lock because each writes only the index it took. The
    // flags are char, since vector<bool> packs neighbours into shared storage and such writes
    // would race.
    std::vector<char> solved(n, 0);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<std::size_t> provenCount{0};
    solver::SolverLimits limits;
    // Measuring is bounded by time (10 s a deal unless told), building by nodes.
    limits.maxNodes = options.nodesGiven ? options.nodes : ~std::uint64_t{0};
    limits.maxMs = options.limitMsGiven ? options.limitMs : 10'000.0;
    limits.cancel = &g_Interrupted;
    const Clock::time_point start = Clock::now();
    auto work = [&] {
        while (!g_Interrupted.load()) {
            const std::size_t i = next.fetch_add(1);
            // The counter runs past n, as each worker draws one index too many before it stops.
            if (i >= n) return;
            // The changed base seed gives a measurement its own series of deck seeds, apart from
            // those a build derives from the same --seed.
            const std::string deck = solver::ShuffledDeck(
                options.suits, DealSeed(options.seed ^ 0xBEEF, options.suits, i));
            const solver::SolveResult result =
                solver::Solve(deck, static_cast<DealSuitType>(options.suits), limits);
            ms[i] = result.ms;
            nodes[i] = result.nodes;
            solved[i] = result.solved;
            if (result.solved) ++provenCount;
            ++done;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < options.threads; ++t) threads.emplace_back(work);
    char label[32];
    std::snprintf(label, sizeof label, "%d suit%s", options.suits, options.suits > 1 ? "s" : "");
    while (done.load() < n && !g_Interrupted.load()) {
        DrawProgress(label, done.load(), n, done.load(), done.load() - provenCount.load(),
                     Seconds(start));
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    for (std::thread& thread : threads) thread.join();
    DrawProgress(label, done.load(), n, done.load(), done.load() - provenCount.load(),
                 Seconds(start));
    std::fprintf(stderr, "\n");
    if (g_Interrupted.load()) {
        std::fprintf(stderr, "interrupted\n");
        return 130;
    }
    std::size_t proven = 0;
    double total = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        proven += solved[i] ? 1 : 0;
        total += ms[i];
    }
    std::vector<double> sortedMs = ms;
    std::sort(sortedMs.begin(), sortedMs.end());
    std::vector<std::uint64_t> sortedNodes = nodes;
    std::sort(sortedNodes.begin(), sortedNodes.end());
    // Unproven deals count in the times too. n is at least 1 here, and n * 9 / 10 stays below it:
    // 1 deal reads entry 0, 10 deals entry 9, 100 deals entry 90.
    std::printf(
        "suits %d: %zu deals, %zu proven (%.2f %%), time per deal median %.2f ms, p90 %.2f ms, "
        "max %.2f ms, mean %.2f ms; nodes median %llu; limit %.0f ms; %d threads on %u cores\n",
        options.suits, n, proven, 100.0 * proven / n, sortedMs[n / 2], sortedMs[n * 9 / 10],
        sortedMs.back(), total / n, static_cast<unsigned long long>(sortedNodes[n / 2]),
        limits.maxMs, options.threads, std::thread::hardware_concurrency());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseArgs(argc, argv);
    if (!options) {
        Usage();
        return 2;
    }
    // Installed before either mode starts its threads, so an early signal already takes the
    // orderly way out.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    return options->measure > 0 ? Measure(*options) : Build(*options);
}
