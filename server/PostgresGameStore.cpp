// The only file that talks to libpq.
#include "server/PostgresGameStore.h"

#include <libpq-fe.h>

#include <array>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "server/GameSchema.h"

namespace quillory::lindrel::server {

namespace {

// One statement to prepare on each connection. Run needs only the name, so Sql may stay null in a
// constant whose text AllStatements supplies.
struct Prepared {
    const char* Name;
    const char* Sql;
    int Params;
};

constexpr Prepared kInsertInstallation{
    "insert_installation",
    "INSERT INTO installations (installation_id, secret_key, device_token_digest, device_udid, "
    "app_id, app_version, app_platform, created_at_ms) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
    8};
// FindToken reads these columns by position: the installation first, its key second.
constexpr Prepared kFindDeviceToken{
    "find_device_token",
    "SELECT installation_id, secret_key FROM installations WHERE device_token_digest = $1", 1};
// One statement, so the session and the installation's pointer to it commit together.
constexpr Prepared kStartSession{
    "start_session",
    "WITH current AS (UPDATE installations SET session_id = $1, session_token_digest = $2 "
    "WHERE installation_id = $3 RETURNING installation_id) "
    "INSERT INTO sessions (session_id, installation_id, network_status, device_model, "
    "device_vendor, screen_width, os_version, locale, screen_height, os_name, started_at_ms) "
    "SELECT $1, installation_id, $4, $5, $6, $7, $8, $9, $10, $11, $12 FROM current",
    12};
// The lookup goes through the installation row, which holds one session digest. Starting another
// session overwrites that digest, so the earlier session's token is no longer found.
constexpr Prepared kFindSessionToken{
    "find_session_token",
    "SELECT installation_id, secret_key, session_id FROM installations "
    "WHERE session_token_digest = $1",
    1};
constexpr Prepared kInsertScore{
    "insert_score",
    "INSERT INTO scores (installation_id, session_id, deck_id, deck_type_id, time_ms, points, "
    "number_suits, moves, platform, success, is_debug, received_at_ms, day) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13)",
    13};
// ReadScore reads these columns by position, so a change of order here needs the same change
// there.
constexpr const char* kScoreColumns =
    "SELECT installation_id, session_id, deck_id, deck_type_id, time_ms, points, number_suits, "
    "moves, platform, success, is_debug, received_at_ms, day FROM scores ";
// The SQL is null because it is joined from kScoreColumns at run time; AllStatements holds the
// full text under the same name.
constexpr Prepared kScoresOfDeal{"scores_of_deal", nullptr, 1};
constexpr Prepared kScoresOfDay{"scores_of_day", nullptr, 1};

// The two joined strings are static because the array keeps pointers into them. A new statement
// has to be listed here, or executing it by name fails on every connection.
const std::array<Prepared, 7>& AllStatements() {
    // score_id settles the order of scores received in the same millisecond.
    static const std::string deal =
        std::string(kScoreColumns) + "WHERE deck_id = $1 ORDER BY received_at_ms, score_id";
    static const std::string day =
        std::string(kScoreColumns) + "WHERE day = $1 ORDER BY received_at_ms, score_id";
    static const std::array<Prepared, 7> all{kInsertInstallation,
                                             kFindDeviceToken,
                                             kStartSession,
                                             kFindSessionToken,
                                             kInsertScore,
                                             Prepared{kScoresOfDeal.Name, deal.c_str(), 1},
                                             Prepared{kScoresOfDay.Name, day.c_str(), 1}};
    return all;
}

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The returned pointer frees the result with PQclear, which also accepts null.
Result Exec(PGconn* c, const char* sql) {
    return Result(PQexec(c, sql), &PQclear);
}

// Prepared statements belong to one connection, so this runs once for each connection opened. It
// stops at the first statement the server refuses; the caller then closes the connection.
bool Prepare(PGconn* c, std::string* error) {
    for (const Prepared& p : AllStatements()) {
        // No parameter types are given, so the server infers each from its place in the SQL.
        Result r(PQprepare(c, p.Name, p.Sql, p.Params, nullptr), &PQclear);
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            if (error) *error = PQerrorMessage(c);
            return false;
        }
    }
    return true;
}

// Opens a further connection for the pool. The tables must exist already, since preparing a
// statement against a missing table fails; PostgresGameStore::Open sees to that before any pool
// exists.
PGconn* Connect(const std::string& connection, std::string* error) {
    PGconn* c = PQconnectdb(connection.c_str());
    if (c == nullptr || PQstatus(c) != CONNECTION_OK) {
        if (error) *error = c ? PQerrorMessage(c) : "cannot reach the database";
        // libpq hands back an object even when connecting failed, and it must still be freed,
        // after its message has been copied.
        if (c) PQfinish(c);
        return nullptr;
    }
    // Server messages of level notice ("relation already exists") are not for the log.
    PQsetNoticeProcessor(
        c, [](void*, const char*) {}, nullptr);
    if (!Prepare(c, error)) {
        PQfinish(c);
        return nullptr;
    }
    return c;
}

std::string Number(long long value) {
    return std::to_string(value);
}

// Turns one row of a kScoreColumns query into a record. Results are requested in text format, so
// numbers are parsed from their digits.
ScoreRecord ReadScore(PGresult* r, int row) {
    auto text = [&](int column) {
        return std::string(PQgetvalue(r, row, column),
                           static_cast<std::size_t>(PQgetlength(r, row, column)));
    };
    auto integer = [&](int column) {
        return std::atoll(PQgetvalue(r, row, column));
    };
    ScoreRecord score;
    score.InstallationID = text(0);
    score.SessionID = text(1);
    score.DeckID = static_cast<int>(integer(2));
    score.DeckTypeID = static_cast<int>(integer(3));
    score.TimeMs = static_cast<int>(integer(4));
    score.Points = static_cast<int>(integer(5));
    score.NumberSuits = static_cast<int>(integer(6));
    score.Moves = static_cast<int>(integer(7));
    score.Platform = text(8);
    // AddScore writes the flags as "1" or "0"; any nonzero number reads back as true.
    score.Success = integer(9) != 0;
    score.IsDebug = integer(10) != 0;
    score.ReceivedAtMs = integer(11);
    score.Day = text(12);
    return score;
}

}  // namespace

// The connection pool and the statement runners shared by the public methods. A connection is used
// by one thread at a time: Borrow hands it out, GiveBack takes it back, and the mutex is not held
// while a statement runs.
struct PostgresGameStore::Impl {
    std::string ConnectionText;
    int MaxConnections = 1;
    std::mutex Mutex;
    std::condition_variable Returned;
    std::vector<PGconn*> Idle;  // guarded by Mutex
    // Counts idle connections, borrowed ones and those still being opened, and never exceeds
    // MaxConnections.
    int Open = 0;               // guarded by Mutex

    // Closes only the idle connections, so borrowed ones must have been given back before the
    // store is destroyed.
    ~Impl() {
        for (PGconn* c : Idle) PQfinish(c);
    }

    // A connection for one statement; null when none can be had.
    PGconn* Borrow() {
        {
            std::unique_lock lock(Mutex);
            // Waits without a time limit until a connection is idle or there is room for another.
            // With a maximum of 2 and both lent out, a third thread sleeps here until GiveBack
            // wakes it.
            Returned.wait(lock, [&] { return !Idle.empty() || Open < MaxConnections; });
            if (!Idle.empty()) {
                PGconn* c = Idle.back();
                Idle.pop_back();
                return c;
            }
            // The place is claimed before the lock is released, so threads connecting at the same
            // moment cannot exceed the maximum, and the slow connect does not hold up the others.
            ++Open;
        }
        PGconn* c = Connect(ConnectionText, nullptr);
        if (c == nullptr) {
            std::lock_guard lock(Mutex);
            // The claimed place is returned, otherwise each failed attempt would shrink the pool
            // for good. A waiting thread is woken to try for itself.
            --Open;
            Returned.notify_one();
        }
        return c;
    }

    // Must follow every successful Borrow exactly once. Only a connection that is healthy and
    // outside a transaction goes back to the idle list.
    void GiveBack(PGconn* c) {
        std::lock_guard lock(Mutex);
        if (PQstatus(c) == CONNECTION_OK && PQtransactionStatus(c) == PQTRANS_IDLE) {
            Idle.push_back(c);
        } else {
            // A broken connection is dropped; the next borrower opens a fresh one.
            PQfinish(c);
            // Frees the place, so the thread woken below finds Open under the maximum even with no
            // idle connection.
            --Open;
        }
        Returned.notify_one();
    }

    // Runs a prepared statement with text parameters.
    template <std::size_t N>
    Result Run(PGconn* c, const Prepared& p, const std::array<std::string, N>& params) {
        // These pointers refer into params, which outlives the call. Values are sent as text
        // ending at the first zero byte, so no lengths are passed.
        std::array<const char*, N> values{};
        for (std::size_t i = 0; i < N; ++i) values[i] = params[i].c_str();
        return Result(
            PQexecPrepared(c, p.Name, static_cast<int>(N), values.data(), nullptr, nullptr, 0),
            &PQclear);
    }

    // Runs a statement that returns no rows. With notFoundWhenNoRow, success that touched zero
    // rows becomes NotFound; a statement the server refuses, for instance over a constraint, is
    // Failed.
    template <std::size_t N>
    StoreStatus Command(const Prepared& p, const std::array<std::string, N>& params,
                        bool notFoundWhenNoRow = false) {
        PGconn* c = Borrow();
        if (c == nullptr) return StoreStatus::Failed;
        Result r = Run(c, p, params);
        StoreStatus status = StoreStatus::Failed;
        if (PQresultStatus(r.get()) == PGRES_COMMAND_OK) {
            // PQcmdTuples gives the affected row count as text, "0" when the insert selected
            // nothing.
            status = notFoundWhenNoRow && std::atoi(PQcmdTuples(r.get())) == 0
                         ? StoreStatus::NotFound
                         : StoreStatus::Ok;
        }
        r.reset();
        GiveBack(c);
        return status;
    }

    // Looks up the owner of a token by its digest and reads only the first row. withSession may be
    // true only for a statement that selects a third column. When no connection can be had, the
    // lookup keeps the status it was constructed with.
    TokenLookup FindToken(const Prepared& p, const std::string& digest, bool withSession) {
        TokenLookup lookup;
        PGconn* c = Borrow();
        if (c == nullptr) return lookup;
        Result r = Run(c, p, std::array<std::string, 1>{digest});
        if (PQresultStatus(r.get()) == PGRES_TUPLES_OK) {
            if (PQntuples(r.get()) == 0) {
                lookup.Status = StoreStatus::NotFound;
            } else {
                lookup.Status = StoreStatus::Ok;
                lookup.Owner.InstallationID = PQgetvalue(r.get(), 0, 0);
                lookup.Owner.SecretKey = PQgetvalue(r.get(), 0, 1);
                if (withSession) lookup.Owner.SessionID = PQgetvalue(r.get(), 0, 2);
            }
        }
        r.reset();
        GiveBack(c);
        return lookup;
    }

    std::vector<ScoreRecord> Scores(const Prepared& p, const std::string& param, bool* failed) {
        std::vector<ScoreRecord> scores;
        // Failure is assumed until the rows have been read, so an empty list with failed false
        // means there are no such scores.
        if (failed) *failed = true;
        PGconn* c = Borrow();
        if (c == nullptr) return scores;
        Result r = Run(c, p, std::array<std::string, 1>{param});
        if (PQresultStatus(r.get()) == PGRES_TUPLES_OK) {
            for (int row = 0; row < PQntuples(r.get()); ++row)
                scores.push_back(ReadScore(r.get(), row));
            if (failed) *failed = false;
        }
        r.reset();
        GiveBack(c);
        return scores;
    }
};

// Builds the pool around a first connection, in a fixed order: connect, create the tables, then
// prepare the statements that name them. Each failure copies the message before closing the
// connection, because the text belongs to it.
std::unique_ptr<PostgresGameStore> PostgresGameStore::Open(const std::string& connection,
                                                           int maxConnections, std::string* error) {
    PGconn* c = PQconnectdb(connection.c_str());
    if (c == nullptr || PQstatus(c) != CONNECTION_OK) {
        if (error) *error = c ? PQerrorMessage(c) : "cannot reach the database";
        if (c) PQfinish(c);
        return nullptr;
    }
    PQsetNoticeProcessor(
        c, [](void*, const char*) {}, nullptr);
    // Processes that start together would race each other's CREATE statements: one at a time.
    const std::string schema = std::string("SELECT pg_advisory_lock(7210041); ") +
                               PostgresSchema() + " SELECT pg_advisory_unlock(7210041);";
    Result r = Exec(c, schema.c_str());
    // PQexec returns the result of the last command it ran. Here that is the unlocking SELECT,
    // which yields rows; an error earlier in the text ends the run and is returned instead.
    const bool ok =
        PQresultStatus(r.get()) == PGRES_TUPLES_OK || PQresultStatus(r.get()) == PGRES_COMMAND_OK;
    if (!ok) {
        if (error) *error = PQerrorMessage(c);
        r.reset();
        // Closing the connection ends its session, which also releases the advisory lock if the
        // unlock was not reached.
        PQfinish(c);
        return nullptr;
    }
    r.reset();
    if (!Prepare(c, error)) {
        PQfinish(c);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->ConnectionText = connection;
    // At least one, since Borrow must have a place to give out; 0 or -3 becomes 1.
    impl->MaxConnections = maxConnections > 0 ? maxConnections : 1;
    impl->Idle.push_back(c);
    // Counts the connection just placed in Idle. With a maximum of 4, three more can be opened
    // later.
    impl->Open = 1;
    return std::unique_ptr<PostgresGameStore>(new PostgresGameStore(std::move(impl)));
}

PostgresGameStore::PostgresGameStore(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
PostgresGameStore::~PostgresGameStore() = default;

// The values stand in the order of $1 to $8. All of them are strings, so a swapped pair would
// still compile.
StoreStatus PostgresGameStore::AddInstallation(const InstallationRecord& r) {
    return m_Impl->Command(
        kInsertInstallation,
        std::array<std::string, 8>{r.InstallationID, r.SecretKey, r.DeviceTokenDigest, r.DeviceUdid,
                                   r.AppID, r.AppVersion, r.AppPlatform, Number(r.CreatedAtMs)});
}

// False because this statement selects no session column.
TokenLookup PostgresGameStore::FindDeviceToken(const std::string& digest) {
    return m_Impl->FindToken(kFindDeviceToken, digest, false);
}

// The order follows the numbering in kStartSession, where $2 is the token digest and $3 the
// installation. An unknown installation updates no row, so nothing is inserted and the final true
// reports NotFound.
StoreStatus PostgresGameStore::StartSession(const SessionRecord& r) {
    return m_Impl->Command(kStartSession,
                           std::array<std::string, 12>{
                               r.SessionID, r.SessionTokenDigest, r.InstallationID, r.NetworkStatus,
                               r.DeviceModel, r.DeviceVendor, r.ScreenWidth, r.OsVersion, r.Locale,
                               r.ScreenHeight, r.OsName, Number(r.StartedAtMs)},
                           true);
}

TokenLookup PostgresGameStore::FindSessionToken(const std::string& digest) {
    return m_Impl->FindToken(kFindSessionToken, digest, true);
}

// Numbers are written as decimal text and flags as "1" or "0", in the order of $1 to $13.
StoreStatus PostgresGameStore::AddScore(const ScoreRecord& r) {
    return m_Impl->Command(
        kInsertScore,
        std::array<std::string, 13>{
            r.InstallationID, r.SessionID, Number(r.DeckID), Number(r.DeckTypeID), Number(r.TimeMs),
            Number(r.Points), Number(r.NumberSuits), Number(r.Moves), r.Platform,
            r.Success ? "1" : "0", r.IsDebug ? "1" : "0", Number(r.ReceivedAtMs), r.Day});
}

std::vector<ScoreRecord> PostgresGameStore::ScoresOfDeal(int deckID, bool* failed) {
    return m_Impl->Scores(kScoresOfDeal, Number(deckID), failed);
}

std::vector<ScoreRecord> PostgresGameStore::ScoresOfDay(const std::string& day, bool* failed) {
    return m_Impl->Scores(kScoresOfDay, day, failed);
}

}  // namespace quillory::lindrel::server
