/*
 * Brings the game to its victory screen, its menu and its games page, and compares each picture
 * with a committed image in both orientations. A test calls Start with its size, drives the run
 * held in m_Run until the wanted screen is open, then renders. SetUp puts the fonts and the
 * English texts in place before Start, and the waits between steps give the screens time to settle
 * before the picture is taken.
 */
#include <gtest/gtest.h>

#include "GoldenImage.h"
#include "ScreenTexts.h"
#include "StoreScreens.h"
#include "interface/manager/UIConstants.h"
#include "ui/screens/UIGamesScreen.h"
#include "ui/screens/UIMenuScreen.h"

namespace quillory::lindrel {
namespace {

// English texts of the screens' keys.
void UseEnglishTexts() {
    testing::UseTexts({
        {"WELL_DONE", "Well done!"},
        {"MOVES", "Moves"},
        {"TIME", "Time"},
        {"SCORE", "Score"},
        {"BEST", "Best"},
        {"NEW_RECORD", "New record"},
        {"TOTAL", "Coins earned"},
        {"WIN_COINS", "Win"},
        {"GET_COINS", "Get {0} more coins"},
        {"BT_NEWGAME", "New Game"},
        {"BT_CONTINUE", "Next challenge"},
        {"DAILY_CHALLENGE", "Daily challenge"},
        {"MENU", "Menu"},
        {"LEVEL", "Level"},
        {"NEXT_LVL_XP_MSG", "Win {0} more games to reach the next level"},
        {"BT_REPLAY", "Replay this deal"},
        {"GOALS", "Today's goals"},
        {"MORE_GAMES", "More games"},
    });
}

class ScreenGolden : public testing::StoreScreens, public ::testing::WithParamInterface<bool> {
protected:
    // m_Run must exist before this is called, as both registrations read its screenEnv.
    void RegisterMoreScreens(engine::Engine& engine) override {
        RegisterMenuScreen(engine, m_Run->screenEnv);
        RegisterGamesScreen(engine, m_Run->screenEnv);
    }
    void SetUp() override {
        testing::UseGoldenFonts();
        UseEnglishTexts();
    }
    void TearDown() override {
        testing::StoreScreens::TearDown();
        testing::ResetFonts();
    }
};

TEST_P(ScreenGolden, AFirstWinMatchesTheCommittedImage) {
    const bool landscape = GetParam();
    Start(landscape ? 960 : 540, landscape ? 540 : 960, true);
    // A null result stops the test here, before a picture of some other screen is compared with
    // the victory image.
    ASSERT_NE(Win(212, 754.0f), nullptr);
    RunFor(1.0);  // the play button's flash has faded
    testing::ExpectMatchesGolden(Render(), landscape ? "victory_landscape" : "victory_portrait");
}

TEST_P(ScreenGolden, TheMenuMatchesTheCommittedImage) {
    const bool landscape = GetParam();
    Start(landscape ? 960 : 540, landscape ? 540 : 960, true);
    ASSERT_NE(Win(212, 754.0f), nullptr);
    ASSERT_EQ(Press("UIVictoryScreen.NewGame"), PressResult::Pressed);
    RunFor(1.0);
    // The menu is pushed only after the open screens are closed and the run has settled, so that
    // GetTopScreen below finds the menu. The cast gives null for a different screen or for none.
    m_Run->CloseScreens();
    m_Run->Settle();
    m_Run->ui->QueuePush(ScreenIDs::MenuID, nullptr, std::string(Constants::MenuScreen));
    RunFor(0.6);
    auto* menu = dynamic_cast<UIMenuScreen*>(m_Run->ui->GetTopScreen());
    ASSERT_NE(menu, nullptr);
    // Both entries, whatever the built-in rules allow a first session.
    menu->Content()->BTDailyContainer().SetActive(true);
    menu->Content()->BTMissionsContainer().SetActive(true);
    RunFor(0.1);
    testing::ExpectMatchesGolden(Render(), landscape ? "menu_landscape" : "menu_portrait");
}

TEST_P(ScreenGolden, TheGamesPageMatchesTheCommittedImage) {
    const bool landscape = GetParam();
    Start(landscape ? 960 : 540, landscape ? 540 : 960, true);
    m_Run->ui->QueuePush(ScreenIDs::GamesID, nullptr, std::string(Constants::GamesScreen));
    RunFor(0.6);
    testing::ExpectMatchesGolden(Render(), landscape ? "games_landscape" : "games_portrait");
}

// Bool gives false and then true, so each of the three tests runs twice: false draws 540 × 960
// against the portrait image, true draws 960 × 540 against the landscape one.
INSTANTIATE_TEST_SUITE_P(Orientations, ScreenGolden, ::testing::Bool());

}  // namespace
}  // namespace quillory::lindrel
