/*
 * Times work on a game board (hint search, click moves, a move with its undo) and the writing,
 * saving, reading and checking of a long game record. Positions are played out from fixed seeds by
 * MidGame, so a benchmark meets the same board on each run of the same build. The record
 * benchmarks share one game, built on the first call of Saved() and kept for the rest of the
 * process. Its snapshots can carry a stored written form, and each write or save benchmark puts
 * those forms into the condition it needs before timing starts.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/json/Record.h"
#include "essentials/persistence/PersistentDataHelper.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "game/GameBoard.h"
#include "game/SavedGameCheck.h"
#include "game/SnapshotId.h"
#include "game/deals/DeckString.h"

namespace quillory::lindrel {
namespace {

// A host that records nothing: what a benchmark measures is the board's own work.
class QuietHost : public BasicBoardHost {
public:
    void DispatchStopHint() override {}
    void DispatchShowHintMove(const ShowHintMove&) override {}
    void PlaySound(std::string_view) override {}
    // The one callback here with an effect: the score action goes straight back to the board. The
    // board pointer must be set before a score is dispatched, which MidGame does ahead of Init.
    void DispatchChangeScore(ScoreAction action) override { board->ChangeScore(action); }
};

std::string ShuffledDeck(std::uint32_t seed) {
    std::vector<Card> cards;
    for (int deck = 0; deck < GameBoard::NumFoundations / GameBoard::NumSuits; ++deck)
        for (int suit = 0; suit < GameBoard::NumSuits; ++suit)
            for (int rank = 1; rank <= GameBoard::NumCardPerSuit; ++rank)
                cards.emplace_back(0, static_cast<CardSuit>(suit), rank);
    // The engine's number sequence is fixed by the C++ standard, but how std::shuffle uses it is
    // not. The same seed can therefore give another deck, and other figures, with another standard
    // library.
    std::mt19937 engine(seed);
    std::shuffle(cards.begin(), cards.end(), engine);
    return deals::FormatDeck(cards);
}

// Lists moves by source column, then target column, then run length, so the order depends on the
// position alone. Both the seeded picks in MidGame and the use of front() below rely on that. A
// column whose SortedSize is 0 adds nothing.
std::vector<Move> LegalMoves(const GameBoard& board) {
    std::vector<Move> moves;
    for (const auto& from : board.Tableaus())
        for (const auto& to : board.Tableaus())
            for (int n = 1; n <= from.SortedSize(); ++n)
                if (from.CanMove(to, n))
                    moves.emplace_back(MoveType::TableauToTableau, from.ID(), to.ID(), n);
    return moves;
}

// A four-suit game some way in: three stock deals made, long columns, several runs.
struct MidGame {
    // Declaration order matters: the board is built from the host, so the host comes first and is
    // destroyed last. The host's pointer back to the board can only be filled in by the
    // constructor body.
    QuietHost host;
    GameState state{1, DealType::Normal, DealSuitType::Four, 2};
    GameBoard board{host};

    // With 0 the game is played to 40 snapshots and then dealt further from the stock. Any other
    // value is the number of snapshots to reach, and play stops there.
    explicit MidGame(std::size_t snapshots = 0) {
        host.board = &board;
        board.Init(state);
        board.CreateCardsFromDeck(ShuffledDeck(20261223), true);
        board.DealCardsInstantly();
        std::mt19937 random(5);
        const std::size_t target = snapshots ? snapshots : 40;
        // The exit depends on the board adding its snapshots to the state given to Init; nothing
        // in this loop adds one itself.
        while (state.BoardStates().size() < target) {
            const auto legal = LegalMoves(board);
            // The random number is drawn only when a move exists, because || stops at an empty
            // list. Reordering the two tests would shift the sequence and lead to a different
            // position.
            const bool deal = legal.empty() || random() % 12 == 0;
            const bool stockLeft = !board.Stocks()[4].IsEmpty();
            // In the default game a chosen deal goes ahead only at 9, 19, 29 or 39 snapshots,
            // which spreads the deals out. At 12 snapshots, for example, the same draw falls
            // through to an ordinary move. With a snapshot count given, a deal may come at any
            // point.
            if (deal && stockLeft && (snapshots || state.BoardStates().size() % 10 == 9)) {
                board.Tick(1.0f);
                board.OnStockClicked();
            } else if (!legal.empty()) {
                board.ExecuteMove(legal[random() % legal.size()]);
            } else {
                // Stuck: a tap on the stock snapshots like every move, and deals what is left.
                board.Tick(1.0f);
                board.OnStockClicked();
            }
            // Runs what the step left pending before the next pass reads the snapshot count and
            // the columns.
            board.RunPendingWork();
        }
        // Deals on until packet 2 is empty and packet 1 no longer has its starting size. Skipped
        // when a count was asked for, as further taps could push the history past it.
        if (!snapshots) {
            while (!board.Stocks()[2].IsEmpty() ||
                   board.Stocks()[1].GetSize() == GameBoard::NumStartingStockCards) {
                board.Tick(1.0f);
                board.OnStockClicked();
                board.RunPendingWork();
            }
        }
    }
};

void BM_GetHintMoves(benchmark::State& state) {
    MidGame game;
    std::size_t found = 0;
    for (auto _ : state) {
        auto moves = game.board.GetHintMoves();
        found += moves.size();
        benchmark::DoNotOptimize(moves);
    }
    // The total is divided by the iterations, so the counter reads as moves found per call,
    // however many passes the library chooses to run.
    state.counters["moves"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    int faceUp = 0;
    for (const auto& column : game.board.Tableaus()) faceUp += column.CountShowing();
    state.counters["faceUp"] = faceUp;
}
BENCHMARK(BM_GetHintMoves);

void BM_GetClickMove(benchmark::State& state) {
    MidGame game;
    // Tap the lowest card of every column's top run in turn.
    std::vector<int> taps;
    // A column with no movable card gives no tap. The timed loop reads taps[i] before it tests the
    // size, so it needs at least one entry.
    for (const auto& column : game.board.Tableaus())
        if (const Card* card = column.GetBottomMovableCard()) taps.push_back(card->ID());
    std::size_t i = 0;
    int chosen = 0;
    for (auto _ : state) {
        auto move = game.board.GetClickMove(taps[i]);
        chosen += move.has_value();
        benchmark::DoNotOptimize(move);
        if (++i == taps.size()) i = 0;
    }
    // The share of taps that found a move, from 0 to 1: if 9 of 10 columns answer, whole rounds
    // give 0.9.
    state.counters["chosen"] =
        static_cast<double>(chosen) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GetClickMove);

void BM_ExecuteMoveAndUndo(benchmark::State& state) {
    MidGame game;
    const auto legal = LegalMoves(game.board);
    if (legal.empty()) {
        state.SkipWithError("the position has no move");
        return;
    }
    // The same move is replayed on every pass, so the undo has to bring back a position in which
    // it is still legal.
    const Move move = legal.front();
    for (auto _ : state) {
        game.board.ExecuteMove(move);
        game.board.RestoreToLastState();
    }
}
BENCHMARK(BM_ExecuteMoveAndUndo);

struct SavedGame {
    SavedGame() {
        // The counting source must be in place before the game is played, since the snapshots are
        // made during play. It is taken out again at the end so that later games in this process
        // do not draw from it.
        SetSnapshotIdSource(CountingSnapshotIdSource());
        MidGame game(300);
        text = engine::json::ToJson(game.state);
        record = std::make_unique<GameState>(game.state);
        SetSnapshotIdSource(nullptr);
    }
    std::string text;
    std::unique_ptr<GameState> record;
};

// The static is built once, on the first call. Callers fetch it ahead of their timing loops, so
// playing the long game is not measured. The reference is const, but the record behind the pointer
// can still be changed, and the benchmarks do drop its stored forms.
const SavedGame& Saved() {
    static const SavedGame saved;
    return saved;
}

// The last state is held apart from the list and may be null, so it is handled separately.
void DropStoredForms(const GameState& game) {
    for (const auto& snapshot : game.BoardStates()) snapshot->DropStoredForm();
    if (game.LastState()) game.LastState()->DropStoredForm();
}

// Every snapshot written from its cards: the first save of a record just read.
void BM_WriteGameState300Cold(benchmark::State& state) {
    const SavedGame& saved = Saved();
    engine::json::Writer writer(saved.text.size() + 1024);
    for (auto _ : state) {
        state.PauseTiming();
        DropStoredForms(*saved.record);
        // Each pass must start from an empty writer, or the comparison after the loop would not
        // match a single copy of the text.
        writer.Clear();
        state.ResumeTiming();
        engine::json::Write(writer, *saved.record);
        benchmark::DoNotOptimize(writer.Text().data());
    }
    // Compares the last pass with the text made by ToJson, outside the timing, so a fast but
    // different result is reported as an error.
    if (writer.Text() != saved.text) state.SkipWithError("written text differs");
    // The library divides this total by the measured time to show a rate: 10 passes over a text of
    // 200,000 bytes count as 2,000,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(saved.text.size()));
    state.counters["bytes"] = static_cast<double>(saved.text.size());
}
BENCHMARK(BM_WriteGameState300Cold)->Unit(benchmark::kMillisecond);

// The save after a move: the history was written before, the newest snapshot is new.
void BM_WriteGameState300AfterMove(benchmark::State& state) {
    const SavedGame& saved = Saved();
    engine::json::Writer writer(saved.text.size() + 1024);
    // An untimed first write gives the whole history its stored forms, whichever benchmark ran
    // before and whatever it dropped. Without it the first pass would also pay for the old
    // snapshots.
    engine::json::Write(writer, *saved.record);
    for (auto _ : state) {
        state.PauseTiming();
        saved.record->BoardStates().back()->DropStoredForm();
        writer.Clear();
        state.ResumeTiming();
        engine::json::Write(writer, *saved.record);
        benchmark::DoNotOptimize(writer.Text().data());
    }
    if (writer.Text() != saved.text) state.SkipWithError("written text differs");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(saved.text.size()));
}
BENCHMARK(BM_WriteGameState300AfterMove)->Unit(benchmark::kMillisecond);

// A classic-mode record holding the game, saved the way every record is saved:
// the time the calling frame is blocked (the file itself is written by the
// background writer).
struct SavedGameRecord : brackenkit::essentials::PersistentDataHelper<SavedGameRecord> {
    GameState m_ActiveGameState;
    // A friend defined inside the class is found only through its argument: type_identity names
    // this record as its template argument, which brings the function into lookup.
    friend constexpr auto RecordFields(std::type_identity<SavedGameRecord>) {
        return std::tuple{
            engine::json::Field{"_ActiveGameState", &SavedGameRecord::m_ActiveGameState}};
    }
};

// Only the call to Save is timed. With cold set, all stored forms are dropped before each save;
// otherwise just the newest snapshot's is.
void SaveBlocking(benchmark::State& state, bool cold) {
    const SavedGame& saved = Saved();
    auto folder = std::filesystem::temp_directory_path() / "lindrel-save-bench";
    std::filesystem::create_directories(folder);
    // Set before Load, so that the record is looked up and saved in the temporary folder.
    brackenkit::essentials::SetPersistentDataPath(folder.string());
    SavedGameRecord record = SavedGameRecord::Load("bench_game");
    record.m_ActiveGameState = *saved.record;
    // This untimed save writes the whole history once, so that in the warm case only the newest
    // snapshot is left to write anew.
    record.Save(false);
    SavedGameRecord::FlushPendingWrites();
    for (auto _ : state) {
        state.PauseTiming();
        if (cold)
            DropStoredForms(record.m_ActiveGameState);
        else
            record.m_ActiveGameState.BoardStates().back()->DropStoredForm();
        // A frame apart from the last save: the writer is idle, as in play.
        SavedGameRecord::FlushPendingWrites();
        state.ResumeTiming();
        record.Save(false);
    }
    // Waits for the last queued write, so the background writer is not still using the folder when
    // it is deleted.
    SavedGameRecord::FlushPendingWrites();
    record.Clear();
    std::filesystem::remove_all(folder);
}

void BM_SaveGameState300AfterMove(benchmark::State& state) {
    SaveBlocking(state, false);
}
BENCHMARK(BM_SaveGameState300AfterMove)->Unit(benchmark::kMillisecond);

void BM_SaveGameState300Cold(benchmark::State& state) {
    SaveBlocking(state, true);
}
BENCHMARK(BM_SaveGameState300Cold)->Unit(benchmark::kMillisecond);

void BM_ReadGameState300(benchmark::State& state) {
    const SavedGame& saved = Saved();
    for (auto _ : state) {
        // A new state for each pass keeps one read from building on another; creating and
        // destroying it is part of the measured time.
        GameState back;
        if (!engine::json::FromJson(saved.text, back)) {
            state.SkipWithError("read failed");
            // SkipWithError only marks the run as failed and does not leave the loop, so the break
            // is needed.
            break;
        }
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(saved.text.size()));
}
BENCHMARK(BM_ReadGameState300)->Unit(benchmark::kMillisecond);

// What continuing a saved game reads and checks: the same text, then every snapshot's checks
// (game/SavedGameCheck.h). Against BM_ReadGameState300 it gives the checks' share of a load.
void BM_ReadAndCheckGameState300(benchmark::State& state) {
    const SavedGame& saved = Saved();
    for (auto _ : state) {
        GameState back;
        // The checks run only on a record that was read in full, and an empty problem text means
        // that none was found.
        if (!engine::json::FromJson(saved.text, back) || !GameStateProblem(back).empty()) {
            state.SkipWithError("read or check failed");
            break;
        }
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(saved.text.size()));
}
BENCHMARK(BM_ReadAndCheckGameState300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillory::lindrel
