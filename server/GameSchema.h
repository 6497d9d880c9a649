#pragma once

namespace quillory::lindrel::server {

// The tables of both engines, created when missing. An installation row carries its current
// session, so a session token of an earlier session finds nothing.
const char* SqliteSchema();
const char* PostgresSchema();

}  // namespace quillory::lindrel::server
