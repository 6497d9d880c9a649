#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "essentials/persistence/DataFileCodec.h"
#include "essentials/persistence/DataFileWriter.h"
#include "essentials/persistence/PersistentDataHelper.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "tests/essentials/support/TempFolder.h"

namespace brackenkit::essentials {
namespace {

namespace json = quillory::engine::json;

struct Entry {
    std::int64_t a = 0, b = 0, c = 0;
    std::string tag;
    friend constexpr auto RecordFields(std::type_identity<Entry>) {
        return std::tuple{json::Field{"a", &Entry::a}, json::Field{"b", &Entry::b},
                          json::Field{"c", &Entry::c}, json::Field{"tag", &Entry::tag}};
    }
};

// Every field is derived from _Serial, so a record that mixes two saves, or
// lost part of one, is caught by IsWhole.
class SerialRecord final : public PersistentDataHelper<SerialRecord> {
public:
    std::int64_t m_Serial = 0;
    std::vector<Entry> m_Entries;

    void Fill(std::int64_t serial) {
        m_Serial = serial;
        // The size varies with the serial so a torn write cannot pass for a
        // whole shorter one.
        m_Entries.resize(2000 + static_cast<std::size_t>(serial % 7) * 300);
        for (std::size_t i = 0; i < m_Entries.size(); ++i) {
            auto k = static_cast<std::int64_t>(i);
            m_Entries[i] = {serial * 3 + k, serial ^ k, serial - k, "s" + std::to_string(serial)};
        }
    }
    bool IsWhole() const {
        if (m_Entries.size() != 2000 + static_cast<std::size_t>(m_Serial % 7) * 300) return false;
        for (std::size_t i = 0; i < m_Entries.size(); ++i) {
            auto k = static_cast<std::int64_t>(i);
            const Entry& e = m_Entries[i];
            if (e.a != m_Serial * 3 + k || e.b != (m_Serial ^ k) || e.c != m_Serial - k ||
                e.tag != "s" + std::to_string(m_Serial))
                return false;
        }
        return true;
    }

    friend constexpr auto RecordFields(std::type_identity<SerialRecord>) {
        return std::tuple{json::Field{"_Serial", &SerialRecord::m_Serial},
                          json::Field{"_Entries", &SerialRecord::m_Entries}};
    }
};

constexpr int kRecords = 3;
std::string RecordName(int i) {
    return "ln_Record" + std::to_string(i);
}

// The child: keeps saving every record with ever higher serials until killed.
[[noreturn]] void SaveForever() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::vector<SerialRecord> records;
    for (int i = 0; i < kRecords; ++i) records.push_back(SerialRecord::Load(RecordName(i)));
    for (;;) {
        for (SerialRecord& r : records) {
            r.Fill(r.m_Serial + 1);
            r.Save(false);
        }
    }
}

TEST(CrashSafeSave, AKilledSaverLeavesEveryRecordWithItsPreviousOrItsNewContent) {
    testing::TempFolder folder;
    SetPersistentDataPath(folder.Path());

    // Seed every record without the shared writer's thread, which a forked
    // child would not inherit. Timing the seeding (and a load) tells how long
    // a child needs to get going and save, so the kills land during its saves
    // on a fast build and on a slow, sanitized one alike.
    std::vector<std::int64_t> lastSeen(kRecords, 1);
    const auto seedStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kRecords; ++i) {
        SerialRecord seed;
        seed.Fill(1);
        std::string bytes;
        EncodeDataFile(json::ToJson(seed), bytes);
        ASSERT_TRUE(DataFileWriter::WriteFileAtomically(folder / (RecordName(i) + ".dat"), bytes));
        ASSERT_TRUE(SerialRecord::Load(RecordName(i)).IsWhole());
    }
    const auto saveRound = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - seedStart);

    std::mt19937 random(20261223);
    std::uniform_int_distribution<long> lifeMicros(saveRound.count() / 2, saveRound.count() * 6);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    int rounds = 0;
    while (rounds < 200 && std::chrono::steady_clock::now() < deadline) {
        ++rounds;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever();
        std::this_thread::sleep_for(std::chrono::microseconds(lifeMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself";

        for (int i = 0; i < kRecords; ++i) {
            SerialRecord r = SerialRecord::Load(RecordName(i));
            ASSERT_NE(r.m_Serial, 0)
                << "record " << i << " fell back to a fresh one in round " << rounds;
            ASSERT_TRUE(r.IsWhole()) << "record " << i << " mixes saves in round " << rounds;
            ASSERT_GE(r.m_Serial, lastSeen[i])
                << "record " << i << " went back in round " << rounds;
            lastSeen[i] = r.m_Serial;
        }
    }
    // The kills must have landed while saves were happening, or this proved nothing.
    // (Loosely: under a loaded machine the saver may get few turns.)
    for (int i = 0; i < kRecords; ++i) EXPECT_GT(lastSeen[i], 5) << "record " << i;
    SetPersistentDataPath(".");
}

}  // namespace
}  // namespace brackenkit::essentials
