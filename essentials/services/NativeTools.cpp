/*
 * Finds the user's language and country, derives a device id and opens addresses on a desktop
 * system. Locale calls go through UserLocale, which parses the environment's locale name or falls
 * back to ICU's default. GetUDIDCode reads a machine id from disk and passes it with the key to
 * DeviceIdFor. The key, the paths and the opener sit in one process-wide Settings object that the
 * setters change, so a setter affects only later calls.
 */
#include "essentials/services/NativeTools.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unicode/locid.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <utility>

extern char** environ;

namespace brackenkit::essentials {
namespace {

struct Settings {
    // Changing this key changes the id of every machine, so ids stored earlier no longer match.
    std::string deviceIdKey = "lindrel-device-id/1";
    std::string machineIdPath = "/etc/machine-id";
    std::string machineIdFallback = "/var/lib/dbus/machine-id";
    void (*opener)(const std::string&) = nullptr;
};

Settings& Current() {
    static Settings settings;
    return settings;
}

// The locale name the user chose for messages: the first of these set, in
// the order the C library itself honours them.
std::string UserLocaleName() {
    // A "C" or "POSIX" value names no language, so the search goes on: LC_ALL=C with
    // LANG=de_DE.UTF-8 gives "de_DE.UTF-8".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        std::string_view name(value);
        if (name == "C" || name == "POSIX" || name.starts_with("C.")) continue;
        return std::string(name);
    }
    return {};
}

NativeTools::Locale UserLocale() {
    std::string name = UserLocaleName();
    if (!name.empty()) return NativeTools::ParseLocale(name);
    const icu::Locale& fallback = icu::Locale::getDefault();
    return {fallback.getLanguage(), fallback.getCountry()};
}

// A missing or unreadable file gives an empty string, which GetUDIDCode takes as the sign to try
// the next path. Trailing whitespace is cut because any extra byte would change the HMAC.
std::string ReadMachineId(const std::string& path) {
    std::ifstream in(path);
    std::string id;
    std::getline(in, id);
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    return id;
}

void OpenWithDesktop(const std::string& address) {
    pid_t child = 0;
    const char* argv[] = {"xdg-open", address.c_str(), nullptr};
    // The address travels as a single argv entry, so no shell splits it at spaces or "&". If the
    // spawn fails there is no child to wait for, hence the early return.
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return;
    // Reaped in the background: the opener may outlive the call by seconds.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

NativeTools::Locale NativeTools::ParseLocale(std::string_view name) {
    // language[_COUNTRY][.encoding][@modifier]
    name = name.substr(0, name.find_first_of(".@"));
    Locale locale;
    // "pt_BR.UTF-8@euro" is already cut to "pt_BR" and splits into "pt" and "br". Without a
    // separator the whole name is the language and the country stays empty.
    auto separator = name.find_first_of("_-");
    locale.language = NormalizeCode(name.substr(0, separator));
    if (separator != std::string_view::npos)
        locale.country = NormalizeCode(name.substr(separator + 1));
    return locale;
}

std::string NativeTools::NormalizeCode(std::string_view code) {
    std::string out;
    for (char c : code)
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (out == "iw") return "he";
    if (out == "in") return "id";
    return out;
}

std::string NativeTools::GetLanguageCode() {
    // ParseLocale has normalised its result already; this pass is for the ICU fallback, which
    // UserLocale returns as it comes.
    return NormalizeCode(UserLocale().language);
}

std::string NativeTools::GetCountryCode() {
    return NormalizeCode(UserLocale().country);
}

std::string NativeTools::DeviceIdFor(std::string_view machineId, std::string_view key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), digest,
             &length) == nullptr)
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High four bits first, so byte 0x3a becomes "3a"; the 32 bytes of SHA-256 give 64 digits.
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 15]);
    }
    return hex;
}

std::string NativeTools::GetUDIDCode() {
    std::string id = ReadMachineId(Current().machineIdPath);
    if (id.empty()) id = ReadMachineId(Current().machineIdFallback);
    if (id.empty()) return {};
    return DeviceIdFor(id, Current().deviceIdKey);
}

void NativeTools::OpenAppRater(const std::string& appID) {
    if (Current().opener)
        Current().opener(appID);
    else
        OpenWithDesktop(appID);
}

void NativeTools::SetDeviceIdKey(std::string key) {
    Current().deviceIdKey = std::move(key);
}
const std::string& NativeTools::DeviceIdKey() {
    // Refers to the live setting, so a later SetDeviceIdKey changes what a held reference reads.
    return Current().deviceIdKey;
}

void NativeTools::SetMachineIdPaths(std::string primary, std::string fallback) {
    Current().machineIdPath = std::move(primary);
    Current().machineIdFallback = std::move(fallback);
}

void NativeTools::SetAddressOpener(void (*opener)(const std::string&)) {
    Current().opener = opener;
}

}  // namespace brackenkit::essentials
