#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/HttpServer.h"

namespace quillory::lindrel::server {

// What a command line of lindrel-server asks for.
struct ServerCommand {
    enum class Kind { Serve, ScoresOfDeal, ScoresOfDay };
    Kind What = Kind::Serve;
    std::string Database = "lindrel-server.db";
    HttpServerOptions Http;
    bool Plain = false;
    std::string ConfigFile;
    // --sync normal: SQLite answers once a commit survives a crash of the server process,
    // without waiting for the disk (see docs/server.md).
    bool FlushEachCommit = true;
    std::vector<std::string> AppIDs;
    int DealID = 0;
    std::string Day;
};

// Reads the arguments after the program name; none with `why` set for a line that cannot be
// served: an unknown option, a missing value, --plain off the loopback, a certificate without
// its key, no certificate without --plain, a malformed day.
std::optional<ServerCommand> ParseServerCommand(const std::vector<std::string>& args,
                                                std::string* why);

// Whether `host` is a loopback address (127.0.0.0/8, localhost, ::1).
bool IsLoopback(const std::string& host);

extern const char* const kServerUsage;

}  // namespace quillory::lindrel::server
