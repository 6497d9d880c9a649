/*
 * Finds the backend's address and vets it, in two steps the caller joins. ResolveServicesSettings
 * picks the first source that names an address and returns it as written, without checking its
 * form. CheckServicesAddress takes such an address, refuses what the client must not use and
 * appends the closing slash. No state is kept between calls; the environment and the settings file
 * are read afresh each time.
 */
#include "services/ServicesSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <tuple>

#include "engine/json/Record.h"

namespace brackenkit::gameservices {

namespace {

namespace json = quillory::engine::json;

// The members of the JSON object. RecordFields is a friend defined inside the class, so it is
// found through its argument's type and not by ordinary lookup.
struct SettingsFile {
    std::string url;
    std::string ca;
    friend constexpr auto RecordFields(std::type_identity<SettingsFile>) {
        return std::tuple{json::Field{"url", &SettingsFile::url},
                          json::Field{"ca", &SettingsFile::ca}};
    }
};

// An unset variable and one set to nothing both come back empty, so the caller tests for one case.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    // The digit test below is what refuses a name that merely starts like a loopback address:
    // "127.0.0.1.example" fails at its first letter.
    if (host.rfind("127.", 0) != 0) return false;
    // A dotted IPv4 address in 127.0.0.0/8: digits and dots only, four parts.
    int dots = 0;
    for (const char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3;
}

}  // namespace

std::optional<std::string> CheckServicesAddress(const std::string& address, std::string* why) {
    auto refuse = [&](const char* text) -> std::optional<std::string> {
        if (why) *why = text;
        return std::nullopt;
    };
    std::string_view rest = address;
    bool secure = false;
    if (rest.rfind("https://", 0) == 0) {
        secure = true;
        rest.remove_prefix(8);
    } else if (rest.rfind("http://", 0) == 0) {
        rest.remove_prefix(7);
    } else {
        return refuse("the address must begin with https://");
    }
    // Bytes from 0x80 up are refused whether char is signed (they are negative, so below 0x20) or
    // unsigned (they are above 0x7f).
    for (const char c : address)
        if (c <= 0x20 || c >= 0x7f) return refuse("the address holds a blank or a control");
    const std::size_t slash = rest.find('/');
    // Without a slash, find gives npos and substr takes all of the rest.
    std::string_view authority = rest.substr(0, slash);
    if (authority.find('@') != std::string_view::npos)
        return refuse("the address must not carry a user name");
    if (authority.find('?') != std::string_view::npos || rest.find('?') != std::string_view::npos ||
        rest.find('#') != std::string_view::npos)
        return refuse("the address must not carry a query or a fragment");
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return refuse("the address's host is not closed");
        // The brackets stay, as IsLoopbackHost compares with "[::1]": "[::1]:8080" gives "[::1]".
        host = host.substr(0, close + 1);
    } else if (const std::size_t colon = host.rfind(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    if (host.empty()) return refuse("the address names no host");
    if (!secure && !IsLoopbackHost(host))
        return refuse("plain http is only for a server on this machine (use https)");
    std::string checked = address;
    if (checked.back() != '/') checked.push_back('/');
    return checked;
}

ServicesSettings ResolveServicesSettings(const std::string& optionUrl, const std::string& optionCa,
                                         const std::string& dataFolder) {
    if (!optionUrl.empty()) return {optionUrl, optionCa};
    // A certificate option outranks the one from the environment or the file, while
    // LINDREL_SERVICES_CA is read only when the address is from the environment too.
    if (std::string url = Environment("LINDREL_SERVICES_URL"); !url.empty())
        return {url, optionCa.empty() ? Environment("LINDREL_SERVICES_CA") : optionCa};
    if (dataFolder.empty()) return {{}, optionCa};
    std::ifstream file(dataFolder + "/" + kServicesSettingsFile);
    // A file that cannot be opened, like one that does not parse below, leaves the address empty,
    // which turns the client off.
    if (!file) return {{}, optionCa};
    std::ostringstream text;
    text << file.rdbuf();
    SettingsFile settings;
    if (!json::FromJson(text.str(), settings)) return {{}, optionCa};
    return {settings.url, optionCa.empty() ? settings.ca : optionCa};
}

}  // namespace brackenkit::gameservices
