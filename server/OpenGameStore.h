#pragma once

#include <memory>
#include <string>

#include "server/GameStore.h"

namespace quillory::lindrel::server {

// The store `database` names: a libpq connection string beginning with postgresql:// or
// postgres:// opens PostgreSQL (at most `connections` connections), anything else is the path of
// a SQLite file. Null with `error` set when it cannot be opened. `flushEachCommit` false lets
// SQLite answer once a commit survives a crash of the process rather than of the machine
// (PostgreSQL always flushes its commits).
std::unique_ptr<IGameStore> OpenGameStore(const std::string& database, int connections,
                                          std::string* error, bool flushEachCommit = true);

}  // namespace quillory::lindrel::server
