#include "essentials/persistence/DataFileWriter.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "essentials/persistence/DataFileCodec.h"

namespace brackenkit::essentials {
namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

DataFileWriter::DataFileWriter() = default;

DataFileWriter::~DataFileWriter() {
    {
        std::lock_guard lock(m_Mutex);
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
    return std::nullopt;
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
}

void DataFileWriter::Flush() {
    std::unique_lock lock(m_Mutex);
    m_WorkDone.wait(lock, [&] { return m_Order.empty() && !m_InFlight; });
}

void DataFileWriter::Run() {
    // A batch thread does not preempt the thread that wakes it. Without this
    // the writer, woken by a save, takes over the main thread's core for the
    // whole encoding and the frame that saved stalls for milliseconds.
    sched_param batch{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_WorkReady.wait(lock, [&] { return m_Stopping || !m_Order.empty(); });
        // Stopping still drains the queue: exit must not lose a save.
        if (m_Order.empty()) return;
        m_InFlightPath = std::move(m_Order.front());
        m_Order.pop_front();
        auto node = m_Waiting.extract(m_InFlightPath);
        m_InFlight = std::move(node.mapped());
        Pending job = *m_InFlight;
        lock.unlock();
        if (job.IsDataFile()) {
            EncodeDataFile(job.Text(), m_Encoded);
            WriteFileAtomically(m_InFlightPath, m_Encoded);
        } else {
            WriteFileAtomically(m_InFlightPath, job.Text());
        }
        lock.lock();
        m_InFlight.reset();
        RecycleLocked(job);
        m_InFlightPath.clear();
        m_WorkDone.notify_all();
    }
}

bool DataFileWriter::WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself lives in the folder's entries; without this a power
    // cut can bring back the old name.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace brackenkit::essentials
