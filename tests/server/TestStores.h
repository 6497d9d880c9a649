#pragma once

#include <memory>
#include <string>

#include "server/GameStore.h"

namespace quillory::lindrel::server::testing {

// The engines every storage test runs against, as one table.
enum class Engine { Sqlite, Postgres };
std::string EngineName(Engine engine);

// The PostgreSQL server of this run (LINDREL_TEST_POSTGRES, a libpq connection string), or ""
// when none is given.
std::string PostgresServer();
// Why a PostgreSQL case is skipped.
extern const char* const kNoPostgres;

// A database of its own for one test: a fresh SQLite file in a temporary folder, or a fresh
// schema on the PostgreSQL server (dropped when the object goes).
class TestDatabase {
public:
    explicit TestDatabase(Engine engine);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // What --db takes for it.
    const std::string& Address() const { return m_Address; }
    bool Usable() const { return !m_Address.empty(); }
    std::unique_ptr<IGameStore> Open(int connections = 8) const;

private:
    std::string m_Folder;
    std::string m_Schema;
    std::string m_Address;
};

}  // namespace quillory::lindrel::server::testing

// Skips a PostgreSQL case when no server was given; evaluates to the test database.
#define LINDREL_TEST_DATABASE(name, engine)                                   \
    if ((engine) == ::quillory::lindrel::server::testing::Engine::Postgres && \
        ::quillory::lindrel::server::testing::PostgresServer().empty())       \
        GTEST_SKIP() << ::quillory::lindrel::server::testing::kNoPostgres;    \
    ::quillory::lindrel::server::testing::TestDatabase name(engine);          \
    ASSERT_TRUE(name.Usable()) << "cannot make a test database on "           \
                               << ::quillory::lindrel::server::testing::EngineName(engine)
