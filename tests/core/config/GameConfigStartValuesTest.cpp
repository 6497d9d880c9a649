/*
 * Checks that a new player's starting coins, wands and themes come from the configuration, both
 * untouched and after a remote game_setup text has been applied. The second test follows the whole
 * path: RemoteParameters into GameConfig, from there through GameConfigStartValues into UserData.
 * Each test works in a folder of its own, which becomes the data path before GameConfig is reset,
 * so no user or cache file of another test is picked up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/config/GameConfig.h"
#include "core/config/GameConfigStartValues.h"
#include "core/config/RemoteParameters.h"
#include "core/records/UserData.h"
#include "essentials/persistence/PersistentDataHelper.h"
#include "essentials/persistence/PersistentDataPath.h"

namespace quillory::lindrel {
namespace {

namespace fs = std::filesystem;

class GameConfigStartValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = fs::temp_directory_path() /
                   ("lindrel-startvalues-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        brackenkit::essentials::SetPersistentDataPath(m_Folder.string());
        GameConfig::Reset();
    }
    void TearDown() override {
        GameConfig::Reset();
        // Flushed while the data path still leads to the test folder, which is removed only at the
        // end.
        brackenkit::essentials::PersistentDataHelper<UserData>::FlushPendingWrites();
        brackenkit::essentials::SetPersistentDataPath(".");
        fs::remove_all(m_Folder);
    }

    fs::path m_Folder;
};

TEST_F(GameConfigStartValuesTest, ServesTheDefaultsInListOrder) {
    GameConfigStartValues values;
    EXPECT_EQ(values.StartCoins(), 100);
    EXPECT_EQ(values.StartWands(), 2);
    EXPECT_EQ(values.StartBackground(), "bg_1");
    EXPECT_EQ(values.StartFront(), "ft_6");
    EXPECT_EQ(values.StartBack(), "bc_25");
    auto themes = values.Themes();
    const RC_Themes& rc = GameConfig::Themes();
    ASSERT_EQ(themes.size(), rc.backgrounds.size() + rc.front_cards.size() + rc.back_cards.size());
    EXPECT_EQ(themes.front().ID, "bg_1");
    // Themes() joins backgrounds, front cards and back cards in that order, so the index just past
    // the backgrounds is the first front card.
    EXPECT_EQ(themes[rc.backgrounds.size()].ID, "ft_6");
    EXPECT_EQ(themes.back().ID, "bc_13");
    EXPECT_EQ(themes.back().Cost, 400);
}

TEST_F(GameConfigStartValuesTest, ANewPlayerStartsWithTheFetchedBalances) {
    struct Case {
        const char* gameSetup;
        int coins;
        int wands;
    } cases[] = {
        {"", 100, 2},
        {R"({"start_coins":300,"start_wands":5})", 300, 5},
        // A text that leaves start_coins out gives new players none.
        {R"({"start_wands":5})", 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameSetup);
        GameConfig::Reset();
        RemoteParameters p;
        p.Set("game_setup", c.gameSetup);
        GameConfig::RefreshRemoteVariables(p);
        // The expected coins are part of the name, so the cases use three different users and none
        // loads what another has saved.
        UserData user = UserData::Load("fresh_user_" + std::to_string(c.coins));
        user.Init(GameConfigStartValues());
        EXPECT_EQ(user.Coins(), c.coins);
        EXPECT_EQ(user.MagicWands(), c.wands);
    }
}

}  // namespace
}  // namespace quillory::lindrel
