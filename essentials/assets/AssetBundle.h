#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brackenkit::essentials {

// A bundle file mapped into memory, read-only; unmapped when its last holder lets go.
class MappedFile;

// One asset of a bundle: its name and its bytes, as stored, viewed in place in the
// mapped bundle file (which the asset keeps mapped for as long as it lives).
struct Asset {
    std::string name;
    std::string_view bytes;
    std::shared_ptr<const MappedFile> file;
};

// An open bundle file (layout in docs/bundles.md), mapped into memory: the index
// is read when the bundle opens; an asset's bytes are never copied, only paged
// in from the file when first read. A bundle file must not be rewritten in place
// while it is open or one of its assets is held (a new file renamed over it is
// fine). Main thread only.
class AssetBundle {
public:
    static constexpr char kMagic[8] = {'L', 'N', 'B', 'U', 'N', 'D', 'L', 'E'};
    static constexpr std::uint32_t kVersion = 1;

    // The bundle at path, or null when the file is missing, unreadable or not
    // a well-formed bundle (bad header, an entry outside the file, a name twice).
    static std::unique_ptr<AssetBundle> Open(const std::string& path);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& Path() const { return m_Path; }
    bool Contains(std::string_view assetName) const;
    // Asset names in index order.
    std::vector<std::string> AssetNames() const;
    // The named asset, or null when the bundle has none (or its bytes cannot
    // be read any more).
    std::shared_ptr<const Asset> LoadAsset(std::string_view assetName);

private:
    struct Entry {
        std::uint64_t offset;
        std::uint64_t size;
    };
    AssetBundle() = default;

    std::string m_Path;
    std::shared_ptr<const MappedFile> m_File;
    std::vector<std::string> m_Order;
    std::map<std::string, Entry, std::less<>> m_Index;
    std::unordered_map<std::string, std::shared_ptr<const Asset>> m_Loaded;
};

// Builds bundle files. Assets are written in name order, so the same folder
// always packs into the same bytes.
class AssetBundleWriter {
public:
    // False (with why) when the name is empty or already added.
    bool Add(std::string name, std::string bytes, std::string* why = nullptr);
    // The whole bundle file.
    std::string Build() const;

private:
    std::map<std::string, std::string> m_Assets;
};

}  // namespace brackenkit::essentials
