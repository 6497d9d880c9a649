#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillory::lindrel::settings {

// What the support mail tells about the player's system.
struct SystemFacts {
    std::string Platform;         // "Linux"
    std::string DeviceModel;      // the machine ("x86_64")
    std::string DeviceName;       // the host's name
    std::string OperatingSystem;  // "Linux 6.1.0"
    std::int64_t MemoryMB = 0;
    std::string Graphics;  // the graphics device's name
};

// The facts of the system this process runs on (graphics: "unknown": the drawing device is
// chosen by the window, which the settings do not see).
SystemFacts ReadSystemFacts();

// `text` as a query value: every byte but the unreserved letters, digits and "-._~" as %XX
// (upper-case hex), so a space is "%20" and line breaks survive a mail client.
std::string PercentEncode(std::string_view text);

// The support mail's subject and body.
std::string SupportSubject(const SystemFacts& facts, std::string_view version);
std::string SupportBody(const SystemFacts& facts);
// "mailto:" + `address` + "?subject=" + subject + "&body=" + body, both encoded.
std::string SupportMailLink(std::string_view address, const SystemFacts& facts,
                            std::string_view version);

// The terms or privacy page (`page`: "/terms-of-service", "/privacy-policy") in `language`:
// the services' base address (empty: the built-in host), without its closing slash, then
// "/game/solitairelindrel/", the language code and the page.
std::string LegalPageUrl(std::string_view servicesAddress, std::string_view language,
                         std::string_view page);

}  // namespace quillory::lindrel::settings
