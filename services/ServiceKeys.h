#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brackenkit::gameservices {

// The credentials of a successful registration; held in memory only.
struct InstallationKey {
    std::optional<std::string> InstallationID;
    std::optional<std::string> SecretKey;
};

// The session a successful session start opened.
struct SessionKey {
    std::optional<std::string> SessionID;
};

// The members of a registration's answer, read by name; none when the body is not a JSON
// object or a member that is present is not a string. Members that are absent stay empty.
std::optional<InstallationKey> ParseInstallationKey(std::string_view body);
std::optional<SessionKey> ParseSessionKey(std::string_view body);

// Whether the key can sign tokens: both members present and usable as credentials.
bool IsUsable(const InstallationKey& key);
bool IsUsable(const SessionKey& key);

}  // namespace brackenkit::gameservices
