/*
 * Turns the JSON answers to a registration and a session start into key structs, and tells whether
 * these hold usable credentials. The two steps are separate: a parse can succeed with members left
 * empty, so IsUsable has to be asked before a key signs anything. The form types hold the JSON
 * member names, which keeps the JSON code out of the header.
 */
#include "services/ServiceKeys.h"

#include <tuple>

#include "engine/json/Record.h"
#include "services/ServiceToken.h"

namespace brackenkit::gameservices {

namespace {

namespace json = quillory::engine::json;

struct InstallationKeyForm {
    std::optional<std::string> InstallationID;
    std::optional<std::string> SecretKey;
    friend constexpr auto RecordFields(std::type_identity<InstallationKeyForm>) {
        return std::tuple{json::Field{"InstallationID", &InstallationKeyForm::InstallationID},
                          json::Field{"SecretKey", &InstallationKeyForm::SecretKey}};
    }
};

struct SessionKeyForm {
    std::optional<std::string> SessionID;
    friend constexpr auto RecordFields(std::type_identity<SessionKeyForm>) {
        return std::tuple{json::Field{"SessionID", &SessionKeyForm::SessionID}};
    }
};

// An absent member and one that IsCredentialText turns down, such as an empty text or one with a
// space, count alike.
bool Usable(const std::optional<std::string>& text) {
    return text.has_value() && IsCredentialText(*text);
}

}  // namespace

std::optional<InstallationKey> ParseInstallationKey(std::string_view body) {
    InstallationKeyForm form;
    if (!json::FromJson(body, form)) return std::nullopt;
    return InstallationKey{std::move(form.InstallationID), std::move(form.SecretKey)};
}

std::optional<SessionKey> ParseSessionKey(std::string_view body) {
    SessionKeyForm form;
    if (!json::FromJson(body, form)) return std::nullopt;
    return SessionKey{std::move(form.SessionID)};
}

bool IsUsable(const InstallationKey& key) {
    return Usable(key.InstallationID) && Usable(key.SecretKey);
}

bool IsUsable(const SessionKey& key) {
    return Usable(key.SessionID);
}

}  // namespace brackenkit::gameservices
