/*
 * Searches a deck string for a win and reports one only after the game's own board has played the
 * moves through to completion. The deck is parsed into a Deal and searched under the caller's
 * limits; the moves found are translated to board moves and replayed on a fresh StandaloneBoard.
 * Where the solver's model and the board disagree, the result is a rejected replay, not a win.
 */
#include "game/solver/Solver.h"

#include <chrono>

#include "game/GameBoard.h"
#include "game/solver/Position.h"
#include "game/solver/Search.h"

namespace quillory::lindrel::solver {
namespace {

Move ToBoardMove(SolverMove move) {
    // Tested first because a stock deal holds the marker 0xFF in `from`, which is not a column.
    if (move.IsStock()) return Move(MoveType::StockToTableau, 0, 0, 1);
    return Move(MoveType::TableauToTableau, move.from, move.to, move.count);
}

bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

}  // namespace

SolveResult Solve(std::string_view deck, DealSuitType suits, const SolverLimits& limits) {
    const auto start = std::chrono::steady_clock::now();
    SolveResult result;
    const std::optional<Deal> deal = ParseDeck(deck);
    if (!deal) {
        result.failure = "the deck string does not hold 104 readable cards";
        return result;
    }
    SearchLimits searchLimits;
    searchLimits.maxNodes = limits.maxNodes;
    searchLimits.maxMs = limits.maxMs;
    searchLimits.cancel = limits.cancel;
    const SearchResult found = Search(*deal, searchLimits);
    result.nodes = found.nodes;
    // A search that finds no win leaves `failure` untouched; only an unreadable deck or a rejected
    // replay fills it.
    if (found.solved) {
        result.moves.reserve(found.moves.size());
        for (SolverMove move : found.moves) result.moves.push_back(ToBoardMove(move));
        result.solved = ReplayWins(deck, suits, result.moves, &result.failure);
        result.replayRejected = !result.solved;
        if (!result.solved) result.moves.clear();
    }
    // Spans parsing, search and replay, so it can exceed `maxMs`, which bounds the search alone.
    result.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

bool ReplayWins(std::string_view deck, DealSuitType suits, const std::vector<Move>& moves,
                std::string* why) {
    StandaloneBoard game;
    if (!game.Start(deck, suits)) return Fail(why, "the deck string does not parse");
    GameBoard& board = game.board;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const Move move = moves[i];
        const std::string where = "move " + std::to_string(i + 1) + " (" + move.ToString() + ")";
        // Checked before every move, so surplus moves fail too: if move 90 of 92 ends play, the
        // replay fails at move 91.
        if (board.Phase() != GameBoardState::Playing) {
            return Fail(why, where + ": the board no longer takes moves");
        }
        if (move.Type == MoveType::StockToTableau) {
            bool stockLeft = false;
            for (const Pile& packet : board.Stocks()) stockLeft = stockLeft || !packet.IsEmpty();
            if (!stockLeft) return Fail(why, where + ": the stock is empty");
        } else if (move.Type == MoveType::TableauToTableau) {
            const Pile* from = board.FindPile(PileType::Tableau, move.From);
            const Pile* to = board.FindPile(PileType::Tableau, move.To);
            if (!from || !to || !from->CanMove(*to, move.Size)) {
                return Fail(why, where + ": not a legal move");
            }
        } else {
            return Fail(why, where + ": not a move the player makes");
        }
        board.ExecuteMove(move);
        // Must follow each move, since the next pass and the final completion test read the
        // board's phase and piles.
        board.RunPendingWork();
    }
    if (board.Phase() != GameBoardState::Completed) {
        return Fail(why, "the moves end before the board is completed");
    }
    return true;
}

}  // namespace quillory::lindrel::solver
