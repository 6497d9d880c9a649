#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brackenkit::essentials {

// An append-only file of small entries that records what changed in a data file since it was
// last written whole, so that a change costs a small append instead of rewriting a large
// record. The data file stays the base: a reader loads it, then applies the journal's entries.
//
// The journal opens with a header naming the key of the record it belongs to; a journal whose
// key differs from the record's is stale and ignored. Every entry carries its length and a
// checksum, so a torn last entry (a crash during its append) is dropped and never the record.
// A fold has the whole record written crash-safely and only then starts the journal afresh
// under the record's new key (itself through a temporary file and a rename): a crash between
// the two leaves the new record beside a stale journal, which is ignored.
//
// All disk work runs on one thread of its own, in submission order; every member may be called
// from the main thread without waiting for the disk, except Flush and the destructor.
// Entries are stored as data files are (scrambled Base64), so the journal is not plain text.
class AppendJournal {
public:
    // What Read found: the header's key (0: no usable journal), every whole entry's text in
    // order, and the length of the file up to the end of the last whole entry.
    struct Contents {
        std::uint64_t Key = 0;
        std::vector<std::string> Entries;
        std::uint64_t ValidBytes = 0;
        // Bytes after the last whole entry (a torn or damaged append).
        bool Torn = false;
    };
    static Contents Read(const std::string& path);

    explicit AppendJournal(std::string path);
    // Waits for what is queued, then stops the thread.
    ~AppendJournal();
    AppendJournal(const AppendJournal&) = delete;
    AppendJournal& operator=(const AppendJournal&) = delete;

    const std::string& Path() const { return m_Path; }

    // Continues the journal that Read found for the record's key: later appends go after its
    // last whole entry (a torn tail is cut off first).
    void Resume(std::uint64_t validBytes);
    // Queues one entry (its JSON text); appended and flushed to disk on the journal's thread.
    void Append(std::string json);
    // Queues a fold: `writeRecord` runs on the journal's thread and returns once the whole
    // record is on disk (false when it could not be written); the journal then starts afresh
    // under `key`, the key the record was written with.
    void Fold(std::function<bool()> writeRecord, std::uint64_t key);
    // Returns once everything queued before the call is on disk (or failed).
    void Flush();

    // True when a write failed since the last fold: appends are then dropped, and the owner
    // should fold (write the record whole) at its next change.
    bool NeedsFold() const { return m_NeedsFold.load(std::memory_order_acquire); }
    // Bytes appended since the journal was started or resumed, as queued.
    std::uint64_t BytesQueued() const { return m_BytesQueued; }

    // Entry framing, for tests that tear files by hand: the header's size and an entry's
    // overhead before its payload.
    static constexpr std::size_t kHeaderBytes = 16;
    static constexpr std::size_t kEntryOverhead = 8;

private:
    struct Job {
        enum class Kind { Resume, Append, Fold } kind = Kind::Append;
        std::uint64_t number = 0;  // Resume: valid bytes; Fold: the new key
        std::string text;          // Append: the JSON
        std::function<bool()> writeRecord;
    };

    void Enqueue(Job job);
    void Run();
    void DoResume(std::uint64_t validBytes);
    void DoAppend(const std::vector<std::string>& entries);
    void DoFold(const Job& job);
    void CloseFile();

    std::string m_Path;
    std::mutex m_Mutex;
    std::condition_variable m_WorkReady;
    std::condition_variable m_WorkDone;
    std::deque<Job> m_Jobs;
    bool m_Busy = false;
    bool m_Stopping = false;
    std::thread m_Thread;
    std::atomic<bool> m_NeedsFold{false};
    std::uint64_t m_BytesQueued = 0;
    // Journal thread only.
    int m_Fd = -1;
    std::string m_Encoded;
};

}  // namespace brackenkit::essentials
