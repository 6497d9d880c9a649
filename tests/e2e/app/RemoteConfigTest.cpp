// The remote configuration as the headless application receives it (--remote-config): what a
// new player's records are made from, and what later runs keep.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/app/AppRunner.h"
#include "tests/e2e/app/FlowScripts.h"

namespace quillory::lindrel::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The built-in first-start balances.
constexpr int kStartCoins = 100;
constexpr int kStartWands = 2;

AppRun RunWithRemoteConfig(const fs::path& dataDir, const std::string& configPath,
                           const std::vector<std::string>& commands) {
    return RunAppWithArgs({"--headless", "--data-dir", dataDir.string(), "--script", "@SCRIPT",
                           "--remote-config", configPath},
                          commands);
}

TEST(LindrelAppRemoteConfig, ANewPlayersBalancesComeFromTheFetchedGameSetup) {
    struct Case {
        std::string name;
        std::string fileText;  // empty: no file at all
        int coins;
        int wands;
    };
    const std::vector<Case> cases{
        // The record is replaced whole: a key the text omits reads 0, not its built-in value.
        {"a game setup without start_coins",
         R"({"game_setup":{"start_wands":3,"coins_per_win":40}})", 0, 3},
        {"the game setup as a JSON string", R"({"game_setup":"{\"start_coins\":250}"})", 250, 0},
        {"parameters for other records only",
         R"({"ads":{"availability":{}},"b_request_always_banner":true})", kStartCoins, kStartWands},
        // A text that does not parse keeps the record it would have replaced.
        {"a game setup text that does not parse", R"({"game_setup":"{\"start_coins\":"})",
         kStartCoins, kStartWands},
        // A fetch that fails changes nothing.
        {"a file that is not a JSON object", "[1,2,3]", kStartCoins, kStartWands},
        {"no file", "", kStartCoins, kStartWands},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder scratch;
        const fs::path config = scratch.Path() / "remote.json";
        if (!c.fileText.empty()) std::ofstream(config) << c.fileText;
        AppRun run = RunWithRemoteConfig(scratch.Path() / "data", config.string(), {"records"});
        ASSERT_EQ(run.exitCode, 0) << run.errorText;
        const json user = run.Answer(0)["user"];
        EXPECT_EQ(user["_Coins"], c.coins);
        EXPECT_EQ(user["_MagicWands"], c.wands);
    }
}

TEST(LindrelAppRemoteConfig, TheFetchedValuesAreCachedForLaterRuns) {
    TempFolder scratch;
    const fs::path config = scratch.Path() / "remote.json";
    std::ofstream(config) << R"({"game_setup":{"start_wands":3}})";
    const fs::path first = scratch.Path() / "first";
    AppRun fetched = RunWithRemoteConfig(first, config.string(), {"records"});
    ASSERT_EQ(fetched.exitCode, 0) << fetched.errorText;
    ASSERT_EQ(fetched.Answer(0)["user"]["_Coins"], 0);

    // A new player on a device that holds the cached configuration, and no fetch this time.
    const fs::path second = scratch.Path() / "second";
    fs::create_directories(second);
    bool copied = false;
    for (const auto& entry : fs::directory_iterator(first))
        if (entry.path().filename().string().rfind("ln_GameConfigData", 0) == 0) {
            fs::copy_file(entry.path(), second / entry.path().filename());
            copied = true;
        }
    ASSERT_TRUE(copied) << "the run left no ln_GameConfigData file";
    AppRun cached = RunApp(second, {"records"});
    ASSERT_EQ(cached.exitCode, 0) << cached.errorText;
    EXPECT_EQ(cached.Answer(0)["user"]["_Coins"], 0);
    EXPECT_EQ(cached.Answer(0)["user"]["_MagicWands"], 3);
}

// Copies the cached configuration of one data folder into a new one: a new player on a device
// that fetched before.
bool CopyCachedConfig(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    bool copied = false;
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().filename().string().rfind("ln_GameConfigData", 0) == 0) {
            fs::copy_file(entry.path(), to / entry.path().filename());
            copied = true;
        }
    return copied;
}

// The configuration fetched over HTTP while the game runs: the answer arrives after the first
// start's records were made, so it reaches the cache, and a later new player starts from it. A
// server that cannot be reached changes nothing.
TEST(LindrelAppRemoteConfig, AFetchFromTheAddressIsAppliedAtAFrameAndCached) {
    httplib::Server server;
    server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"game_setup":{"start_wands":5,"start_coins":40}})", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread listener([&] { server.listen_after_bind(); });

    struct Case {
        std::string name;
        std::string url;
        int coins;  // of a new player on a device holding the first run's cache
        int wands;
    };
    const std::vector<Case> cases{
        {"a server that answers", "http://127.0.0.1:" + std::to_string(port) + "/config", 40, 5},
        {"a route the server does not have",
         "http://127.0.0.1:" + std::to_string(port) + "/missing", kStartCoins, kStartWands},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder scratch;
        const fs::path first = scratch.Path() / "first";
        AppRun fetched = RunAppWithArgs({"--headless", "--data-dir", first.string(), "--script",
                                         "@SCRIPT", "--remote-config-url", c.url},
                                        {"records", "settle 30", "records"});
        ASSERT_EQ(fetched.exitCode, 0) << fetched.errorText;
        EXPECT_EQ(fetched.Answer(0)["user"]["_Coins"], kStartCoins)
            << "the first start does not wait for the fetch";
        // Game time alone says nothing of when the answer arrives on a loaded machine.
        EXPECT_EQ(fetched.Answer(1)["settled"], true) << "the fetch never came back";
        if (!CopyCachedConfig(first, scratch.Path() / "second")) {
            EXPECT_EQ(c.coins, kStartCoins) << "nothing was cached although the fetch answered";
            continue;
        }
        AppRun cached = RunApp(scratch.Path() / "second", {"records"});
        ASSERT_EQ(cached.exitCode, 0) << cached.errorText;
        EXPECT_EQ(cached.Answer(0)["user"]["_Coins"], c.coins);
        EXPECT_EQ(cached.Answer(0)["user"]["_MagicWands"], c.wands);
    }
    server.stop();
    listener.join();
}

TEST(LindrelAppRemoteConfig, TheOptionIsOnlyForHeadlessRuns) {
    AppRun run = RunAppWithArgs({"--remote-config", "remote.json"}, {});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errorText.find("--remote-config needs --headless"), std::string::npos)
        << run.errorText;
}

}  // namespace
// Remote level-up coins past any sensible value: the level's coins stop at the upper bound
// instead of overflowing (the sum was undefined, and came out as the lower bound).
TEST(LindrelAppRemoteConfig, LevelUpCoinsFromAbsurdRemoteValuesStopAtTheirBound) {
    const std::vector<Move> moves = StoredWinningMoves(343);
    ASSERT_FALSE(moves.empty());
    TempFolder data;
    const fs::path answer = data.Path() / "remote.json";
    std::ofstream(answer) << R"({"game_setup":{"start_coins":100,"coins_per_win":25,)"
                             R"("coins_per_record":10,"coins_per_lvl":2147483647,)"
                             R"("coins_per_lvl_base":100,"coins_lvl_max":500}})";
    Script script;
    const std::size_t before = script.Add("records");
    script.Add("run 3");
    script.Add("press UITutorialScreen.Close");
    script.Add("run 1");
    script.AddMoves(moves);
    script.Add("run 2");
    const std::size_t after = script.Add("records");
    AppRun run = RunAppWithArgs({"--headless", "--data-dir", (data.Path() / "d").string(),
                                 "--script", "@SCRIPT", "--remote-config", answer.string()},
                                script.Lines());
    ASSERT_EQ(run.exitCode, 0) << run.errorText;
    const int start = run.Answer(before)["user"]["_Coins"];
    // Three records and the win (55), then level 2's coins at their upper bound.
    EXPECT_EQ(run.Answer(after)["user"]["_Coins"], start + 55 + 500);
    EXPECT_EQ(run.Answer(after)["user"]["_XP"]["Lvl"], 2);
}

}  // namespace quillory::lindrel::testing
