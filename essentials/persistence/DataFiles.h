#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Writer.h"

// The non-template half of the persistent record base: file access and the
// codec, shared by every record type.
namespace brackenkit::essentials::datafiles {

// Persistent folder + "/" + fileName + "." + extension.
std::string PathFor(std::string_view fileName, std::string_view extension);
// Persistent folder + "/" + folder + "/" + fileName + "." + extension; creates
// the sub-folder when missing.
std::string PathInFolder(std::string_view folderName, std::string_view fileName,
                         std::string_view extension);

// The largest data file read: far above any record (a game with a long undo
// history is a few megabytes), far below what would hurt to hold in memory.
inline constexpr std::size_t MaxFileBytes = 64u << 20;
// How many set-aside copies of one damaged file are kept.
inline constexpr int KeptBadCopies = 3;

// True when the file exists on disk or a write of it is pending.
bool Exists(const std::string& path);

// How reading a data file for a load went.
enum class ReadOutcome {
    Read,     // json holds the decoded text
    Missing,  // no file and no pending write
    Damaged,  // there is a file, but no record text in it (why says what is wrong)
};
// Reads the file (or its pending content) into json for a load.
ReadOutcome ReadForLoad(const std::string& path, std::string& json, std::string& why);
// Moves a damaged data file aside as path + ".bad-<UTC time>", keeping the
// newest KeptBadCopies such copies, and logs once the path, `why` and `next`
// (what becomes of the record). Returns the new name ("" when the file could
// not be moved; that is logged too).
std::string SetAside(const std::string& path, std::string_view why,
                     std::string_view next = "the record starts afresh");
// The decoded JSON text of the file (or of its pending content), or "" when
// it is missing, unreadable or not valid Base64 once unscrambled.
std::string ReadFile(const std::string& path);
// The same into json, reusing its capacity; false (json empty) on failure.
bool ReadFileInto(const std::string& path, std::string& json);
// Queues the crash-safe write of path with the data-file encoding of json's
// text (encoded on the writer thread); with debugMode also the plain JSON to
// path + ".txt".
void Save(const std::string& path, quillory::engine::json::Writer json, bool debugMode);

// A cleared JSON writer to fill for Save, recycled from earlier saves so a
// large record's text costs no fresh pages each time.
quillory::engine::json::Writer SpareWriter();
// The calling thread's buffer for a loaded file's text, kept between loads for
// the same reason. It grows to the largest record read.
std::string& ScratchText();
// Gives a scratch buffer's memory back once it has grown past what the small
// records need: one long saved game must not keep tens of megabytes held for
// the rest of the run.
void ReleaseIfLarge(std::string& scratch);
// Drops pending writes of path and deletes it, logging a failure.
void Delete(const std::string& path);
// Waits for every queued write.
void Flush();

}  // namespace brackenkit::essentials::datafiles
