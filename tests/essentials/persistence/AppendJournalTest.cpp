#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "essentials/persistence/AppendJournal.h"
#include "tests/essentials/support/TempFolder.h"

namespace brackenkit::essentials {
namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

const std::vector<std::string> kEntries{R"({"a":1})", R"({"b":"two","c":[1,2,3]})",
                                        std::string(3000, 'x')};

// A journal under key 42 with the three entries, as the journal's thread leaves it.
std::string MakeJournal(const testing::TempFolder& folder) {
    const std::string path = folder / "r.dat.journal";
    AppendJournal journal(path);
    journal.Fold([] { return true; }, 42);
    for (const std::string& e : kEntries) journal.Append(e);
    journal.Flush();
    EXPECT_FALSE(journal.NeedsFold());
    return path;
}

// Appends queued while the disk is busy go out together; each keeps its own frame and place.
TEST(AppendJournal, AppendsQueuedBehindABusyDiskAreWrittenInOrderEachWhole) {
    testing::TempFolder folder;
    const std::string path = folder / "r.dat.journal";
    std::promise<void> queued;
    std::shared_future<void> allQueued = queued.get_future().share();
    std::vector<std::string> entries;
    for (int i = 0; i < 500; ++i) entries.push_back(R"({"move":)" + std::to_string(i) + "}");
    {
        AppendJournal journal(path);
        journal.Fold(
            [allQueued] {
                allQueued.wait();
                return true;
            },
            7);
        for (const std::string& e : entries) journal.Append(e);
        queued.set_value();
        journal.Flush();
        EXPECT_FALSE(journal.NeedsFold());
    }
    const AppendJournal::Contents read = AppendJournal::Read(path);
    EXPECT_EQ(read.Key, 7u);
    EXPECT_EQ(read.Entries, entries);
    EXPECT_FALSE(read.Torn);
}

// A kill can stop an append after any of its bytes: every cut of the file reads back as the
// whole entries before the cut, the torn one dropped, and appending after a resume at that
// point gives a journal that reads on.
TEST(AppendJournal, AKillAtEveryByteOfTheAppendsLeavesTheWholeEntriesBeforeIt) {
    testing::TempFolder folder;
    const std::string path = MakeJournal(folder);
    const std::string whole = ReadBytes(path);
    std::vector<std::size_t> ends{AppendJournal::kHeaderBytes};
    for (const std::string& e : kEntries)
        ends.push_back(ends.back() + AppendJournal::kEntryOverhead + (e.size() + 2) / 3 * 4);
    ASSERT_EQ(ends.back(), whole.size());

    for (std::size_t cut = AppendJournal::kHeaderBytes; cut <= whole.size(); ++cut) {
        WriteBytes(path, whole.substr(0, cut));
        const AppendJournal::Contents read = AppendJournal::Read(path);
        ASSERT_EQ(read.Key, 42u) << cut;
        std::size_t whole_entries = 0;
        while (whole_entries + 1 < ends.size() && ends[whole_entries + 1] <= cut) ++whole_entries;
        ASSERT_EQ(read.Entries.size(), whole_entries) << cut;
        for (std::size_t i = 0; i < whole_entries; ++i) ASSERT_EQ(read.Entries[i], kEntries[i]);
        ASSERT_EQ(read.ValidBytes, ends[whole_entries]) << cut;
        ASSERT_EQ(read.Torn, cut != ends[whole_entries]) << cut;
        if (cut % 97 == 0 || read.Torn == false) {
            AppendJournal resumed(path);
            resumed.Resume(read.ValidBytes);
            resumed.Append("after");
            resumed.Flush();
            const AppendJournal::Contents again = AppendJournal::Read(path);
            ASSERT_EQ(again.Entries.size(), whole_entries + 1) << cut;
            EXPECT_EQ(again.Entries.back(), "after");
            EXPECT_FALSE(again.Torn);
        }
    }
}

TEST(AppendJournal, AHeaderThatIsTornOrDamagedIsNoJournal) {
    testing::TempFolder folder;
    const std::string path = MakeJournal(folder);
    const std::string whole = ReadBytes(path);
    for (std::size_t cut = 0; cut < AppendJournal::kHeaderBytes; ++cut) {
        WriteBytes(path, whole.substr(0, cut));
        EXPECT_EQ(AppendJournal::Read(path).Key, 0u) << cut;
    }
    std::string flipped = whole;
    flipped[6] ^= 1;
    WriteBytes(path, flipped);
    EXPECT_EQ(AppendJournal::Read(path).Key, 0u);
    // A flipped byte inside an entry ends the journal there.
    flipped = whole;
    flipped[AppendJournal::kHeaderBytes + AppendJournal::kEntryOverhead + 2] ^= 1;
    WriteBytes(path, flipped);
    const auto read = AppendJournal::Read(path);
    EXPECT_EQ(read.Key, 42u);
    EXPECT_TRUE(read.Entries.empty());
    EXPECT_TRUE(read.Torn);
    EXPECT_EQ(AppendJournal::Read(folder / "missing").Key, 0u);
}

// A fold killed before its record reached the disk leaves the old journal whole; one killed
// after the record was renamed into place but before the journal was started afresh leaves the
// old journal under the old key, which the new record's key does not match.
TEST(AppendJournal, AFoldInterruptedBetweenTheRecordAndTheJournalLosesNothing) {
    struct Case {
        const char* name;
        bool recordWritten;
        std::uint64_t keyAfter;
        std::size_t entriesAfter;
    };
    for (const Case& c :
         {Case{"record not written", false, 42, 3}, Case{"record written", true, 77, 0}}) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        const std::string path = MakeJournal(folder);
        AppendJournal journal(path);
        journal.Resume(AppendJournal::Read(path).ValidBytes);
        journal.Fold([&] { return c.recordWritten; }, 77);
        journal.Append("later");
        journal.Flush();
        const auto read = AppendJournal::Read(path);
        EXPECT_EQ(read.Key, c.keyAfter);
        if (c.recordWritten) {
            ASSERT_EQ(read.Entries.size(), 1u);
            EXPECT_EQ(read.Entries[0], "later");
            EXPECT_FALSE(journal.NeedsFold());
        } else {
            // Nothing may follow the old entries: the change was made against the new record.
            EXPECT_EQ(read.Entries.size(), c.entriesAfter);
            EXPECT_TRUE(journal.NeedsFold());
        }
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
        EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

TEST(AppendJournal, ASymbolicLinkInPlaceOfTheJournalIsNotFollowed) {
    testing::TempFolder folder;
    const std::string target = folder / "elsewhere";
    WriteBytes(target, "keep");
    const std::string path = folder / "r.dat.journal";
    std::filesystem::create_symlink(target, path);
    EXPECT_EQ(AppendJournal::Read(path).Key, 0u);
    AppendJournal journal(path);
    journal.Resume(0);
    journal.Append("x");
    journal.Flush();
    EXPECT_TRUE(journal.NeedsFold());
    EXPECT_EQ(ReadBytes(target), "keep");
}

}  // namespace
}  // namespace brackenkit::essentials
