// The game and its backend, each as its own process on the loopback: a new player wins the
// first deal headless, and the score report the win sends is in the backend's database with
// the game's own numbers; the game's remote configuration comes from the same backend.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "essentials/persistence/DataFiles.h"
#include "tests/e2e/app/FlowScripts.h"
#include "tests/essentials/support/TempFolder.h"
#include "tests/server/ServerProcessSupport.h"
#include "tests/server/TestStores.h"

namespace quillory::lindrel::server::testing {
namespace {

using brackenkit::essentials::testing::TempFolder;
using nlohmann::json;
namespace flow = quillory::lindrel::testing;

class EndToEndTest : public ::testing::TestWithParam<Engine> {};

TEST_P(EndToEndTest, AWonGameIsStoredWithTheGamesOwnNumbers) {
    LINDREL_TEST_DATABASE(database, GetParam());
    const std::vector<Move> moves = flow::StoredWinningMoves(343);
    ASSERT_FALSE(moves.empty()) << "assets/deals/DealProofs.json lacks deal 343";
    TempFolder folder;
    std::ofstream(folder / "remote.json") << R"({"game_setup":{"start_coins":777}})";
    ServerProcess server(
        {"--db", database.Address(), "--plain", "--config", folder / "remote.json"});
    ASSERT_TRUE(server.Ready()) << server.Process().ErrorText();

    // The game keeps its token key in a folder of the test's, and finds no desktop secret store.
    ChildProcess game(LINDREL_APP_PATH,
                      {"--headless", "--data-dir", folder / "data", "--script", "-", "--assets",
                       LINDREL_APP_ASSETS, "--deals", LINDREL_DEALDB_PATH, "--services-url",
                       server.BaseAddress()},
                      {{"XDG_CONFIG_HOME", folder / "config"},
                       {"DBUS_SESSION_BUS_ADDRESS", ""},
                       {"LINDREL_SERVICES_URL", ""}});
    ASSERT_TRUE(game.Started());
    auto ask = [&](const std::string& line) {
        game.WriteLine(line);
        const std::optional<std::string> answer = game.ReadLine(std::chrono::seconds(60));
        EXPECT_TRUE(answer.has_value()) << line << ": no answer\n" << game.ErrorText();
        return answer ? json::parse(*answer, nullptr, false) : json();
    };
    ASSERT_EQ(ask("game")["dealID"], 343);
    ask("run 3");
    ask("press UITutorialScreen.Close");
    ask("run 1");
    for (const Move& move : moves) {
        ASSERT_EQ(ask(flow::MoveLine(move)), json::parse(R"({"ok":true})")) << flow::MoveLine(move);
        ask("run 1.1");
    }
    ask("run 2");
    const json won = ask("game");
    ASSERT_EQ(won["summary"]["progress"], "Solved");

    // The report leaves at a frame once the exchange is done: frames until it is stored.
    std::unique_ptr<IGameStore> store = database.Open(1);
    ASSERT_NE(store, nullptr);
    std::vector<ScoreRecord> stored;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (stored.empty() && std::chrono::steady_clock::now() < deadline) {
        ask("run 0.5");
        bool failed = true;
        stored = store->ScoresOfDeal(343, &failed);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(stored.size(), 1u) << game.ErrorText();
    const ScoreRecord& s = stored[0];
    EXPECT_EQ(s.DeckID, 343);
    EXPECT_EQ(s.DeckTypeID, 1);
    EXPECT_EQ(s.TimeMs, static_cast<int>(std::floor(won["summary"]["time"].get<double>())) * 1000);
    EXPECT_EQ(s.Points, won["summary"]["score"].get<int>());
    EXPECT_EQ(s.NumberSuits, won["suits"].get<int>());
    EXPECT_EQ(s.Moves, won["summary"]["moves"].get<int>());
    EXPECT_EQ(s.Platform, "0");
    EXPECT_TRUE(s.Success);
    EXPECT_FALSE(s.IsDebug);
    EXPECT_FALSE(s.InstallationID.empty());
    EXPECT_FALSE(s.SessionID.empty());

    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0) << game.ErrorText();
    // The fetched configuration was cached in the data folder; the tokens are sealed there.
    const std::string cached =
        brackenkit::essentials::datafiles::ReadFile(folder / "data/ln_GameConfigData.dat");
    EXPECT_NE(cached.find(R"("start_coins":777)"), std::string::npos) << cached.substr(0, 200);
    std::ifstream tokens(folder / "data/ServiceData.dat", std::ios::binary);
    const std::string sealed((std::istreambuf_iterator<char>(tokens)),
                             std::istreambuf_iterator<char>());
    EXPECT_EQ(sealed.rfind("LNS1", 0), 0u);
    EXPECT_EQ(sealed.find("QL_V1"), std::string::npos);
    EXPECT_TRUE(std::ifstream(folder / "config/lindrel/service-data.key").good());
}

INSTANTIATE_TEST_SUITE_P(Engines, EndToEndTest, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace quillory::lindrel::server::testing
