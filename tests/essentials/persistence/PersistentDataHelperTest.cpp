/*
 * Exercises records built on PersistentDataHelper from load to save to clear, using real files in
 * a temporary folder. A record names its JSON keys in RecordFields; Save queues the encoded text
 * for a background write, and Load fills a default-constructed record from the file or from
 * content still waiting. A file that cannot be used is moved aside under a ".bad-" name and
 * logged, and the record keeps its defaults. Since writes happen later, the fixture flushes before
 * it touches files directly or resets the data path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "essentials/persistence/PersistentDataHelper.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "tests/essentials/support/LogCapture.h"
#include "tests/essentials/support/TempFolder.h"

namespace brackenkit::essentials {
namespace {

namespace json = quillory::engine::json;
using testing::LogCapture;
using testing::TempFolder;

// Saved as its number, so One appears in the file as 1. Changing an enumerator's value would
// change the meaning of files already saved.
enum class Suits : std::int32_t { One = 1, Two = 2, Four = 4 };

// Used inside another record, both as a single field and as list elements. Its RecordFields is
// found by argument-dependent lookup through type_identity<Totals>, so it must stay a friend of
// this type or sit in its namespace.
struct Totals {
    int won = 0;
    int played = 0;
    friend constexpr auto RecordFields(std::type_identity<Totals>) {
        return std::tuple{json::Field{"won", &Totals::won}, json::Field{"played", &Totals::played}};
    }
    bool operator==(const Totals&) const = default;
};

// The defaults are mostly not zero, so a test can tell a fresh record (150 coins, "guest") from
// one whose fields were merely zeroed.
class PlayerRecord final : public PersistentDataHelper<PlayerRecord> {
public:
    PlayerRecord() = default;

    int m_Coins = 150;
    bool m_Music = true;
    std::string m_Name = "guest";
    Suits m_Suits = Suits::One;
    std::int64_t m_LastPlayed = 0;
    std::vector<int> m_Scores;
    std::vector<Totals> m_History;
    Totals m_Totals;

    // The order of this tuple is the order of the keys in the saved text, which one test below
    // compares character by character. The key strings are what files on disk are matched by, so
    // renaming one loses the saved value.
    friend constexpr auto RecordFields(std::type_identity<PlayerRecord>) {
        return std::tuple{json::Field{"_Coins", &PlayerRecord::m_Coins},
                          json::Field{"_Music", &PlayerRecord::m_Music},
                          json::Field{"_Name", &PlayerRecord::m_Name},
                          json::Field{"_Suits", &PlayerRecord::m_Suits},
                          json::Field{"_LastPlayed", &PlayerRecord::m_LastPlayed},
                          json::Field{"_Scores", &PlayerRecord::m_Scores},
                          json::Field{"_History", &PlayerRecord::m_History},
                          json::Field{"_Totals", &PlayerRecord::m_Totals}};
    }
};

class PersistentDataHelperTest : public ::testing::Test {
protected:
    void SetUp() override { SetPersistentDataPath(folder.Path()); }
    // The flush must come first: a save still queued would otherwise be written after the
    // temporary folder is gone, or fall into another test.
    void TearDown() override {
        PlayerRecord::FlushPendingWrites();
        SetPersistentDataPath(".");
    }

    // Save only queues, so without the flush this could return the previous content or nothing.
    std::string ReadRaw(const std::string& path) {
        PlayerRecord::FlushPendingWrites();
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Flushing first keeps an older queued save from overwriting these bytes, and keeps a later
    // load from seeing that save instead of the file.
    void WriteRaw(const std::string& path, const std::string& bytes) {
        PlayerRecord::FlushPendingWrites();
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The names of the set-aside copies of `name` in the folder, oldest first.
    std::vector<std::string> BadCopies(const std::string& name) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string file = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (file.rfind(name + ".bad-", 0) == 0) names.push_back(file);
        }
        // Directory order is unspecified. Sorting by name gives oldest first because the suffixes
        // of the copies sort in the order they were made.
        std::sort(names.begin(), names.end());
        return names;
    }
    void WriteJsonFile(const std::string& path, const std::string& text) {
        std::string bytes;
        EncodeDataFile(text, bytes);
        WriteRaw(path, bytes);
    }

    TempFolder folder;
};

TEST_F(PersistentDataHelperTest, AMissingFileGivesConstructorDefaultsAndWritesNothing) {
    PlayerRecord r = PlayerRecord::Load("ln_UserData");
    EXPECT_EQ(r.FilePath(), folder / "ln_UserData.dat");
    EXPECT_EQ(r.m_Coins, 150);
    EXPECT_EQ(r.m_Name, "guest");
    // Without the flush, a write wrongly queued by Load might not have reached the disk yet and
    // would go unnoticed.
    PlayerRecord::FlushPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(r.FilePath()));
}

TEST_F(PersistentDataHelperTest, SavedFieldsComeBackIncludingEmptyListsAndNestedBlocks) {
    PlayerRecord r = PlayerRecord::Load("ln_UserData");
    r.m_Coins = -3;
    r.m_Music = false;
    // Non-ASCII letters, quotes, a backslash and a line break each need correct escaping or
    // pass-through in the JSON text.
    r.m_Name = "Zoë \"the\" \\ best\n";
    r.m_Suits = Suits::Four;
    // Setting the top bit makes the value negative, -8584972036854775808, so the field has to
    // survive with all 64 bits and its sign.
    r.m_LastPlayed = static_cast<std::int64_t>(0x8000000000000000ull | 638400000000000000ull);
    // The empty braces in the middle are a default block, {0, 0}, which must come back as an
    // element and not be dropped.
    r.m_History = {{1, 2}, {}, {7, 9}};
    r.m_Totals = {5, 8};
    r.Save(false);

    // No flush in between: the load must give the saved values whether the write has finished or
    // is still waiting.
    PlayerRecord back = PlayerRecord::Load("ln_UserData");
    EXPECT_EQ(back.m_Coins, -3);
    EXPECT_FALSE(back.m_Music);
    EXPECT_EQ(back.m_Name, r.m_Name);
    EXPECT_EQ(back.m_Suits, Suits::Four);
    EXPECT_EQ(back.m_LastPlayed, r.m_LastPlayed);
    EXPECT_TRUE(back.m_Scores.empty());
    EXPECT_EQ(back.m_History, r.m_History);
    EXPECT_EQ(back.m_Totals, r.m_Totals);
    EXPECT_EQ(back.FilePath(), r.FilePath());
}

TEST_F(PersistentDataHelperTest, TheFileIsTheScrambledBase64OfTheCompactJson) {
    PlayerRecord r = PlayerRecord::Load("ln_CfgData");
    r.Save(false);
    std::string expected;
    EncodeDataFile(json::ToJson(r), expected);
    EXPECT_EQ(ReadRaw(r.FilePath()), expected);
    // Comparing with ToJson alone would not notice a change in the JSON form itself. The literal
    // pins key order, the lack of spaces, the enum as a number and empty lists as [].
    EXPECT_EQ(PlayerRecord::ReadFile(r.FilePath()),
              R"({"_Coins":150,"_Music":true,"_Name":"guest","_Suits":1,"_LastPlayed":0,)"
              R"("_Scores":[],"_History":[],"_Totals":{"won":0,"played":0}})");
}

struct DamagedFile {
    std::string name;
    std::string bytes;  // raw file content; "" is written as an empty file
};

// Takes WithParamInterface rather than TestWithParam because the fixture already derives from
// Test, and a second Test base would make the class ambiguous.
class DamagedFileLoads : public PersistentDataHelperTest,
                         public ::testing::WithParamInterface<DamagedFile> {};

// Each way a file can be bad must end alike: defaults in the record, the original bytes under a
// new name, and one error line. Names in angle brackets are placeholders that the test replaces
// with bytes it has to build.
TEST_P(DamagedFileLoads, AsAFreshRecord) {
    const std::string path = folder / "ln_StatsData.dat";
    std::string bytes = GetParam().bytes;
    if (bytes == "<scrambled-not-json>") EncodeDataFile("not json at all", bytes);
    if (bytes == "<scrambled-wrong-type>") EncodeDataFile(R"({"_Coins":"many"})", bytes);
    // Starts from a genuine save so that a single byte is the only thing wrong. ReadRaw flushes,
    // which also ensures the good save cannot be written over the damaged bytes later.
    if (bytes == "<altered>") {
        PlayerRecord saved = PlayerRecord::Load("ln_StatsData");
        saved.m_Coins = 999;
        saved.Save(false);
        bytes = ReadRaw(path);
        bytes[bytes.size() / 2] = '\x01';  // no longer a Base64 character once unscrambled
    }
    WriteRaw(path, bytes);
    // Capturing starts after the set-up, so the single line expected below comes from this load.
    LogCapture log;
    PlayerRecord r = PlayerRecord::Load("ln_StatsData");
    EXPECT_EQ(r.m_Coins, 150);
    EXPECT_EQ(r.m_Name, "guest");
    EXPECT_EQ(r.FilePath(), path);
    // The damaged file is kept aside, byte for byte, and said once, with its path.
    const std::vector<std::string> aside = BadCopies("ln_StatsData.dat");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadRaw(folder / aside[0]), bytes);
    // The file is moved and not copied, so the next load finds nothing and does not report the
    // same damage again.
    EXPECT_FALSE(std::filesystem::exists(path));
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(path), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find(aside[0]), std::string::npos) << lines[0].text;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileLoads,
                         ::testing::Values(DamagedFile{"Empty", ""},
                                           DamagedFile{"AlteredByte", "<altered>"},
                                           DamagedFile{"PlainJson", R"({"_Coins":5})"},
                                           DamagedFile{"TruncatedBase64", "Zm9vY"},
                                           DamagedFile{"NotJson", "<scrambled-not-json>"},
                                           DamagedFile{"WrongFieldType", "<scrambled-wrong-type>"}),
                         [](const auto& info) { return info.param.name; });

// A record that checks its values on load: coins may not be negative (the whole
// record is unusable), and a bad saved score list is dropped while the rest is kept.
class CheckedRecord final : public PersistentDataHelper<CheckedRecord> {
public:
    int m_Coins = 150;
    std::vector<int> m_Scores;

    // Runs on the fields just loaded and may change them. The negative-coins check comes first
    // because it rejects the whole record, which makes repairing the scores pointless.
    LoadCheck CheckLoaded() {
        if (m_Coins < 0) return LoadCheck::Unusable("_Coins is negative");
        for (int score : m_Scores) {
            if (score < 0) {
                // Clearing invalidates the loop's iterators, so the return must follow at once.
                // One bad score drops the whole list: [1,-2] leaves no scores, not [1].
                m_Scores.clear();
                return LoadCheck::Repaired("_Scores holds a negative score: dropped");
            }
        }
        return LoadCheck::Whole();
    }

    friend constexpr auto RecordFields(std::type_identity<CheckedRecord>) {
        return std::tuple{json::Field{"_Coins", &CheckedRecord::m_Coins},
                          json::Field{"_Scores", &CheckedRecord::m_Scores}};
    }
};

// An unusable record gives up its good parts too: with -50 coins the valid scores [1,2] are lost
// and coins go back to 150. A repaired one keeps 5000 coins and loses only the scores. In both
// cases the original file is set aside.
TEST_F(PersistentDataHelperTest, ARecordsOwnCheckDecidesWhatOfItIsUsed) {
    struct Case {
        const char* stored;
        int coins;
        std::size_t scores;
        bool setAside;
        const char* reason;
    } cases[] = {
        {R"({"_Coins":5000,"_Scores":[1,2]})", 5000, 2, false, ""},
        {R"({"_Coins":-50,"_Scores":[1,2]})", 150, 0, true, "_Coins is negative"},
        {R"({"_Coins":5000,"_Scores":[1,-2]})", 5000, 0, true, "_Scores holds a negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string path = folder / "ln_Checked.dat";
        // The cases share one file name, so copies left by the previous case are removed to keep
        // the count below at 0 or 1.
        for (const std::string& old : BadCopies("ln_Checked.dat"))
            std::filesystem::remove(folder / old);
        WriteJsonFile(path, c.stored);
        LogCapture log;
        CheckedRecord r = CheckedRecord::Load("ln_Checked");
        EXPECT_EQ(r.m_Coins, c.coins);
        EXPECT_EQ(r.m_Scores.size(), c.scores);
        EXPECT_EQ(BadCopies("ln_Checked.dat").size(), c.setAside ? 1u : 0u);
        if (c.setAside) {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos);
        } else {
            EXPECT_TRUE(log.Empty());
        }
        // What was kept of a repaired record is on disk at once; an unusable one is not
        // written until it changes.
        CheckedRecord::FlushPendingWrites();
        // The second load tells the two outcomes apart on disk: the repaired record is read back
        // from its new file, while the unusable one has no file and gives defaults again.
        CheckedRecord again = CheckedRecord::Load("ln_Checked");
        EXPECT_EQ(again.m_Coins, c.coins);
        EXPECT_EQ(again.m_Scores.size(), c.scores);
    }
}

TEST_F(PersistentDataHelperTest, OnlyTheNewestSetAsideCopiesAreKept) {
    const std::string path = folder / "ln_UserData.dat";
    // Two more files than the limit are damaged in turn, numbered from 0, so copies 0 and 1 must
    // be the ones dropped. With a limit of 3, files 0 to 4 would leave 2, 3 and 4.
    for (int i = 0; i < datafiles::KeptBadCopies + 2; ++i) {
        WriteRaw(path, "damaged " + std::to_string(i));
        PlayerRecord::Load("ln_UserData");
    }
    const std::vector<std::string> aside = BadCopies("ln_UserData.dat");
    ASSERT_EQ(aside.size(), static_cast<std::size_t>(datafiles::KeptBadCopies));
    EXPECT_EQ(ReadRaw(folder / aside.back()),
              "damaged " + std::to_string(datafiles::KeptBadCopies + 1));
    EXPECT_EQ(ReadRaw(folder / aside.front()), "damaged 2");
}

TEST_F(PersistentDataHelperTest, AFileTooLargeForAnyRecordIsNotReadButSetAside) {
    const std::string path = folder / "ln_UserData.dat";
    {
        std::ofstream out(path, std::ios::binary);
        // Seeking to the limit and writing one byte makes the file one byte larger than allowed
        // without producing all of its content.
        out.seekp(static_cast<std::streamoff>(datafiles::MaxFileBytes));
        out.put('x');
    }
    LogCapture log;
    EXPECT_EQ(PlayerRecord::Load("ln_UserData").m_Coins, 150);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The reason in the log must be the size; the same file would also fail as Base64 if it were
    // read.
    EXPECT_NE(log.Lines()[0].text.find("larger than"), std::string::npos);
    EXPECT_EQ(BadCopies("ln_UserData.dat").size(), 1u);
}

// Keys without a field are skipped whatever their value, nested lists and objects included. Fields
// without a key keep what the constructor gave them, so a field added later needs a sensible
// default.
TEST_F(PersistentDataHelperTest, UnknownKeysAreIgnoredAndNewFieldsKeepTheirDefaults) {
    WriteJsonFile(folder / "ln_UserData.dat",
                  R"({"_Retired":[1,{"x":2}],"_Coins":42,"_Gone":"x"})");
    PlayerRecord r = PlayerRecord::Load("ln_UserData");
    EXPECT_EQ(r.m_Coins, 42);
    EXPECT_TRUE(r.m_Music);
    EXPECT_EQ(r.m_Name, "guest");
}

TEST_F(PersistentDataHelperTest, TheFolderFormBuildsItsPathAndCreatesTheFolder) {
    PlayerRecord r = PlayerRecord::Load("saves/slot1", "ln_ClassicData");
    EXPECT_EQ(r.FilePath(), folder / "saves/slot1/ln_ClassicData.dat");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "saves/slot1"));
    r.m_Coins = 7;
    r.Save(false);
    EXPECT_EQ(PlayerRecord::Load("saves/slot1", "ln_ClassicData").m_Coins, 7);
    // The same name without the folder is a different file, so the 7 saved in the slot must not
    // show up here.
    EXPECT_EQ(PlayerRecord::Load("ln_ClassicData").m_Coins, 150);
}

TEST_F(PersistentDataHelperTest, AnEmptyFolderNameIsTheOneArgumentForm) {
    EXPECT_EQ(PlayerRecord::Load("", "ln_GoalsData").FilePath(), folder / "ln_GoalsData.dat");
}

// The one-argument form takes the path as it is, adding neither the data folder nor ".dat". The
// two-argument form adds both and creates the folder.
TEST_F(PersistentDataHelperTest, SetFilePathForms) {
    PlayerRecord r;
    r.SetFilePath("/some/where/file.bin");
    EXPECT_EQ(r.FilePath(), "/some/where/file.bin");
    r.SetFilePath("sub", "name");
    EXPECT_EQ(r.FilePath(), folder / "sub/name.dat");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "sub"));
}

TEST_F(PersistentDataHelperTest, DebugModeAlsoWritesThePlainJsonBesideTheFile) {
    PlayerRecord r = PlayerRecord::Load("ln_DeviceData");
    r.m_Coins = 12;
    r.Save(true);
    EXPECT_EQ(ReadRaw(r.FilePath() + ".txt"), json::ToJson(r));
    // The text copy is an extra: the scrambled file is still written and is the one a load reads.
    EXPECT_EQ(PlayerRecord::Load("ln_DeviceData").m_Coins, 12);
}

// When Clear runs, the first save may be on disk, in progress or waiting. Clear has to cancel what
// is queued as well as delete the file, and the flush afterwards would expose a save that outlived
// it.
TEST_F(PersistentDataHelperTest, ClearDeletesTheFileEvenWithASaveStillPending) {
    PlayerRecord r = PlayerRecord::Load("ln_DailyData");
    r.m_Coins = 1;
    r.Save(false);
    r.m_Coins = 2;
    r.Save(false);
    r.Clear();
    PlayerRecord::FlushPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(r.FilePath()));
    EXPECT_EQ(PlayerRecord::Load("ln_DailyData").m_Coins, 150);
}

TEST_F(PersistentDataHelperTest, ClearOfAMissingFileLogsNothing) {
    PlayerRecord r = PlayerRecord::Load("ln_DailyData");
    LogCapture log;
    r.Clear();
    EXPECT_TRUE(log.Empty());
}

TEST_F(PersistentDataHelperTest, AFailedDeleteIsLoggedWithPathAndReason) {
    // A non-empty folder where the file should be cannot be deleted.
    std::filesystem::create_directories(folder / "ln_UserData.dat/inner");
    // Loaded before capturing starts, so anything this load logs about the folder in the file's
    // place is not counted.
    PlayerRecord r = PlayerRecord::Load("ln_UserData");
    LogCapture log;
    r.Clear();
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    const std::string prefix =
        "Unable to delete persistent data file with path: " + r.FilePath() + "\r\nReason: ";
    EXPECT_EQ(lines[0].text.substr(0, prefix.size()), prefix);
    // The system's wording of the reason can vary, so the test asks only that some text follows
    // the prefix.
    EXPECT_GT(lines[0].text.size(), prefix.size());
}

TEST_F(PersistentDataHelperTest, AFailedWriteIsLoggedOnceAndLeavesTheRecordAlone) {
    PlayerRecord r;
    // The one-argument form creates no folder, which is what makes each write fail.
    r.SetFilePath(folder / "no-such-folder/ln_UserData.dat");
    r.m_Coins = 77;
    LogCapture log;
    r.Save(false);
    // Flushing between the saves forces two separate failed attempts; otherwise the second save
    // could replace the first in the queue and the single log line would prove nothing.
    PlayerRecord::FlushPendingWrites();
    r.m_Coins = 78;
    r.Save(false);
    PlayerRecord::FlushPendingWrites();
    EXPECT_EQ(r.m_Coins, 78);
    EXPECT_FALSE(std::filesystem::exists(r.FilePath()));
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(r.FilePath()), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("No such file or directory"), std::string::npos) << lines[0].text;
    // A read sees the content kept for the retry, not what is on disk.
    EXPECT_NE(PlayerRecord::ReadFile(r.FilePath()).find(R"("_Coins":78)"), std::string::npos);
    // Drops the content kept for the retry, so the shared writer does not carry it beyond this
    // test.
    r.Clear();
}

TEST_F(PersistentDataHelperTest, ASaveReplacesTheOldFileAndLeavesNoTemporaryFile) {
    PlayerRecord r = PlayerRecord::Load("ln_UserData");
    // No flush inside the loop, so saves may be merged while they wait; only the last value has to
    // reach the disk.
    for (int coins : {1, 2, 3}) {
        r.m_Coins = coins;
        r.Save(false);
    }
    PlayerRecord::FlushPendingWrites();
    EXPECT_EQ(PlayerRecord::Load("ln_UserData").m_Coins, 3);
    EXPECT_FALSE(std::filesystem::exists(r.FilePath() + ".tmp"));
}

}  // namespace
}  // namespace brackenkit::essentials
