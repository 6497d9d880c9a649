/*
 * Reads and writes one archive file of named byte blobs. Opening maps the file, checks its 16-byte
 * header and walks the index once, so later lookups use only the in-memory index. A load returns a
 * view into the mapping together with a shared reference that keeps the mapping alive. The writer
 * gathers assets in memory and emits the same layout: header, index, then the contents back to
 * back.
 */
#include "essentials/assets/AssetBundle.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace brackenkit::essentials {
namespace {

// The index must fit in memory comfortably; a count beyond this is a damaged file.
constexpr std::uint32_t kMaxAssets = 1u << 20;
// Inclusive, and used by both Open and Add, so a name length the writer takes is one the reader
// takes.
constexpr std::uint32_t kMaxNameLength = 4096;

// Builds the value from the highest byte down, so host byte order and alignment don't matter:
// bytes 10 02 00 00 (hex) give 0x0210 = 528. The caller must already know that sizeof(U) bytes are
// readable.
template <class U>
U FromLittleEndian(const unsigned char* p) {
    U v = 0;
    for (std::size_t i = sizeof(U); i-- > 0;) v = static_cast<U>((v << 8) | p[i]);
    return v;
}

// The type U sets how many bytes are written, which is why Build casts each size_t to the field's
// fixed width first.
template <class U>
void AppendLittleEndian(std::string& out, U v) {
    for (std::size_t i = 0; i < sizeof(U); ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

class MappedFile {
public:
    // The whole regular file at `path`, or null.
    static std::shared_ptr<const MappedFile> Map(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return nullptr;
        struct stat info {};
        std::shared_ptr<MappedFile> file;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            file.reset(new MappedFile());
            file->m_Size = static_cast<std::size_t>(info.st_size);
            // An empty file cannot be mapped; it has nothing to read either.
            if (file->m_Size > 0) {
                void* at = ::mmap(nullptr, file->m_Size, PROT_READ, MAP_PRIVATE, fd, 0);
                // mmap reports failure as MAP_FAILED, not null. m_Data is still null here, so the
                // destructor unmaps nothing.
                if (at == MAP_FAILED)
                    file.reset();
                else
                    file->m_Data = static_cast<const char*>(at);
            }
        }
        // The mapping outlives the descriptor.
        ::close(fd);
        return file;
    }
    ~MappedFile() {
        if (m_Data != nullptr) ::munmap(const_cast<char*>(m_Data), m_Size);
    }
    // A copy would unmap the same range a second time.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::uint64_t Size() const { return m_Size; }
    // `size` bytes at `offset`, or null when they are not all inside the file.
    const unsigned char* At(std::uint64_t offset, std::uint64_t size) const {
        // Subtracting after the first test avoids the wrap-around that offset + size could suffer.
        // In a 100-byte file, offset 90 with size 20 is refused because 20 > 10.
        if (offset > m_Size || size > m_Size - offset) return nullptr;
        return reinterpret_cast<const unsigned char*>(m_Data) + offset;
    }

private:
    MappedFile() = default;
    const char* m_Data = nullptr;
    std::size_t m_Size = 0;
};

std::unique_ptr<AssetBundle> AssetBundle::Open(const std::string& path) {
    std::shared_ptr<const MappedFile> file = MappedFile::Map(path);
    if (!file) return nullptr;
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->m_File = file;
    bundle->m_Path = path;
    const std::uint64_t fileSize = file->Size();

    const unsigned char* header = file->At(0, 16);
    if (header == nullptr) return nullptr;
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return nullptr;
    if (FromLittleEndian<std::uint32_t>(header + 8) != kVersion) return nullptr;
    const auto count = FromLittleEndian<std::uint32_t>(header + 12);
    if (count > kMaxAssets) return nullptr;

    // Each record is a 4-byte name length, the name, an 8-byte offset and an 8-byte size. A 5-byte
    // name in the first record starts at 20, its offset field at 25, and the next record at 41.
    std::uint64_t at = 16;
    for (std::uint32_t i = 0; i < count; ++i) {
        const unsigned char* lengthBytes = file->At(at, 4);
        if (lengthBytes == nullptr) return nullptr;
        const auto nameLength = FromLittleEndian<std::uint32_t>(lengthBytes);
        if (nameLength == 0 || nameLength > kMaxNameLength) return nullptr;
        const unsigned char* nameBytes = file->At(at + 4, nameLength);
        const unsigned char* place = file->At(at + 4 + nameLength, 16);
        if (nameBytes == nullptr || place == nullptr) return nullptr;
        std::string name(reinterpret_cast<const char*>(nameBytes), nameLength);
        Entry entry{FromLittleEndian<std::uint64_t>(place),
                    FromLittleEndian<std::uint64_t>(place + 8)};
        // An offset equal to the file size passes when the size is 0; Build produces that for an
        // empty last asset.
        if (entry.offset > fileSize || entry.size > fileSize - entry.offset) return nullptr;
        // The name is copied into the map here because the next line moves it away.
        if (!bundle->m_Index.emplace(name, entry).second) return nullptr;
        bundle->m_Order.push_back(std::move(name));
        at += 4 + nameLength + 16;
    }
    return bundle;
}

AssetBundle::~AssetBundle() = default;

bool AssetBundle::Contains(std::string_view assetName) const {
    return m_Index.find(assetName) != m_Index.end();
}

std::vector<std::string> AssetBundle::AssetNames() const {
    return m_Order;
}

std::shared_ptr<const Asset> AssetBundle::LoadAsset(std::string_view assetName) {
    auto entry = m_Index.find(assetName);
    if (entry == m_Index.end()) return nullptr;
    // Repeated loads share one Asset, which the bundle holds until it is destroyed.
    if (auto loaded = m_Loaded.find(entry->first); loaded != m_Loaded.end()) return loaded->second;
    auto asset = std::make_shared<Asset>();
    asset->name = entry->first;
    // Entries were checked against the file's size when the bundle opened.
    if (entry->second.size > 0) {
        const unsigned char* bytes = m_File->At(entry->second.offset, entry->second.size);
        if (bytes == nullptr) return nullptr;
        asset->bytes = std::string_view(reinterpret_cast<const char*>(bytes),
                                        static_cast<std::size_t>(entry->second.size));
    }
    // Keeps the viewed bytes mapped even after the bundle is gone.
    asset->file = m_File;
    m_Loaded.emplace(entry->first, asset);
    return asset;
}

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

// Offsets count from the start of the file, so the index size must be known before the first
// record is written. With "a" of 3 bytes and "bc" of 5, the index takes 21 + 22 = 43 bytes, the
// contents start at 59 and 62, and the file ends at 67.
std::string AssetBundleWriter::Build() const {
    std::uint64_t indexSize = 0;
    for (const auto& [name, bytes] : m_Assets) indexSize += 4 + name.size() + 16;
    // The length is explicit because kMagic has no terminating null.
    std::string out(AssetBundle::kMagic, sizeof AssetBundle::kMagic);
    AppendLittleEndian(out, AssetBundle::kVersion);
    AppendLittleEndian(out, static_cast<std::uint32_t>(m_Assets.size()));
    std::uint64_t offset = 16 + indexSize;
    for (const auto& [name, bytes] : m_Assets) {
        AppendLittleEndian(out, static_cast<std::uint32_t>(name.size()));
        out.append(name);
        AppendLittleEndian(out, offset);
        AppendLittleEndian(out, static_cast<std::uint64_t>(bytes.size()));
        offset += bytes.size();
    }
    // Must visit the assets in the same order as the index loop, or the offsets would point at the
    // wrong bytes.
    for (const auto& [name, bytes] : m_Assets) out.append(bytes);
    return out;
}

}  // namespace brackenkit::essentials
