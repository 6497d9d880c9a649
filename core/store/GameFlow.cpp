/*
 * Runs the course of a game as tasks: the first load continues a saved game or deals a new one,
 * the start tasks fill the board, handle ads and announce the game, and a win is recorded, paid
 * and shown. The tasks share their state through the store: current game manager, board, user data
 * and statistics. The manager must be made current before a start task runs, because the task
 * takes its game from there. Waits split the tasks over frames, so conditions that may change
 * meanwhile are read again afterwards.
 */
#include "core/store/GameFlow.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/analytics/AdjustManager.h"
#include "core/analytics/FirebaseManager.h"
#include "core/config/GameConfig.h"
#include "core/config/RemoteConfigRules.h"
#include "core/daily/NextDailyChallenge.h"
#include "core/events/StoreEvents.h"
#include "core/store/LindrelStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIManager.h"
#include "interface/messages/UIMessageHelper.h"

namespace quillory::lindrel {

using engine::NextFrame;
using engine::WaitSeconds;
using engine::WaitUntil;

namespace {

// Same text as Constants::SceneNameBootstrap; if the two differ, LoadLindrel does not find the
// start-up scene and leaves it loaded.
constexpr std::string_view kSceneNameBootstrap = "Bootstrap";
constexpr std::string_view kMusicTrack = "bg_music";

// Null until the manager exists, so callers test the result before use.
FirebaseManager* Analytics() {
    return FirebaseManager::HasInstance() ? FirebaseManager::Instance() : nullptr;
}

// Without a UI manager the request is dropped, so game flow also runs with no screens.
void Push(const ScreenID& id, std::shared_ptr<ScreenData> data = nullptr) {
    if (UIManager::HasInstance()) UIManager::Instance()->QueuePush(id, std::move(data), id.Name());
}

void LogAttribution(EventID id) {
    if (AdjustManager::HasInstance()) AdjustManager::Instance()->LogEvent(id);
}

}  // namespace

GameFlow::GameFlow(LindrelStore& store) : m_Store(store) {}

void GameFlow::Awake() {
    StartTask(m_RegisterUserHandle, NewUserTask());
}

// Null gives false, so callers can pass GetGameState() unchecked. Either the current or the last
// board state is enough, but a game that is no longer Playing does not count even with a valid
// position.
bool GameFlow::CanContinue(const GameState* state) {
    if (state == nullptr || state->Progress() != GameProgressState::Playing) return false;
    const BoardState* current = state->CurrentState();
    const BoardState* last = state->LastState();
    return (current != nullptr && current->IsValid()) || (last != nullptr && last->IsValid());
}

void GameFlow::LoadFirstGame() {
    StartTask(m_LoadHandle, LoadLindrel());
}

void GameFlow::StartWin() {
    StartTask(m_WinHandle, ShowWinAnimation());
}

void GameFlow::StartNextDailyGame(engine::CivilDate from) {
    StartTask(m_NextDailyHandle, DoStartNextDailyGame(from));
}

void GameFlow::ReceiveOpenParams(std::shared_ptr<IOpenParams> params, float delay) {
    StartTask(m_AppRcvHandle, OnAppMessageReceived(std::move(params), delay));
}

engine::Task GameFlow::LoadLindrel() {
    // Waiting a frame keeps the unload out of the LoadFirstGame call itself, since the start-up
    // object belongs to the scene that is about to go.
    co_await NextFrame();
    if (GetEngine().GetScene(kSceneNameBootstrap) != nullptr)
        GetEngine().UnloadScene(std::string(kSceneNameBootstrap));
    co_await NextFrame();

    // Every game mode is tested on its own game: a saved game of another mode does not count.
    // A game with a position to continue from comes first; then a deal still in play that was
    // left before its first move: continuing deals it again, so the deal the player chose is not
    // replaced by a new one.
    const std::array<GameManager*, 3> managers{
        static_cast<GameManager*>(&m_Store.ClassicGameManager()),
        static_cast<GameManager*>(&m_Store.DailyGameManager()),
        static_cast<GameManager*>(&m_Store.GoalsGameManager())};
    GameManager* toContinue = nullptr;
    for (GameManager* manager : managers) {
        if (CanContinue(manager->GetGameState())) {
            toContinue = manager;
            break;
        }
    }
    // Does nothing when the first pass found a game, and stops at the first match: with untouched
    // deals in both the daily and the goals mode, the daily one is taken.
    for (GameManager* manager : managers) {
        if (toContinue != nullptr) break;
        const GameState* state = manager->GetGameState();
        if (state != nullptr && state->Progress() == GameProgressState::Playing &&
            state->BoardStates().empty() && state->Moves() == 0)
            toContinue = manager;
    }
    if (toContinue != nullptr) {
        // The manager goes first because DoContinueGame reads the game through it. For an
        // untouched deal that task finds no position and takes its deal-again branch.
        m_Store.SetGameManager(toContinue);
        ContinueGame(true);
    } else {
        m_Store.SetGameManager(&m_Store.ClassicGameManager());
        // Gives the manager its new state before the start task looks for it; without a state
        // DoStartNewGame ends early.
        m_Store.ClassicGameManager().StartNewGame(DealSuitType::One);
        StartNewGame(true);
    }

    if (FirebaseManager* analytics = Analytics())
        if (analytics->OpenAppParams) ReceiveOpenParams(analytics->OpenAppParams, 1.0f);

    // Set once the start has been requested; it does not wait for the start task to finish its ads
    // or announcement.
    m_IsReady = true;
    co_await WaitSeconds(2.0f);

    const StoreEnvironment& env = m_Store.Environment();
    // Without a source the state counts as Pending and is reported as UNKNOWN.
    const ReachabilityState reach =
        env.Reachability ? env.Reachability() : ReachabilityState::Pending;
    const char* status = reach == ReachabilityState::Verified  ? "ONLINE"
                         : reach == ReachabilityState::Offline ? "OFFLINE"
                                                               : "UNKNOWN";
    if (FirebaseManager* analytics = Analytics())
        analytics->SetUserProperty("USER_CONNECTION_STATUS", status);
}

// coldStart matters only in StartOfGameAds, where true holds back the interstitial for the first
// game after launch.
void GameFlow::StartNewGame(bool coldStart) {
    StartTask(m_StartGameHandle, DoStartNewGame(coldStart));
}

void GameFlow::ContinueGame(bool coldStart) {
    StartTask(m_ContinueGameHandle, DoContinueGame(coldStart));
}

// Leaves the store with a board that is ready to be filled. An existing one only releases its
// presenter's objects and is used in the same frame; a new one is given its deals and optional
// presenter, then a frame passes before the caller goes on.
engine::Task GameFlow::EnsureBoard() {
    if (GameBoardComponent* board = m_Store.CurrentBoard()) {
        board->Presenter().ReleaseObjects();
        co_return;
    }
    // The board is made once and kept: it survives scene changes with the store.
    engine::SceneObject& object = GetEngine().CreateObject("GameBoard");
    GetEngine().DontDestroyOnLoad(object);
    GameBoardComponent& board = object.AddComponent<GameBoardComponent>(m_Store.BoardHost());
    // The store knows the board before the view factory runs, so code called from the factory can
    // already find it through CurrentBoard.
    m_Store.SetCurrentBoard(&board);
    board.SetDealDB(m_Store.Deals());
    if (m_Store.Environment().BoardViewFactory)
        board.SetPresenter(m_Store.Environment().BoardViewFactory(object, board));
    co_await NextFrame();
}

engine::Task GameFlow::DoStartNewGame(bool coldStart) {
    co_await EnsureBoard();
    // The test is for exactly 3 games, so a player who turns the hint back on at a higher count
    // keeps it.
    if (m_Store.StatsData().TotalGamesPlayed() == 3 && m_Store.ConfigData().AutoHint())
        m_Store.MutableConfigData().SetAutoHint(false);

    // Read after the wait for the board, so a manager switched during that frame is the one used.
    GameManager* manager = m_Store.CurrentGameManager();
    GameState* state = manager != nullptr ? manager->GetGameState() : nullptr;
    if (state == nullptr) co_return;
    GameBoardComponent& board = *m_Store.CurrentBoard();
    board.Init(*state);
    board.CreateCards(true);
    board.DealCards();
    co_await NextFrame();

    // The music and the started event come after the ads, so listeners hear of the game only once
    // an interstitial has closed.
    co_await StartOfGameAds(coldStart);
    IStoreMedia& media = m_Store.Media();
    // Music still running from the game before is not restarted; after a win, which stops the
    // track, it begins again here.
    if (!media.IsTrackPlaying(kMusicTrack)) media.PlayAudioTrack(kMusicTrack, true, 0.0f);
    m_Store.EmitChanges(GameStartedEvent());

    // The first-start tutorial.
    if (!m_Store.UserData().OnboardingCompleted() &&
        m_Store.ClassicGameManager().LastDifficulty() <= 1) {
        co_await WaitSeconds(2.5f);
        // Both conditions are read again because the tutorial may have been completed, or another
        // screen opened, during the 2.5 seconds.
        if (!m_Store.UserData().OnboardingCompleted() && !m_Store.IsScreenOpen()) {
            auto data = std::make_shared<ScreenData>();
            data->Add(ScreenDataConstants::HideClose, false);
            data->Add(ScreenDataConstants::HidePlay, true);
            Push(ScreenIDs::TutorialID, std::move(data));
        }
    }
}

engine::Task GameFlow::DoContinueGame(bool coldStart) {
    GameManager* manager = m_Store.CurrentGameManager();
    GameState* state = manager != nullptr ? manager->GetGameState() : nullptr;
    if (state == nullptr) co_return;
    // A usable position is restored onto cards created without a new deal. A game without one, or
    // with a completed board, takes the other branch: its state is reset and dealt from the start.
    if (CanContinue(state) && state->State() != GameBoardState::Completed) {
        co_await EnsureBoard();
        GameBoardComponent& board = *m_Store.CurrentBoard();
        board.Init(*state);
        board.CreateCards(false);
        board.LoadGameState(*state);
        if (FirebaseManager* analytics = Analytics())
            analytics->LogEvent("ContinueGame",
                                std::vector<Parameter>{{"DealType", ToString(state->GetDealType())},
                                                       {"DealID", state->DealID()}});
    } else {
        // The reset comes before Init, so the board is set up from the cleared state and not from
        // leftovers of the earlier attempt.
        state->Reset();
        co_await EnsureBoard();
        GameBoardComponent& board = *m_Store.CurrentBoard();
        board.Init(*state);
        board.CreateCards(true);
        board.DealCards();
    }
    co_await StartOfGameAds(coldStart);
    m_Store.EmitChanges(GameStartedEvent());
}

engine::Task GameFlow::StartOfGameAds(bool coldStart) {
    IStoreAds* ads = m_Store.Environment().Ads.get();
    if (ads == nullptr) co_return;
    const int played = m_Store.StatsData().TotalGamesPlayed();
    const int sessions = m_Store.UserData().Sessions();
    // Looks one game ahead. With 4 games played, game 5 is starting: the show test below uses 5
    // and this one uses 6, so an ad can be prepared a game before it is due.
    if (RC_Ads_Ext::CanShowInterstitial(GameConfig::Ads(), sessions, played + 2))
        ads->PrepareInterstitial();
    if (!coldStart && RC_Ads_Ext::CanShowInterstitial(GameConfig::Ads(), sessions, played + 1)) {
        // With an ad at hand the task stays here frame by frame until it closes, with the tracks
        // paused meanwhile. Without one the game starts at once and only the failure is logged.
        if (ads->HasInterstitial()) {
            ads->ShowInterstitial();
            m_Store.Media().PauseTracks();
            while (ads->IsInterstitialShowing()) co_await NextFrame();
            m_Store.Media().ResumeTracks();
        } else {
            m_Store.LogAnalyticsEvent("ADS_INTERSTITIAL_SHOW_FAILED");
        }
    }
    // With the always-banner rule a request goes out four seconds later whatever is showing;
    // otherwise one is made at once, and only if no banner is showing or requested.
    if (m_Store.BannerAllowed()) {
        if (GameConfig::RequestAlwaysBanner()) {
            // The ads outlive this task: they are the store's.
            DelayedCall(4.0f, [held = m_Store.Environment().Ads] { held->RequestBanner(); });
        } else if (!ads->BannerShowingOrRequested()) {
            ads->RequestBanner();
        }
    }
}

engine::Task GameFlow::DoStartNextDailyGame(engine::CivilDate from) {
    const std::optional<engine::CivilDate> date =
        FindNextUnsolvedDay(m_Store.DailyGameManager().Data(), from, m_Store.Today());
    // With no unsolved day left the current game goes on untouched, since it is given up only
    // below.
    if (!date) co_return;
    // Must come before the switch of manager, or the loss would be looked up in the daily game
    // instead of the one being left.
    OnCurrentBoardFailed();
    m_Store.SetGameManager(&m_Store.DailyGameManager());
    m_Store.DailyGameManager().StartNewGame(*date);
    StartNewGame(false);
    co_await NextFrame();
}

// Closes a game that is being abandoned as a loss. One whose progress is not Playing is left
// alone, so a finished game does not get a second record.
void GameFlow::OnCurrentBoardFailed() {
    GameManager* manager = m_Store.CurrentGameManager();
    if (manager == nullptr) return;
    GameState* state = manager->GetGameState();
    if (state == nullptr || state->Progress() != GameProgressState::Playing) return;
    manager->OnBoardFailed();
    RegisterGameRecord(*state, false);
    LogGameScore(*state, false);
}

// Compares the finished game with the statistics, so it must run before the game is added to them.
// The current manager and its state must exist; ShowWinAnimation checks both. A first win takes
// all three records: at 10 coins per record that makes 30.
VictoryData GameFlow::GetRecords() const {
    VictoryData records;
    const GameState* state = m_Store.CurrentGameManager()->GetGameState();
    const StatisticsData& stats = m_Store.StatsData();
    const bool firstWin = stats.TotalGamesWon() == 0;
    const int perRecord = GameConfig::GameSetup().coins_per_record;
    const int score = state->GetScoring().Score();
    // The comparisons are strict, so equalling a best is no record. For time, 94.5 seconds beats a
    // stored 95 but 95.5 does not.
    if (score > stats.HighestScore() || firstWin) {
        records.ScoreRecord = score;
        records.RecordCoins = engine::SaturatingAdd(records.RecordCoins, perRecord);
    }
    if (state->Moves() < stats.FewestWinMoves() || firstWin) {
        records.MovesRecord = state->Moves();
        records.RecordCoins = engine::SaturatingAdd(records.RecordCoins, perRecord);
    }
    if (state->GameTime() < static_cast<float>(stats.ShortestWinTime()) || firstWin) {
        records.TimeRecord = state->GameTime();
        records.RecordCoins = engine::SaturatingAdd(records.RecordCoins, perRecord);
    }
    return records;
}

// Credits the win and returns the figures the screens count through. From 100 coins, a win of 20
// and records of 10 lead to 130; a level-up of 70 then ends at 200. LevelUpCount runs from 130 to
// 200, VictoryCount from 100 to 200. It expects the win to be in the statistics already.
WinPayout GameFlow::PayWin(int recordCoins) {
    UserData& user = m_Store.GetUserData();
    const RC_GameSetup& setup = GameConfig::GameSetup();
    WinPayout payout;
    payout.WinCoins = setup.coins_per_win;
    payout.RecordCoins = recordCoins;
    payout.BalanceBefore = user.Coins();
    // Copied before UpdateXP, as the level-up test compares it with the level afterwards.
    payout.LevelBefore = user.XP();
    user.AddCoins(engine::SaturatingAdd(payout.RecordCoins, payout.WinCoins));
    // Marks where the win's coins end and the level's begin.
    const int afterWin = user.Coins();

    // The level counts every win, also those of statistics the player has reset since.
    user.UpdateXP(
        std::max(m_Store.StatsData().TotalGamesWon(), payout.LevelBefore.TotalGamesWon + 1));
    payout.LevelAfter = user.XP();
    if (payout.LevelledUp()) {
        // Remote values may be anything: the sum stops at the ends of its range.
        const int coins = engine::SaturatingAdd(
            setup.coins_per_lvl_base,
            engine::SaturatingMultiply(payout.LevelAfter.Lvl, setup.coins_per_lvl));
        // Base 50, 5 per level and level 4 give 70; a maximum of 60 cuts that to 60. A maximum
        // below the base, say 30, is raised to 50, because std::clamp needs its upper bound to be
        // no lower than its lower one.
        user.AddCoins(std::clamp(coins, setup.coins_per_lvl_base,
                                 std::max(setup.coins_per_lvl_base, setup.coins_lvl_max)));
    }
    payout.BalanceAfter = user.Coins();
    // Taken from the balances, so it shows what was really credited and not what was asked for.
    payout.LevelUpCoins = payout.BalanceAfter - afterWin;
    payout.LevelUpCount = {afterWin, payout.BalanceAfter};
    // The victory screen lists every coin of the win, the level's too, and counts them all.
    payout.VictoryCount = {payout.BalanceBefore, payout.BalanceAfter};
    return payout;
}

engine::Task GameFlow::ShowWinAnimation() {
    GameManager* manager = m_Store.CurrentGameManager();
    if (manager == nullptr || manager->GetGameState() == nullptr) co_return;
    GameState& state = *manager->GetGameState();
    m_Store.Media().PlayAudioClip("win");
    // The order of the next steps matters. Records are judged against the old statistics, then the
    // win is registered, then PayWin reads the new win total. Registered first, the game would be
    // compared with itself and a first win would no longer be seen as one.
    VictoryData records = GetRecords();
    RegisterGameRecord(state, true);
    records.Payout = PayWin(records.RecordCoins);
    manager->OnBoardCompleted();
    const StatisticsData& stats = m_Store.StatsData();
    // Exact counts, so a third win no longer matches the first test.
    if (stats.TotalGamesWon() == 2) LogAttribution(EventID::Win_2_Games);
    if (stats.TotalGamesPlayed() == 10) LogAttribution(EventID::Play_10_Games);

    LogGameScore(state, true);
    if (GameBoardComponent* board = m_Store.CurrentBoard()) board->Presenter().HideObjects();
    co_await WaitSeconds(0.1f);

    m_Store.Media().StopAudioTrack(kMusicTrack, true);
    // The animation may outlive this task (and the store): its completion checks first.
    auto onFinish = [this, life = m_Store.Lifetime(), records] {
        // The closure holds its own copy of the records, because the task's local one may be gone
        // by the time the animation ends.
        if (!life.expired()) OnWinAnimationFinished(records);
    };
    // Without an animation the same completion runs through a zero delay, so both ways lead to the
    // victory screen.
    if (IWinAnimation* animation = m_Store.Environment().WinAnimation)
        animation->Show(records.Payout, onFinish);
    else
        DelayedCall(0.0f, onFinish);
}

void GameFlow::OnWinAnimationFinished(VictoryData records) {
    auto data = std::make_shared<ScreenData>();
    data->Add(Constants::VictoryDataKey, records);
    data->Add(Constants::HideBG, true);
    Push(ScreenIDs::VictoryID, std::move(data));
    // The follow-up prompts have a task of their own, which waits a second after the victory
    // screen is queued.
    StartTask(m_CheckEndGameHandle, CheckWinConditions());
}

engine::Task GameFlow::CheckWinConditions() {
    co_await WaitSeconds(1.0f);
    const int sessions = m_Store.UserData().Sessions();
    const int wins = m_Store.StatsData().TotalGamesWon();
    // One win brings at most one prompt: when the rating screen is due the task ends, and the
    // question about messages is left for a later win.
    if (m_Store.UserData().RateStars() == 0 &&
        RC_AppRater_Ext::CanShow(GameConfig::AppRater(), sessions, wins)) {
        Push(ScreenIDs::AppRaterID);
        co_return;
    }
    if (!m_Store.UserData().SeenPush() &&
        RC_LocalPush_Ext::CanShow(GameConfig::Push(), sessions, wins)) {
        if (FirebaseManager* analytics = Analytics()) {
            analytics->SetupMessaging();
            analytics->AskForPermission();
        }
        // Closes this branch for later wins.
        m_Store.GetUserData().SetSeenPush();
    }
}

void GameFlow::RegisterGameRecord(const GameState& gameState, bool won) {
    m_Store.MutableStatsData().AddGameRecord(gameState, won);
    if (m_Store.StatsData().TotalGamesWon() == 10) m_Store.LogAnalyticsEvent("UserWon10Games");
}

void GameFlow::LogGameScore(const GameState& gameState, bool success) {
    // The cast drops fractions, so 0.9 seconds counts as 0 and is not reported; with 12 moves it
    // is also logged as an oddity. A game of 30 seconds without a move is neither logged nor
    // reported.
    if (static_cast<int>(gameState.GameTime()) <= 0) {
        if (gameState.Moves() > 10)
            m_Store.LogNonFatal("GameTime was below 1 and more than 10 moves");
        return;
    }
    const StoreEnvironment& env = m_Store.Environment();
    if (gameState.Moves() >= 1 && env.ReportScore) env.ReportScore(gameState, success);
}

// Stores the first open time for a player in the first session; later sessions leave at once. The
// waits have no time limit, so the task stays pending as long as analytics does not become ready.
engine::Task GameFlow::NewUserTask() {
    if (m_Store.UserData().Sessions() > 1) co_return;
    co_await WaitUntil([] { return FirebaseManager::HasInstance(); });
    co_await WaitUntil([] {
        return FirebaseManager::HasInstance() &&
               FirebaseManager::Instance()->State() == FirebaseStateType::Initialized;
    });
    // Ticks since the Unix epoch, divided down to whole seconds.
    const auto seconds =
        (engine::TicksOf(m_Store.Now()) - engine::UnixEpochTicks) / engine::TicksPerSecond;
    if (FirebaseManager* analytics = Analytics())
        analytics->SetUserProperty("first_open_time", std::to_string(seconds));
}

engine::Task GameFlow::OnAppMessageReceived(std::shared_ptr<IOpenParams> openParams, float delay) {
    // Cleared before the delay, so the same message is not picked up a second time while this task
    // waits.
    if (FirebaseManager* analytics = Analytics()) analytics->OpenAppParams = nullptr;
    if (delay > 0.0f) co_await WaitSeconds(delay);
    if (openParams == nullptr) co_return;

    // The concrete type of the parameters selects the action; a type that matches none of the
    // branches does nothing.
    if (dynamic_cast<const DailyParams*>(openParams.get()) != nullptr) {
        Push(ScreenIDs::DailyID);
        m_Store.LogAnalyticsEvent("PlayedDailyChallengeFromMessage");
    } else if (const auto* offer = dynamic_cast<const OfferParams*>(openParams.get())) {
        // Coins win over wands when a message carries both; an offer of neither shows nothing.
        // The report goes first: it must not depend on the reward screen opening.
        if (offer->Coins > 0) {
            m_Store.LogAnalyticsEvent("ReceivedOfferFromMessage");
            UIMessageHelper::ShowCoinsOffer(offer->Coins);
        } else if (offer->Wands > 0) {
            m_Store.LogAnalyticsEvent("ReceivedOfferFromMessage");
            UIMessageHelper::ShowWandsOffer(offer->Wands);
        }
    } else if (const auto* theme = dynamic_cast<const ThemeParams*>(openParams.get())) {
        const RC_Themes& themes = GameConfig::Themes();
        // Turns down an empty id, a theme the player already owns and one the configuration does
        // not make available.
        auto offerable = [&](const std::string& id) {
            return !id.empty() && !m_Store.UserData().IsThemeUnlocked(id) &&
                   RC_Themes_Ext::IsThemeAvailable(themes, id);
        };
        if (theme->ThemeID.empty()) {
            // No theme named: the first one the player lacks, in a fresh random order.
            for (const std::string& id :
                 RC_Themes_Ext::GetAvailableThemesShuffled(themes, m_Store.Random())) {
                // Themes that cannot be offered are passed over; if none is left, no offer
                // appears.
                if (!offerable(id)) continue;
                UIMessageHelper::ShowThemeOffer(id);
                break;
            }
        } else if (offerable(theme->ThemeID)) {
            // A named theme that cannot be offered shows nothing; no other theme is put in its
            // place.
            UIMessageHelper::ShowThemeOffer(theme->ThemeID);
        }
    } else if (dynamic_cast<const MissionParams*>(openParams.get()) != nullptr) {
        Push(ScreenIDs::GoalsID);
    }
}

}  // namespace quillory::lindrel
