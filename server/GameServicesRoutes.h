#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/GameStore.h"
#include "server/Router.h"

namespace quillory::lindrel::server {

class RemoteConfigFile;

struct GameServicesOptions {
    // The application ids a registration may name.
    std::vector<std::string> AppIDs{"SolitaireLindrel"};
    // What GET /config serves; null: that address answers 404.
    RemoteConfigFile* Config = nullptr;
    // Milliseconds since 1970 (UTC); empty: the system clock.
    std::function<std::int64_t()> NowMs;
};

// Adds the game's addresses: POST /auth/registerdevice/ (no token) issues an installation id
// and its secret; POST /auth/startsession/ (the device token) opens the installation's session;
// POST /game/solitairelindrel/log/score (the session token) stores a score report; GET /config
// serves the remote configuration. Each write is answered 200 only once it is committed.
void AddGameServicesRoutes(Router& router, IGameStore& store, GameServicesOptions options);

// "YYYY-MM-DD" of the UTC date of `ms` since 1970.
std::string UtcDay(std::int64_t ms);

}  // namespace quillory::lindrel::server
