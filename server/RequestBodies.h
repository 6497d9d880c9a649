#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillory::lindrel::server {

// The bodies the game posts, read strictly: every member present with its type, strings of
// printable text within their length, numbers integers in range. Unknown members are ignored.
// A body that fails is answered 422, `why` saying which member failed.

struct RegisterDeviceBody {
    std::string AppVersion, AppPlatform, DeviceUdid, AppID;
};
struct StartSessionBody {
    std::string NetworkStatus, DeviceModel, DeviceVendor, ScreenWidth, OsVersion, Locale,
        ScreenHeight, OsName;
};
struct ScoreBody {
    int DeckID = 0;
    int DeckTypeID = 0;  // 1 normal, 2 daily challenge
    int Time = 0;        // milliseconds, not negative
    int Points = 0;
    int NumberSuits = 0;  // 1, 2 or 4
    int Moves = 0;        // not negative
    std::string Platform;
    bool Success = false;
    bool IsDebug = false;
};

std::optional<RegisterDeviceBody> ReadRegisterDevice(std::string_view body, std::string* why);
std::optional<StartSessionBody> ReadStartSession(std::string_view body, std::string* why);
std::optional<ScoreBody> ReadScore(std::string_view body, std::string* why);

}  // namespace quillory::lindrel::server
