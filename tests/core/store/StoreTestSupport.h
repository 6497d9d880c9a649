/*
 * Runs the store and its managers without a display, on simulated frames, for tests to drive and
 * inspect. StoreRun builds the engine, registers stub screens, creates the managers, hands the
 * store its environment through a static setter and only then creates the store. Events go in
 * through the shared dispatcher, the driver steps the frames, and results are read from the
 * records, the sink, RecordingMedia, HeldWinAnimation and coinCounts. The environment, the
 * dispatcher and GameConfig are shared by the whole process, so two runs must not be alive at
 * once.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "core/analytics/AdjustManager.h"
#include "core/analytics/AnalyticsSink.h"
#include "core/analytics/FirebaseManager.h"
#include "core/config/GameConfig.h"
#include "core/daily/DayKeys.h"
#include "core/events/StoreEvents.h"
#include "core/goals/Goal.h"
#include "core/goals/GoalManager.h"
#include "core/startup/AdStateReporter.h"
#include "core/startup/AdsManagerStoreAds.h"
#include "core/startup/ServicesScoreReport.h"
#include "core/store/LindrelStore.h"
#include "core/store/ScreenEnvironment.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/json/Record.h"
#include "essentials/flux/SDispatcher.h"
#include "game/deals/DealDB.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"
#include "interface/manager/ScreenTemplates.h"
#include "interface/manager/UIManager.h"
#include "interface/manager/UIWindow.h"
#include "interface/messages/UIMessageScreen.h"
#include "tests/core/records/RecordsTestSupport.h"

namespace quillory::lindrel::testing {

// What the store asked of sounds, music and the language, in order.
class RecordingMedia final : public IStoreMedia {
public:
    void PlayAudioClip(std::string_view id) override { clips.emplace_back(id); }
    // Plays, stops, pauses and shut-offs go into the one list, so a test can check their order
    // across kinds. The loop and volume style arguments are not recorded.
    void PlayAudioTrack(std::string_view trackID, bool, float) override {
        tracks.push_back("play " + std::string(trackID));
        playing = true;
    }
    void StopAudioTrack(std::string_view trackID, bool) override {
        tracks.push_back("stop " + std::string(trackID));
        playing = false;
    }
    // One flag stands for all tracks: after any track has been played, the answer is true for
    // every ID until a stop or a shut-off. Pausing does not change it.
    bool IsTrackPlaying(std::string_view) const override { return playing; }
    void ShutOffMusic() override {
        tracks.emplace_back("shut off");
        playing = false;
    }
    void PauseTracks() override { tracks.emplace_back("pause"); }
    void ResumeTracks() override { tracks.emplace_back("resume"); }
    void ChangeLanguage(std::string_view isoCode) override { languages.emplace_back(isoCode); }

    int Count(const std::string& clip) const {
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }

    std::vector<std::string> clips;
    std::vector<std::string> tracks;
    std::vector<std::string> languages;
    bool playing = false;
};

// A win animation that runs until the test finishes it.
class HeldWinAnimation final : public IWinAnimation {
public:
    // Keeps the callback instead of calling it, which holds the win sequence until Finish. A
    // second Show before that replaces the callback, and the first one is then never called.
    void Show(const WinPayout& payout, std::function<void()> onFinish) override {
        shownWith.push_back(payout.LevelBefore);
        payouts.push_back(payout);
        m_OnFinish = std::move(onFinish);
    }
    bool Running() const { return static_cast<bool>(m_OnFinish); }
    void Finish() {
        // The callback is taken out and the member emptied before the call, so a callback that
        // starts another Show keeps its new entry. The explicit null is needed because a
        // moved-from std::function may still hold something, and Running would then stay true. A
        // second Finish does nothing.
        auto done = std::move(m_OnFinish);
        m_OnFinish = nullptr;
        if (done) done();
    }
    // The level each show started from, and the whole payout it was given.
    std::vector<XPState> shownWith;
    std::vector<WinPayout> payouts;

private:
    std::function<void()> m_OnFinish;
};

// Gives the stub screens' windows a content to create, with every notification ignored.
class StubContent : public AUIWindowContent {
public:
    void OnPush(const std::shared_ptr<ScreenData>&) override {}
    void OnPop() override {}
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override {}
    void OnOrientationChanged(DeviceOrientation, bool) override {}
};

// A screen that opens at once and remembers the data it was opened with.
class StubScreen : public AUIScreen {
public:
    // The map is static, so entries outlive a run and keep their data alive. Reopening a screen
    // overwrites its entry; a test that looks for fresh data should clear the map first.
    static std::map<std::string, std::shared_ptr<ScreenData>>& LastData() {
        static std::map<std::string, std::shared_ptr<ScreenData>> data;
        return data;
    }
    void OnPush(std::shared_ptr<ScreenData> data) override {
        LastData()[ID().Name()] = data;
        AUIScreen::OnPush(data);
    }
    void OnClose() override { PopToSelf(); }
};

// LINDREL_SOURCE_DIR comes from the build. A file that cannot be opened gives an empty string
// rather than an error, and binary mode keeps the line ends unchanged.
inline std::string ReadDealAsset() {
    std::ifstream in(std::string(LINDREL_SOURCE_DIR) + "/assets/deals/DealDB.json",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped deal database, read once.
inline std::shared_ptr<const deals::DealDB> RealDeals() {
    // The initializer runs on the first call, so a load error is reported in the test that happens
    // to ask first. Later callers share the same object, which is const so that no run can change
    // it for another.
    static std::shared_ptr<const deals::DealDB> db = [] {
        auto loaded = std::make_shared<deals::DealDB>();
        std::string error;
        if (!engine::json::FromJson(ReadDealAsset(), *loaded, &error))
            ADD_FAILURE() << "assets/deals/DealDB.json does not load: " << error;
        return loaded;
    }();
    return db;
}

// 2026-12-23 14:00 UTC: afternoon, so no time zone moves it to another day.
inline engine::UtcTime TestNow() {
    return engine::FromUtcCivil({2026, 12, 23, 14, 0, 0, 0});
}

// One run of the application over a data folder that outlives it: an engine with the screen
// manager, the analytics managers writing to a private sink, and the store. Destroying the run
// and making another over the same folder is a restart.
class StoreRun {
public:
    // Screens replaced by StubScreen. The message screen is absent because the constructor
    // registers it by its own function, which lets tests press its buttons. A further screen that
    // the store opens in a test needs its template registered too.
    inline static const char* kScreens[] = {
        "UIVictoryScreen",  "UITutorialScreen", "UIWatchAdScreen", "UIShopScreen",
        "UIAppRaterScreen", "UIDailyScreen",    "UIGoalsScreen"};

    StoreRun(engine::ManualClock& clock, AnalyticsSink& sink, bool holdWinAnimation = true)
        : m_Clock(clock) {
        // Drops config values an earlier run left in the process, before anything here can read
        // them.
        GameConfig::Reset();
        RegisterWindowTemplate(engine);
        RegisterMessageScreen(engine);
        engine.RegisterTemplate("StubContent",
                                [](engine::SceneObject& o) { o.AddComponent<StubContent>(); });
        for (const char* asset : kScreens)
            engine.RegisterTemplate(asset, [](engine::SceneObject& o) {
                auto& screen = o.AddComponent<StubScreen>();
                screen.Properties.Default.DefaultWindow = UIWindow::TemplateName;
                screen.Properties.Default.DefaultContent = "StubContent";
            });
        ui = &engine.CreateObject("UIManager").AddComponent<UIManager>();
        ui->SetDevice(&device);
        firebase = &engine.CreateObject("Firebase").AddComponent<FirebaseManager>();
        // The sink comes before CompleteInit, so that anything logged on completion already lands
        // in it.
        firebase->SetSink(sink);
        firebase->CompleteInit(true);
        adjust = &engine.CreateObject("Adjust").AddComponent<AdjustManager>();
        adjust->SetSink(sink);

        ads = &engine.CreateObject("Ads").AddComponent<brackenkit::ads::AdsManager>();
        ads->Initialize(nullptr, 300, true, false, true);

        StoreEnvironment env;
        env.Deals = RealDeals();
        env.Clock = &m_Clock;
        env.Random = &random;
        env.Media = &media;
        // Without holding, the store gets no win animation at all, and winAnimation records
        // nothing.
        env.WinAnimation = holdWinAnimation ? &winAnimation : nullptr;
        // Captures this, as other callbacks below do, and the environment also takes addresses of
        // members. A run therefore has to stay where it was built.
        env.AnimateCoins = [this](int from, int to, float seconds) {
            coinCounts.push_back({from, to, seconds});
        };
        env.Ads = std::make_shared<AdsManagerStoreAds>();
        env.ReportScore = ServicesScoreReport();
        // Must come before the store component is created, so that the store has its environment
        // from the start.
        LindrelStore::SetEnvironment(env);
        engine::SceneObject& storeObject = engine.CreateObject("LindrelStore");
        store = &storeObject.AddComponent<LindrelStore>();
        storeObject.AddComponent<AdStateReporter>(&m_Clock);

        // What the application's screens are made with, over this run's store.
        screenEnv.Store = store;
        screenEnv.Dispatch = [](const brackenkit::essentials::flux::IFluxEvent& e) {
            brackenkit::essentials::flux::SDispatcher::Instance().Dispatch(e);
        };
        screenEnv.Screens = ui;
        screenEnv.Device = &device;
        screenEnv.Media = &media;
        // A plain pointer to an object that the store's environment shares ownership of; it is
        // good for as long as the store keeps it.
        screenEnv.Ads = store->Environment().Ads.get();
        screenEnv.Clock = &m_Clock;
        screenEnv.LogEvent = [this](std::string_view name) {
            firebase->LogEvent(name);
        };
        screenEnv.LogEventWith = [this](std::string_view name, std::string_view parameter,
                                        std::string_view value) {
            firebase->LogEvent(name, parameter, value);
        };
        // Screens count coins through the store, not straight into coinCounts, so that their
        // counts take the same way as the store's own.
        screenEnv.AnimateCoins = [this](int from, int to, float seconds) {
            store->ShowCoins(from, to, seconds);
        };
    }
    // The static environment points at this run's random, media and animation. The destructor body
    // runs before the members are destroyed, so those pointers are gone before their targets.
    ~StoreRun() { LindrelStore::SetEnvironment({}); }

    // Every count of the coin counter the store asked for: from, to, seconds.
    struct CoinCount {
        int from;
        int to;
        float seconds;
        bool operator==(const CoinCount&) const = default;
    };
    std::vector<CoinCount> coinCounts;

    // Adds the goal manager with a first day of two goals: win one deal, use one wand.
    goals::GoalManager& AddGoals() {
        using namespace goals;
        // Builds new goal objects on each call, so the three lists share none. The prefix keeps
        // their IDs apart, as in "tut1_win" and "tut2_win".
        auto tutorial = [](const std::string& prefix) {
            return GoalList{
                std::make_shared<GoalWinDeal>(prefix + "_win", "KEY_WIN", GoalAttribute{1, 1}),
                std::make_shared<GoalUseMagicWand>(prefix + "_wand", "KEY_WAND",
                                                   GoalAttribute{1, 1}),
            };
        };
        goalManager = &engine.CreateObject("Goals").AddComponent<GoalManager>();
        goalManager->SetHost(&store->GoalHost());
        goalManager->SetClock(&m_Clock);
        goalManager->SetDefinitions(tutorial("pool"), tutorial("tut1"), tutorial("tut2"));
        screenEnv.Goals = goalManager;
        // One frame lets the manager do its first update before the caller uses it.
        Frame();
        return *goalManager;
    }

    // Starts the game scene's first game and lets it settle (the deal and the load's waits).
    void Boot() {
        // The 3 seconds are about 90 frames of 1/30 s. The store must already exist, and tests
        // that need a board call this first.
        store->OnBoostrapSuccess();
        RunFor(3.0);
    }
    void Frame(double seconds = 1.0 / 30.0) { driver.Step(seconds); }
    void RunFor(double seconds) { driver.RunFor(seconds, 1.0 / 30.0); }
    // Runs frames until the board takes input again (deal, fill or wand over).
    void Settle() {
        driver.RunUntil(
            [this] {
                // The board is looked up anew for each check, as a new game may replace it, and
                // there may be none for a while. Any phase but the three named ends the wait.
                return store->CurrentBoard() != nullptr &&
                       store->CurrentBoard()->Board().Phase() != GameBoardState::Dealing &&
                       store->CurrentBoard()->Board().Phase() != GameBoardState::Filling &&
                       store->CurrentBoard()->Board().Phase() != GameBoardState::MagicWand;
            },
            1.0 / 30.0, 2000);
    }
    void Dispatch(const brackenkit::essentials::flux::IFluxEvent& e) {
        brackenkit::essentials::flux::SDispatcher::Instance().Dispatch(e);
    }
    // Needs a current board, so call it after Boot. State below can be asked earlier and gives
    // null when there is no game manager.
    const GameBoard& Board() { return store->CurrentBoard()->Board(); }
    GameState* State() {
        GameManager* manager = store->CurrentGameManager();
        return manager ? manager->GetGameState() : nullptr;
    }
    // No open screen gives an empty string, so tests compare with "" instead of handling null.
    std::string TopScreen() const {
        AUIScreen* top = ui->GetTopScreen();
        return top ? top->ID().Name() : std::string();
    }
    bool IsOpen(const ScreenID& id) const { return ui->GetScreen(id) != nullptr; }
    // Closes every screen and waits for the closes to end.
    void CloseScreens() {
        // Pops one screen per pass and gives it a second to go before looking again. A screen that
        // was beneath it, or that opens during the wait, is closed by the next pass.
        while (ui->GetTopScreen() != nullptr) {
            ui->QueuePop();
            RunFor(1.0);
        }
    }

    // Before the engine, so that it outlives the objects subscribed to its turns.
    ManualScreenDevice device;
    engine::Engine engine;
    // Holds a reference to the engine, so it has to be declared after it.
    engine::HeadlessDriver driver{engine};
    engine::Random random;
    RecordingMedia media;
    HeldWinAnimation winAnimation;
    // These pointers refer to components that live in the engine's objects. They are not to be
    // deleted and end with the run.
    UIManager* ui = nullptr;
    FirebaseManager* firebase = nullptr;
    AdjustManager* adjust = nullptr;
    brackenkit::ads::AdsManager* ads = nullptr;
    LindrelStore* store = nullptr;
    ScreenEnvironment screenEnv;
    // Null until AddGoals is called; screenEnv.Goals is set there as well.
    goals::GoalManager* goalManager = nullptr;

private:
    // The caller owns the clock and must keep it longer than the run, so a restarted run can go on
    // from the same time.
    engine::ManualClock& m_Clock;
};

}  // namespace quillory::lindrel::testing
