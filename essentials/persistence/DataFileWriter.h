#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/json/Writer.h"

namespace brackenkit::essentials {

// Writes data files on one background thread so that a save costs the frame
// only its JSON text: the Base64 and scramble of a data file are done here.
// Every write is crash-safe: the bytes go to a temporary file beside the
// target ("<path>.tmp"), are flushed to disk, renamed over the target, and
// the folder is flushed too, so a crash or power cut at any moment leaves
// either the old file or the new one, never a torn mix.
//
// Files are the player's alone: the temporary file is created afresh for each
// write (O_EXCL | O_NOFOLLOW, a stale one removed first, so a planted link is
// never followed) with mode 0600.
//
// A write that fails is kept and tried again (every RetrySeconds, and at
// Flush) until it succeeds or a newer write of the path replaces it; the
// first failure of a path is logged with its path and reason, and so is the
// write that succeeds after it. Health() tells whether anything is unsaved.
//
// Writes of one path happen in submission order. A write still waiting when a
// newer one for the same path arrives is replaced by it (only the last content
// matters); a write already under way completes first. Every member may be
// called from any thread. A child forked while the writer thread runs gets the
// writer without its thread: fork before the first save, or exec.
// Why saving fails, in the terms the player is told.
enum class SaveFailure { None, DiskFull, FolderNotWritable, Other };

// Whether every file's newest content has reached the disk.
struct SaveHealth {
    // Some file's newest content could not be written and is kept for a retry.
    bool Failing = false;
    SaveFailure Kind = SaveFailure::None;
    // One of the files that failed (the first), and the system's reason.
    std::string Path;
    std::string Reason;
    // When saving started to fail (since everything was last on disk).
    std::chrono::steady_clock::time_point Since{};
    // Writes that succeeded, in all: a test waits on it to see a retry through.
    std::uint64_t Written = 0;
};

// The failure kind of an errno value.
SaveFailure SaveFailureOf(int error);

class DataFileWriter {
public:
    static constexpr double RetrySeconds = 1.0;

    DataFileWriter();
    // Waits for every pending write, then stops the thread.
    ~DataFileWriter();

    DataFileWriter(const DataFileWriter&) = delete;
    DataFileWriter& operator=(const DataFileWriter&) = delete;

    // The writer every data file of the process goes through. It is destroyed
    // at normal process exit, which waits for what is still pending.
    static DataFileWriter& Shared();

    // A write waiting or under way. Holding it keeps its text alive.
    struct Pending {
        // Set for a data file: the JSON text, to be encoded when written.
        std::shared_ptr<const quillory::engine::json::Writer> json;
        // Set for plain bytes, written as they are.
        std::shared_ptr<const std::string> bytes;

        bool IsDataFile() const { return json != nullptr; }
        std::string_view Text() const { return json ? std::string_view(json->Text()) : *bytes; }
    };

    // Queues plain bytes for path.
    void Submit(const std::string& path, std::string bytes);
    // Queues a data file for path: json holds the record's JSON text.
    void SubmitDataFile(const std::string& path, quillory::engine::json::Writer json);
    // A cleared JSON writer that may keep the capacity of one already written
    // out, so a large record's text needs no fresh pages at every save.
    quillory::engine::json::Writer TakeSpareWriter();

    // What the file at path will hold once pending writes are done, or nothing
    // when no write of it is waiting or under way.
    std::optional<Pending> PendingContent(const std::string& path) const;
    // Drops a waiting write of path and waits for one under way to finish, so
    // the caller may delete the file without it coming back.
    void Cancel(const std::string& path);
    // Tries every failed write once more and returns once every write
    // submitted before the call has reached the disk or failed again.
    void Flush();

    // Whether anything is unsaved, and why.
    SaveHealth Health() const;
    // The files whose newest content is not on disk.
    std::vector<std::string> UnsavedPaths() const;

    // Called on the writer thread before each write with its path, for tests
    // that need the thread held inside a write; empty: nothing.
    void SetWriteGate(std::function<void(const std::string&)> gate);

    // Writes bytes to path crash-safely on the calling thread. False on any
    // failure, in which case the old file is untouched.
    static bool WriteFileAtomically(const std::string& path, std::string_view bytes);
    // The same, giving the errno of a failure (0: written).
    static int TryWriteFileAtomically(const std::string& path, std::string_view bytes);
    // Writes a record's JSON text to path in the data-file encoding, crash-safely, encoding a
    // part at a time into a buffer of its own, so a long game's encoded record is never held
    // whole beside its text. The errno of a failure (0: written).
    int TryWriteDataFileAtomically(const std::string& path, std::string_view json);

private:
    struct Failed {
        Pending content;
        int error = 0;
    };

    void Enqueue(const std::string& path, Pending pending);
    void Run();
    void RecycleLocked(Pending& done);
    // Queues every failed write again, unless a newer one of its path waits.
    void RequeueFailedLocked();
    // Notes how a write ended; returns the line to log, if any.
    std::string RecordOutcomeLocked(const std::string& path, const Pending& job, int error);

    mutable std::mutex m_Mutex;
    std::condition_variable m_WorkReady;
    std::condition_variable m_WorkDone;
    std::deque<std::string> m_Order;
    std::unordered_map<std::string, Pending> m_Waiting;
    std::string m_InFlightPath;
    std::optional<Pending> m_InFlight;
    bool m_Stopping = false;
    // Writes that failed, by path; each is the newest content of its file.
    std::unordered_map<std::string, Failed> m_Failed;
    std::chrono::steady_clock::time_point m_FailingSince{};
    std::chrono::steady_clock::time_point m_NextRetry{};
    std::uint64_t m_Written = 0;
    std::function<void(const std::string&)> m_Gate;
    // Writers whose text is written out, kept for their capacity.
    std::vector<quillory::engine::json::Writer> m_Spares;
    // The writer thread's buffer for one encoded part, kept between writes.
    std::string m_Encoded;
    // Started on the first submit, so a process that never saves has no thread.
    std::thread m_Thread;
};

}  // namespace brackenkit::essentials
