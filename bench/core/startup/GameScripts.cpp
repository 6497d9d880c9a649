/*
 * Builds a scripted game of an exact number of moves, either won or still in play, and turns it
 * into timed command lines. One authored deal is played on a real board by following its stored
 * winning moves, with harmless back-and-forth moves inserted to reach the length. Each move is
 * recorded as it is executed, with flags for stock deals and filled foundations, and the pacing
 * step uses these flags to lengthen waits.
 */
#include "bench/core/startup/GameScripts.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/json/Record.h"
#include "game/GameBoard.h"
#include "game/deals/DealDB.h"
#include "game/solver/DealAssembly.h"

namespace quillory::lindrel::bench {

namespace {

// Selects both the deal and its proof. The error texts below spell the number out, so change them
// together.
constexpr int kFirstDeal = 343;
// A foundation fill lasts 0.5 + 0.3 + 0.25 s; stock taps closer than 0.5 s are ignored.
constexpr double kFillSeconds = 1.1;
constexpr double kStockSeconds = 0.55;

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::stringstream buffer;
    buffer << file.rdbuf();
    text = buffer.str();
    return true;
}

int Foundations(const GameBoard& board) {
    int filled = 0;
    for (const Pile& slot : board.Foundations()) filled += slot.IsEmpty() ? 0 : 1;
    return filled;
}

// A move of 1 card from column 3 to column 7 becomes "move 3 7 1".
std::string Command(const Move& move) {
    if (move.Type == MoveType::StockToTableau) return "deal";
    return "move " + std::to_string(move.From) + " " + std::to_string(move.To) + " " +
           std::to_string(move.Size);
}

// A column whose top card sits on the next card of its run, and an empty column: the card
// can go to the empty column and come back without changing anything else.
struct Shuttle {
    int From = -1;
    int To = -1;
};

Shuttle FindShuttle(const GameBoard& board) {
    Shuttle shuttle;
    for (int c = 0; c < GameBoard::NumTableaus; ++c) {
        const Pile& column = board.Tableaus()[static_cast<std::size_t>(c)];
        if (column.IsEmpty() && shuttle.To < 0) shuttle.To = c;
        if (column.SortedSize() >= 2 && shuttle.From < 0) shuttle.From = c;
    }
    // Both columns or neither, so a caller need only test From.
    return shuttle.From >= 0 && shuttle.To >= 0 ? shuttle : Shuttle{};
}

}  // namespace

// On failure the result is empty and the reason is written to error, which must point to a string.
std::vector<ScriptedMove> StretchedFirstGame(int totalMoves, bool win, std::string* error) {
    std::string dbText;
    std::string proofText;
    deals::DealDB db;
    solver::DealProofs proofs;
    if (!ReadFile(LINDREL_DEALDB_PATH, dbText) || !engine::json::FromJson(dbText, db) ||
        !ReadFile(LINDREL_DEALPROOFS_PATH, proofText) ||
        !engine::json::FromJson(proofText, proofs)) {
        *error = "the authored deal files do not read: " LINDREL_DEALDB_PATH;
        return {};
    }
    const deals::DealData* deal = db.GetDealData(kFirstDeal);
    auto proof = std::find_if(proofs.Proofs.begin(), proofs.Proofs.end(),
                              [](const solver::DealProof& p) { return p.DeckID == kFirstDeal; });
    std::vector<Move> winning;
    // The order of these tests matters: the proof is dereferenced only once it is known to exist.
    if (deal == nullptr || proof == proofs.Proofs.end() ||
        !solver::ParseMoves(proof->Moves, winning)) {
        *error = "deal 343 or its stored winning moves are missing: rebuild the deal assets";
        return {};
    }

    StandaloneBoard game;
    if (!game.Start(deal->Deck, DealSuitType::One)) {
        *error = "deal 343's deck does not parse";
        return {};
    }
    GameBoard& board = game.board;
    std::vector<ScriptedMove> script;
    auto play = [&](const Move& move) {
        const int before = Foundations(board);
        board.ExecuteMove(move);
        // Pending work runs before the foundations are counted again, so a fill it completes is
        // credited to this move.
        board.RunPendingWork();
        script.push_back(
            {Command(move), move.Type == MoveType::StockToTableau, Foundations(board) > before});
    };

    const int proofMoves = static_cast<int>(winning.size());
    std::size_t next = 0;
    bool stretched = false;
    while (static_cast<int>(script.size()) < totalMoves) {
        const int left = totalMoves - static_cast<int>(script.size());
        const int proofLeft = proofMoves - static_cast<int>(next);
        // Stretch at the first point where a card can be carried out and back, while the
        // moves still to make leave room for the rest of the proof (when winning).
        const Shuttle shuttle = stretched ? Shuttle{} : FindShuttle(board);
        // For a win, 120 moves with a 100-move proof leave 20 extra, or 10 round trips; playing
        // proof moves first does not change that, as both counts fall together. The extra must be
        // even so that the card ends where the proof expects it. Without a win the shuttle uses up
        // all remaining moves, and an odd count is fine.
        const int extra = win ? left - proofLeft : left;
        if (shuttle.From >= 0 && extra > 0 && (!win || extra % 2 == 0)) {
            for (int i = 0; i < extra; ++i) {
                const bool out = i % 2 == 0;
                play(Move(MoveType::TableauToTableau, out ? shuttle.From : shuttle.To,
                          out ? shuttle.To : shuttle.From, 1));
            }
            stretched = true;
            continue;
        }
        if (next >= winning.size()) break;
        play(winning[next++]);
    }
    const bool won = board.Phase() == GameBoardState::Completed;
    // Also catches a proof that ran out early, an odd surplus when winning, and a win that was not
    // wanted.
    if (static_cast<int>(script.size()) != totalMoves || won != win) {
        *error = "deal 343 cannot be played to exactly " + std::to_string(totalMoves) +
                 (win ? " moves ending in a win" : " moves still in play");
        return {};
    }
    return script;
}

// Writes two lines per move, the command and then the time to run. At 0.3 s per move a plain move
// waits 0.3, a stock deal 0.55 and a foundation fill 1.1; a deal that also fills gets the longer
// wait, and a larger secondsPerMove overrides both minimums.
std::vector<std::string> PacedScript(const std::vector<ScriptedMove>& moves,
                                     double secondsPerMove) {
    std::vector<std::string> lines;
    lines.reserve(moves.size() * 2);
    for (const ScriptedMove& move : moves) {
        lines.push_back(move.Command);
        double seconds = secondsPerMove;
        if (move.FillsFoundation) seconds = std::max(seconds, kFillSeconds);
        if (move.IsStockDeal) seconds = std::max(seconds, kStockSeconds);
        std::ostringstream run;
        run << "run " << seconds;
        lines.push_back(run.str());
    }
    return lines;
}

}  // namespace quillory::lindrel::bench
