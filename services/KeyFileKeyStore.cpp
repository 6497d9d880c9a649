/*
 * Keeps a key as hexadecimal text in one file and reads it back. Load checks the descriptor it has
 * opened, not the path, and tells a missing key from a store that cannot be used. Store writes a
 * temporary file beside the target and renames it into place, so a reader finds the old key or the
 * new one but no half-written text.
 */
#include "services/KeyFileKeyStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "essentials/log/Log.h"

namespace brackenkit::gameservices {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A signal can interrupt the write before a byte is taken. A short write is no error
        // either: the next round sends the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Creates the folder and its missing parents; the last one private to the user.
bool MakePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    // The mode is narrowed only on a folder the user owns: 0755 & 077 gives 055, so it becomes
    // 0700.
    if (info.st_uid == ::geteuid() && (info.st_mode & 077) != 0) ::chmod(folder.c_str(), 0700);
    return true;
}

}  // namespace

std::string KeyFileKeyStore::DefaultPath() {
    // A relative value is skipped as if it were unset.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/')
        return std::string(xdg) + "/lindrel/service-data.key";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
        return std::string(home) + "/.config/lindrel/service-data.key";
    return {};
}

IKeyStore::Lookup KeyFileKeyStore::Load() {
    if (m_Path.empty()) return {State::Unavailable, std::nullopt};
    const int fd = ::open(m_Path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A symbolic link fails the open through O_NOFOLLOW with ELOOP and so counts as
        // Unavailable.
        return {errno == ENOENT ? State::Missing : State::Unavailable, std::nullopt};
    }
    struct stat info {};
    // Room for 64 digits and a two-character line ending. A file of 70 digits is read as 66, which
    // FromHex refuses for its length.
    std::string text(2 * DataKey::Size + 2, '\0');
    ssize_t got = -1;
    const bool trusted = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                         info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
    if (trusted) got = ::read(fd, text.data(), text.size());
    ::close(fd);
    if (!trusted) {
        essentials::LogWarning(
            "[GameServices] The key file is readable by others or not the user's own; a new "
            "key replaces it");
        return {State::Missing, std::nullopt};
    }
    if (got < 0) return {State::Unavailable, std::nullopt};
    text.resize(static_cast<std::size_t>(got));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::optional<DataKey> key = DataKey::FromHex(text);
    if (!key) return {State::Missing, std::nullopt};
    return {State::Found, std::move(key)};
}

bool KeyFileKeyStore::Store(const DataKey& key) {
    if (m_Path.empty()) return false;
    const std::filesystem::path path(m_Path);
    if (!MakePrivateFolder(path.parent_path())) return false;
    const std::string temporary = m_Path + ".tmp";
    ::unlink(temporary.c_str());
    // O_EXCL insists on creating the file itself, which is why a leftover from an earlier run is
    // unlinked first.
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string text = key.ToHex() + "\n";
    // fsync comes before the rename, so the final name does not point at data that has not been
    // flushed.
    const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), m_Path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace brackenkit::gameservices
