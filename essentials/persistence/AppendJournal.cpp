#include "essentials/persistence/AppendJournal.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "essentials/persistence/DataFileCodec.h"
#include "essentials/persistence/FileSteps.h"

namespace brackenkit::essentials {
namespace {

using filesteps::FlushFolder;
using filesteps::FolderOf;
using filesteps::WriteAll;

constexpr char kMagic[4] = {'L', 'N', 'J', '1'};
// Larger entries are damage, not a change of one game.
constexpr std::uint32_t kMaxEntryBytes = 64u << 20;

std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PutLE(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t GetLE(const char* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(at[i])) << (8 * i);
    return value;
}

std::string Header(std::uint64_t key) {
    std::string header(kMagic, 4);
    PutLE(header, key, 8);
    PutLE(header, Crc32(std::string_view(header).substr(4, 8)), 4);
    return header;
}

int OpenPrivate(const std::string& path, int flags) {
    return ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// Replaces `path` by `producer`'s bytes through a temporary file beside it: a crash leaves the
// old file or the new one. `producer` is called with a sink and returns false on failure.
template <class Producer>
bool ReplaceFile(const std::string& path, Producer&& producer) {
    const std::string temp = path + ".tmp";
    int fd = OpenPrivate(temp, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) return false;
    bool ok =
        producer([fd](std::string_view bytes) { return WriteAll(fd, bytes.data(), bytes.size()); });
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    FlushFolder(path);
    return true;
}

}  // namespace

AppendJournal::Contents AppendJournal::Read(const std::string& path) {
    Contents contents;
    int fd = OpenPrivate(path, O_RDONLY);
    if (fd < 0) return contents;
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0 ||
        GetLE(bytes.data() + 12, 4) != Crc32(std::string_view(bytes).substr(4, 8)))
        return contents;
    contents.Key = GetLE(bytes.data() + 4, 8);
    std::size_t at = kHeaderBytes;
    std::string json;
    while (bytes.size() - at >= kEntryOverhead) {
        const auto length = static_cast<std::uint32_t>(GetLE(bytes.data() + at, 4));
        const auto crc = static_cast<std::uint32_t>(GetLE(bytes.data() + at + 4, 4));
        if (length > kMaxEntryBytes || bytes.size() - at - kEntryOverhead < length) break;
        const std::string_view payload(bytes.data() + at + kEntryOverhead, length);
        if (Crc32(payload) != crc || !DecodeDataFile(payload, json)) break;
        contents.Entries.push_back(std::move(json));
        json.clear();
        at += kEntryOverhead + length;
    }
    contents.ValidBytes = at;
    contents.Torn = at != bytes.size();
    return contents;
}

AppendJournal::AppendJournal(std::string path) : m_Path(std::move(path)) {}

AppendJournal::~AppendJournal() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_WorkReady.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
    CloseFile();
}

void AppendJournal::Resume(std::uint64_t validBytes) {
    m_BytesQueued = validBytes;
    Job job;
    job.kind = Job::Kind::Resume;
    job.number = validBytes;
    Enqueue(std::move(job));
}

void AppendJournal::Append(std::string json) {
    m_BytesQueued += kEntryOverhead + (json.size() + 2) / 3 * 4;
    Job job;
    job.kind = Job::Kind::Append;
    job.text = std::move(json);
    Enqueue(std::move(job));
}

void AppendJournal::Fold(std::function<bool()> writeRecord, std::uint64_t key) {
    m_BytesQueued = kHeaderBytes;
    Job job;
    job.kind = Job::Kind::Fold;
    job.number = key;
    job.writeRecord = std::move(writeRecord);
    Enqueue(std::move(job));
}

void AppendJournal::Enqueue(Job job) {
    {
        std::lock_guard lock(m_Mutex);
        if (!m_Thread.joinable()) m_Thread = std::thread([this] { Run(); });
        m_Jobs.push_back(std::move(job));
    }
    m_WorkReady.notify_one();
}

void AppendJournal::Flush() {
    std::unique_lock lock(m_Mutex);
    m_WorkDone.wait(lock, [&] { return m_Jobs.empty() && !m_Busy; });
}

void AppendJournal::Run() {
    // As the data-file writer: a batch thread never preempts the main thread that woke it.
    sched_param batch{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_WorkReady.wait(lock, [&] { return m_Stopping || !m_Jobs.empty(); });
        // Stopping still drains the queue: exit must not lose a change.
        if (m_Jobs.empty()) return;
        Job job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        // Appends queued faster than the disk syncs them go out together, behind one sync:
        // otherwise the journal falls further behind with every change made without a pause.
        std::vector<std::string> appends;
        if (job.kind == Job::Kind::Append) {
            appends.push_back(std::move(job.text));
            while (!m_Jobs.empty() && m_Jobs.front().kind == Job::Kind::Append) {
                appends.push_back(std::move(m_Jobs.front().text));
                m_Jobs.pop_front();
            }
        }
        m_Busy = true;
        lock.unlock();
        switch (job.kind) {
            case Job::Kind::Resume:
                DoResume(job.number);
                break;
            case Job::Kind::Append:
                DoAppend(appends);
                break;
            case Job::Kind::Fold:
                DoFold(job);
                break;
        }
        job = Job{};
        lock.lock();
        m_Busy = false;
        m_WorkDone.notify_all();
    }
}

void AppendJournal::CloseFile() {
    if (m_Fd >= 0) ::close(m_Fd);
    m_Fd = -1;
}

void AppendJournal::DoResume(std::uint64_t validBytes) {
    CloseFile();
    m_Fd = OpenPrivate(m_Path, O_WRONLY | O_APPEND);
    // Whatever follows the last whole entry is a torn append: cut it off, or entries appended
    // after it could never be read.
    if (m_Fd < 0 || ::ftruncate(m_Fd, static_cast<off_t>(validBytes)) != 0 ||
        ::fdatasync(m_Fd) != 0) {
        CloseFile();
        m_NeedsFold.store(true, std::memory_order_release);
    }
}

void AppendJournal::DoAppend(const std::vector<std::string>& entries) {
    if (m_Fd < 0 || m_NeedsFold.load(std::memory_order_acquire)) {
        m_NeedsFold.store(true, std::memory_order_release);
        return;
    }
    m_Encoded.clear();
    std::string payload;
    for (const std::string& json : entries) {
        EncodeDataFile(json, payload);
        PutLE(m_Encoded, payload.size(), 4);
        PutLE(m_Encoded, Crc32(payload), 4);
        m_Encoded += payload;
    }
    if (!WriteAll(m_Fd, m_Encoded.data(), m_Encoded.size()) || ::fdatasync(m_Fd) != 0) {
        // A part of the entries may be on disk: nothing may follow them until the next fold.
        m_NeedsFold.store(true, std::memory_order_release);
    }
}

void AppendJournal::DoFold(const Job& job) {
    if (!job.writeRecord()) {
        // The old record and its journal stay valid together; what is queued after this fold
        // was computed from the record that did not reach the disk, so it is dropped until the
        // owner folds again.
        m_NeedsFold.store(true, std::memory_order_release);
        return;
    }
    CloseFile();
    const bool reset = ReplaceFile(m_Path, [&](auto&& sink) { return sink(Header(job.number)); });
    if (reset) m_Fd = OpenPrivate(m_Path, O_WRONLY | O_APPEND);
    // The new record is on disk: a journal that could not be started afresh is stale and
    // ignored, so nothing is lost, but nothing may be appended either.
    m_NeedsFold.store(!reset || m_Fd < 0, std::memory_order_release);
}

}  // namespace brackenkit::essentials
