#pragma once

#include <string>
#include <string_view>

// The signed tokens of the game-services backend, shared by the game's client and the server
// so that both sides compute them the same way.
namespace brackenkit::gameservices {

// The scheme prefix of every token, trailing blank included.
inline constexpr std::string_view kTokenScheme = "QL_V1 ";

// Base64 (with padding) of the 40 lower-case hexadecimal digits of HMAC-SHA1(key, input): 56
// characters. Both texts are taken byte for byte.
std::string ComputeHmac(std::string_view input, std::string_view key);

// "iid=" + the installation id: what the device token signs.
std::string DeviceTokenMessage(std::string_view installationID);
// "iid=" + the installation id + ";sid=" + the session id: what the session token signs.
std::string SessionTokenMessage(std::string_view installationID, std::string_view sessionID);

// The scheme followed by the signature of the message: 62 characters.
std::string DeviceToken(std::string_view installationID, std::string_view secretKey);
std::string SessionToken(std::string_view installationID, std::string_view sessionID,
                         std::string_view secretKey);

// Whether `text` may serve as a credential: 1 to 256 printable 7-bit ASCII characters, so that
// it signs the same bytes on every platform and cannot break a header line.
bool IsCredentialText(std::string_view text);

// Equal texts, compared in a time that does not depend on where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace brackenkit::gameservices
