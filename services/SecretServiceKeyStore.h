#pragma once

#include "services/IKeyStore.h"

namespace brackenkit::gameservices {

// The key in the desktop's secret store (the freedesktop Secret Service), under the
// attributes application "lindrel" and purpose "ServiceData". Unavailable when the session
// has no message bus (DBUS_SESSION_BUS_ADDRESS unset: no bus is started for the lookup) or no
// secret service answers on it.
class SecretServiceKeyStore final : public IKeyStore {
public:
    Lookup Load() override;
    bool Store(const DataKey& key) override;
    std::string_view Name() const override { return "secret service"; }
};

}  // namespace brackenkit::gameservices
