#include "essentials/persistence/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "essentials/log/Log.h"
#include "essentials/persistence/DataFileCodec.h"
#include "essentials/persistence/DataFileWriter.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "essentials/persistence/PrivateFolder.h"

namespace brackenkit::essentials::datafiles {
namespace {

enum class Decoded { Read, Unreadable, NotBase64 };

// Reads and decodes a regular file of at most MaxFileBytes a part at a time, so a long game's
// record is never in memory twice (its file bytes beside its text). `why` says what stopped a
// read that failed.
Decoded ReadDecoded(const std::string& path, std::string& json, std::string* why) {
    json.clear();
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        json.clear();
        return Decoded::Unreadable;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > MaxFileBytes)
        return fail("larger than " + std::to_string(MaxFileBytes) + " bytes");
    json.reserve(static_cast<std::size_t>(info.st_size) / 4 * 3);

    // A multiple of the scramble's cycle; small enough to stay in the cache while decoded.
    constexpr std::size_t kPart = 256 * 1024;
    // The bytes after the last whole part wait for the next read: only the file's end may
    // hold padding, and where it is is known only once a read finds nothing more.
    constexpr std::size_t kKeptBack = 8;
    thread_local std::vector<char> buffer(kPart);
    DataFileDecoder decoder;
    std::size_t have = 0;
    std::size_t total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data() + have, kPart - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        // A file that shrank or grew while being read is taken as it was read.
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
        total += static_cast<std::size_t>(n);
        if (total > MaxFileBytes)
            return fail("larger than " + std::to_string(MaxFileBytes) + " bytes");
        if (have < kPart) continue;
        if (!decoder.Feed({buffer.data(), kPart - kKeptBack}, json)) {
            json.clear();
            return Decoded::NotBase64;
        }
        std::memmove(buffer.data(), buffer.data() + kPart - kKeptBack, kKeptBack);
        have = kKeptBack;
    }
    if (!decoder.Finish({buffer.data(), have}, json)) {
        json.clear();
        return Decoded::NotBase64;
    }
    return Decoded::Read;
}

std::string UtcStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

// Removes all but the newest `keep` set-aside copies of path. The stamps sort
// as text in time order.
void PruneBadCopies(const std::string& path, int keep) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".bad-";
    std::vector<fs::path> copies;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(
             file.parent_path().empty() ? fs::path(".") : file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) copies.push_back(entry.path());
    }
    if (static_cast<int>(copies.size()) <= keep) return;
    std::sort(copies.begin(), copies.end());
    for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < copies.size(); ++i)
        fs::remove(copies[i], error);
}

// Among the files named `stamped` or `stamped` + "-NNN": the highest N, with
// the plain name counting as 1; 0 when there is none.
int HighestNumberTaken(const std::string& stamped) {
    namespace fs = std::filesystem;
    const fs::path file(stamped);
    const std::string prefix = file.filename().string();
    int highest = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(
             file.parent_path().empty() ? fs::path(".") : file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name == prefix) highest = std::max(highest, 1);
        if (name.size() > prefix.size() + 1 && name.compare(0, prefix.size(), prefix) == 0 &&
            name[prefix.size()] == '-')
            highest = std::max(highest, std::atoi(name.c_str() + prefix.size() + 1));
    }
    return highest;
}

}  // namespace

std::string PathFor(std::string_view fileName, std::string_view extension) {
    std::string path = PersistentDataPath();
    path.append("/").append(fileName).append(".").append(extension);
    return path;
}

std::string PathInFolder(std::string_view folderName, std::string_view fileName,
                         std::string_view extension) {
    std::string folder = PersistentDataPath();
    folder.append("/").append(folderName).append("/");
    CreatePrivateFolder(folder);
    return folder.append(fileName).append(".").append(extension);
}

bool Exists(const std::string& path) {
    if (DataFileWriter::Shared().PendingContent(path)) return true;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadFileInto(const std::string& path, std::string& json) {
    json.clear();
    bool ok = false;
    if (auto pending = DataFileWriter::Shared().PendingContent(path)) {
        if (pending->IsDataFile()) {
            json = pending->Text();
            return true;
        }
        ok = DecodeDataFile(pending->Text(), json);
    } else {
        ok = ReadDecoded(path, json, nullptr) == Decoded::Read;
    }
    if (!ok) json.clear();
    return ok;
}

ReadOutcome ReadForLoad(const std::string& path, std::string& json, std::string& why) {
    json.clear();
    if (auto pending = DataFileWriter::Shared().PendingContent(path)) {
        // Written by this process: it is the record's own text.
        if (pending->IsDataFile()) {
            json = pending->Text();
        } else if (!DecodeDataFile(pending->Text(), json)) {
            why = "the pending content is not Base64 once unscrambled";
            return ReadOutcome::Damaged;
        }
        return ReadOutcome::Read;
    }
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return ReadOutcome::Missing;
        why = std::strerror(errno);
        return ReadOutcome::Damaged;
    }
    // A folder in the file's place holds nothing to read and is not ours to move.
    if (S_ISDIR(info.st_mode)) return ReadOutcome::Missing;
    switch (ReadDecoded(path, json, &why)) {
        case Decoded::Read:
            break;
        case Decoded::Unreadable:
            return ReadOutcome::Damaged;
        case Decoded::NotBase64:
            why = "not Base64 once unscrambled";
            return ReadOutcome::Damaged;
    }
    if (json.empty()) {
        why = "it holds no text";
        return ReadOutcome::Damaged;
    }
    return ReadOutcome::Read;
}

std::string SetAside(const std::string& path, std::string_view why, std::string_view next) {
    // Several in one millisecond share the stamp and are told apart by a
    // number past the highest one taken, which keeps them in order even after
    // the oldest of them has been pruned.
    const std::string stamped = path + ".bad-" + UtcStamp();
    std::string aside = stamped;
    const int taken = HighestNumberTaken(stamped);
    if (taken > 0) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "-%03d", taken + 1);
        aside = stamped + suffix;
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        const int error = errno;
        // Nothing on disk to keep (the damaged text was a pending one).
        if (error == ENOENT) {
            LogError("[PersistentData] " + path + " could not be used (" + std::string(why) +
                     "): " + std::string(next));
            return {};
        }
        LogError("[PersistentData] " + path + " could not be used (" + std::string(why) +
                 ") nor set aside (" + std::strerror(error) + "): " + std::string(next));
        return {};
    }
    PruneBadCopies(path, KeptBadCopies);
    LogError("[PersistentData] " + path + " could not be used (" + std::string(why) +
             "): set aside as " + aside + "; " + std::string(next));
    return aside;
}

std::string ReadFile(const std::string& path) {
    std::string json;
    ReadFileInto(path, json);
    return json;
}

void Save(const std::string& path, quillory::engine::json::Writer json, bool debugMode) {
    DataFileWriter& writer = DataFileWriter::Shared();
    // Copies the text, so it has to run before json is moved from.
    if (debugMode) writer.Submit(path + ".txt", std::string(json.Text()));
    writer.SubmitDataFile(path, std::move(json));
}

quillory::engine::json::Writer SpareWriter() {
    return DataFileWriter::Shared().TakeSpareWriter();
}

std::string& ScratchText() {
    thread_local std::string text;
    return text;
}

void ReleaseIfLarge(std::string& scratch) {
    // Every record but a long game in play is far below this.
    constexpr std::size_t kKeptBytes = std::size_t{1} << 20;
    if (scratch.capacity() > kKeptBytes) std::string().swap(scratch);
}

void Delete(const std::string& path) {
    // Must precede the removal: a write under way could otherwise rename its file into place
    // afterwards.
    DataFileWriter::Shared().Cancel(path);
    if (::access(path.c_str(), F_OK) != 0) return;
    if (std::remove(path.c_str()) != 0) {
        LogError("Unable to delete persistent data file with path: " + path +
                 "\r\nReason: " + std::strerror(errno));
    }
}

void Flush() {
    DataFileWriter::Shared().Flush();
}

}  // namespace brackenkit::essentials::datafiles
