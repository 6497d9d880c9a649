/*
 * Exercises the writer that puts data files on disk from its own thread, along with its direct
 * atomic writes. StalledWrite parks that thread on a dummy path, so saves submitted afterwards are
 * certain to be still waiting while a test replaces, cancels or reads them. Releasing it lets the
 * queue drain, and only then do the tests look at the disk. A test must not flush while the stall
 * holds, as the flush would wait for a write that cannot finish.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include "essentials/persistence/DataFileCodec.h"
#include "essentials/persistence/DataFileWriter.h"
#include "essentials/persistence/DataFiles.h"
#include "tests/essentials/support/TempFolder.h"

namespace brackenkit::essentials {
namespace {

using testing::TempFolder;

// A file that cannot be opened gives an empty string, the same as an empty file, so tests that
// care about absence ask the file system instead.
std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Holds a writer's thread inside one write: the writer's gate blocks the
// write of `path` until Release().
class StalledWrite {
public:
    // The gate has to be in place before the dummy save is queued, or the thread could write it
    // without stopping. The gate captures this, so the object must stay where it is until Release
    // has removed the gate.
    StalledWrite(DataFileWriter& writer, const TempFolder& folder)
        : m_Writer(writer), m_Path(folder / "stall") {
        writer.SetWriteGate([this](const std::string& path) {
            if (path != m_Path) return;
            std::unique_lock lock(m_Mutex);
            m_Open.wait(lock, [this] { return m_Released; });
        });
        // Queued first, so every later write waits behind it whether or not
        // the thread has picked it up yet.
        writer.Submit(m_Path, "x");
    }
    // Runs its steps once; the destructor's call after an explicit one returns early. The lock is
    // dropped before Flush because the parked thread needs the mutex to wake, and holding it here
    // would deadlock.
    void Release() {
        {
            std::lock_guard lock(m_Mutex);
            if (m_Released) return;
            m_Released = true;
        }
        m_Open.notify_all();
        // Flush comes before the gate is removed so that the writer's thread has left the lambda,
        // which uses this object's members.
        m_Writer.Flush();
        m_Writer.SetWriteGate({});
    }
    ~StalledWrite() { Release(); }

private:
    // Only a reference, so the writer must outlive the stall; the tests declare it first or use
    // the shared one.
    DataFileWriter& m_Writer;
    std::string m_Path;
    std::mutex m_Mutex;
    std::condition_variable m_Open;
    bool m_Released = false;
};

TEST(DataFileWriter, TheLastOfSeveralWaitingSavesWinsAndIsWhatALoadSees) {
    TempFolder folder;
    DataFileWriter writer;
    const std::string path = folder / "record.dat";
    {
        StalledWrite stall(writer, folder);
        writer.Submit(path, "first");
        writer.Submit(path, "second");
        auto pending = writer.PendingContent(path);
        // While both saves wait, the second has taken the place of the first for this path, and
        // nothing is on disk yet.
        ASSERT_TRUE(pending.has_value());
        EXPECT_EQ(pending->Text(), "second");
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    writer.Flush();
    EXPECT_EQ(ReadRaw(path), "second");
    // Once written, the content is no longer held in memory, and a later load has to go to the
    // file.
    EXPECT_FALSE(writer.PendingContent(path).has_value());
}

TEST(DataFileWriter, CancelDropsAWaitingSave) {
    TempFolder folder;
    DataFileWriter writer;
    const std::string path = folder / "record.dat";
    {
        StalledWrite stall(writer, folder);
        writer.Submit(path, "doomed");
        writer.Cancel(path);
        EXPECT_FALSE(writer.PendingContent(path).has_value());
    }
    // Leaving the block released and flushed the writer, so the file is absent because of the
    // cancel and not because the write had yet to run.
    EXPECT_FALSE(std::filesystem::exists(path));
}

// There is no Flush here on purpose: the end of the inner block alone must get both files written.
TEST(DataFileWriter, DestructionWaitsForWaitingSaves) {
    TempFolder folder;
    const std::string a = folder / "a.dat", b = folder / "b.dat";
    {
        DataFileWriter writer;
        writer.Submit(a, "alpha");
        writer.Submit(b, "beta");
    }
    EXPECT_EQ(ReadRaw(a), "alpha");
    EXPECT_EQ(ReadRaw(b), "beta");
}

TEST(DataFileWriter, AtomicWriteReplacesTheFileOrLeavesItUntouched) {
    TempFolder folder;
    const std::string path = folder / "record.dat";
    ASSERT_TRUE(DataFileWriter::WriteFileAtomically(path, "old"));
    ASSERT_TRUE(DataFileWriter::WriteFileAtomically(path, "new content"));
    EXPECT_EQ(ReadRaw(path), "new content");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // The parent folder is not created on demand, so a path in a missing folder makes the write
    // report failure.
    EXPECT_FALSE(DataFileWriter::WriteFileAtomically(folder / "missing/record.dat", "x"));
}

TEST(DataFileWriter, ARecordWrittenInPartsIsTheEncodingOfItsWholeText) {
    TempFolder folder;
    const std::string path = folder / "record.dat";
    DataFileWriter writer;
    // Parts of 192 KiB of text; lengths around their edges, and a record of several.
    constexpr std::size_t kPart = 192 * 1024;
    // 192 KiB is a multiple of three and encodes to 262144 characters, a multiple of eight. A full
    // part therefore needs no padding and ends on a whole scramble cycle, which lets parts be
    // encoded separately. The lengths cover empty text, both sides of the edge and a short fourth
    // part.
    for (std::size_t length :
         {std::size_t{0}, std::size_t{1}, kPart - 1, kPart, kPart + 1, kPart + 2, 3 * kPart + 5}) {
        SCOPED_TRACE(length);
        std::string text(length, '\0');
        for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + i * 7 % 26);
        std::string expected;
        EncodeDataFile(text, expected);
        // Zero means success here, unlike the bool of WriteFileAtomically; a failure gives a
        // nonzero value.
        ASSERT_EQ(writer.TryWriteDataFileAtomically(path, text), 0);
        EXPECT_EQ(ReadRaw(path), expected);
    }
    EXPECT_NE(writer.TryWriteDataFileAtomically(folder / "missing/record.dat", "{}"), 0);
}

TEST(DataFiles, ALoadDuringAPendingSaveReadsThePendingContent) {
    TempFolder folder;
    const std::string path = folder / "record.dat";
    std::string oldBytes, newBytes;
    EncodeDataFile(R"({"v":1})", oldBytes);
    ASSERT_TRUE(DataFileWriter::WriteFileAtomically(path, oldBytes));
    // The shared writer is the one datafiles::Save queues on, so that is the one to stall. The old
    // content was written directly beforehand and did not pass through the queue.
    StalledWrite stall(DataFileWriter::Shared(), folder);
    quillory::engine::json::Writer text;
    text.Raw(R"({"v":2})");
    datafiles::Save(path, std::move(text), false);
    // At this moment the disk and the pending save disagree. ReadFile must return the pending
    // text, or a load right after a save would bring back old data.
    EXPECT_EQ(ReadRaw(path), oldBytes);
    EXPECT_EQ(datafiles::ReadFile(path), R"({"v":2})");
    // Has to come before datafiles::Flush, which would otherwise wait on the stalled thread
    // forever.
    stall.Release();
    datafiles::Flush();
    EncodeDataFile(R"({"v":2})", newBytes);
    EXPECT_EQ(ReadRaw(path), newBytes);
}

}  // namespace
}  // namespace brackenkit::essentials
