#pragma once

#include <string>
#include <string_view>

namespace brackenkit::essentials {

// The device facts a native plug-in gives on a phone, found here from the
// desktop's own settings.
class NativeTools {
public:
    // The user's language, lower-case ("en", "he"): from LC_ALL, then
    // LC_MESSAGES, then LANG (the first one set and not "C"/"POSIX"), else the
    // locale library's default locale. Old codes are replaced: "iw" by "he",
    // "in" by "id".
    static std::string GetLanguageCode();
    // The user's country, lower-case ("us", "gb"), from the same settings;
    // "" when they name none.
    static std::string GetCountryCode();
    // The device id: HMAC-SHA256 of the machine id (/etc/machine-id, else
    // /var/lib/dbus/machine-id) under the device-id key, as 64 lower-case hex
    // digits. The raw machine id never leaves this function. "" when the
    // machine has no id.
    static std::string GetUDIDCode();
    // Opens the given address with the platform's address opener.
    static void OpenAppRater(const std::string& appID);

    // The device-id key: a setting with a built-in default, so ids differ
    // from those other programs derive from the same machine id.
    static void SetDeviceIdKey(std::string key);
    static const std::string& DeviceIdKey();

    // Pieces exposed for tests.
    // Language and country parsed from one locale name ("pt_BR.UTF-8@euro").
    struct Locale {
        std::string language;
        std::string country;
    };
    static Locale ParseLocale(std::string_view name);
    // Lower-cases code and replaces the old codes "iw" and "in".
    static std::string NormalizeCode(std::string_view code);
    static std::string DeviceIdFor(std::string_view machineId, std::string_view key);
    // Where GetUDIDCode reads the machine id; tests point it at a file of their own.
    static void SetMachineIdPaths(std::string primary, std::string fallback);
    // Where OpenAppRater sends addresses; unset, it runs "xdg-open".
    static void SetAddressOpener(void (*opener)(const std::string& address));
};

}  // namespace brackenkit::essentials
