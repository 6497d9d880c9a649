/*
 * Checks, on a real temporary folder, that saves replace files whole, stay readable by their owner
 * alone and survive failures. Results are read back from disk as raw bytes and permission bits
 * rather than taken from the writer's word. The queued-writer tests submit, flush and only then
 * look at the health, the unsaved paths and the pending content. The umask, the file size limit
 * and the signal handler belong to the whole process, so they are changed through scope objects
 * that restore them, and these tests must not run beside others in one process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "essentials/persistence/DataFileWriter.h"
#include "essentials/persistence/PrivateFolder.h"
#include "tests/essentials/support/LogCapture.h"
#include "tests/essentials/support/TempFolder.h"

namespace brackenkit::essentials {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::TempFolder;

// A file that cannot be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Uses lstat, so a link answers with its own mode and not its target's. The mask drops the file
// type: 0100600 becomes 0600. A missing path gives 0, which matches none of the modes expected
// here.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// Sets a process umask for the test and puts the old one back.
class Umask {
public:
    // umask returns the previous mask while setting the new one, so a single call both saves and
    // changes it.
    explicit Umask(mode_t mask) : m_Old(::umask(mask)) {}
    ~Umask() { ::umask(m_Old); }

private:
    mode_t m_Old;
};

// A plain open of the temporary name would go through the link and overwrite the victim, so the
// victim's text is checked along with the saved file.
TEST(SaveSafety, APlantedLinkAtTheTemporaryNameIsRemovedNotFollowed) {
    TempFolder folder;
    const std::string path = folder / "ln_UserData.dat";
    const std::string victim = folder / "victim";
    std::ofstream(victim) << "keep me";
    ASSERT_EQ(::symlink(victim.c_str(), (path + ".tmp").c_str()), 0);
    ASSERT_TRUE(DataFileWriter::WriteFileAtomically(path, "record"));
    EXPECT_EQ(ReadRaw(victim), "keep me");
    EXPECT_EQ(ReadRaw(path), "record");
    EXPECT_FALSE(fs::is_symlink(path));
    // symlink_status looks at the link itself; plain exists would follow it and also say false for
    // a dangling link left behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp")));
}

// Reusing the old file would keep its 0666 mode, and without truncation its 27 bytes would leave a
// tail after the 3 new ones.
TEST(SaveSafety, AStaleTemporaryFileIsReplacedNotReused) {
    TempFolder folder;
    const std::string path = folder / "record.dat";
    // Left by a crash, with another's permissions and more bytes than the new content.
    std::ofstream(path + ".tmp") << "a much longer stale content";
    ::chmod((path + ".tmp").c_str(), 0666);
    ASSERT_TRUE(DataFileWriter::WriteFileAtomically(path, "new"));
    EXPECT_EQ(ReadRaw(path), "new");
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(SaveSafety, FilesAreThePlayersAloneWhateverTheUmask) {
    TempFolder folder;
    // A mask of 0 takes nothing away from the mode asked for at creation, so 0600 can come only
    // from the writer itself.
    Umask open(0);
    const std::string path = folder / "record.dat";
    ASSERT_TRUE(DataFileWriter::WriteFileAtomically(path, "x"));
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(SaveSafety, TheDataFolderIsMadePrivateAndAnOpenOneIsClosed) {
    TempFolder folder;
    Umask open(0);
    const std::string made = folder / "a/b/data";
    ASSERT_TRUE(CreatePrivateFolder(made));
    EXPECT_EQ(ModeOf(made), 0700u);
    // Parents created on the way are private too, not just the last folder.
    EXPECT_EQ(ModeOf(folder / "a"), 0700u);

    const std::string older = folder / "older";
    // With the umask at 0 this makes exactly 0755, so the call below must narrow a folder that
    // already exists.
    ASSERT_EQ(::mkdir(older.c_str(), 0755), 0);
    ASSERT_TRUE(CreatePrivateFolder(older));
    EXPECT_EQ(ModeOf(older), 0700u);

    const std::string file = folder / "file";
    std::ofstream(file) << "x";
    std::string error;
    // A plain file in the folder's place is a failure, and the message has to name the path.
    EXPECT_FALSE(CreatePrivateFolder(file, &error));
    EXPECT_NE(error.find(file), std::string::npos);
}

// Waits (real time) until `done` holds, up to a few seconds.
bool WaitFor(const std::function<bool()>& done) {
    // The steady clock is not moved by changes to the system time. The condition is tested before
    // the deadline, so one that already holds succeeds at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Files larger than `bytes` cannot be written while it lives, as on a full disk; the
// signal such a write raises is ignored, so the write fails with EFBIG instead.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, since its default action ends the process.
    // Only the soft limit is lowered, so an unprivileged process may raise it again.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_Old);
        m_OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_Old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Runs its body once, though both the mending step and the destructor call it. The limit goes
    // back before the handler, so the default action is never in force under the low limit.
    void Lift() {
        if (m_Lifted) return;
        m_Lifted = true;
        ::setrlimit(RLIMIT_FSIZE, &m_Old);
        std::signal(SIGXFSZ, m_OldHandler);
    }
    ~FileSizeLimit() { Lift(); }

private:
    rlimit m_Old{};
    void (*m_OldHandler)(int) = nullptr;
    bool m_Lifted = false;
};

TEST(SaveSafety, AFailedWriteIsReportedKeptAndWrittenOnceSavingWorksAgain) {
    struct Case {
        const char* name;
        SaveFailure kind;
        // Breaks saving into `path`; returns what mends it.
        std::function<std::function<void()>(const std::string& path)> breakSaving;
    } cases[] = {
        {"the folder is gone", SaveFailure::FolderNotWritable,
         [](const std::string& path) -> std::function<void()> {
             // Nothing is broken here: the loop leaves the parent folder out for this case, and
             // mending creates it.
             return [path] {
                 fs::create_directories(fs::path(path).parent_path());
             };
         }},
        {"the disk is full", SaveFailure::DiskFull,
         [](const std::string&) -> std::function<void()> {
             // The content is 10 bytes, so a limit of 4 stops the write. The shared pointer keeps
             // one limit alive inside the copyable std::function, so that copies do not each
             // restore it.
             auto limit = std::make_shared<FileSizeLimit>(4);
             return [limit] {
                 limit->Lift();
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder / "saves/ln_UserData.dat";
        if (c.kind != SaveFailure::FolderNotWritable) fs::create_directories(folder / "saves");
        DataFileWriter writer;
        LogCapture log;
        // Declared after the writer and so destroyed before it: if an ASSERT leaves the test
        // early, the size limit is lifted before the writer is torn down.
        const std::function<void()> mend = c.breakSaving(path);

        writer.Submit(path, "coins 5000");
        writer.Flush();
        writer.Submit(path, "coins 5001");
        writer.Flush();
        SaveHealth health = writer.Health();
        EXPECT_TRUE(health.Failing);
        EXPECT_EQ(health.Kind, c.kind);
        EXPECT_EQ(health.Path, path);
        EXPECT_FALSE(health.Reason.empty());
        EXPECT_EQ(writer.UnsavedPaths(), std::vector<std::string>{path});
        // Logged once for the two failures, with the path and the reason.
        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        EXPECT_NE(lines[0].text.find(path), std::string::npos);
        EXPECT_NE(lines[0].text.find(health.Reason), std::string::npos);
        // The newest content is what a load sees meanwhile.
        auto pending = writer.PendingContent(path);
        ASSERT_TRUE(pending.has_value());
        EXPECT_EQ(pending->Text(), "coins 5001");

        // Mended: the writer's own retry writes it, without another save.
        mend();
        // Nothing is submitted or flushed after mending, so the retry happens at a time the test
        // does not control and the health has to be polled.
        EXPECT_TRUE(WaitFor([&] { return !writer.Health().Failing; }));
        EXPECT_EQ(ReadRaw(path), "coins 5001");
        EXPECT_TRUE(writer.UnsavedPaths().empty());
        // Recovery adds exactly one line to the one logged for the failures.
        EXPECT_EQ(log.Lines().size(), 2u);
    }
}

TEST(SaveSafety, ANewerSaveReplacesTheFailedOneAndCancelForgetsIt) {
    TempFolder folder;
    const std::string path = folder / "gone/record.dat";
    DataFileWriter writer;
    LogCapture log;
    writer.Submit(path, "old");
    writer.Flush();
    ASSERT_TRUE(writer.Health().Failing);
    // Creating the folder alone is not what is tested: a second submit follows, and its content
    // must win over the failed "old".
    fs::create_directories(folder / "gone");
    writer.Submit(path, "new");
    writer.Flush();
    EXPECT_EQ(ReadRaw(path), "new");
    EXPECT_FALSE(writer.Health().Failing);

    const std::string other = folder / "missing/other.dat";
    writer.Submit(other, "x");
    writer.Flush();
    ASSERT_TRUE(writer.Health().Failing);
    // The folder is still missing, so health can recover only because the failed content was
    // dropped.
    writer.Cancel(other);
    EXPECT_FALSE(writer.Health().Failing);
    EXPECT_FALSE(writer.PendingContent(other).has_value());
}

}  // namespace
}  // namespace brackenkit::essentials
