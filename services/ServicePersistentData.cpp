/*
 * Keeps one token per type and carries the table to and from a sealed file. Loading takes the
 * bytes through Unseal and FromJson into a record; saving goes back through ToJson and Seal to the
 * shared DataFileWriter. SetToken saves the whole record on each call. A record with an empty path
 * or no key writes nothing.
 */
#include "services/ServicePersistentData.h"

#include <fstream>
#include <sstream>

#include "essentials/persistence/DataFileWriter.h"
#include "essentials/persistence/DataFiles.h"
#include "services/SealedData.h"

namespace brackenkit::gameservices {

namespace {

// The bytes the file will hold: a pending write's, else the disk's.
std::optional<std::string> StoredBytes(const std::string& path) {
    // A submitted write may not have reached the disk yet, so its content goes first; the file
    // could still hold older tokens.
    if (auto pending = essentials::DataFileWriter::Shared().PendingContent(path)) {
        if (pending->IsDataFile()) return std::nullopt;  // not a sealed file
        return std::string(pending->Text());
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

}  // namespace

ServicePersistentData::ServicePersistentData() {
    m_Tokens.Add(TokenType::NONE, Nil);
    m_Tokens.Add(TokenType::DEVICE, Nil);
    m_Tokens.Add(TokenType::SESSION, Nil);
}

ServicePersistentData ServicePersistentData::Load(std::string_view fileName,
                                                  std::shared_ptr<const DataKey> key) {
    return LoadPath(essentials::datafiles::PathFor(fileName, Extension()), std::move(key));
}

// No key, no file, a failed unseal and bad JSON all end in the fresh record, and the caller is not
// told which it was.
ServicePersistentData ServicePersistentData::LoadPath(const std::string& path,
                                                      std::shared_ptr<const DataKey> key) {
    ServicePersistentData record;
    if (key) {
        std::optional<std::string> bytes = StoredBytes(path);
        std::optional<std::string> json = bytes ? Unseal(*bytes, *key) : std::nullopt;
        // Parsed into a record of its own, so a parse that fails halfway leaves no partly read
        // tokens in the result.
        ServicePersistentData read;
        if (json && quillory::engine::json::FromJson(*json, read)) {
            // A stored table that lacks a type still answers "nil" for it.
            for (const TokenType type : {TokenType::NONE, TokenType::DEVICE, TokenType::SESSION})
                if (!read.m_Tokens.ContainsKey(type)) read.m_Tokens.Add(type, Nil);
            record = std::move(read);
        }
    }
    // Set after the move above, which would otherwise overwrite both.
    record.SetFilePath(path);
    record.m_Key = std::move(key);
    return record;
}

const std::string& ServicePersistentData::GetToken(TokenType type) const {
    // The method returns a reference, so the fallback for a type without an entry has to outlive
    // the call.
    static const std::string nil = Nil;
    const std::string* token = m_Tokens.Find(type);
    return token != nullptr ? *token : nil;
}

void ServicePersistentData::SetToken(TokenType type, std::string token) {
    m_Tokens[type] = std::move(token);
    Save(false);
}

std::optional<std::string> ServicePersistentData::SealedForm() const {
    if (!m_Key) return std::nullopt;
    return Seal(quillory::engine::json::ToJson(*this), *m_Key);
}

void ServicePersistentData::Save(bool) {
    if (FilePath().empty()) return;
    // When sealing fails nothing is submitted, and what was saved before stays.
    if (std::optional<std::string> sealed = SealedForm())
        essentials::DataFileWriter::Shared().Submit(FilePath(), std::move(*sealed));
}

}  // namespace brackenkit::gameservices
