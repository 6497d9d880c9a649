#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/json/Record.h"
#include "essentials/persistence/AppendJournal.h"
#include "game/GameState.h"

namespace quillory::lindrel {

// The journal of a game mode's record: the record (which holds the game in play) is written
// whole only now and then, and every save of the game in between appends what changed since
// (see GameStateChange.h) to "<record file>.journal". Loading replays the journal onto the
// record; a clean exit and every so many appends fold it back into the record, so the record
// alone is again the whole game. A move's save thus costs a small append whatever the length
// of the undo history, and the record keeps the format every reader of it knows.
class SavedGameJournal {
public:
    // `recordPath` is the record's data file; the journal lies beside it.
    explicit SavedGameJournal(const std::string& recordPath);
    // Waits until everything queued is on disk.
    ~SavedGameJournal();
    SavedGameJournal(const SavedGameJournal&) = delete;
    SavedGameJournal& operator=(const SavedGameJournal&) = delete;

    // Brings `stored` (the record's game as read) up to its last journalled change; the count of
    // changes applied. A journal that is not this record's is left alone, and replaced at the
    // first save.
    int Replay(GameState& stored);
    // Appends the change from `saved` (the game as the record and journal hold it) to `live`.
    // False when the record is to be written whole instead: the game is another one, the record
    // has no journal yet, a fold is due, or a write failed.
    bool Append(const GameState& saved, const GameState& live);
    // Whether changes were appended since the record was last written whole.
    bool HasAppends() const { return m_Appends > 0; }

    // Writes the whole record, through the shared data-file writer like every record, and then
    // starts the journal afresh. A record with a short history is written down at once (a
    // load then sees it, as any save); a long one is written down on the journal's thread
    // from a copy that shares the snapshots (they never change once taken), so the frame
    // does not pay for it. `game` is the record's game in play, `journal` its pointer to this
    // journal (cleared in the copy).
    template <class Record>
    void SaveWhole(const Record& record, GameState Record::*game,
                   SavedGameJournal* Record::*journal) {
        auto copy = std::make_shared<Record>(record);
        (*copy).*journal = nullptr;
        const std::uint64_t key = NewKey();
        ((*copy).*game).SetJournalKey(key);
        Fold(
            record.FilePath(), ((*copy).*game).BoardStates().size(),
            [copy](engine::json::Writer& w) { engine::json::Write(w, *copy); }, key);
    }

    // Waits until everything queued is on disk.
    void Flush() { m_Journal.Flush(); }

    // Appends between two folds: at least this many, and more as the history grows, so that
    // rewriting the record costs each append about the same whatever the game's length.
    static std::uint64_t FoldInterval(std::size_t snapshots);

private:
    std::uint64_t NewKey();
    void Fold(const std::string& recordPath, std::size_t snapshots,
              std::function<void(engine::json::Writer&)> write, std::uint64_t key);

    brackenkit::essentials::AppendJournal m_Journal;
    std::mt19937_64 m_Keys;
    // Whether the journal on disk belongs to the record on disk (or will, once queued work ran).
    bool m_Live = false;
    std::uint64_t m_Appends = 0;
    // A long record's fold is queued: a later fold written at once must wait for it.
    bool m_LongFoldQueued = false;
};

}  // namespace quillory::lindrel
