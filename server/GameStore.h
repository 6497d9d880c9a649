#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillory::lindrel::server {

// One registration: the credentials it issued and what the device said about itself.
struct InstallationRecord {
    std::string InstallationID;
    std::string SecretKey;
    // SHA-256 of the installation's device token, in hex: how a signed request finds it.
    std::string DeviceTokenDigest;
    std::string DeviceUdid;
    std::string AppID;
    std::string AppVersion;
    std::string AppPlatform;
    std::int64_t CreatedAtMs = 0;
};

// One session start; it replaces the installation's current session.
struct SessionRecord {
    std::string SessionID;
    std::string InstallationID;
    // SHA-256 of the session token, in hex.
    std::string SessionTokenDigest;
    std::string NetworkStatus, DeviceModel, DeviceVendor, ScreenWidth, OsVersion, Locale,
        ScreenHeight, OsName;
    std::int64_t StartedAtMs = 0;
};

// One score report as stored.
struct ScoreRecord {
    std::string InstallationID;
    std::string SessionID;
    int DeckID = 0;
    int DeckTypeID = 0;
    int TimeMs = 0;
    int Points = 0;
    int NumberSuits = 0;
    int Moves = 0;
    std::string Platform;
    bool Success = false;
    bool IsDebug = false;
    std::int64_t ReceivedAtMs = 0;
    // The UTC date it was received on, "YYYY-MM-DD".
    std::string Day;
};

// Who a token belongs to: the installation's credentials and, for a session token, the
// session it names.
struct TokenOwner {
    std::string InstallationID;
    std::string SecretKey;
    std::string SessionID;
};

enum class StoreStatus { Ok, NotFound, Failed };

struct TokenLookup {
    StoreStatus Status = StoreStatus::Failed;
    TokenOwner Owner;
};

// The backend's storage. Every write returns once its transaction is committed (Ok), so an
// answer of 200 is only given for what survives a crash of the server. Safe to call from many
// threads at once; every statement is prepared, no text of a request ever becomes SQL.
class IGameStore {
public:
    virtual ~IGameStore() = default;

    virtual StoreStatus AddInstallation(const InstallationRecord& installation) = 0;
    virtual TokenLookup FindDeviceToken(const std::string& digest) = 0;
    // NotFound when the installation does not exist. The session becomes the installation's
    // current one: the earlier session's token no longer finds it.
    virtual StoreStatus StartSession(const SessionRecord& session) = 0;
    // Only the current session of an installation is found.
    virtual TokenLookup FindSessionToken(const std::string& digest) = 0;
    virtual StoreStatus AddScore(const ScoreRecord& score) = 0;

    // The stored reports of a deal, or of a day, oldest first; `failed` tells a failed query
    // from an empty answer.
    virtual std::vector<ScoreRecord> ScoresOfDeal(int deckID, bool* failed) = 0;
    virtual std::vector<ScoreRecord> ScoresOfDay(const std::string& day, bool* failed) = 0;

    // "sqlite" or "postgresql", for the log.
    virtual std::string_view EngineName() const = 0;
};

}  // namespace quillory::lindrel::server
