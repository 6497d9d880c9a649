#pragma once

#include <string>

#include "services/IKeyStore.h"

namespace brackenkit::gameservices {

// The key in a file only its owner may read (mode 0600, in a folder of mode 0700). A file that
// others could read, or that another user owns, is not trusted: it counts as missing, so a new
// key replaces it.
class KeyFileKeyStore final : public IKeyStore {
public:
    explicit KeyFileKeyStore(std::string path) : m_Path(std::move(path)) {}

    // $XDG_CONFIG_HOME/lindrel/service-data.key, else ~/.config/lindrel/service-data.key;
    // "" when neither variable is set. Outside the data folder on purpose: a copy of the data
    // folder does not carry the key that opens it.
    static std::string DefaultPath();

    Lookup Load() override;
    bool Store(const DataKey& key) override;
    std::string_view Name() const override { return "key file"; }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

}  // namespace brackenkit::gameservices
