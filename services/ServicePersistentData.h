#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/Record.h"
#include "essentials/collections/UDictionary.h"
#include "essentials/persistence/PersistentDataHelper.h"
#include "services/DataKey.h"
#include "services/ServiceRequest.h"

namespace brackenkit::gameservices {

using ServiceTokenDictionary = essentials::UDictionary<TokenType, std::string>;

// The tokens of the game-services client, one per token type ("nil" until the backend gave
// one). The file holds the record's JSON sealed with authenticated encryption under a key kept
// outside the data folder (see SealedData.h), not the scramble of the other data files: a file
// that does not open under the key, or was changed, loads as a fresh record.
class ServicePersistentData final : public essentials::PersistentDataHelper<ServicePersistentData> {
public:
    static constexpr const char* Nil = "nil";

    ServicePersistentData();

    // Reads persistent folder + "/" + fileName + ".dat" sealed under `key`; a fresh record
    // when there is no such file or it does not open. May run on any thread (the record it
    // gives is then handed to the main thread).
    static ServicePersistentData Load(std::string_view fileName,
                                      std::shared_ptr<const DataKey> key);
    // The same from a full path.
    static ServicePersistentData LoadPath(const std::string& path,
                                          std::shared_ptr<const DataKey> key);

    const std::string& GetToken(TokenType type) const;
    // Stores the token and saves the record at once.
    void SetToken(TokenType type, std::string token);

    // Seals the JSON and hands it to the data-file writer. Never writes a plain debug copy,
    // whatever `debugMode` says: the record holds credentials. Without a key nothing is written.
    void Save(bool debugMode) override;

    // The sealed bytes the record saves (tests check what reaches the disk).
    std::optional<std::string> SealedForm() const;

    friend constexpr auto RecordFields(std::type_identity<ServicePersistentData>) {
        return std::tuple{
            quillory::engine::json::Field{"_Tokens", &ServicePersistentData::m_Tokens}};
    }

private:
    ServiceTokenDictionary m_Tokens;
    std::shared_ptr<const DataKey> m_Key;
};

}  // namespace brackenkit::gameservices
