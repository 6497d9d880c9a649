// A data folder that stops being writable during a session: the player is told that progress
// is not being saved (and why), nothing of the session is lost meanwhile, and once the folder
// is writable again the records reach the disk without the player doing anything.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "essentials/persistence/DataFileCodec.h"
#include "tests/e2e/app/AppRunner.h"
#include "tests/e2e/app/FlowScripts.h"

namespace quillory::lindrel::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The user the application runs as when the test runs as root, for whom a folder's
// permissions do not count.
constexpr uid_t kNobody = 65534;

// The headless application, driven one line at a time.
class LiveApp {
public:
    explicit LiveApp(const fs::path& dataDir) {
        int toApp[2], fromApp[2];
        if (::pipe(toApp) != 0 || ::pipe(fromApp) != 0) return;
        m_Pid = ::fork();
        if (m_Pid == 0) {
            ::dup2(toApp[0], 0);
            ::dup2(fromApp[1], 1);
            const int err = ::open((dataDir.parent_path() / "stderr.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (err >= 0) ::dup2(err, 2);
            ::close(toApp[1]);
            ::close(fromApp[0]);
            if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) _exit(98);
            ::execl(LINDREL_APP_PATH, LINDREL_APP_PATH, "--headless", "--data-dir", dataDir.c_str(),
                    "--script", "-", static_cast<char*>(nullptr));
            _exit(99);
        }
        ::close(toApp[0]);
        ::close(fromApp[1]);
        m_In = toApp[1];
        m_Out = fromApp[0];
    }
    ~LiveApp() {
        if (m_In >= 0) ::close(m_In);
        if (m_Pid > 0 && !m_Done) {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, nullptr, 0);
        }
        if (m_Out >= 0) ::close(m_Out);
    }

    // Sends one line and reads its answer (null after 60 s without one).
    json Ask(const std::string& line) {
        const std::string text = line + "\n";
        if (::write(m_In, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            return json();
        std::string answer;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            const auto at = m_Buffer.find('\n');
            if (at != std::string::npos) {
                answer = m_Buffer.substr(0, at);
                m_Buffer.erase(0, at + 1);
                return json::parse(answer, nullptr, false);
            }
            pollfd p{m_Out, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char chunk[4096];
            const ssize_t n = ::read(m_Out, chunk, sizeof chunk);
            if (n <= 0) break;
            m_Buffer.append(chunk, static_cast<std::size_t>(n));
        }
        return json();
    }

    // Ends the script; the exit status (-1 when it did not exit normally).
    int Finish() {
        ::close(m_In);
        m_In = -1;
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
        m_Done = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_Pid = -1;
    int m_In = -1;
    int m_Out = -1;
    bool m_Done = false;
    std::string m_Buffer;
};

json ReadRecord(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}}, text;
    if (!brackenkit::essentials::DecodeDataFile(bytes, text)) return json();
    return json::parse(text, nullptr, false);
}

TEST(ReadOnlyData, TheMessageShowsNothingIsLostAndSavingResumesWhenTheFolderIsWritable) {
    TempFolder scratch;
    const fs::path data = scratch.Path() / "data";
    fs::create_directories(data);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(data.c_str(), kNobody, kNobody), 0);
        ::chmod(scratch.Path().c_str(), 0755);
    }
    ::chmod(data.c_str(), 0700);
    LiveApp app(data);
    ASSERT_EQ(app.Ask(Dispatch("AddCoinsEvent", {{"Amount", 4900}})),
              json::parse(R"({"ok":true})"));
    ASSERT_EQ(app.Ask("records")["user"]["_Coins"], 5000);
    ASSERT_FALSE(app.Ask("saving")["failing"]);

    ASSERT_EQ(::chmod(data.c_str(), 0500), 0);
    app.Ask(Dispatch("AddCoinsEvent", {{"Amount", 1}}));
    app.Ask(Dispatch("ChangeMusicEvent", {{"On", true}}));
    // The writes fail on the writer's thread, a moment later.
    json saving = json::object();
    for (int i = 0; i < 250 && !saving.value("failing", false); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        saving = app.Ask("saving");
    }
    ASSERT_TRUE(saving["failing"]);
    // A failure shorter than a few seconds of play shows nothing yet.
    app.Ask("run 1");
    saving = app.Ask("saving");
    EXPECT_EQ(saving["kind"], "folder_not_writable");
    EXPECT_FALSE(saving["shown"]);
    app.Ask("run 4");
    saving = app.Ask("saving");
    EXPECT_TRUE(saving["shown"]);
    EXPECT_EQ(saving["message"],
              "Your progress is not being saved: the data folder cannot be written to.");
    // Nothing of the session is lost meanwhile.
    const json records = app.Ask("records");
    EXPECT_EQ(records["user"]["_Coins"], 5001);
    EXPECT_EQ(records["config"]["_Music"], true);

    ASSERT_EQ(::chmod(data.c_str(), 0700), 0);
    // The writer tries again on its own, within about a second.
    bool resumed = false;
    for (int i = 0; i < 50 && !resumed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        app.Ask("run 0.1");
        resumed = !app.Ask("saving")["failing"].get<bool>();
    }
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(app.Ask("saving")["shown"]);
    EXPECT_EQ(ReadRecord(data / "ln_UserData.dat")["_Coins"], 5001);
    EXPECT_EQ(ReadRecord(data / "ln_CfgData.dat")["_Music"], true);
    EXPECT_EQ(app.Finish(), 0);
}

TEST(ReadOnlyData, AnExitWithProgressStillUnsavedSaysSoAndFails) {
    TempFolder scratch;
    const fs::path data = scratch.Path() / "data";
    fs::create_directories(data);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(data.c_str(), kNobody, kNobody), 0);
        ::chmod(scratch.Path().c_str(), 0755);
    }
    LiveApp app(data);
    ASSERT_EQ(app.Ask("records")["user"]["_Coins"], 100);
    ASSERT_EQ(::chmod(data.c_str(), 0500), 0);
    app.Ask(Dispatch("AddCoinsEvent", {{"Amount", 50}}));
    // Ended at once: the exit tries the failed write once more, and says what is unsaved.
    EXPECT_EQ(app.Finish(), 1);
    std::ifstream err(scratch.Path() / "stderr.txt");
    const std::string said{std::istreambuf_iterator<char>(err), {}};
    EXPECT_NE(said.find("progress could not be saved"), std::string::npos) << said;
    EXPECT_NE(said.find((data / "ln_UserData.dat").string()), std::string::npos) << said;
    ::chmod(data.c_str(), 0700);
}

}  // namespace
}  // namespace quillory::lindrel::testing
