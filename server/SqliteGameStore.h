#pragma once

#include <memory>
#include <string>

#include "server/GameStore.h"

namespace quillory::lindrel::server {

// The embedded engine: one SQLite file in write-ahead-log mode. Writes go
// through one writer thread that commits whatever has queued up in one transaction (each write
// in its own savepoint, so one bad write fails alone) and then answers them all: a burst of
// reports costs one flush to disk instead of one each. Reads use a pool of connections of
// their own, which the log mode lets run beside the writer. Several processes may share the
// file.
class SqliteGameStore final : public IGameStore {
public:
    // How far a commit has gone when a write returns.
    enum class Durability {
        // On the disk: the commit survives a power cut (each group of writes waits for a flush).
        Disk,
        // In the database file's log as the operating system holds it: the commit survives any
        // crash or kill of the server process, and reaches the disk at the next checkpoint; a
        // power cut may lose the last commits (never the database's consistency).
        Process,
    };

    // Opens (creating when missing) the database and its tables; null with `error` set when
    // the file cannot be opened as a database.
    static std::unique_ptr<SqliteGameStore> Open(const std::string& path, std::string* error,
                                                 Durability durability = Durability::Disk);
    ~SqliteGameStore() override;

    StoreStatus AddInstallation(const InstallationRecord& installation) override;
    TokenLookup FindDeviceToken(const std::string& digest) override;
    StoreStatus StartSession(const SessionRecord& session) override;
    TokenLookup FindSessionToken(const std::string& digest) override;
    StoreStatus AddScore(const ScoreRecord& score) override;
    std::vector<ScoreRecord> ScoresOfDeal(int deckID, bool* failed) override;
    std::vector<ScoreRecord> ScoresOfDay(const std::string& day, bool* failed) override;
    std::string_view EngineName() const override { return "sqlite"; }

private:
    struct Impl;
    explicit SqliteGameStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace quillory::lindrel::server
