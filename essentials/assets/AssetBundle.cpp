/*
 * Reads and writes a single-file asset container: a 16-byte header, an index of names with offsets
 * and sizes, then the asset bytes. Opening checks and loads only the index and keeps the file
 * open, so that each asset's bytes are read when first requested and then shared from a cache. The
 * writer collects assets in memory and builds the same little-endian layout as one string.
 */
#include "essentials/assets/AssetBundle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace brackenkit::essentials {
namespace {

// The index must fit in memory comfortably; a count beyond this is a damaged file.
constexpr std::uint32_t kMaxAssets = 1u << 20;
// Shared by the reader and the writer, so a name the writer accepts is within the reader's limit
// too.
constexpr std::uint32_t kMaxNameLength = 4096;

// Repeats pread until the whole range has arrived, since one call may return less. An error or the
// end of the file gives false, possibly with part of the buffer filled; a size of 0 succeeds
// without reading.
bool ReadAt(int fd, void* out, std::size_t size, std::uint64_t offset) {
    auto* p = static_cast<char*>(out);
    while (size > 0) {
        ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

template <class U>
U FromLittleEndian(const unsigned char* p) {
    U v = 0;
    // Goes from the last byte down, so the result does not depend on the machine's byte order:
    // bytes 34 12 (hex) give 0x12, then 0x1234.
    for (std::size_t i = sizeof(U); i-- > 0;) v = static_cast<U>((v << 8) | p[i]);
    return v;
}

template <class U>
void AppendLittleEndian(std::string& out, U v) {
    for (std::size_t i = 0; i < sizeof(U); ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::unique_ptr<AssetBundle> AssetBundle::Open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    // The bundle owns the descriptor from here on, so every early return below closes it through
    // the destructor.
    bundle->m_File = fd;
    bundle->m_Path = path;

    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);

    unsigned char header[16];
    if (!ReadAt(fd, header, sizeof header, 0)) return nullptr;
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return nullptr;
    if (FromLittleEndian<std::uint32_t>(header + 8) != kVersion) return nullptr;
    const auto count = FromLittleEndian<std::uint32_t>(header + 12);
    if (count > kMaxAssets) return nullptr;

    std::uint64_t at = sizeof header;
    for (std::uint32_t i = 0; i < count; ++i) {
        unsigned char lengthBytes[4];
        if (!ReadAt(fd, lengthBytes, 4, at)) return nullptr;
        const auto nameLength = FromLittleEndian<std::uint32_t>(lengthBytes);
        // Checked before the name is allocated, so a damaged length cannot ask for a huge buffer.
        if (nameLength == 0 || nameLength > kMaxNameLength) return nullptr;
        std::string name(nameLength, '\0');
        unsigned char place[16];
        if (!ReadAt(fd, name.data(), nameLength, at + 4) ||
            !ReadAt(fd, place, sizeof place, at + 4 + nameLength))
            return nullptr;
        Entry entry{FromLittleEndian<std::uint64_t>(place),
                    FromLittleEndian<std::uint64_t>(place + 8)};
        // Subtracting avoids the overflow that offset + size could have. In a 100-byte file,
        // offset 90 with size 10 passes and size 11 fails.
        if (entry.offset > fileSize || entry.size > fileSize - entry.offset) return nullptr;
        // A repeated name rejects the whole bundle.
        if (!bundle->m_Index.emplace(name, entry).second) return nullptr;
        bundle->m_Order.push_back(std::move(name));
        at += 4 + nameLength + sizeof place;
    }
    return bundle;
}

AssetBundle::~AssetBundle() {
    if (m_File >= 0) ::close(m_File);
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return m_Index.find(assetName) != m_Index.end();
}

std::vector<std::string> AssetBundle::AssetNames() const {
    return m_Order;
}

std::shared_ptr<const Asset> AssetBundle::LoadAsset(std::string_view assetName) {
    auto entry = m_Index.find(assetName);
    if (entry == m_Index.end()) return nullptr;
    if (auto loaded = m_Loaded.find(entry->first); loaded != m_Loaded.end()) return loaded->second;
    auto asset = std::make_shared<Asset>();
    asset->name = entry->first;
    asset->bytes.resize(entry->second.size);
    if (!ReadAt(m_File, asset->bytes.data(), asset->bytes.size(), entry->second.offset))
        return nullptr;
    // Stored only after a complete read, so a failed load is tried again on the next call.
    m_Loaded.emplace(entry->first, asset);
    return asset;
}

// A refused asset leaves the writer unchanged; the reason is written only when `why` is not null.
bool AssetBundleWriter::Add(std::string name, std::string bytes, std::string* why) {
    if (name.empty() || name.size() > kMaxNameLength) {
        if (why) *why = "an asset name must have 1 to 4096 bytes";
        return false;
    }
    if (m_Assets.count(name)) {
        if (why) *why = "two assets named \"" + name + "\"";
        return false;
    }
    m_Assets.emplace(std::move(name), std::move(bytes));
    return true;
}

std::string AssetBundleWriter::Build() const {
    std::uint64_t indexSize = 0;
    for (const auto& [name, bytes] : m_Assets) indexSize += 4 + name.size() + 16;
    std::string out(AssetBundle::kMagic, sizeof AssetBundle::kMagic);
    AppendLittleEndian(out, AssetBundle::kVersion);
    AppendLittleEndian(out, static_cast<std::uint32_t>(m_Assets.size()));
    // Asset bytes start right after the header and index. One asset "a" of 3 bytes has an index of
    // 4 + 1 + 16 = 21 bytes, so its offset is 37 and the result is 40 bytes long.
    std::uint64_t offset = 16 + indexSize;
    for (const auto& [name, bytes] : m_Assets) {
        AppendLittleEndian(out, static_cast<std::uint32_t>(name.size()));
        out.append(name);
        AppendLittleEndian(out, offset);
        AppendLittleEndian(out, static_cast<std::uint64_t>(bytes.size()));
        offset += bytes.size();
    }
    // Must visit the assets in the same order as the index loop, or the offsets written there
    // would point at the wrong bytes.
    for (const auto& [name, bytes] : m_Assets) out.append(bytes);
    return out;
}

}  // namespace brackenkit::essentials
