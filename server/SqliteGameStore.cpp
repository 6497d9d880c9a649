/*
 * Stores installations, sessions and scores in an SQLite file and looks up tokens and scores in
 * it. A write is wrapped as a function, queued, and run by the single writer thread inside a
 * shared transaction, while the caller blocks until its outcome is known. A read runs on the
 * calling thread with a connection borrowed from a pool. Each connection keeps its own prepared
 * statements, so a statement has to be reset after use before the connection serves the next job.
 * Open prepares the file and its tables before the writer thread starts.
 */
#include "server/SqliteGameStore.h"

#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/GameSchema.h"

namespace quillory::lindrel::server {

namespace {

// One connection with the statements prepared on it, kept for its life.
class Connection {
public:
    Connection() = default;
    // A copy would finalize the same statements and close the same handle twice.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // Statements are finalized before the close, since a handle with statements left on it would
    // stay open.
    ~Connection() {
        for (auto& [text, statement] : m_Statements) sqlite3_finalize(statement);
        if (m_Db) sqlite3_close_v2(m_Db);
    }

    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use one at
    // the same time. The writer thread has its own connection, and a reader connection is out of
    // the pool while it is in use.
    bool Open(const std::string& path, bool create, std::string* error) {
        const int flags =
            SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &m_Db, flags, nullptr) != SQLITE_OK) {
            // SQLite usually hands back a handle even when opening fails. It carries the error
            // text, and it stays in m_Db for the destructor to close.
            if (error) *error = m_Db ? sqlite3_errmsg(m_Db) : "cannot open the database";
            return false;
        }
        sqlite3_extended_result_codes(m_Db, 1);
        // Another connection or process may hold the lock; SQLite retries for up to 10 seconds
        // before it reports busy.
        sqlite3_busy_timeout(m_Db, 10000);
        // This setting belongs to the connection and not to the file, so every opened connection
        // has to make it again.
        return Execute("PRAGMA foreign_keys=ON", error);
    }

    // Unlike Statement, sqlite3_exec accepts several statements in one text and caches nothing,
    // which suits setup work. The message it allocates must be freed with sqlite3_free, which
    // accepts null.
    bool Execute(const char* sql, std::string* error = nullptr) {
        char* message = nullptr;
        if (sqlite3_exec(m_Db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            if (error) *error = message ? message : sqlite3_errmsg(m_Db);
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    // The statement for `sql`, prepared once and reset for this use; null when it does not
    // prepare.
    sqlite3_stmt* Statement(const char* sql) {
        // The map compares the pointer and not the characters. Callers must pass constants that
        // live as long as the connection; a reused buffer with new text would find the statement
        // of the old text.
        auto it = m_Statements.find(sql);
        if (it != m_Statements.end()) {
            // A reset keeps the old parameter values, so they are cleared separately; otherwise a
            // parameter left unbound would repeat the value of the previous use.
            sqlite3_reset(it->second);
            sqlite3_clear_bindings(it->second);
            return it->second;
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(m_Db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
            SQLITE_OK)
            return nullptr;
        // Only a statement that prepared is kept, so a failed one is tried afresh at the next
        // call.
        m_Statements.emplace(sql, statement);
        return statement;
    }

    // Runs a statement without parameters or rows through the prepared cache: the
    // transaction and savepoint statements of every group of writes are parsed once.
    bool Run(const char* sql) {
        sqlite3_stmt* statement = Statement(sql);
        if (statement == nullptr) return false;
        const int rc = sqlite3_step(statement);
        // The result code is taken before the reset, which ends the execution and leaves the
        // statement ready for its next use.
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    }

    sqlite3* Db() const { return m_Db; }

private:
    sqlite3* m_Db = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> m_Statements;
};

void BindText(sqlite3_stmt* s, int i, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so `text` need not outlive the call. Parameter
    // numbers start at 1.
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* s, int i) {
    // The text is fetched before its byte count, the order SQLite asks for so that the count fits
    // the UTF-8 form. A NULL column reads as an empty string.
    const unsigned char* text = sqlite3_column_text(s, i);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(s, i)))
                : std::string();
}

// Runs a statement that returns no rows.
bool Done(sqlite3_stmt* s) {
    if (s == nullptr) return false;
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

// The column numbers follow the SELECT lists of kScoresOfDeal and kScoresOfDay, so those two lists
// and this function must change together. Columns count from 0, parameters from 1: the day is
// bound as 13 in AddScore and read here as 12.
ScoreRecord ReadScore(sqlite3_stmt* s) {
    ScoreRecord score;
    score.InstallationID = ColumnText(s, 0);
    score.SessionID = ColumnText(s, 1);
    score.DeckID = sqlite3_column_int(s, 2);
    score.DeckTypeID = sqlite3_column_int(s, 3);
    score.TimeMs = sqlite3_column_int(s, 4);
    score.Points = sqlite3_column_int(s, 5);
    score.NumberSuits = sqlite3_column_int(s, 6);
    score.Moves = sqlite3_column_int(s, 7);
    score.Platform = ColumnText(s, 8);
    score.Success = sqlite3_column_int(s, 9) != 0;
    score.IsDebug = sqlite3_column_int(s, 10) != 0;
    score.ReceivedAtMs = sqlite3_column_int64(s, 11);
    score.Day = ColumnText(s, 12);
    return score;
}

constexpr const char* kInsertInstallation =
    "INSERT INTO installations (installation_id, secret_key, device_token_digest, device_udid, "
    "app_id, app_version, app_platform, created_at_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
constexpr const char* kFindDeviceToken =
    "SELECT installation_id, secret_key FROM installations WHERE device_token_digest = ?1";
constexpr const char* kInsertSession =
    "INSERT INTO sessions (session_id, installation_id, network_status, device_model, "
    "device_vendor, screen_width, os_version, locale, screen_height, os_name, started_at_ms) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)";
// An installation row holds one session digest, so starting a session overwrites the previous one
// and the old session token is no longer found.
constexpr const char* kMakeSessionCurrent =
    "UPDATE installations SET session_id = ?1, session_token_digest = ?2 "
    "WHERE installation_id = ?3";
constexpr const char* kFindSessionToken =
    "SELECT installation_id, secret_key, session_id FROM installations "
    "WHERE session_token_digest = ?1";
constexpr const char* kInsertScore =
    "INSERT INTO scores (installation_id, session_id, deck_id, deck_type_id, time_ms, points, "
    "number_suits, moves, platform, success, is_debug, received_at_ms, day) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)";
// score_id settles the sequence of reports received in the same millisecond.
constexpr const char* kScoresOfDeal =
    "SELECT installation_id, session_id, deck_id, deck_type_id, time_ms, points, number_suits, "
    "moves, platform, success, is_debug, received_at_ms, day FROM scores WHERE deck_id = ?1 "
    "ORDER BY received_at_ms, score_id";
constexpr const char* kScoresOfDay =
    "SELECT installation_id, session_id, deck_id, deck_type_id, time_ms, points, number_suits, "
    "moves, platform, success, is_debug, received_at_ms, day FROM scores WHERE day = ?1 "
    "ORDER BY received_at_ms, score_id";

// The outcome of one queued write.
using WriteFn = std::function<StoreStatus(Connection&)>;
// The caller waits on the future of Result, so the writer must set it exactly once for every job
// it takes from the queue.
struct WriteJob {
    WriteFn Apply;
    std::promise<StoreStatus> Result;
};

}  // namespace

struct SqliteGameStore::Impl {
    std::string Path;
    Connection Writer;
    std::mutex QueueMutex;
    std::condition_variable QueueReady;
    std::deque<WriteJob> Queue;  // guarded by QueueMutex
    bool Stopping = false;       // guarded by QueueMutex
    std::thread WriterThread;

    std::mutex ReadersMutex;
    std::vector<std::unique_ptr<Connection>> Readers;  // idle ones; guarded by ReadersMutex

    ~Impl() {
        {
            // The flag is set under the mutex so that the writer cannot test it, miss the change
            // and then sleep through the notification. The join keeps the connection and the queue
            // alive until the thread has finished.
            std::lock_guard lock(QueueMutex);
            Stopping = true;
        }
        QueueReady.notify_all();
        if (WriterThread.joinable()) WriterThread.join();
    }

    // Returns only after the writer has answered, which is why the functions passed in may capture
    // the caller's record by reference. Once stopping has begun, a write is refused without being
    // queued.
    StoreStatus Write(WriteFn apply) {
        WriteJob job{std::move(apply), {}};
        // The future has to be taken before the job, with its promise, is moved into the queue.
        std::future<StoreStatus> result = job.Result.get_future();
        {
            std::lock_guard lock(QueueMutex);
            if (Stopping) return StoreStatus::Failed;
            Queue.push_back(std::move(job));
        }
        QueueReady.notify_one();
        return result.get();
    }

    // Takes what has queued, commits it as one transaction, answers each write.
    void RunWriter() {
        // Larger groups would hold the answers of the first writes longer than a flush takes.
        constexpr std::size_t kMaxGroup = 512;
        std::vector<WriteJob> group;
        std::vector<StoreStatus> outcomes;
        while (true) {
            group.clear();
            {
                std::unique_lock lock(QueueMutex);
                QueueReady.wait(lock, [&] { return Stopping || !Queue.empty(); });
                // The wait also ends on Stopping, so an empty queue here means shutdown. Writes
                // queued before the stop are still carried out, because the thread leaves only
                // when none remain.
                if (Queue.empty()) return;
                // With 600 writes waiting, this round takes 512 and the next one 88. Jobs are
                // moved out under the lock, and the database work happens after it is released.
                while (!Queue.empty() && group.size() < kMaxGroup) {
                    group.push_back(std::move(Queue.front()));
                    Queue.pop_front();
                }
            }
            // Failed is the starting answer, so a BEGIN or SAVEPOINT that does not succeed needs
            // no handling of its own.
            outcomes.assign(group.size(), StoreStatus::Failed);
            // IMMEDIATE takes the write lock at the start, so waiting for another process happens
            // here and not at the first write within the group.
            if (Writer.Run("BEGIN IMMEDIATE")) {
                for (std::size_t i = 0; i < group.size(); ++i) {
                    if (!Writer.Run("SAVEPOINT one_write")) continue;
                    outcomes[i] = group[i].Apply(Writer);
                    // ROLLBACK TO undoes the changes but leaves the savepoint open, so the failing
                    // path needs the RELEASE as well before the next write opens its own.
                    if (outcomes[i] == StoreStatus::Ok)
                        Writer.Run("RELEASE one_write");
                    else
                        Writer.Run("ROLLBACK TO one_write"), Writer.Run("RELEASE one_write");
                }
                // Without a commit nothing of the group is stored, so writes that had reported Ok
                // must answer Failed too. The ROLLBACK ends the transaction, or the next BEGIN
                // would be refused.
                if (!Writer.Run("COMMIT")) {
                    Writer.Run("ROLLBACK");
                    outcomes.assign(group.size(), StoreStatus::Failed);
                }
            }
            // Answers go out only after the commit is settled. From then on a caller may return
            // and its record may be gone, so Apply must not be called again.
            for (std::size_t i = 0; i < group.size(); ++i) group[i].Result.set_value(outcomes[i]);
        }
    }

    // Runs `read` on an idle reader connection (opened when none is idle).
    template <class F>
    auto Read(F read) {
        // The pool's lock is held only to take and return a connection, never during the query, so
        // reads can overlap. The pool grows to the largest number of reads that ran at once, and
        // it does not shrink before the store is destroyed.
        std::unique_ptr<Connection> connection;
        {
            std::lock_guard lock(ReadersMutex);
            if (!Readers.empty()) {
                connection = std::move(Readers.back());
                Readers.pop_back();
            }
        }
        if (!connection) {
            connection = std::make_unique<Connection>();
            // A connection that fails to open is passed on as null, so each `read` function has to
            // accept null. It is not put in the pool, and the next read tries again.
            if (!connection->Open(Path, false, nullptr)) connection.reset();
        }
        // The result must own its data and the statement must be reset by the time `read` returns,
        // because another thread may take the connection right after.
        auto result = read(connection.get());
        if (connection) {
            std::lock_guard lock(ReadersMutex);
            Readers.push_back(std::move(connection));
        }
        return result;
    }
};

std::unique_ptr<SqliteGameStore> SqliteGameStore::Open(const std::string& path, std::string* error,
                                                       Durability durability) {
    auto impl = std::make_unique<Impl>();
    impl->Path = path;
    // The writer opens first and may create the file; readers open later without the create flag
    // and rely on it being there.
    if (!impl->Writer.Open(path, true, error)) return nullptr;
    // FULL: a committed write is on the disk before the answer goes out; NORMAL: it is in the
    // log the operating system holds, which a killed process cannot lose.
    const char* synchronous =
        durability == Durability::Disk ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    // WAL mode is recorded in the file, so readers need not set it. The synchronous level belongs
    // to the connection, and only this one writes.
    if (!impl->Writer.Execute("PRAGMA journal_mode=WAL", error) ||
        !impl->Writer.Execute(synchronous, error) || !impl->Writer.Execute(SqliteSchema(), error))
        return nullptr;
    // The thread keeps a plain pointer, which stays valid because moving the unique_ptr does not
    // move the Impl. It starts last, since until then this thread uses the Writer connection
    // itself; on the early returns there is no thread to join.
    Impl* raw = impl.get();
    impl->WriterThread = std::thread([raw] { raw->RunWriter(); });
    return std::unique_ptr<SqliteGameStore>(new SqliteGameStore(std::move(impl)));
}

namespace {

// The owner of a token digest through one of the two token queries: the installation and its
// secret, and with `withSession` the session the token belongs to (the query's third column).
TokenLookup LookUpToken(Connection* c, const char* query, const std::string& digest,
                        bool withSession) {
    // NotFound is set only when the query ran to its end without a row. A missing connection, a
    // failed prepare or a failed step returns the Status that TokenLookup starts with, so a caller
    // can tell an unknown token from a store that could not answer.
    TokenLookup lookup;
    sqlite3_stmt* s = c ? c->Statement(query) : nullptr;
    if (s == nullptr) return lookup;
    BindText(s, 1, digest);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        lookup.Status = StoreStatus::Ok;
        lookup.Owner.InstallationID = ColumnText(s, 0);
        lookup.Owner.SecretKey = ColumnText(s, 1);
        if (withSession) lookup.Owner.SessionID = ColumnText(s, 2);
    } else if (rc == SQLITE_DONE) {
        lookup.Status = StoreStatus::NotFound;
    }
    // Reset comes after the columns are copied, since their pointers end with it; it also ends the
    // read, so an idle connection does not hold on to an old snapshot.
    sqlite3_reset(s);
    return lookup;
}

}  // namespace

SqliteGameStore::SqliteGameStore(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
// Defined here, where Impl is a complete type, as unique_ptr needs for its deletion.
SqliteGameStore::~SqliteGameStore() = default;

StoreStatus SqliteGameStore::AddInstallation(const InstallationRecord& r) {
    return m_Impl->Write([&r](Connection& c) {
        sqlite3_stmt* s = c.Statement(kInsertInstallation);
        if (s == nullptr) return StoreStatus::Failed;
        BindText(s, 1, r.InstallationID);
        BindText(s, 2, r.SecretKey);
        BindText(s, 3, r.DeviceTokenDigest);
        BindText(s, 4, r.DeviceUdid);
        BindText(s, 5, r.AppID);
        BindText(s, 6, r.AppVersion);
        BindText(s, 7, r.AppPlatform);
        sqlite3_bind_int64(s, 8, r.CreatedAtMs);
        return Done(s) ? StoreStatus::Ok : StoreStatus::Failed;
    });
}

TokenLookup SqliteGameStore::FindDeviceToken(const std::string& digest) {
    return m_Impl->Read(
        [&digest](Connection* c) { return LookUpToken(c, kFindDeviceToken, digest, false); });
}

// The update and the insert stand or fall together: a status other than Ok makes the writer roll
// back the savepoint, so an installation never points to a session whose row was not stored.
StoreStatus SqliteGameStore::StartSession(const SessionRecord& r) {
    return m_Impl->Write([&r](Connection& c) {
        sqlite3_stmt* update = c.Statement(kMakeSessionCurrent);
        if (update == nullptr) return StoreStatus::Failed;
        BindText(update, 1, r.SessionID);
        BindText(update, 2, r.SessionTokenDigest);
        BindText(update, 3, r.InstallationID);
        if (!Done(update)) return StoreStatus::Failed;
        // The count is that of the latest finished change on this connection, so it is read before
        // the insert runs. Zero means that no installation has this id.
        if (sqlite3_changes(c.Db()) == 0) return StoreStatus::NotFound;
        sqlite3_stmt* s = c.Statement(kInsertSession);
        if (s == nullptr) return StoreStatus::Failed;
        BindText(s, 1, r.SessionID);
        BindText(s, 2, r.InstallationID);
        BindText(s, 3, r.NetworkStatus);
        BindText(s, 4, r.DeviceModel);
        BindText(s, 5, r.DeviceVendor);
        BindText(s, 6, r.ScreenWidth);
        BindText(s, 7, r.OsVersion);
        BindText(s, 8, r.Locale);
        BindText(s, 9, r.ScreenHeight);
        BindText(s, 10, r.OsName);
        sqlite3_bind_int64(s, 11, r.StartedAtMs);
        return Done(s) ? StoreStatus::Ok : StoreStatus::Failed;
    });
}

TokenLookup SqliteGameStore::FindSessionToken(const std::string& digest) {
    return m_Impl->Read(
        [&digest](Connection* c) { return LookUpToken(c, kFindSessionToken, digest, true); });
}

StoreStatus SqliteGameStore::AddScore(const ScoreRecord& r) {
    return m_Impl->Write([&r](Connection& c) {
        // The bind numbers follow the column list of kInsertScore; a new column needs its place in
        // both.
        sqlite3_stmt* s = c.Statement(kInsertScore);
        if (s == nullptr) return StoreStatus::Failed;
        BindText(s, 1, r.InstallationID);
        BindText(s, 2, r.SessionID);
        sqlite3_bind_int(s, 3, r.DeckID);
        sqlite3_bind_int(s, 4, r.DeckTypeID);
        sqlite3_bind_int(s, 5, r.TimeMs);
        sqlite3_bind_int(s, 6, r.Points);
        sqlite3_bind_int(s, 7, r.NumberSuits);
        sqlite3_bind_int(s, 8, r.Moves);
        BindText(s, 9, r.Platform);
        sqlite3_bind_int(s, 10, r.Success ? 1 : 0);
        sqlite3_bind_int(s, 11, r.IsDebug ? 1 : 0);
        sqlite3_bind_int64(s, 12, r.ReceivedAtMs);
        BindText(s, 13, r.Day);
        return Done(s) ? StoreStatus::Ok : StoreStatus::Failed;
    });
}

namespace {

template <class Bind>
std::vector<ScoreRecord> QueryScores(Connection* c, const char* sql, Bind bind, bool* failed) {
    std::vector<ScoreRecord> scores;
    // Starts as failed so that the early return for a missing connection or statement reports it.
    // An error partway returns the rows read so far with `failed` set, so callers must check the
    // flag and not just an empty list.
    if (failed) *failed = true;
    sqlite3_stmt* s = c ? c->Statement(sql) : nullptr;
    if (s == nullptr) return scores;
    bind(s);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) scores.push_back(ReadScore(s));
    sqlite3_reset(s);
    if (failed) *failed = rc != SQLITE_DONE;
    return scores;
}

}  // namespace

// `failed` may be null when the caller does not need to tell an error from a deal without reports.
// Capturing by reference works because Read calls the function before it returns.
std::vector<ScoreRecord> SqliteGameStore::ScoresOfDeal(int deckID, bool* failed) {
    return m_Impl->Read([&](Connection* c) {
        return QueryScores(
            c, kScoresOfDeal, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 1, deckID); }, failed);
    });
}

std::vector<ScoreRecord> SqliteGameStore::ScoresOfDay(const std::string& day, bool* failed) {
    return m_Impl->Read([&](Connection* c) {
        return QueryScores(
            c, kScoresOfDay, [&](sqlite3_stmt* s) { BindText(s, 1, day); }, failed);
    });
}

}  // namespace quillory::lindrel::server
