#pragma once

#include <string>

namespace brackenkit::essentials {

// Creates `folder` and any missing parent with mode 0700, the player's alone.
// A folder that already exists and belongs to the process's user loses any
// access of its group and others (a folder of an earlier version was 0755);
// one that belongs to someone else (a shared /tmp) is left as it is. False,
// with `error` set, when the folder cannot be made.
bool CreatePrivateFolder(const std::string& folder, std::string* error = nullptr);

}  // namespace brackenkit::essentials
