#pragma once

#include <memory>
#include <string>

#include "server/GameStore.h"

namespace quillory::lindrel::server {

// The engine for a backend that outgrows one machine: PostgreSQL, shared by any number of
// server processes (they keep nothing of their own between requests). Each request thread
// borrows a connection from a pool (at most `maxConnections`, opened as needed) on which every
// statement was prepared once. Every write is one statement, so it commits on its own.
class PostgresGameStore final : public IGameStore {
public:
    // Connects with the libpq connection string (postgresql://...) and creates the tables when
    // missing; null with `error` set when the server cannot be reached or refuses.
    static std::unique_ptr<PostgresGameStore> Open(const std::string& connection,
                                                   int maxConnections, std::string* error);
    ~PostgresGameStore() override;

    StoreStatus AddInstallation(const InstallationRecord& installation) override;
    TokenLookup FindDeviceToken(const std::string& digest) override;
    StoreStatus StartSession(const SessionRecord& session) override;
    TokenLookup FindSessionToken(const std::string& digest) override;
    StoreStatus AddScore(const ScoreRecord& score) override;
    std::vector<ScoreRecord> ScoresOfDeal(int deckID, bool* failed) override;
    std::vector<ScoreRecord> ScoresOfDay(const std::string& day, bool* failed) override;
    std::string_view EngineName() const override { return "postgresql"; }

private:
    struct Impl;
    explicit PostgresGameStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace quillory::lindrel::server
