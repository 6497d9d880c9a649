/*
 * Keeps one entry per asset name in a single shared list.
 */
#include "interface/manager/ScreenCatalogue.h"

namespace quillory::lindrel {

ScreenCatalogue& ScreenCatalogue::Shared() {
    static ScreenCatalogue catalogue;
    return catalogue;
}

void ScreenCatalogue::Add(ScreenEntry entry) {
    for (ScreenEntry& existing : m_Entries)
        if (existing.AssetName == entry.AssetName) {
            // Replaced in place, so the entry keeps its position in Entries().
            existing = std::move(entry);
            return;
        }
    m_Entries.push_back(std::move(entry));
}

}  // namespace quillory::lindrel
