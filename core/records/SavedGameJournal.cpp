#include "core/records/SavedGameJournal.h"

#include <algorithm>
#include <string>

#include "essentials/log/Log.h"
#include "essentials/persistence/DataFiles.h"
#include "game/GameStateChange.h"

namespace quillory::lindrel {
namespace {

// A record holds about 16 KB per snapshot: folding every four appends per snapshot keeps the
// rewrite near 4 KB per append.
constexpr std::uint64_t kMinFoldInterval = 256;
constexpr std::uint64_t kAppendsPerSnapshot = 4;
// Up to this many snapshots a record's text costs the frame about a millisecond, and it is
// written at once; longer ones are written on the journal's thread.
constexpr std::size_t kWrittenAtOnce = 64;

bool SameGame(const GameState& a, const GameState& b) {
    return a.Progress() != GameProgressState::None && a.DealID() == b.DealID() &&
           a.GetDealType() == b.GetDealType() && a.GetDealSuitType() == b.GetDealSuitType() &&
           a.Difficulty() == b.Difficulty();
}

}  // namespace

SavedGameJournal::SavedGameJournal(const std::string& recordPath)
    : m_Journal(recordPath + ".journal"), m_Keys(std::random_device{}()) {}

SavedGameJournal::~SavedGameJournal() {
    m_Journal.Flush();
}

std::uint64_t SavedGameJournal::FoldInterval(std::size_t snapshots) {
    return std::max<std::uint64_t>(kMinFoldInterval, kAppendsPerSnapshot * snapshots);
}

std::uint64_t SavedGameJournal::NewKey() {
    std::uint64_t key = 0;
    while (key == 0) key = m_Keys();
    return key;
}

int SavedGameJournal::Replay(GameState& stored) {
    if (stored.JournalKey() == 0) return 0;
    brackenkit::essentials::AppendJournal::Contents contents =
        brackenkit::essentials::AppendJournal::Read(m_Journal.Path());
    if (contents.Key != stored.JournalKey()) return 0;
    int applied = 0;
    std::uint64_t validBytes = brackenkit::essentials::AppendJournal::kHeaderBytes;
    for (const std::string& entry : contents.Entries) {
        // A copy, so that an entry that does not fit leaves the game at the one before it.
        GameState next = stored;
        if (!ApplyChange(next, entry)) {
            brackenkit::essentials::LogError("[SavedGameJournal] an entry of " + m_Journal.Path() +
                                             " does not fit its record: the game continues at "
                                             "the change before it");
            contents.Torn = true;
            break;
        }
        stored = std::move(next);
        ++applied;
        validBytes +=
            brackenkit::essentials::AppendJournal::kEntryOverhead + (entry.size() + 2) / 3 * 4;
    }
    if (applied == static_cast<int>(contents.Entries.size())) validBytes = contents.ValidBytes;
    m_Journal.Resume(validBytes);
    m_Live = true;
    m_Appends = static_cast<std::uint64_t>(applied);
    return applied;
}

bool SavedGameJournal::Append(const GameState& saved, const GameState& live) {
    if (!m_Live || m_Journal.NeedsFold() || !SameGame(saved, live)) return false;
    if (m_Appends >= FoldInterval(live.BoardStates().size())) return false;
    std::string change = DescribeChange(saved, live);
    if (change.empty()) return false;
    m_Journal.Append(std::move(change));
    ++m_Appends;
    return true;
}

void SavedGameJournal::Fold(const std::string& recordPath, std::size_t snapshots,
                            std::function<void(engine::json::Writer&)> write, std::uint64_t key) {
    namespace datafiles = brackenkit::essentials::datafiles;
    if (snapshots <= kWrittenAtOnce) {
        // Queued after a long fold, this record would reach the writer first and be replaced.
        if (m_LongFoldQueued) m_Journal.Flush();
        m_LongFoldQueued = false;
        engine::json::Writer text = datafiles::SpareWriter();
        text.Clear();
        write(text);
        datafiles::Save(recordPath, std::move(text), false);
        m_Journal.Fold(
            [] {
                datafiles::Flush();
                return true;
            },
            key);
    } else {
        m_LongFoldQueued = true;
        m_Journal.Fold(
            [recordPath, write = std::move(write)] {
                engine::json::Writer text;
                write(text);
                datafiles::Save(recordPath, std::move(text), false);
                datafiles::Flush();
                return true;
            },
            key);
    }
    m_Live = true;
    m_Appends = 0;
}

}  // namespace quillory::lindrel
