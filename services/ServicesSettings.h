#pragma once

#include <optional>
#include <string>

namespace brackenkit::gameservices {

// Where the game-services backend is and which certificate to trust for it.
struct ServicesSettings {
    // The base address every request path follows, ending in a slash; empty: the client is off.
    std::string BaseAddress;
    // A certificate file trusted besides the system's (a server's own certificate); may be empty.
    std::string CaFile;
};

// The name of the file in the data folder that may hold the settings, a JSON object
// {"url":"https://...","ca":"/path/cert.pem"} (both members optional).
inline constexpr const char* kServicesSettingsFile = "services.json";

// The settings of this run: the address given on the command line, else the environment
// variable LINDREL_SERVICES_URL, else the data folder's services.json; the certificate comes
// with the address from the same place (LINDREL_SERVICES_CA for the environment).
ServicesSettings ResolveServicesSettings(const std::string& optionUrl, const std::string& optionCa,
                                         const std::string& dataFolder);

// The address as the client uses it (a slash appended when it lacks one), or none with `why`
// set: an https address, or http to a loopback host only (127.0.0.0/8, localhost, [::1]), so
// tokens never cross a network in the clear.
std::optional<std::string> CheckServicesAddress(const std::string& address, std::string* why);

}  // namespace brackenkit::gameservices
