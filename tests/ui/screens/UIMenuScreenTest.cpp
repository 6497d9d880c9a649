/*
 * Tests the menu screen and the games page by pressing their operations and reading back the
 * screens, the game state and the logged events. The fixture starts a portrait run without
 * drawing, and OpenMenu queues the menu and waits until it is up. Most tests then press an entry,
 * run enough frames for closing and opening, and check what is left open. The loops close their
 * screens after each case, because the run and its event counts carry over to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "StoreScreens.h"
#include "engine/sdl/UrlOpener.h"
#include "interface/manager/UIConstants.h"
#include "ui/screens/UIGamesScreen.h"
#include "ui/screens/UIMenuScreen.h"

namespace quillory::lindrel {
namespace {

class MenuScreenTest : public testing::StoreScreens {
protected:
    void SetUp() override { Start(); }
    void RegisterMoreScreens(engine::Engine& engine) override {
        RegisterMenuScreen(engine, m_Run->screenEnv);
        RegisterGamesScreen(engine, m_Run->screenEnv);
    }
    // The push is only queued, so frames must run before the screen can be found. Returns null
    // when the menu did not open.
    UIMenuContent* OpenMenu() {
        m_Run->ui->QueuePush(ScreenIDs::MenuID, nullptr, std::string(Constants::MenuScreen));
        RunFor(0.6);
        auto* menu = dynamic_cast<UIMenuScreen*>(m_Run->ui->GetScreen(ScreenIDs::MenuID));
        return menu != nullptr ? menu->Content() : nullptr;
    }
};

// Every way out of the confirmation other than Yes, be it No, the backdrop or the cross, must
// leave both the menu and the game alone.
TEST_F(MenuScreenTest, NewGameAndReplayActOnlyOnYes) {
    struct Case {
        const char* label;
        const char* entry;
        const char* answer;  // the operation that answers the confirmation
        bool acts;
    };
    const Case cases[] = {
        {"new game, yes", "UIMenuScreen.NewGame", "UIMessageScreen.YesClick", true},
        {"new game, no", "UIMenuScreen.NewGame", "UIMessageScreen.NoClick", false},
        {"new game, backdrop", "UIMenuScreen.NewGame", "UIMessageScreen.Backdrop", false},
        {"replay, yes", "UIMenuScreen.Replay", "UIMessageScreen.YesClick", true},
        {"replay, no", "UIMenuScreen.Replay", "UIMessageScreen.NoClick", false},
        {"replay, close", "UIMenuScreen.Replay", "UIMessageScreen.Close", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Seven moves mark the current game: the count is still 7 if the game was left alone, and
        // differs once a new game or a replay has begun.
        m_Run->State()->SetMoves(7);
        ASSERT_NE(OpenMenu(), nullptr);
        // The sink keeps counting over all cases, so only the increase within this one is
        // compared.
        const std::size_t started = m_Sink.CountEvents("StartGame");
        ASSERT_EQ(Press(c.entry), PressResult::Pressed);
        RunFor(0.6);
        ASSERT_NE(m_Run->ui->GetScreen(ScreenIDs::MessageConfirmationID), nullptr)
            << "the confirmation is open";
        ASSERT_EQ(Press(c.answer), PressResult::Pressed);
        // Long enough for the confirmation and, after Yes, the menu to close and the game to
        // start.
        RunFor(1.5);
        EXPECT_EQ(m_Run->ui->GetScreen(ScreenIDs::MessageConfirmationID), nullptr);
        EXPECT_EQ(m_Run->IsOpen(ScreenIDs::MenuID), !c.acts) << "the menu closes only on Yes";
        // The state is fetched again rather than kept from before the press, since a started game
        // may have replaced it.
        ASSERT_NE(m_Run->State(), nullptr);
        // Only the new-game entry is held to this event; for a replay the move count below is the
        // evidence.
        if (std::string(c.entry) == "UIMenuScreen.NewGame") {
            EXPECT_EQ(m_Sink.CountEvents("StartGame"), started + (c.acts ? 1 : 0));
        }
        EXPECT_EQ(m_Run->State()->Moves() == 7, !c.acts) << "the game is left as it was";
        // After a No the menu is still open, and the next case has to open it afresh.
        m_Run->CloseScreens();
        m_Run->Settle();
    }
}

// The badge counts what is left to do today: "1" and visible at first, "0" and hidden once the
// challenge is solved.
TEST_F(MenuScreenTest, TheDailyBadgeShowsUntilTodaysChallengeIsSolved) {
    UIMenuContent* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->DailyCounter().ActiveSelf());
    EXPECT_EQ(menu->DailyCounterTxt().Text(), "1");
    m_Run->CloseScreens();

    // The day registered has to be the day of the test clock, or today's challenge would still
    // count as open.
    m_Run->store->DailyGameManager().Data().RegisterChallengeCompleted(
        daykeys::DayKey({2026, 12, 23}));
    // The menu is opened again so that it reads the changed data; the pointer is fetched anew with
    // it.
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->DailyCounter().ActiveSelf());
    EXPECT_EQ(menu->DailyCounterTxt().Text(), "0");
}

TEST_F(MenuScreenTest, TheLevelLineAndBarFollowThePlayersProgress) {
    UIMenuContent* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    const XPState& xp = m_Run->store->UserData().XP();
    // No texts are installed, so the label is the key LEVEL followed by the number.
    EXPECT_EQ(menu->LevelTxt().Text(), "LEVEL " + std::to_string(xp.Lvl));
    EXPECT_EQ(menu->LevelMsgTxt().Text(), "NEXT_LVL_XP_MSG") << "keys read as themselves";
    EXPECT_FLOAT_EQ(menu->Progress(), 0.0f) << "no game played in this level";
    EXPECT_FALSE(menu->MissionsCounter().ActiveSelf()) << "no goal waits to be collected";
}

TEST_F(MenuScreenTest, TheDailyAndGoalsEntriesCloseTheMenuAndOpenTheirScreens) {
    struct Case {
        const char* entry;
        // Points at the shared screen id, whose name is compared with the top screen below.
        const ScreenID* opens;
    };
    for (const Case c : {Case{"UIMenuScreen.OpenDailyChallenges", &ScreenIDs::DailyID},
                         Case{"UIMenuScreen.OpenMissions", &ScreenIDs::GoalsID}}) {
        SCOPED_TRACE(c.entry);
        UIMenuContent* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        // The remote rules may hide the entries; the operations act on the buttons anyway.
        menu->BTDailyContainer().SetActive(true);
        menu->BTMissionsContainer().SetActive(true);
        ASSERT_EQ(Press(c.entry), PressResult::Pressed);
        // Covers two steps in a row, the menu closing and the chosen screen opening.
        RunFor(1.5);
        EXPECT_FALSE(m_Run->IsOpen(ScreenIDs::MenuID));
        EXPECT_EQ(m_Run->TopScreen(), c.opens->Name());
        m_Run->CloseScreens();
    }
}

TEST_F(MenuScreenTest, APressedButtonRestsForHalfASecond) {
    UIMenuContent* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Press("UIMenuScreen.NewGame"), PressResult::Pressed);
    // Checked before any frame runs: the press itself disables the button, and that is what keeps
    // a quick second press from acting. The 0.6 seconds that follow are just past the rest.
    EXPECT_FALSE(menu->NewBtn().Enabled());
    RunFor(0.6);
    EXPECT_TRUE(menu->NewBtn().Enabled());
}

// Opening the page twice shows that it is cached, with the tile count unchanged; the clicks then
// go to a recording opener, so no browser starts.
TEST_F(MenuScreenTest, TheGamesPageBuildsItsTilesOnceAndATileOpensItsStorePage) {
    engine::RecordingUrlOpener opener;
    UIGamesContent::SetUrlOpener(&opener);
    UIGamesContent* page = nullptr;
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE("opening " + std::to_string(open + 1));
        m_Run->ui->QueuePush(ScreenIDs::GamesID, nullptr, std::string(Constants::GamesScreen));
        RunFor(0.6);
        auto* screen = dynamic_cast<UIGamesScreen*>(m_Run->ui->GetScreen(ScreenIDs::GamesID));
        ASSERT_NE(screen, nullptr);
        // Null only in the first round; in the second it holds the page of the first, which must
        // be the same object.
        if (page != nullptr) {
            EXPECT_EQ(screen->Content(), page) << "the cached page is reused";
        }
        page = screen->Content();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GameCells().size(), UIGamesContent::Games().size());
        ASSERT_EQ(Press("UIGamesScreen.Close"), PressResult::Pressed);
        RunFor(1.0);
    }
    m_Run->ui->QueuePush(ScreenIDs::GamesID, nullptr, std::string(Constants::GamesScreen));
    RunFor(0.6);
    const UIOurGameThumb& first = *page->GameCells().front();
    EXPECT_EQ(first.Title().Text(), UIGamesContent::Games().front().name);
    EXPECT_FALSE(first.Reward().ActiveSelf());
    // One click must give exactly one opened address and one logged event, the address being that
    // of the first game in the list.
    first.Button().Click();
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened()[0], UIGamesContent::Games().front().uri);
    EXPECT_EQ(m_Sink.CountEvents("OurGameClicked"), 1u);

    UIOurGameThumb& last = *page->GameCells().back();
    // The last tile is refilled with made-up data to show the reward, which the games of the list
    // do not reach here: 50 reads as "+50".
    last.SetData("Nowhere", "", "icon_marrow", 50);
    EXPECT_TRUE(last.Reward().ActiveSelf());
    EXPECT_EQ(last.RewardTxt().Text(), "+50");
    last.Click();
    EXPECT_EQ(opener.Opened().size(), 1u) << "a tile without an address opens nothing";
    // Still the one event from the first tile, so a click that opens nothing is not logged either.
    EXPECT_EQ(m_Sink.CountEvents("OurGameClicked"), 1u);
    // The opener is a local of this test while the page keeps a static pointer to it, so the
    // pointer is cleared before the opener goes.
    UIGamesContent::SetUrlOpener(nullptr);
}

}  // namespace
}  // namespace quillory::lindrel
