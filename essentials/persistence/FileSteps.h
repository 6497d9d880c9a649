#pragma once

#include <cstddef>
#include <string>

namespace brackenkit::essentials::filesteps {

// The low-level steps that the data-file writer and the append journal share. Each works on a
// plain file descriptor or path and reports failure by its result; errno tells why.

// Writes all `size` bytes, resuming after partial writes and interrupted calls.
bool WriteAll(int fd, const char* data, std::size_t size);

// The folder that holds `path`: "." for a bare name, "/" for a file at the root.
std::string FolderOf(const std::string& path);

// Flushes the entries of the folder that holds `path`, so that a file created or renamed there
// survives a power cut under its new name. Best effort: a folder that cannot be opened is left.
void FlushFolder(const std::string& path);

}  // namespace brackenkit::essentials::filesteps
