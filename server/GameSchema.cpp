/*
 * Supplies the SQL script that creates the installations, sessions and scores tables and two
 * indexes on scores, in one variant for SQLite and one for PostgreSQL. Both variants expand the
 * same macro, so their columns stay alike and differ in the score key alone. The pieces are string
 * literals joined at compile time, so the returned pointers stay valid for the whole run and are
 * not freed.
 */
#include "server/GameSchema.h"

namespace quillory::lindrel::server {

namespace {

// SCORE_KEY must be a string literal ending in a comma, because it is pasted right before the
// installation_id column. IF NOT EXISTS lets the script run again, but an existing table is left
// as it is: a column added here does not reach it. Installations comes first because sessions
// refers to it. Its session columns may be null, so a row can exist before its first session;
// UNIQUE accepts many nulls in both engines.
#define LINDREL_SCHEMA_TABLES(SCORE_KEY)                                                  \
    "CREATE TABLE IF NOT EXISTS installations ("                                          \
    " installation_id TEXT PRIMARY KEY,"                                                  \
    " secret_key TEXT NOT NULL,"                                                          \
    " device_token_digest TEXT NOT NULL UNIQUE,"                                          \
    " device_udid TEXT NOT NULL,"                                                         \
    " app_id TEXT NOT NULL,"                                                              \
    " app_version TEXT NOT NULL,"                                                         \
    " app_platform TEXT NOT NULL,"                                                        \
    " created_at_ms BIGINT NOT NULL,"                                                     \
    " session_id TEXT,"                                                                   \
    " session_token_digest TEXT UNIQUE);"                                                 \
    "CREATE TABLE IF NOT EXISTS sessions ("                                               \
    " session_id TEXT PRIMARY KEY,"                                                       \
    " installation_id TEXT NOT NULL REFERENCES installations (installation_id),"          \
    " network_status TEXT NOT NULL, device_model TEXT NOT NULL,"                          \
    " device_vendor TEXT NOT NULL, screen_width TEXT NOT NULL, os_version TEXT NOT NULL," \
    " locale TEXT NOT NULL, screen_height TEXT NOT NULL, os_name TEXT NOT NULL,"          \
    " started_at_ms BIGINT NOT NULL);"                                                    \
    "CREATE TABLE IF NOT EXISTS scores (" SCORE_KEY                                       \
    " installation_id TEXT NOT NULL,"                                                     \
    " session_id TEXT NOT NULL,"                                                          \
    " deck_id INTEGER NOT NULL, deck_type_id INTEGER NOT NULL, time_ms INTEGER NOT NULL," \
    " points INTEGER NOT NULL, number_suits INTEGER NOT NULL, moves INTEGER NOT NULL,"    \
    " platform TEXT NOT NULL, success INTEGER NOT NULL, is_debug INTEGER NOT NULL,"       \
    " received_at_ms BIGINT NOT NULL, day TEXT NOT NULL);"                                \
    "CREATE INDEX IF NOT EXISTS scores_by_deal ON scores (deck_id);"                      \
    "CREATE INDEX IF NOT EXISTS scores_by_day ON scores (day);"

}  // namespace

// In SQLite an INTEGER PRIMARY KEY is the row id itself, so an insert that leaves out score_id
// gets a number.
const char* SqliteSchema() {
    return LINDREL_SCHEMA_TABLES(" score_id INTEGER PRIMARY KEY,");
}

// BIGSERIAL takes score_id from a sequence, which can leave gaps, for instance after an insert
// that was rolled back.
const char* PostgresSchema() {
    return LINDREL_SCHEMA_TABLES(" score_id BIGSERIAL PRIMARY KEY,");
}

#undef LINDREL_SCHEMA_TABLES

}  // namespace quillory::lindrel::server
