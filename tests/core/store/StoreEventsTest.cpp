/*
 * Drives the store with flux events and checks what comes out: user and config records, the open
 * screen, sounds, analytics events and reports to observers. The fixture boots a StoreRun, closes
 * what opened, waits for the board and clears the sink, so a test sees just its own events.
 * Dispatch acts at once, while screens, messages and delays need simulated time, which is why many
 * checks follow RunFor or Settle. Tests with a case table run their cases in one store, so coins,
 * wands, themes and open screens carry over unless a case sets them again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/startup/FrameRateGovernor.h"
#include "interface/manager/OperationRegistry.h"
#include "tests/core/store/StoreTestSupport.h"

namespace quillory::lindrel {
namespace {

using testing::StoreRun;

// The clock and the sink are declared before m_Run because the run keeps references to them and
// has to be destroyed first.
class StoreEventsTest : public ::testing::Test {
protected:
    // The order matters: closing the screens runs frames, Settle then waits for a board that takes
    // input, and the sink is cleared last so that nothing logged during the boot is counted.
    void SetUp() override {
        m_Sink.SetFileLogging(false);
        m_Run = std::make_unique<StoreRun>(m_Clock, m_Sink);
        m_Run->Boot();
        m_Run->CloseScreens();
        m_Run->Settle();
        m_Sink.Clear();
    }
    void TearDown() override {
        // The run goes before the config is reset, so no object of the run is left that could
        // still read GameConfig.
        m_Run.reset();
        GameConfig::Reset();
    }

    StoreRun& Run() { return *m_Run; }
    // A failed ASSERT leaves this helper and not the calling test, so the test's later checks
    // still run and fail too. The second of frames gives the message time to close and its answer
    // time to open the next screen.
    void Press(std::string_view operation) {
        ASSERT_EQ(OperationRegistry::Shared().Press(*m_Run->ui, operation), PressResult::Pressed)
            << operation;
        m_Run->RunFor(1.0);
    }
    // Sets an absolute balance through AddCoins, which takes a difference: going from 300 to 299
    // adds -1, and going from 0 to 300 after a purchase adds 300.
    void SetCoins(int coins) {
        UserData& user = m_Run->store->GetUserData();
        user.AddCoins(coins - user.Coins());
    }
    void SetWands(int wands) {
        UserData& user = m_Run->store->GetUserData();
        user.AddWands(wands - user.MagicWands());
    }
    std::vector<std::string> Events() const { return m_Sink.EventNames(); }

    testing::DataFolder m_Folder;
    engine::ManualClock m_Clock{testing::TestNow()};
    AnalyticsSink m_Sink;
    std::unique_ptr<StoreRun> m_Run;
};

TEST_F(StoreEventsTest, BuyingAThemeNeedsTheWholePriceAndAConfirmation) {
    struct Case {
        const char* label;
        int coins;
        const char* answer;  // the message button pressed
        int coinsAfter;
        bool owned;
        std::string openAfter;  // the screen the answer leads to
    };
    // The price is 300 in each case, so 299 and 300 coins sit on either side of the limit. Yes has
    // two meanings: short of coins it leads to the shop, with enough coins it buys.
    const Case cases[] = {
        {"299 coins: not enough, the shop is offered", 299, "UIMessageScreen.YesClick", 299, false,
         ScreenIDs::ShopID.Name()},
        {"299 coins, declined: nothing", 299, "UIMessageScreen.NoClick", 299, false, ""},
        {"300 coins, confirmed: bought and selected", 300, "UIMessageScreen.YesClick", 0, true, ""},
        {"300 coins, declined: nothing", 300, "UIMessageScreen.NoClick", 300, false, ""},
    };
    int themeNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs a theme of its own, test_back_1 to test_back_4. The third case buys its
        // theme for good, and asking for that one again would be a plain selection without a
        // message.
        const std::string theme = "test_back_" + std::to_string(++themeNumber);
        SetCoins(c.coins);
        m_Sink.Clear();
        Run().Dispatch(ThemeSelectedEvent(ThemeCategory::Back, theme, 300));
        Run().RunFor(1.0);
        // Stops here if nothing opened, because the press below needs a message to answer.
        ASSERT_NE(Run().TopScreen(), "") << "a message is shown";
        Press(c.answer);
        EXPECT_EQ(Run().store->UserData().Coins(), c.coinsAfter);
        EXPECT_EQ(Run().store->UserData().IsThemeUnlocked(theme), c.owned);
        EXPECT_EQ(Run().TopScreen(), c.openAfter);
        if (c.owned) {
            ASSERT_FALSE(Run().coinCounts.empty());
            // For the bought case this is {300, 0, 2.0f}. The last count is the one that matters,
            // since the list grows over the whole run.
            EXPECT_EQ(Run().coinCounts.back(), (StoreRun::CoinCount{c.coins, c.coinsAfter, 2.0f}))
                << "the coin counter counts the price off over 2 s";
            EXPECT_EQ(Run().store->ConfigData().CurBackCardTheme(), theme);
            const AnalyticsRecord* buy = m_Sink.LastEvent("BuyTheme");
            ASSERT_NE(buy, nullptr);
            ASSERT_NE(buy->Find("Back"), nullptr);
            EXPECT_EQ(buy->Find("Back")->Text(), theme);
            const AnalyticsRecord* spend = m_Sink.LastEvent("SpendCoins");
            ASSERT_NE(spend, nullptr);
            EXPECT_EQ(spend->Find("BuyTheme")->Integer(), 300);
            // Buying also selects the theme, and the sink was cleared for this case, so exactly
            // one selection is expected.
            EXPECT_EQ(m_Sink.CountEvents("SelectTheme"), 1u);
        } else {
            EXPECT_EQ(m_Sink.CountEvents("BuyTheme"), 0u);
            EXPECT_NE(Run().store->ConfigData().CurBackCardTheme(), theme);
        }
        // The first case leaves the shop open. Without closing it, the next case would find a top
        // screen even if no message had been shown.
        Run().CloseScreens();
    }
}

TEST_F(StoreEventsTest, SelectingTheCurrentOwnedThemeOnlyLogsTheSelection) {
    const std::string current = Run().store->ConfigData().CurBGTheme();
    // Makes sure the current theme counts as owned, so the event takes the selection path and its
    // price of 500 plays no part.
    Run().store->GetUserData().UnlockTheme(current);
    Run().Dispatch(ThemeSelectedEvent(ThemeCategory::BG, current, 500));
    EXPECT_EQ(Events(), std::vector<std::string>{"SelectTheme"});
    EXPECT_EQ(Run().TopScreen(), "");

    Run().store->GetUserData().UnlockTheme("owned_bg");
    Run().Dispatch(ThemeSelectedEvent(ThemeCategory::BG, "owned_bg", 500));
    EXPECT_EQ(Run().store->ConfigData().CurBGTheme(), "owned_bg") << "owned: no price asked";

    // Price 0 does not mean free: a theme that is neither owned nor priced must leave the current
    // front theme as it was.
    Run().Dispatch(ThemeSelectedEvent(ThemeCategory::Front, "free_not_owned", 0));
    EXPECT_NE(Run().store->ConfigData().CurFrontCardTheme(), "free_not_owned")
        << "an unowned theme without a price is not for sale";
}

TEST_F(StoreEventsTest, UndoAndHintPlayTheirSoundsAndReportThemselves) {
    // One click on the stock makes the single move that the undo below takes back.
    Run().store->CurrentBoard()->OnStockClicked();
    Run().Settle();
    ASSERT_EQ(Run().State()->Moves(), 1);

    Run().Dispatch(UseUndoEvent());
    Run().Settle();
    EXPECT_EQ(Run().media.Count("undo"), 1);
    EXPECT_EQ(Run().State()->Undos(), 1) << "the board took the move back";

    Run().Dispatch(UseHintEvent());
    EXPECT_EQ(Run().media.Count("hint"), 1);
    EXPECT_TRUE(Run().store->CurrentBoard()->IsShowingHint());
    // The two names are searched for rather than the whole list compared, because the stock click
    // and the undo may log other events as well.
    const std::vector<std::string> events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "UseUndo"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "UseHint"), events.end());
}

TEST_F(StoreEventsTest, TheWandNeedsAPlayingBoardAndAWand) {
    struct Case {
        const char* label;
        int wands;
        bool dealing;
        bool wandRuns;
        std::string screen;
        std::size_t noWandEvents;
    };
    // The dealing case holds 2 wands, so its refusal can come just from the board's phase and not
    // from a lack of wands. An empty screen name means that none may be open.
    const Case cases[] = {
        {"with a wand: used", 2, false, true, "", 0},
        {"without wands: the watch-ad window", 0, false, false, ScreenIDs::WatchAdID.Name(), 1},
        {"while dealing: ignored", 2, true, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Run().CloseScreens();
        Run().Settle();
        m_Sink.Clear();
        SetWands(c.wands);
        Run().store->GetUserData().SetUsedWand();
        if (c.dealing) {
            // A replay puts the board into its dealing phase during the dispatch itself. No frame
            // may run before the wand event, or the deal could move on.
            Run().Dispatch(ReplayGameEvent());
            ASSERT_EQ(Run().Board().Phase(), GameBoardState::Dealing);
        }
        Run().Dispatch(UseMagicWandEvent(0.0f));
        // Checked before any frame runs, while a started wand cannot have ended yet. The watch-ad
        // window, in contrast, gets half a second to open.
        EXPECT_EQ(Run().store->CurrentBoard()->IsWandRunning(), c.wandRuns);
        Run().RunFor(0.5);
        EXPECT_EQ(Run().TopScreen(), c.screen);
        EXPECT_EQ(m_Sink.CountEvents("UserClickedWandButNoWands"), c.noWandEvents);
        // Lets a running wand or deal end, so the next case starts with a board that takes input.
        Run().Settle();
    }
}

TEST_F(StoreEventsTest, SettingsEventsChangeTheRecordsAndTheBoard) {
    Run().Dispatch(ChangeAutoHintSettingEvent(true));
    EXPECT_TRUE(Run().store->ConfigData().AutoHint());
    Run().Dispatch(ChangeSoundEvent(false));
    EXPECT_FALSE(Run().store->ConfigData().Sound());
    Run().Dispatch(ChangeDealSuitType(DealSuitType::Four));
    EXPECT_EQ(Run().store->ConfigData().DealSuitType(), DealSuitType::Four);
    Run().Dispatch(ChangeLanguageEvent("de"));
    EXPECT_EQ(Run().store->ConfigData().CurLanguageISO(), "de");
    EXPECT_EQ(Run().media.languages.back(), "de");

    // Music starts off on a first start: switching it on starts the track, off stops it.
    Run().media.tracks.clear();
    // Three events, two entries: the second switch to on must not start the track again, so "play
    // bg_music" appears once before "shut off".
    Run().Dispatch(ChangeMusicEvent(true));
    Run().Dispatch(ChangeMusicEvent(true));
    Run().Dispatch(ChangeMusicEvent(false));
    EXPECT_EQ(Run().media.tracks, (std::vector<std::string>{"play bg_music", "shut off"}));
}

TEST_F(StoreEventsTest, CoinsWandsAndRatingsGoToTheRecords) {
    SetCoins(10);
    Run().Dispatch(AddCoinsEvent(15));
    EXPECT_EQ(Run().store->UserData().Coins(), 25);
    // 25 - 40 would be -15; the balance stops at 0 instead of going negative.
    Run().Dispatch(AddCoinsEvent(-40));
    EXPECT_EQ(Run().store->UserData().Coins(), 0);

    SetWands(1);
    Run().Dispatch(AddMagicWandEvent(2));
    EXPECT_EQ(Run().store->UserData().MagicWands(), 3);
    // The game counts just the 2 wands that came by the event. The first one was put straight into
    // the user data, which is why the record says 3 and the game says 2.
    EXPECT_EQ(Run().State()->MagicWandsGained(), 2);

    Run().Dispatch(UserRatedAppEvent(4));
    EXPECT_EQ(Run().store->UserData().RateStars(), 4);
    const AnalyticsRecord* rated = m_Sink.LastEvent("AppRater_RateGiven");
    ASSERT_NE(rated, nullptr);
    EXPECT_EQ(rated->Find("StarCount")->Integer(), 4);
}

TEST_F(StoreEventsTest, TheFrameRateFollowsTheBattery) {
    struct Case {
        float level;
        int frameRate;
    };
    // The limit belongs to the low side: 0.3 gives 30 frames and 0.31 gives 60. A negative level
    // is treated as low too. The order also makes the rate go down, up and down again.
    const Case cases[] = {{0.31f, 60}, {0.3f, 30}, {0.9f, 60}, {-1.0f, 30}};
    auto& governor =
        Run().engine.CreateObject("FrameRateGovernor").AddComponent<FrameRateGovernor>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The level is captured by value, so the function the governor holds does not depend on
        // the loop variable.
        governor.SetBatteryLevelSource([level = c.level] { return level; });
        Run().Frame();
        EXPECT_EQ(Run().engine.TargetFrameRate(), c.frameRate);
    }
}

TEST_F(StoreEventsTest, TheBoardsReportsReachTheObserversThroughTheDispatcher) {
    struct Observer : brackenkit::essentials::flux::IObserver {
        void Refresh(const brackenkit::essentials::flux::IFluxEvent* e) override {
            // Every event of the dispatcher may arrive here. As gives null for any type but the
            // one asked for, so each event raises at most the counter of its own type.
            if (brackenkit::essentials::flux::As<ShowHintMoveEvent>(e)) ++hintMoves;
            if (brackenkit::essentials::flux::As<StopHintEvent>(e)) ++stops;
            if (brackenkit::essentials::flux::As<GameStartedEvent>(e)) ++starts;
        }
        int hintMoves = 0, stops = 0, starts = 0;
    } observer;
    Run().store->RegisterObserver(&observer);
    Run().Dispatch(UseHintEvent());
    Run().RunFor(3.0);
    Run().store->CurrentBoard()->StopHint();
    EXPECT_GT(observer.hintMoves, 0);
    Run().Dispatch(ReplayGameEvent());
    Run().Settle();
    EXPECT_EQ(observer.starts, 1);
    // The observer lives on this test's stack and the store lives until TearDown, so it has to be
    // taken off before the test returns.
    Run().store->UnregisterObserver(&observer);
}

TEST_F(StoreEventsTest, ABannerIsAskedForOnlyWithNoScreenOpenAndInPortrait) {
    struct Case {
        const char* label;
        std::function<void(StoreRun&)> act;
        std::size_t requests;
    };
    // In the second case the shop is really open and the close event is sent by hand, as if a
    // screen above it had closed. The request must then wait, hence 0.
    const Case cases[] = {
        {"the last screen closed", [](StoreRun& r) { r.Dispatch(UIScreenClosedEvent()); }, 1},
        {"a screen closed, another still open",
         [](StoreRun& r) {
             r.ui->QueuePush(ScreenIDs::ShopID, nullptr, ScreenIDs::ShopID.Name());
             r.RunFor(0.5);
             r.Dispatch(UIScreenClosedEvent());
         },
         0},
        {"turned to portrait",
         [](StoreRun& r) { r.store->OnOrientationChanged(DeviceOrientation::Portrait); }, 1},
        {"turned to landscape",
         [](StoreRun& r) { r.store->OnOrientationChanged(DeviceOrientation::LandscapeLeft); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Run().CloseScreens();
        // Cleared after CloseScreens, since closing the shop left by the second case may itself
        // ask for a banner.
        m_Sink.Clear();
        c.act(Run());
        EXPECT_EQ(m_Sink.CountEvents("ADS_BANNER_REQUESTING"), c.requests);
    }
    Run().Dispatch(UIScreenOpenEvent());
    EXPECT_EQ(Run().ads->GetBannerState(), brackenkit::ads::BannerState::None);
}

TEST_F(StoreEventsTest, OpenParametersOpenTheirScreenASecondLater) {
    struct Case {
        const char* label;
        std::shared_ptr<IOpenParams> params;
        std::string screen;
        const char* event;  // null: none
    };
    auto offer = [](int coins, int wands) {
        auto params = std::make_shared<OfferParams>();
        params->Coins = coins;
        params->Wands = wands;
        return params;
    };
    // An offer opens no screen and logs its event if it holds coins or wands; with 0 of both it
    // logs nothing. The level and null cases must pass without any effect seen here.
    const Case cases[] = {
        {"daily", std::make_shared<DailyParams>(), ScreenIDs::DailyID.Name(),
         "PlayedDailyChallengeFromMessage"},
        {"missions", std::make_shared<MissionParams>(), ScreenIDs::GoalsID.Name(), nullptr},
        {"coins offer", offer(50, 0), "", "ReceivedOfferFromMessage"},
        {"wands offer", offer(0, 2), "", "ReceivedOfferFromMessage"},
        {"empty offer", offer(0, 0), "", nullptr},
        {"level", std::make_shared<PlayLevelParams>(), "", nullptr},
        {"none", nullptr, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_Sink.Clear();
        // Parameters are placed in the manager as well as in the event, so the next check can show
        // that the store empties the manager's copy while handling the event.
        Run().firebase->OpenAppParams = c.params;
        Run().Dispatch(RegisterOpenParamsEvent(c.params));
        EXPECT_EQ(Run().firebase->OpenAppParams, nullptr) << "taken at once";
        // The two waits bracket the delay: at 0.8 s nothing may be open, and at 1.3 s the screen
        // has had 0.3 s beyond the second to appear.
        Run().RunFor(0.8);
        EXPECT_EQ(Run().TopScreen(), "") << "not before a second";
        Run().RunFor(0.5);
        EXPECT_EQ(Run().TopScreen(), c.screen);
        EXPECT_EQ(Events(),
                  c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
        Run().CloseScreens();
    }
}

TEST_F(StoreEventsTest, ParametersFromAMessageReachTheReadyStoreThroughTheAnalyticsManager) {
    // Nothing is dispatched by the test here: the manager has to turn the message into parameters
    // and pass them on itself. 1.5 s covers the one-second delay and the opening.
    Run().firebase->OnMessageReceived({{"messageType", "0"}});
    Run().RunFor(1.5);
    EXPECT_EQ(Run().TopScreen(), ScreenIDs::DailyID.Name());
}

}  // namespace
}  // namespace quillory::lindrel
