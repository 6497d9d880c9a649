/*
 * Gives each test its own storage and removes it afterwards: a temporary folder for SQLite, or a
 * uniquely named schema on a shared PostgreSQL server. The constructor fills in the address only
 * as its last step, so an empty address means that some step failed.
 */
#include "tests/server/TestStores.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "server/OpenGameStore.h"

namespace quillory::lindrel::server::testing {

const char* const kNoPostgres =
    "LINDREL_TEST_POSTGRES is not set: the PostgreSQL cases need a server (.ci/run starts one "
    "with tests/server/throwaway-postgres.sh)";

namespace {

bool Run(const std::string& connection, const std::string& sql) {
    PGconn* c = PQconnectdb(connection.c_str());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(c, sql.c_str());
        // PGRES_COMMAND_OK is the result of statements that return no rows, so Run suits CREATE
        // and DROP but would report a SELECT as failed.
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    PQfinish(c);
    return ok;
}

std::string UniqueName(const char* prefix) {
    // The process id separates test programs running at once, and the counter separates databases
    // within one, as in lindrel_test_4242_1.
    static std::atomic<int> counter{0};
    return std::string(prefix) + std::to_string(::getpid()) + "_" + std::to_string(++counter);
}

}  // namespace

std::string EngineName(Engine engine) {
    return engine == Engine::Sqlite ? "sqlite" : "postgresql";
}

std::string PostgresServer() {
    const char* server = std::getenv("LINDREL_TEST_POSTGRES");
    return server != nullptr ? server : "";
}

TestDatabase::TestDatabase(Engine engine) {
    if (engine == Engine::Sqlite) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lindrel-db-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
        if (::mkdtemp(pattern.data()) == nullptr) return;
        m_Folder = pattern;
        m_Address = m_Folder + "/lindrel-server.db";
        return;
    }
    // The schema is appended as a query parameter, so the connection string has to be in URI form.
    // %3D is an encoded "=", and the session receives -csearch_path=lindrel_test_4242_1.
    const std::string server = PostgresServer();
    if (server.empty()) return;
    m_Schema = UniqueName("lindrel_test_");
    if (!Run(server, "CREATE SCHEMA " + m_Schema)) return;
    // Every connection of the store works in the schema.
    m_Address = server + (server.find('?') == std::string::npos ? "?" : "&") +
                "options=-csearch_path%3D" + m_Schema;
}

TestDatabase::~TestDatabase() {
    if (!m_Folder.empty()) {
        // The overload with an error code does not report failures by throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    if (!m_Schema.empty()) Run(PostgresServer(), "DROP SCHEMA " + m_Schema + " CASCADE");
}

std::unique_ptr<IGameStore> TestDatabase::Open(int connections) const {
    std::string error;
    return OpenGameStore(m_Address, connections, &error);
}

}  // namespace quillory::lindrel::server::testing
