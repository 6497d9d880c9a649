/*
 * Picks the storage engine from the text of the database name and leaves opening and error
 * reporting to that engine.
 */
#include "server/OpenGameStore.h"

#include "server/PostgresGameStore.h"
#include "server/SqliteGameStore.h"

namespace quillory::lindrel::server {

std::unique_ptr<IGameStore> OpenGameStore(const std::string& database, int connections,
                                          std::string* error, bool flushEachCommit) {
    // Searching backwards from position 0 can match only at the very start, so the scheme
    // elsewhere in a path does not count.
    if (database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0)
        return PostgresGameStore::Open(database, connections, error);
    return SqliteGameStore::Open(
        database, error,
        flushEachCommit ? SqliteGameStore::Durability::Disk : SqliteGameStore::Durability::Process);
}

}  // namespace quillory::lindrel::server
