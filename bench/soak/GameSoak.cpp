// A bot plays many games through the headless application: random legal moves, undos, hints,
// wands, stock deals and new deals, and every few games it stops the application mid-game and
// starts it again over the same data folder. After every step it checks that the 104 cards are
// all on the board once, that the statuses follow the board's rule, and that the score and
// counters agree; after every restart, that the game continued exactly as it was left.
//
//   lindrel_game_soak [games (10000)] [seed (1)]
// Prints the games played, the failures and the time per game; exits 1 on any failure.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/AppScript.h"
#include "app/game/LindrelApp.h"
#include "core/analytics/AnalyticsSink.h"
#include "core/board/GameBoardComponent.h"
#include "core/config/GameConfig.h"
#include "core/modes/GameManager.h"
#include "core/store/LindrelStore.h"
#include "engine/json/Record.h"
#include "essentials/persistence/DataFiles.h"
#include "game/GameBoard.h"

namespace {

namespace fs = std::filesystem;
namespace app = quillory::lindrel::app;
using namespace quillory::lindrel;

constexpr int kStepsPerGame = 40;
constexpr int kGamesBetweenRestarts = 3;

struct Running {
    std::unique_ptr<app::LindrelApp> application;
    std::unique_ptr<app::AppScript> session;
};

bool Start(Running& run, const fs::path& data, std::string* error) {
    app::LindrelApp::Options options;
    options.DataDir = data.string();
    options.AssetsDir = LINDREL_DEFAULT_ASSETS;
    options.DealDBPath = LINDREL_DEFAULT_DEALDB;
    run.application = std::make_unique<app::LindrelApp>(options);
    if (!run.application->Start(error)) return false;
    run.session = std::make_unique<app::AppScript>(*run.application);
    return true;
}

// Ends the run as the process would end: the application gone, its saves on disk, and the
// class-wide records forgotten.
void Stop(Running& run) {
    run.session.reset();
    run.application.reset();
    brackenkit::essentials::datafiles::Flush();
    GameConfig::Reset();
    AnalyticsSink::Shared().Clear();
}

const GameBoard* BoardOf(const Running& run) {
    LindrelStore* store = run.application->Store();
    if (store == nullptr || store->CurrentBoard() == nullptr) return nullptr;
    return &store->CurrentBoard()->Board();
}

const GameState* GameOf(const Running& run) {
    LindrelStore* store = run.application->Store();
    GameManager* manager = store != nullptr ? store->CurrentGameManager() : nullptr;
    return manager != nullptr ? manager->GetGameState() : nullptr;
}

// What is wrong with the game on the board, or empty.
std::string Check(const Running& run) {
    const GameBoard* board = BoardOf(run);
    const GameState* game = GameOf(run);
    if (board == nullptr || game == nullptr) return "no game on the board";
    std::ostringstream problems;
    std::array<int, GameBoard::NumCardsLindrel> seen{};
    auto count = [&](const std::vector<Pile>& piles) {
        for (const Pile& pile : piles)
            for (const Card& card : pile.Cards()) {
                if (card.ID() < 0 || card.ID() >= GameBoard::NumCardsLindrel)
                    problems << "card id " << card.ID() << " out of range\n";
                else
                    ++seen[static_cast<std::size_t>(card.ID())];
            }
    };
    count(board->Foundations());
    count(board->Stocks());
    count(board->Tableaus());
    for (std::size_t id = 0; id < seen.size(); ++id)
        if (seen[id] != 1) problems << "card " << id << " lies " << seen[id] << " times\n";
    for (const Pile& column : board->Tableaus()) {
        const int size = column.GetSize();
        Pile copy = column;
        if (copy.CountSorted() != column.SortedSize())
            problems << column.ToString() << ": stored run differs from the counted one\n";
        for (int depth = 0; depth < size; ++depth) {
            const Card& card = column.Cards()[static_cast<std::size_t>(size - 1 - depth)];
            const CardStatus expected = depth < column.SortedSize()           ? CardStatus::Movable
                                        : card.Status() == CardStatus::Hidden ? CardStatus::Hidden
                                                                              : CardStatus::Locked;
            if (card.Status() != expected || (depth == 0 && card.Status() == CardStatus::Hidden))
                problems << column.ToString() << ": card " << card.ToString() << " at depth "
                         << depth << " has status " << static_cast<int>(card.Status()) << "\n";
            if (card.Index() != size - depth || card.PileID() != column.ID() ||
                card.GetPileType() != PileType::Tableau)
                problems << column.ToString() << ": card " << card.ToString()
                         << " has the wrong place\n";
            if (card.Status() == CardStatus::Hidden && depth + 1 < size &&
                column.Cards()[static_cast<std::size_t>(size - 2 - depth)].Status() !=
                    CardStatus::Hidden)
                problems << column.ToString() << ": face-up card under a face-down one\n";
        }
    }
    for (const Pile& packet : board->Stocks())
        for (const Card& card : packet.Cards())
            if (card.Status() != CardStatus::Hidden)
                problems << "stock card " << card.ToString() << " is face up\n";
    for (const Pile& slot : board->Foundations())
        if (!slot.IsEmpty() && slot.GetSize() != 13)
            problems << slot.ToString() << ": a foundation slot holds a whole run or nothing\n";
    if (board->Score() != game->GetScoring().Score())
        problems << "board score " << board->Score() << " differs from the record's "
                 << game->GetScoring().Score() << "\n";
    if (board->Score() < 0) problems << "negative score\n";
    if (game->Undos() < 0 || game->Moves() < 2 * game->Undos())
        problems << "moves " << game->Moves() << " and undos " << game->Undos()
                 << " disagree: every undo is a move and takes one back\n";
    if (game->Hints() < 0 || game->MagicWands() < 0) problems << "negative counters\n";
    return problems.str();
}

std::vector<std::string> LegalMoves(const GameBoard& board) {
    std::vector<std::string> moves;
    for (const Pile& from : board.Tableaus())
        for (const Pile& to : board.Tableaus())
            for (int n = 1; n <= from.SortedSize(); ++n)
                if (from.CanMove(to, n))
                    moves.push_back("move " + std::to_string(from.ID()) + " " +
                                    std::to_string(to.ID()) + " " + std::to_string(n));
    return moves;
}

// Runs frames until the board can take input again (a deal, fill or wand finished).
void Settle(Running& run) {
    run.session->Execute("run 0.05");
    for (int i = 0; i < 40; ++i) {
        const GameBoard* board = BoardOf(run);
        if (board == nullptr || board->Phase() == GameBoardState::Playing ||
            board->Phase() == GameBoardState::Completed)
            return;
        run.session->Execute("run 0.25");
    }
}

// The game as last saved, with what the board shows: equal before a stop and after the
// restart.
std::string Fingerprint(const Running& run) {
    const GameState* game = GameOf(run);
    if (game == nullptr) return {};
    // Which journal follows the record on disk is the store's bookkeeping, not the game.
    GameState copy = *game;
    copy.SetJournalKey(0);
    return quillory::engine::json::ToJson(copy) + run.session->Execute("game");
}

// The two texts around where they first differ.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const std::size_t from = at > 120 ? at - 120 : 0;
    return "left:      ..." + a.substr(from, 240) + "\ncontinued: ..." + b.substr(from, 240);
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u;
    std::mt19937 random(seed);
    auto pick = [&](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };

    std::random_device device;
    const fs::path data = fs::temp_directory_path() / ("lindrel-soak-" + std::to_string(device()));
    std::string error;
    Running run;
    if (!Start(run, data, &error)) {
        std::fprintf(stderr, "the application did not start: %s\n", error.c_str());
        return 1;
    }
    int failures = 0;
    int restarts = 0;
    long steps = 0;
    auto fail = [&](int game, int step, const std::string& what, const std::string& problem) {
        ++failures;
        if (failures <= 20)
            std::fprintf(stderr, "game %d step %d (%s): %s\n", game, step, what.c_str(),
                         problem.c_str());
    };
    const auto started = std::chrono::steady_clock::now();
    for (int game = 0; game < games; ++game) {
        static constexpr int kSuits[] = {1, 2, 4};
        run.session->Execute("dispatch StartClassicGameEvent {\"SuitType\":" +
                             std::to_string(kSuits[pick(3)]) + "}");
        Settle(run);
        bool hintUnsaved = false;
        int restartAt =
            game % kGamesBetweenRestarts == kGamesBetweenRestarts - 1 ? pick(kStepsPerGame) : -1;
        for (int step = 0; step < kStepsPerGame; ++step) {
            const GameBoard* board = BoardOf(run);
            if (board == nullptr || board->Phase() == GameBoardState::Completed) break;
            std::string what;
            const int action = pick(100);
            if (action < 60) {
                const auto legal = LegalMoves(*board);
                what = legal.empty()
                           ? "deal"
                           : legal[static_cast<std::size_t>(pick(static_cast<int>(legal.size())))];
            } else if (action < 70) {
                what = "deal";
            } else if (action < 85) {
                what = "dispatch UseUndoEvent {}";
            } else if (action < 92) {
                what = "dispatch UseHintEvent {}";
            } else if (action < 96) {
                run.session->Execute("dispatch AddMagicWandEvent {\"Amount\":1}");
                what = "dispatch UseMagicWandEvent {\"Delay\":0}";
            } else {
                what = "dispatch ReplayGameEvent {}";
            }
            const GameState* played = GameOf(run);
            const int movesBefore = played != nullptr ? played->Moves() : -1;
            run.session->Execute(what);
            Settle(run);
            ++steps;
            if (const std::string problem = Check(run); !problem.empty())
                fail(game, step, what, problem);
            // A hint is counted at the next save (the next move), like the game clock: after a
            // hint the restart waits for a step that saved, one that moved or dealt again (an
            // undo with nothing to undo, or a refused stock deal, saves nothing).
            played = GameOf(run);
            if (what.rfind("dispatch UseHintEvent", 0) == 0)
                hintUnsaved = true;
            else if (played == nullptr || played->Moves() != movesBefore ||
                     what.rfind("dispatch ReplayGameEvent", 0) == 0)
                hintUnsaved = false;
            if (step >= restartAt && restartAt >= 0 && !hintUnsaved) {
                restartAt = -1;
                const std::string before = Fingerprint(run);
                Stop(run);
                if (!Start(run, data, &error)) {
                    std::fprintf(stderr, "the application did not start again: %s\n",
                                 error.c_str());
                    return 1;
                }
                ++restarts;
                Settle(run);
                if (const std::string after = Fingerprint(run); after != before)
                    fail(game, step, "restart",
                         "the continued game differs from the one left:\n" +
                             FirstDifference(before, after));
                else if (const std::string problem = Check(run); !problem.empty())
                    fail(game, step, "restart", problem);
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Stop(run);
    std::error_code ignored;
    fs::remove_all(data, ignored);
    std::printf(
        "games %d, steps %ld, restarts %d, invariant failures %d, %.1f ms per game (%.1f s)\n",
        games, steps, restarts, failures, 1000.0 * seconds / games, seconds);
    return failures == 0 ? 0 : 1;
}
