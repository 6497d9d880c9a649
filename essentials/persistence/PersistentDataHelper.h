#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Record.h"
#include "essentials/persistence/DataFileCodec.h"
#include "essentials/persistence/DataFiles.h"

namespace brackenkit::essentials {

// What a record's own check found in a record just read (see CheckedOnLoad).
struct LoadCheck {
    enum class Verdict {
        Whole,     // every field lies within its range
        Repaired,  // a part that cannot be used was dropped; the rest is kept
        Unusable,  // the record cannot be used at all
    };
    Verdict Result = Verdict::Whole;
    std::string Why;

    static LoadCheck Whole() { return {}; }
    static LoadCheck Repaired(std::string why) { return {Verdict::Repaired, std::move(why)}; }
    static LoadCheck Unusable(std::string why) { return {Verdict::Unusable, std::move(why)}; }
};

// A record that checks its stored values when it is read: `CheckLoaded()`
// tells whether they lie within their ranges, and may drop a part that does
// not (a saved game) to keep the rest.
template <class T>
concept CheckedOnLoad = requires(T& record) {
    { record.CheckLoaded() } -> std::same_as<LoadCheck>;
};

// Base of every record that outlives the process: T (derived from
// PersistentDataHelper<T>) declares its stored fields with RecordFields, and
// this base gives it a file in the persistent data folder, loading, saving
// and deleting. A file holds the record's compact JSON as scrambled Base64
// (see DataFileCodec.h).
//
// Save writes the JSON text on the calling thread (the record object is
// main-thread only) and hands it to the shared background writer, which
// encodes it and replaces the file crash-safely. A load of a file whose write is still pending
// reads the pending content. FlushPendingWrites() waits for the writer;
// normal process exit does too.
template <class T>
class PersistentDataHelper {
public:
    static std::string_view Extension() { return "dat"; }

    // The full path of the record's file; set by the load operations, not stored.
    const std::string& FilePath() const { return m_FilePath; }

    // Loads persistent folder + "/" + fileName + ".dat", or gives a record
    // built by T's constructor when there is no usable file. A file that is
    // there but cannot be used (unreadable, too large, not Base64, not JSON for
    // T, or values out of range for a record that checks them) is set aside as
    // "<file>.bad-<time>" and logged first (datafiles::SetAside). Nothing is
    // written, except for a record repaired by its check: it is saved at once
    // so that what was kept of it is on disk.
    static T Load(std::string_view fileName) {
        return LoadFrom(datafiles::PathFor(fileName, Extension()));
    }

    // The same inside a sub-folder of the persistent folder (created when
    // missing); an empty folderName is the one-argument form.
    static T Load(std::string_view folderName, std::string_view fileName) {
        if (folderName.empty()) return Load(fileName);
        return LoadFrom(datafiles::PathInFolder(folderName, fileName, Extension()));
    }

    // Persistent folder + "/" + folderName + "/" + fileName + ".dat"; creates
    // the sub-folder when missing.
    void SetFilePath(std::string_view folderName, std::string_view fileName) {
        m_FilePath = datafiles::PathInFolder(folderName, fileName, Extension());
    }
    void SetFilePath(std::string_view filePath) { m_FilePath = std::string(filePath); }

    // Writes the whole record to FilePath(). debugMode also writes the plain
    // JSON beside it as FilePath() + ".txt". A failed write is not reported:
    // the next save writes the whole record again.
    virtual void Save(bool debugMode) {
        quillory::engine::json::Writer writer = datafiles::SpareWriter();
        writer.Clear();
        quillory::engine::json::Write(writer, Self());
        datafiles::Save(m_FilePath, std::move(writer), debugMode);
    }

    // Deletes the record's file (and drops a write of it still pending). A
    // failure is logged.
    void Clear() { datafiles::Delete(m_FilePath); }

    // The decoded JSON text of a data file, or "" when it cannot be read.
    static std::string ReadFile(const std::string& filePath) {
        return datafiles::ReadFile(filePath);
    }

    // Apply / remove the scramble in place and return the same array; null
    // stays null.
    static std::vector<std::uint8_t>* Encode(std::vector<std::uint8_t>* bytes) {
        if (bytes) ApplyScramble(*bytes);
        return bytes;
    }
    static std::vector<std::uint8_t>* Decode(std::vector<std::uint8_t>* bytes) {
        if (bytes) RemoveScramble(*bytes);
        return bytes;
    }

    // Waits until every save of the process has reached the disk.
    static void FlushPendingWrites() { datafiles::Flush(); }

    virtual ~PersistentDataHelper() = default;

protected:
    PersistentDataHelper() = default;
    PersistentDataHelper(const PersistentDataHelper&) = default;
    PersistentDataHelper(PersistentDataHelper&&) noexcept = default;
    PersistentDataHelper& operator=(const PersistentDataHelper&) = default;
    PersistentDataHelper& operator=(PersistentDataHelper&&) noexcept = default;

private:
    const T& Self() const { return static_cast<const T&>(*this); }

    static T LoadFrom(const std::string& path) {
        std::string& json = datafiles::ScratchText();
        std::string why;
        const datafiles::ReadOutcome read = datafiles::ReadForLoad(path, json, why);
        if (read == datafiles::ReadOutcome::Read) {
            T record;
            const bool parsed = quillory::engine::json::FromJson(json, record, &why);
            datafiles::ReleaseIfLarge(json);
            if (parsed) {
                record.SetFilePath(path);
                if constexpr (CheckedOnLoad<T>) {
                    LoadCheck check = record.CheckLoaded();
                    if (check.Result == LoadCheck::Verdict::Repaired) {
                        datafiles::SetAside(path, check.Why, "the rest of the record is kept");
                        record.Save(false);
                        return record;
                    }
                    if (check.Result == LoadCheck::Verdict::Unusable) {
                        datafiles::SetAside(path, check.Why);
                        return Fresh(path);
                    }
                }
                return record;
            }
            datafiles::SetAside(path, "not a record: " + why);
        } else if (read == datafiles::ReadOutcome::Damaged) {
            datafiles::SetAside(path, why);
        }
        return Fresh(path);
    }

    // Built afresh: a failed parse may have filled the other one partly.
    static T Fresh(const std::string& path) {
        T fresh;
        fresh.SetFilePath(path);
        return fresh;
    }

    std::string m_FilePath;
};

}  // namespace brackenkit::essentials
