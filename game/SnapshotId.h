#pragma once

#include <functional>
#include <string>

namespace quillory::lindrel {

// Where snapshot ids come from. The default takes the first 6 characters of a
// random version-4 UUID text (six hexadecimal digits). Tests and tools that
// need repeatable output install their own source.
using SnapshotIdSource = std::function<std::string()>;

// Replaces the source and returns the previous one; an empty source restores the default.
SnapshotIdSource SetSnapshotIdSource(SnapshotIdSource source);
std::string NewSnapshotId();

// The 36-character text of a random version-4 UUID.
std::string NewUuidText();

// A source giving "000001", "000002", ... for repeatable runs.
SnapshotIdSource CountingSnapshotIdSource();

}  // namespace quillory::lindrel
