/*
 * Produces snapshot ids through one replaceable source shared by the whole program, with random
 * UUID text as the default supply.
 */
#include "game/SnapshotId.h"

#include <cstdio>
#include <memory>
#include <random>
#include <utility>

namespace quillory::lindrel {

namespace {

std::string DefaultSnapshotId() {
    return NewUuidText().substr(0, 6);
}

SnapshotIdSource& Source() {
    // Created on first use, so it exists even for a caller that runs during static initialisation.
    static SnapshotIdSource source = DefaultSnapshotId;
    return source;
}

}  // namespace

SnapshotIdSource SetSnapshotIdSource(SnapshotIdSource source) {
    SnapshotIdSource previous = std::move(Source());
    // Refills the slot emptied by the move above, so NewSnapshotId never calls an empty function.
    Source() = source ? std::move(source) : SnapshotIdSource(DefaultSnapshotId);
    return previous;
}

std::string NewSnapshotId() {
    return Source()();
}

std::string NewUuidText() {
    static std::mt19937_64 engine{std::random_device{}()};
    std::uint64_t hi = engine();
    std::uint64_t lo = engine();
    // The version digit is bits 12-15 of hi, so the third group starts with 4. The top two bits of
    // lo become 10, so the fourth group starts with 8, 9, a or b.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48),
                  static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return std::string(text, 36);
}

SnapshotIdSource CountingSnapshotIdSource() {
    // Copies of the returned function share this count, so copying a source does not restart its
    // sequence.
    auto counter = std::make_shared<unsigned>(0);
    return [counter] {
        char text[8];
        std::snprintf(text, sizeof text, "%06x", ++*counter & 0xFFFFFFu);
        return std::string(text, 6);
    };
}

}  // namespace quillory::lindrel
