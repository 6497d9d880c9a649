#pragma once

#include <cstddef>
#include <string>

namespace quillory::engine {

// Reads a whole regular file of at most `maxBytes` into `out`. The size is
// checked before anything is read, so a device (/dev/zero), a pipe or a huge
// file is refused at once instead of filling memory. False, with `error` set
// to a short reason (the path is the caller's to add), when the file cannot be
// opened, is not a regular file, is larger than `maxBytes` or cannot be read.
bool ReadFileBounded(const std::string& path, std::size_t maxBytes, std::string& out,
                     std::string* error = nullptr);

}  // namespace quillory::engine
