/*
 * Follows the win overlay from Show to its completion callback: clips, texts, bar fill, sounds,
 * hide button and screen turns. The fixture joins the renderer to a headless engine, a device
 * handler, a text table and a recording sound sink. Win moves the player record on and shows the
 * payout, Run advances simulated time, and the tests then read the two layout sets, the recorded
 * bar values and the count of completions. Most checks are about timing, so the seconds passed to
 * Run are chosen to land before, within or after a step of the overlay. The last test stands
 * outside the fixture because it needs a process with no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analytics/AnalyticsSink.h"
#include "core/analytics/FirebaseManager.h"
#include "core/config/GameConfig.h"
#include "core/constants/CoreConstants.h"
#include "core/startup/DeviceHandler.h"
#include "effects/win/WinAnimationRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/DeviceFacts.h"
#include "localization/LocalizationManager.h"
#include "tests/core/records/RecordsTestSupport.h"

namespace quillory::lindrel {
namespace {

using brackenkit::localization::LocalizationData;
using brackenkit::localization::LocalizationDatabase;
using brackenkit::localization::LocalizationManager;

constexpr double kFrame = 1.0 / 60.0;

// Keeps the ids of played clips in the order they came, so a test can compare the whole sequence
// and catch extra sounds as well as lost ones. Music calls do nothing and no track is reported as
// playing.
class RecordingSounds final : public IStoreMedia {
public:
    void PlayAudioClip(std::string_view id) override { clips.emplace_back(id); }
    void PlayAudioTrack(std::string_view, bool, float) override {}
    void StopAudioTrack(std::string_view, bool) override {}
    bool IsTrackPlaying(std::string_view) const override { return false; }
    void ShutOffMusic() override {}
    void PauseTracks() override {}
    void ResumeTracks() override {}
    void ChangeLanguage(std::string_view) override {}
    std::vector<std::string> clips;
};

// The overlay in a game scene of its own, over a player record the test moves on as the store
// would: the device handler (portrait phone), an English table and the default remote setup
// (level-up coins 100 + 100 per level, at most 500).
class WinAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsSink::Shared().SetFileLogging(false);
        GameConfig::Reset();
        FirebaseManager::Instance()->Init();
        // The facts go in before the handler is fetched, so the handler has a 1080 by 1920 screen
        // to work from. Only a pointer is handed over; the fixture owns the facts.
        DeviceHandler::SetDeviceFacts(&m_Facts);
        device = DeviceHandler::Instance();

        LocalizationDatabase db;
        LocalizationData en;
        en.m_Data.Add("LEVEL", "Level");
        en.m_Data.Add("NEXT_LVL_XP_MSG", "{0} wins to go");
        db.m_Localizations.Add("en", en);
        auto& localization =
            engine.CreateObject("Localization").AddComponent<LocalizationManager>();
        // The table has to be in place before Initialize. Its texts are in mixed case, so "Level
        // 4" on the overlay shows that the text came from here and not from the key LEVEL.
        localization.Setup(db, {});
        localization.Initialize();

        user.Init(testing::FakeStartValues{});
        renderer = WinAnimationRenderer::Instance();
        ASSERT_NE(renderer, nullptr);
        renderer->SetDevice(device);
        // The lambda keeps a reference to the localization component, which lives in the fixture's
        // engine, so the text source must not be used after that engine is gone.
        renderer->SetTextSource([&localization](std::string_view key) {
            return localization.GetTextValue(std::string(key));
        });
        renderer->SetMedia(&sounds);
        // Both bars report each change of their animator into a vector of their own. The tests can
        // thus check the path of a fill, and that a bar was left alone, and not just where it
        // ended.
        for (WinAnimationSet* set : {&renderer->Portrait(), &renderer->Landscape()}) {
            auto* values = set == &renderer->Portrait() ? &portraitBar : &landscapeBar;
            set->BarAnimator.SetOnChanged([set, values](int) {
                values->push_back(set->BarAnimator.GetFloat(WinAnimationRenderer::Progress));
            });
        }
    }
    void TearDown() override {
        // The pointer set in SetUp leads to a member of this fixture, so it is taken back before
        // the member is destroyed.
        DeviceHandler::SetDeviceFacts(nullptr);
        AnalyticsSink::Shared().SetFileLogging(true);
    }

    // The store's part of a win: the record counts it (and pays a level-up), and the overlay
    // is shown with the payout that says so.
    void Win(int winsBefore) {
        WinPayout payout;
        // The level before the win is worked out from the count and not read from the record,
        // because a test may jump straight to any number of wins.
        payout.LevelBefore = XPState::Calculate(winsBefore);
        user.UpdateXP(winsBefore + 1);
        payout.LevelAfter = user.XP();
        // Coins are read between the win and the reward, so the difference below is the level-up
        // reward alone. Win(2) reaches level 3 and pays 100 + 300 = 400; a win within a level
        // leaves the difference at 0.
        const int afterWin = user.Coins();
        if (payout.LevelledUp()) user.AddCoins(ExpectedReward(user.XP().Lvl));
        payout.LevelUpCoins = user.Coins() - afterWin;
        payout.LevelUpCount = {afterWin, user.Coins()};
        payout.BalanceAfter = user.Coins();
        renderer->Show(payout, [this] { ++finished; });
    }
    // Before and after are the same level, so this payout describes a win without a level-up. It
    // serves tests that only care whether the overlay shows.
    static WinPayout From(const XPState& before) {
        WinPayout payout;
        payout.LevelBefore = before;
        payout.LevelAfter = before;
        return payout;
    }
    // Level 3 gives 400, level 4 gives exactly 500, and level 5 would give 600 but is held at 500.
    static int ExpectedReward(int level) { return std::min(100 + 100 * level, 500); }
    void Run(double seconds) { driver.RunFor(seconds, kFrame); }
    bool AnyRootShown() const {
        return renderer->Portrait().Root->ActiveSelf() || renderer->Landscape().Root->ActiveSelf();
    }

    // Members are built in this order and destroyed in reverse: the data folder stands before the
    // player record is loaded, and the engine before the driver that steps it.
    testing::DataFolder folder;
    engine::FixedDeviceFacts m_Facts{1080, 1920};
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    DeviceHandler* device = nullptr;
    UserData user = UserData::Load(Constants::UserData);
    RecordingSounds sounds;
    WinAnimationRenderer* renderer = nullptr;
    std::vector<float> portraitBar, landscapeBar;
    int finished = 0;
};

TEST_F(WinAnimationTest, StartsHiddenWithInvisibleSkipMessages) {
    for (const WinAnimationSet* set : {&renderer->Portrait(), &renderer->Landscape()}) {
        EXPECT_FALSE(set->Root->ActiveSelf());
        EXPECT_FALSE(set->HideButton->ActiveSelf());
        // The message is white with zero alpha, so it can be faded in by alpha alone.
        EXPECT_EQ(set->SkipMsg.Colour(), (engine::Color{1.0f, 1.0f, 1.0f, 0.0f}));
    }
    EXPECT_FALSE(renderer->IsShowing());
}

TEST_F(WinAnimationTest, PortraitShowPlaysIntroThenIdleAndRaisesTheMascot) {
    Win(5);
    const WinAnimationSet& set = renderer->Portrait();
    EXPECT_TRUE(renderer->IsShowing());
    EXPECT_TRUE(set.Root->ActiveSelf());
    EXPECT_TRUE(set.HideButton->ActiveSelf());
    EXPECT_FALSE(renderer->Landscape().Root->ActiveSelf());
    EXPECT_TRUE(set.WinAnimationObject->ActiveSelf());
    // No frame has run yet: the root, button, clip and mascot layer must be set by Show itself.
    // The mascot's own clip is checked only after the short run below.
    EXPECT_EQ(set.WinAnimation.CurrentClip(), WinAnimationRenderer::IntroClip);
    EXPECT_EQ(set.Mascot->Sprites()[0].sortingOrder, WinAnimationRenderer::MascotLayer);
    Run(0.1);
    EXPECT_TRUE(set.Mascot->IsVisible());
    EXPECT_EQ(set.Mascot->Clips().CurrentClip(), "Victory");
    // With the 0.1 seconds already run, this passes the end of the intro by a tenth of a second,
    // enough for the idle clip to have taken over.
    Run(WinAnimationRenderer::IntroLength);
    EXPECT_EQ(set.WinAnimation.CurrentClip(), WinAnimationRenderer::IdleClip);
    EXPECT_TRUE(set.WinAnimation.IsPlaying());
    Run(10.0);
    EXPECT_TRUE(renderer->IsShowing()) << "the overlay waits for its hide button";
    EXPECT_EQ(finished, 0);
}

TEST_F(WinAnimationTest, LandscapeShowUsesTheLandscapeSet) {
    // The turn comes before the win, while nothing is shown, so it only chooses the layout the
    // next Show uses.
    device->SetOrientation(OrientationType::Landscape);
    Win(5);
    EXPECT_TRUE(renderer->Landscape().Root->ActiveSelf());
    EXPECT_TRUE(renderer->Landscape().HideButton->ActiveSelf());
    EXPECT_FALSE(renderer->Portrait().Root->ActiveSelf());
    EXPECT_EQ(renderer->Landscape().WinAnimation.CurrentClip(), WinAnimationRenderer::IntroClip);
    // An empty clip name means the portrait fan was not started at all, not that it played and
    // stopped.
    EXPECT_TRUE(renderer->Portrait().WinAnimation.CurrentClip().empty());
    Run(3.0);
    // The portrait bar always follows the fill (it gives the start of the next one); the
    // landscape bar does while it is shown.
    EXPECT_NEAR(renderer->Landscape().BarAnimator.GetFloat(WinAnimationRenderer::Progress),
                1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(renderer->Portrait().BarAnimator.GetFloat(WinAnimationRenderer::Progress),
                1.0f / 3.0f, 1e-6);
}

TEST_F(WinAnimationTest, AWinWithinTheLevelFillsTheBarByOneGame) {
    Win(5);  // level 4 takes 3 wins: this is its first
    Run(0.5);
    const WinAnimationSet& v = renderer->Portrait();
    const WinAnimationSet& h = renderer->Landscape();
    EXPECT_EQ(v.LevelTxt.Text(), "Level 4");
    EXPECT_EQ(h.LevelTxt.Text(), "Level 4");
    EXPECT_EQ(v.LevelMsgTxt.Text(), "2 wins to go") << "the win being shown counts already";
    EXPECT_EQ(h.LevelMsgTxt.Text(), "2 wins to go");
    EXPECT_EQ(v.XPTxt.Text(), "");
    EXPECT_TRUE(portraitBar.empty()) << "the bar waits a second";
    // This reaches 1.5 seconds: the one-second wait is over and the fill is under way, so the bar
    // must stand strictly between 0 and its goal of 1/3.
    Run(1.0);
    ASSERT_FALSE(portraitBar.empty());
    EXPECT_GT(portraitBar.back(), 0.0f);
    EXPECT_LT(portraitBar.back(), 1.0f / 3.0f);
    Run(3.0);
    EXPECT_FLOAT_EQ(v.BarAnimator.GetFloat(WinAnimationRenderer::Progress), 1.0f / 3.0f);
    EXPECT_TRUE(landscapeBar.empty()) << "the hidden landscape bar is left alone";
    EXPECT_EQ(v.LevelTxt.Text(), "Level 4");
    // One charge sound and nothing after it: the "coins" clip belongs to a level-up, which this
    // win does not bring.
    EXPECT_EQ(sounds.clips, std::vector<std::string>{"charge_bar"});
}

TEST_F(WinAnimationTest, AWinThatCompletesTheLevelFillsDropsAndAnnouncesTheNewLevel) {
    struct Case {
        int winsBefore;
        int newLevel;
    };
    // Two wins before make this the third, which ends level 2; seven before make it the eighth,
    // which ends level 4.
    const Case cases[] = {{2, 3}, {7, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE("wins before: " + std::to_string(c.winsBefore));
        portraitBar.clear();
        landscapeBar.clear();
        sounds.clips.clear();
        // Setting the bar by hand also reaches the change callback, so the recorded values are
        // cleared once more afterwards. Otherwise the first value would be this 0.5 and not the
        // first step of the fill.
        renderer->Portrait().BarAnimator.SetFloat(WinAnimationRenderer::Progress, 0.5f);
        portraitBar.clear();

        Win(c.winsBefore);
        Run(0.5);
        const WinAnimationSet& v = renderer->Portrait();
        EXPECT_EQ(v.LevelMsgTxt.Text(), "") << "the last game of a level announces nothing";
        Run(3.0);

        // The fill starts where the bar stood, reaches full, and only then both bars drop.
        ASSERT_GE(portraitBar.size(), 3u);
        EXPECT_GT(portraitBar.front(), 0.5f) << "the fill starts where the bar stood";
        EXPECT_LT(portraitBar.front(), 0.52f);
        // The last two values show the order: the bar reaches exactly 1 and the next change is the
        // drop to 0.
        EXPECT_FLOAT_EQ(portraitBar[portraitBar.size() - 2], 1.0f);
        EXPECT_FLOAT_EQ(portraitBar.back(), 0.0f);
        // The hidden landscape bar records a single change, the drop itself, with no fill before
        // it.
        EXPECT_EQ(landscapeBar, std::vector<float>{0.0f});
        EXPECT_EQ(renderer->Landscape().BarAnimator.GetFloat(WinAnimationRenderer::Progress), 0.0f);

        const std::string level = "Level " + std::to_string(c.newLevel);
        // The expected count comes from the player record, which Win has already moved to the new
        // level.
        const std::string next = std::to_string(user.XP().GamesNeededForNextLvl) + " wins to go";
        for (const WinAnimationSet* set : {&renderer->Portrait(), &renderer->Landscape()}) {
            EXPECT_EQ(set->LevelTxt.Text(), level);
            EXPECT_EQ(set->LevelMsgTxt.Text(), next) << "the new level's count, not one less";
        }
        EXPECT_EQ(sounds.clips, (std::vector<std::string>{"charge_bar", "coins"}));

        // Closing the overlay and letting the exit end gives the next case a hidden overlay to
        // start from. It also runs this case's completion, which the count of 2 below relies on.
        renderer->Hide();
        Run(1.0);
    }
    EXPECT_EQ(finished, 2);
}

TEST_F(WinAnimationTest, HidePlaysTheExitThenClosesAndCompletesOnce) {
    Win(5);
    Run(1.5);
    renderer->Hide();
    EXPECT_FALSE(renderer->IsShowing());
    EXPECT_FALSE(renderer->Portrait().HideButton->ActiveSelf());
    EXPECT_EQ(renderer->Portrait().WinAnimation.CurrentClip(), WinAnimationRenderer::ExitClip);
    EXPECT_TRUE(renderer->Portrait().Root->ActiveSelf()) << "the exit plays on the overlay";
    // The hide came 1.5 seconds in, while the bar was filling. The number of changes so far is
    // kept to show later that no further step followed.
    const std::size_t barSteps = portraitBar.size();

    // The second press comes while the exit plays: it must not restart it.
    Run(0.3);
    renderer->Hide();
    // Runs out what is left of the first exit, plus two frames of slack. Had the second press
    // restarted the clip, about 0.3 seconds would still be to go and the completion would not have
    // run.
    Run(WinAnimationRenderer::ExitLength - 0.3 + 2 * kFrame);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(AnyRootShown());
    EXPECT_FALSE(renderer->Portrait().WinAnimationObject->ActiveSelf());
    EXPECT_EQ(portraitBar.size(), barSteps) << "the fill stopped with the hide";

    // A press after the overlay has closed must neither show anything nor complete a second time.
    renderer->Hide();
    Run(2.0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sounds.clips, std::vector<std::string>{"charge_bar"});
}

TEST_F(WinAnimationTest, TheHideButtonCanBePressedOnlyWhileShown) {
    // PressHide is static and is given no renderer; its result says whether a shown button took
    // the press.
    EXPECT_FALSE(WinAnimationRenderer::PressHide());
    Win(5);
    EXPECT_TRUE(WinAnimationRenderer::PressHide());
    EXPECT_FALSE(WinAnimationRenderer::PressHide()) << "the button hides with the press";
    Run(1.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(WinAnimationTest, HideDuringTheFillStopsTheLevelUp) {
    Win(2);  // completes level 2
    // The hide falls half a second into the fill, before the bar is full and the level-up can
    // begin.
    Run(1.5);
    renderer->Hide();
    // Three more seconds would have been enough for the fill and the level-up if the bar task were
    // still running, so their absence means it stopped.
    Run(3.0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sounds.clips, std::vector<std::string>{"charge_bar"})
        << "the stopped bar task reaches no level-up";
    // The label keeps the level before the win, although the player record already stands at level
    // 3.
    EXPECT_EQ(renderer->Portrait().LevelTxt.Text(), "Level 2");
}

TEST_F(WinAnimationTest, TurningDuringTheIntroClosesAtOnceAndCompletesOnce) {
    Win(2);
    Run(0.3);
    // The completion is checked with no frame in between, so it has to run inside SetOrientation
    // and not at the end of an exit clip.
    device->SetOrientation(OrientationType::Landscape);
    EXPECT_EQ(finished, 1) << "the completion runs at the turn";
    EXPECT_FALSE(AnyRootShown());
    EXPECT_FALSE(renderer->Portrait().WinAnimationObject->ActiveSelf());
    // Five seconds go well past the bar's one-second wait, so a task that had survived the turn
    // would have moved the bar by now.
    Run(5.0);
    EXPECT_TRUE(portraitBar.empty()) << "the bar task stopped before its fill";

    // The hide button's press comes later: nothing shows and nothing completes again.
    EXPECT_FALSE(WinAnimationRenderer::PressHide()) << "its button went with the overlay";
    renderer->Hide();
    Run(2.0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(AnyRootShown());
}

TEST_F(WinAnimationTest, TurningWhileHiddenOrToTheSameOrientationDoesNothing) {
    // Nothing is shown yet, so there is no completion to run. The device stays in landscape, which
    // is where the next win then shows.
    device->SetOrientation(OrientationType::Landscape);
    EXPECT_EQ(finished, 0);
    Win(5);
    // Landscape -> Auto on a portrait device turns back: that closes the overlay.
    device->SetOrientation(OrientationType::Auto);
    EXPECT_EQ(finished, 1);
    Win(5);
    // Auto -> Portrait keeps the portrait screen: the overlay stays.
    device->SetOrientation(OrientationType::Portrait);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(renderer->Portrait().Root->ActiveSelf());
}

TEST_F(WinAnimationTest, TheStoreBridgeShowsTheOverlayOfTheSceneInForce) {
    // The bridge is fetched without naming a renderer, yet the fixture's own renderer must be the
    // one that shows.
    IWinAnimation& bridge = WinAnimationRenderer::StoreBridge();
    int done = 0;
    bridge.Show(From(XPState::Calculate(5)), [&] { ++done; });
    EXPECT_TRUE(renderer->IsShowing());
    renderer->Hide();
    Run(1.0);
    EXPECT_EQ(done, 1);
}

TEST(WinAnimationBridgeTest, WithoutAnEngineTheAnimationEndsAtOnce) {
    // A plain TEST is used so that no fixture makes an engine. The assertion also stops the test
    // if an earlier one left its engine in force.
    ASSERT_EQ(engine::Engine::Current(), nullptr);
    int done = 0;
    WinPayout payout;
    payout.LevelBefore = XPState::Calculate(0);
    // With no engine there are no frames to wait for, so the callback has to run before Show
    // returns; a caller waiting for it would otherwise not go on.
    WinAnimationRenderer::StoreBridge().Show(payout, [&] { ++done; });
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace quillory::lindrel
