/*
 * Stores and finds screen parameters by key, with both lookups going through TryGet so that only
 * Get turns a missing key into an exception.
 */
#include "interface/manager/ScreenData.h"

namespace quillory::lindrel {

void ScreenData::Add(std::string_view key, std::any data) {
    // emplace leaves an existing value untouched, so the first one survives the throw.
    if (!m_Data.emplace(std::string(key), std::move(data)).second)
        throw ScreenDataError("[ScreenData] An object is already stored under key '" +
                              std::string(key) + "'");
}

const std::any& ScreenData::Get(std::string_view key) const {
    if (const std::any* found = TryGet(key)) return *found;
    throw ScreenDataError("[ScreenData] No object found for key '" + std::string(key) + "'");
}

const std::any* ScreenData::TryGet(std::string_view key) const {
    auto it = m_Data.find(key);
    return it == m_Data.end() ? nullptr : &it->second;
}

}  // namespace quillory::lindrel
