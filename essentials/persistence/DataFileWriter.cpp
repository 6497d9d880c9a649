#include "essentials/persistence/DataFileWriter.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "essentials/log/Log.h"
#include "essentials/persistence/DataFileCodec.h"
#include "essentials/persistence/FileSteps.h"

namespace brackenkit::essentials {
namespace {

using filesteps::FlushFolder;
using filesteps::FolderOf;
using filesteps::WriteAll;

// Opens a fresh temporary file for writing: never an existing one, never
// through a link. A stale one (left by a crash, or planted) is removed first;
// unlinking a symbolic link removes the link, not what it points to.
int OpenFreshTemp(const std::string& temp) {
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), flags, 0600);
    if (fd < 0 && errno == EEXIST) {
        if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return -1;
        fd = ::open(temp.c_str(), flags, 0600);
    }
    return fd;
}

std::string FailureLine(const std::string& path, int error) {
    return "[PersistentData] Cannot save " + path + ": " + std::strerror(error) +
           "; the record stays in memory and is written at the next save";
}

}  // namespace

SaveFailure SaveFailureOf(int error) {
    switch (error) {
        case 0:
            return SaveFailure::None;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return SaveFailure::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
        case ENOENT:
        case ENOTDIR:
            return SaveFailure::FolderNotWritable;
        default:
            return SaveFailure::Other;
    }
}

DataFileWriter::DataFileWriter() = default;

DataFileWriter::~DataFileWriter() {
    {
        std::lock_guard lock(m_Mutex);
        // Exit gives every failed write one last try.
        RequeueFailedLocked();
        m_Stopping = true;
    }
    m_WorkReady.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
}

DataFileWriter& DataFileWriter::Shared() {
    static DataFileWriter writer;
    return writer;
}

void DataFileWriter::Submit(const std::string& path, std::string bytes) {
    Enqueue(path, Pending{nullptr, std::make_shared<const std::string>(std::move(bytes))});
}

void DataFileWriter::SubmitDataFile(const std::string& path, quillory::engine::json::Writer json) {
    // Not a const object, so the writer may take it back once it is written.
    Enqueue(path,
            Pending{std::make_shared<quillory::engine::json::Writer>(std::move(json)), nullptr});
}

void DataFileWriter::Enqueue(const std::string& path, Pending pending) {
    {
        std::lock_guard lock(m_Mutex);
        if (!m_Thread.joinable()) m_Thread = std::thread([this] { Run(); });
        auto [at, added] = m_Waiting.try_emplace(path, pending);
        if (added) {
            m_Order.push_back(path);
        } else {
            std::swap(at->second, pending);
            RecycleLocked(pending);
        }
    }
    m_WorkReady.notify_one();
}

quillory::engine::json::Writer DataFileWriter::TakeSpareWriter() {
    std::lock_guard lock(m_Mutex);
    if (m_Spares.empty()) return {};
    quillory::engine::json::Writer spare = std::move(m_Spares.back());
    m_Spares.pop_back();
    return spare;
}

std::optional<DataFileWriter::Pending> DataFileWriter::PendingContent(
    const std::string& path) const {
    std::lock_guard lock(m_Mutex);
    if (auto at = m_Waiting.find(path); at != m_Waiting.end()) return at->second;
    if (m_InFlight && m_InFlightPath == path) return m_InFlight;
    if (auto at = m_Failed.find(path); at != m_Failed.end()) return at->second.content;
    return std::nullopt;
}

SaveHealth DataFileWriter::Health() const {
    std::lock_guard lock(m_Mutex);
    SaveHealth health;
    health.Written = m_Written;
    if (m_Failed.empty()) return health;
    health.Failing = true;
    health.Since = m_FailingSince;
    // The reason the player is told: a full disk over anything else, as it is
    // the one they can act on.
    const Failed* shown = nullptr;
    const std::string* shownPath = nullptr;
    for (const auto& [path, failed] : m_Failed) {
        if (!shown ||
            (SaveFailureOf(failed.error) == SaveFailure::DiskFull &&
             SaveFailureOf(shown->error) != SaveFailure::DiskFull) ||
            (SaveFailureOf(failed.error) == SaveFailureOf(shown->error) && path < *shownPath)) {
            shown = &failed;
            shownPath = &path;
        }
    }
    health.Kind = SaveFailureOf(shown->error);
    health.Path = *shownPath;
    health.Reason = std::strerror(shown->error);
    return health;
}

std::vector<std::string> DataFileWriter::UnsavedPaths() const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> paths;
    for (const auto& [path, failed] : m_Failed) paths.push_back(path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

void DataFileWriter::SetWriteGate(std::function<void(const std::string&)> gate) {
    std::lock_guard lock(m_Mutex);
    m_Gate = std::move(gate);
}

void DataFileWriter::RequeueFailedLocked() {
    for (auto& [path, failed] : m_Failed) {
        if (m_Waiting.count(path) > 0 || (m_InFlight && m_InFlightPath == path)) continue;
        m_Waiting.emplace(path, failed.content);
        m_Order.push_back(path);
    }
}

std::string DataFileWriter::RecordOutcomeLocked(const std::string& path, const Pending& job,
                                                int error) {
    if (error == 0) {
        ++m_Written;
        const bool wasFailing = m_Failed.erase(path) > 0;
        return wasFailing ? "[PersistentData] Saved " + path + " again" : std::string();
    }
    // A newer write of the path is already waiting: it carries the content to keep.
    if (m_Waiting.count(path) > 0) {
        m_Failed.erase(path);
        return {};
    }
    const auto now = std::chrono::steady_clock::now();
    if (m_Failed.empty()) {
        m_FailingSince = now;
        m_NextRetry = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(RetrySeconds));
    }
    auto [at, added] = m_Failed.try_emplace(path, Failed{job, error});
    const bool sameReason = !added && at->second.error == error;
    at->second = Failed{job, error};
    return sameReason ? std::string() : FailureLine(path, error);
}

void DataFileWriter::RecycleLocked(Pending& done) {
    constexpr std::size_t kMaxSpares = 2;
    // Only `done` holds it: no reader of PendingContent still looks at it.
    if (!done.json || done.json.use_count() > 1 || m_Spares.size() >= kMaxSpares) return;
    auto& json = const_cast<quillory::engine::json::Writer&>(*done.json);
    json.Clear();
    m_Spares.push_back(std::move(json));
    done.json.reset();
}

void DataFileWriter::Cancel(const std::string& path) {
    std::unique_lock lock(m_Mutex);
    if (m_Waiting.erase(path) > 0) std::erase(m_Order, path);
    m_WorkDone.wait(lock, [&] { return !(m_InFlight && m_InFlightPath == path); });
    m_Failed.erase(path);
}

void DataFileWriter::Flush() {
    std::unique_lock lock(m_Mutex);
    if (!m_Failed.empty()) {
        RequeueFailedLocked();
        if (!m_Thread.joinable()) m_Thread = std::thread([this] { Run(); });
        m_WorkReady.notify_one();
    }
    m_WorkDone.wait(lock, [&] { return m_Order.empty() && !m_InFlight; });
}

void DataFileWriter::Run() {
    // A batch thread does not preempt the thread that wakes it. Without this
    // the writer, woken by a save, takes over the main thread's core for the
    // whole encoding and the frame that saved stalls for milliseconds.
    sched_param batch{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
    std::unique_lock lock(m_Mutex);
    const auto ready = [&] {
        return m_Stopping || !m_Order.empty();
    };
    for (;;) {
        if (m_Failed.empty()) {
            m_WorkReady.wait(lock, ready);
        } else if (!m_WorkReady.wait_until(lock, m_NextRetry, ready)) {
            RequeueFailedLocked();
            m_NextRetry = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(RetrySeconds));
        }
        // Stopping still drains the queue: exit must not lose a save.
        if (m_Order.empty()) {
            if (m_Stopping) return;
            continue;
        }
        m_InFlightPath = std::move(m_Order.front());
        m_Order.pop_front();
        auto node = m_Waiting.extract(m_InFlightPath);
        m_InFlight = std::move(node.mapped());
        Pending job = *m_InFlight;
        const auto gate = m_Gate;
        lock.unlock();
        if (gate) gate(m_InFlightPath);
        int error = 0;
        if (job.IsDataFile()) {
            error = TryWriteDataFileAtomically(m_InFlightPath, job.Text());
        } else {
            error = TryWriteFileAtomically(m_InFlightPath, job.Text());
        }
        lock.lock();
        m_InFlight.reset();
        const std::string line = RecordOutcomeLocked(m_InFlightPath, job, error);
        // A failed write's content is kept for the retry, so it is not recycled.
        if (error == 0) RecycleLocked(job);
        m_InFlightPath.clear();
        m_WorkDone.notify_all();
        // Not while the process exits: the log itself may be gone by then (the program says
        // what is unsaved before it returns from main).
        if (!line.empty() && !m_Stopping) {
            lock.unlock();
            if (error == 0)
                LogInfo(line);
            else
                LogError(line);
            lock.lock();
        }
    }
}

bool DataFileWriter::WriteFileAtomically(const std::string& path, std::string_view bytes) {
    return TryWriteFileAtomically(path, bytes) == 0;
}

namespace {

// Writes what `body` writes to fd into path + ".tmp", syncs it and renames it over path; the
// errno of a failure (0: written), the old file untouched then.
template <typename Body>
int WriteThroughTemp(const std::string& path, Body&& body) {
    const std::string temp = path + ".tmp";
    int fd = OpenFreshTemp(temp);
    if (fd < 0) return errno != 0 ? errno : EIO;
    bool ok = body(fd) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return error != 0 ? error : EIO;
    }
    // The rename itself lives in the folder's entries; without this a power
    // cut can bring back the old name.
    FlushFolder(path);
    return 0;
}

}  // namespace

int DataFileWriter::TryWriteFileAtomically(const std::string& path, std::string_view bytes) {
    return WriteThroughTemp(path, [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

int DataFileWriter::TryWriteDataFileAtomically(const std::string& path, std::string_view json) {
    // A multiple of 6 text bytes encodes to whole 8-byte cycles with no padding, so every
    // part's encoding is the same bytes the whole text's encoding has at that place.
    constexpr std::size_t kPartText = 192 * 1024;
    return WriteThroughTemp(path, [&](int fd) {
        for (std::size_t at = 0; at < json.size(); at += kPartText) {
            EncodeDataFile(json.substr(at, kPartText), m_Encoded);
            if (!WriteAll(fd, m_Encoded.data(), m_Encoded.size())) return false;
        }
        return true;
    });
}

}  // namespace brackenkit::essentials
