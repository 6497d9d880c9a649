/*
 * Opens the path, judges type and size from the open descriptor, so the checks apply to the very
 * file that is read, and then fills a string sized once.
 */
#include "engine/core/ReadFileBounded.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quillory::engine {

namespace {

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

bool ReadFileBounded(const std::string& path, std::size_t maxBytes, std::string& out,
                     std::string* error) {
    out.clear();
    // Without O_NONBLOCK, opening a FIFO that has no writer would block here, before the type
    // check could refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Fail(error, std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // close may overwrite errno, so it is kept first.
        const int e = errno;
        ::close(fd);
        return Fail(error, std::strerror(e));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail(error, "not a regular file");
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    if (info.st_size < 0 || size > maxBytes) {
        ::close(fd);
        return Fail(error, "larger than " + std::to_string(maxBytes) + " bytes");
    }
    out.resize(size);
    std::size_t got = 0;
    // read may return fewer bytes than asked, so it repeats from `got`; bytes appended after fstat
    // are never read.
    while (got < size) {
        const ssize_t n = ::read(fd, out.data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            out.clear();
            return Fail(error, std::strerror(e));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A file that shrank while being read is taken as it was read.
    out.resize(got);
    return true;
}

}  // namespace quillory::engine
