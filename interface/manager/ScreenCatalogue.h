#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interface/manager/ScreenID.h"

namespace quillory::lindrel {

class ScreenData;

// Every screen asset the game can open, with an id to open it under and data it can be
// opened with, so that tools and tests can open each screen without knowing it.
struct ScreenEntry {
    std::string AssetName;
    ScreenID ID;
    // Data a push needs (null when the screen needs none).
    std::function<std::shared_ptr<ScreenData>()> SampleData;
    // The registered operation that closes it ("UIMessageScreen.Close").
    std::string CloseOperation;
};

class ScreenCatalogue {
public:
    static ScreenCatalogue& Shared();

    // Adds the entry, replacing one with the same asset name.
    void Add(ScreenEntry entry);
    const std::vector<ScreenEntry>& Entries() const { return m_Entries; }

private:
    std::vector<ScreenEntry> m_Entries;
};

}  // namespace quillory::lindrel
