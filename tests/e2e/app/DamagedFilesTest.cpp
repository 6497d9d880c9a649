// Damaged data files at start: a saved game the board cannot be rebuilt from is dropped for a
// new deal, a player record that cannot be used is set aside and said, and in either case no
// other record is lost with it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "essentials/persistence/DataFileCodec.h"
#include "tests/e2e/app/AppRunner.h"
#include "tests/e2e/app/FlowScripts.h"

namespace quillory::lindrel::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

json ReadRecord(const fs::path& path) {
    std::string text;
    if (!brackenkit::essentials::DecodeDataFile(ReadBytes(path), text)) return json();
    return json::parse(text, nullptr, false);
}

void WriteRecord(const fs::path& path, const json& record) {
    std::string bytes;
    brackenkit::essentials::EncodeDataFile(record.dump(), bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<fs::path> SetAside(const fs::path& folder, const std::string& file) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(file + ".bad-", 0) == 0)
            found.push_back(entry.path());
    return found;
}

// A first run that leaves 5000 coins and a classic game in progress with moves made; the
// game's answer.
json PlayAFirstSession(const fs::path& data) {
    AppRun first = RunApp(data, {Dispatch("AddCoinsEvent", {{"Amount", 4900}}), "run 1", "deal",
                                 "run 1", "deal", "run 1", "game"});
    EXPECT_EQ(first.exitCode, 0) << first.errorText;
    const json game = first.Answer(6);
    EXPECT_EQ(game["summary"]["progress"], "Playing");
    EXPECT_GT(game["summary"]["moves"], 0);
    return game;
}

// Applies `damage` to every snapshot of the classic game in progress.
void DamageEverySnapshot(const fs::path& data, const std::function<void(json&)>& damage) {
    const fs::path file = data / "ln_ClassicData.dat";
    json record = ReadRecord(file);
    ASSERT_TRUE(record.is_object());
    json& game = record["_ActiveGameState"];
    ASSERT_FALSE(game["_BoardStates"].empty());
    for (json& snapshot : game["_BoardStates"]) damage(snapshot);
    damage(game["_LastState"]);
    WriteRecord(file, record);
}

// The first tableau card of a snapshot that lies on a column of its own.
json& FirstColumnCard(json& snapshot) {
    for (json& pile : snapshot["_Piles"])
        if (pile["_Type"] == 2 && !pile["_Cards"].empty()) return pile["_Cards"][0];
    ADD_FAILURE() << "no column card";
    static json none;
    return none;
}

TEST(DamagedFiles, ASavedGameThatCannotBeRebuiltGivesANewDealAndLosesNothingElse) {
    struct Case {
        const char* name;
        std::function<void(json&)> damage;
    } cases[] = {
        {"a pile of type 9",
         [](json& s) {
             s["_Piles"][0]["_Type"] = 9;
         }},
        {"a card on column 104",
         [](json& s) {
             FirstColumnCard(s)["_PileID"] = 104;
         }},
        {"a card on column 1000000",
         [](json& s) {
             FirstColumnCard(s)["_PileID"] = 1000000;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        PlayAFirstSession(data.Path());
        if (::testing::Test::HasFatalFailure()) return;
        DamageEverySnapshot(data.Path(), c.damage);
        const std::string damaged = ReadBytes(data.Path() / "ln_ClassicData.dat");

        // Started twice: the second start finds the game the first one dealt.
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start + 1));
            // A drag from every column: the first drag of the damaged card was the fault.
            std::vector<std::string> script = {"game"};
            for (int column = 0; column < 10; ++column)
                script.push_back("move " + std::to_string(column) + " " +
                                 std::to_string((column + 1) % 10) + " 1");
            script.insert(script.end(), {"records", "game"});
            AppRun run = RunApp(data.Path(), script);
            ASSERT_EQ(run.exitCode, 0) << run.errorText;
            const json game = run.Answer(0);
            EXPECT_EQ(game["mode"], "classic");
            EXPECT_EQ(game["summary"]["phase"], "Playing");
            EXPECT_EQ(game["summary"]["progress"], "Playing");
            for (std::size_t i = 1; i <= 10; ++i) EXPECT_TRUE(run.Answer(i).contains("ok"));
            EXPECT_EQ(run.Answer(11)["user"]["_Coins"], 5000);
            if (start == 0) {
                EXPECT_EQ(game["summary"]["moves"], 0);
                EXPECT_NE(run.errorText.find("ln_ClassicData.dat"), std::string::npos)
                    << run.errorText;
            }
        }
        const auto aside = SetAside(data.Path(), "ln_ClassicData.dat");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), damaged);
        // The report went to crash reporting as a non-fatal.
        const std::string log = ReadBytes(data.Path() / "analytics.log");
        EXPECT_NE(log.find("saved game cannot be continued"), std::string::npos);
    }
}

TEST(DamagedFiles, AnUnusablePlayerRecordIsSetAsideAndSaidBeforeAFreshOneReplacesIt) {
    struct Case {
        const char* name;
        std::function<std::string(const fs::path&)> damage;  // returns the bytes written
    } cases[] = {
        {"bytes that are not a data file",
         [](const fs::path& file) {
             std::ofstream(file, std::ios::binary | std::ios::trunc) << "\x01\x02garbage";
             return std::string("\x01\x02garbage");
         }},
        {"negative coins",
         [](const fs::path& file) {
             json user = ReadRecord(file);
             user["_Coins"] = -50;
             WriteRecord(file, user);
             return ReadBytes(file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        const json played = PlayAFirstSession(data.Path());
        const fs::path file = data.Path() / "ln_UserData.dat";
        const std::string damaged = c.damage(file);

        AppRun run = RunApp(data.Path(), {"records", "game"});
        ASSERT_EQ(run.exitCode, 0) << run.errorText;
        const json records = run.Answer(0);
        EXPECT_GE(records["user"]["_Coins"], 0);
        EXPECT_NE(records["user"]["_Coins"], -50);
        const auto aside = SetAside(data.Path(), "ln_UserData.dat");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), damaged);
        // Said once, with the file's path and the new name.
        const std::string said = run.errorText;
        const auto at = said.find(file.string() + " could not be used");
        ASSERT_NE(at, std::string::npos) << said;
        EXPECT_EQ(said.find(file.string() + " could not be used", at + 1), std::string::npos);
        EXPECT_NE(said.find(aside[0].filename().string()), std::string::npos);
        // The other records are as they were: the game is continued.
        EXPECT_EQ(run.Answer(1)["dealID"], played["dealID"]);
        EXPECT_EQ(run.Answer(1)["summary"]["moves"], played["summary"]["moves"]);
    }
}

}  // namespace
}  // namespace quillory::lindrel::testing
