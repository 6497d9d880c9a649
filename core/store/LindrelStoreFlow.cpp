// The store's game flow: the frame tasks that take the player from one game to the next.

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "core/analytics/AdjustManager.h"
#include "core/analytics/FirebaseManager.h"
#include "core/config/GameConfig.h"
#include "core/config/RemoteConfigRules.h"
#include "core/daily/NextDailyChallenge.h"
#include "core/events/StoreEvents.h"
#include "core/store/LindrelStore.h"
#include "engine/core/Engine.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIManager.h"
#include "interface/messages/UIMessageHelper.h"
#include "engine/core/Saturating.h"
#include "services/GameServicesTracker.h"
#include "services/ReportScoreService.h"

namespace quillory::lindrel {

using brackenkit::ads::AdsManager;
using engine::NextFrame;
using engine::WaitSeconds;
using engine::WaitUntil;

namespace {

constexpr std::string_view kSceneNameBootstrap = "Bootstrap";
constexpr std::string_view kMusicTrack = "bg_music";

// Returns null while there is no analytics manager, so callers test the result. Tasks call it
// again after each wait instead of keeping the pointer, because the manager may be gone by then.
FirebaseManager* Analytics() {
    return FirebaseManager::HasInstance() ? FirebaseManager::Instance() : nullptr;
}

AdsManager* Ads() {
    return AdsManager::HasInstance() ? AdsManager::Instance() : nullptr;
}

// Without a UI manager the request is dropped, not kept for later. The screen's own name doubles
// as its asset name.
void Push(const ScreenID& id, std::shared_ptr<ScreenData> data = nullptr) {
    if (UIManager::HasInstance()) UIManager::Instance()->QueuePush(id, std::move(data), id.Name());
}

void LogAttribution(EventID id) {
    if (AdjustManager::HasInstance()) AdjustManager::Instance()->LogEvent(id);
}

}  // namespace

// A game can be continued only while it is Playing and has at least one valid position. The last
// state serves when the current one is missing or invalid. A null state simply answers false, so
// callers can pass a manager's game unchecked.
bool LindrelStore::CanContinue(const GameState* state) {
    if (state == nullptr || state->Progress() != GameProgressState::Playing) return false;
    const BoardState* current = state->CurrentState();
    const BoardState* last = state->LastState();
    return (current != nullptr && current->IsValid()) || (last != nullptr && last->IsValid());
}

void LindrelStore::OnBoostrapSuccess() {
    StartTask(m_LoadHandle, LoadLindrel());
}

// Picks the game to open with, starts it on the board, then handles a waiting message and reports
// the connection status. The game starts in a task of its own, so the waits here and there run
// independently.
engine::Task LindrelStore::LoadLindrel() {
    co_await NextFrame();
    if (GetEngine().GetScene(kSceneNameBootstrap) != nullptr)
        GetEngine().UnloadScene(std::string(kSceneNameBootstrap));
    co_await NextFrame();

    // Every game mode is tested on its own game: a saved game of another mode does not count.
    // A game with a position to continue from comes first; then a deal still in play that was
    // left before its first move: continuing deals it again, so the deal the player chose is not
    // replaced by a new one.
    const std::array<GameManager*, 3> managers{
        static_cast<GameManager*>(m_ClassicGameManager.get()),
        static_cast<GameManager*>(m_DailyGameManager.get()),
        static_cast<GameManager*>(m_GoalsGameManager.get())};
    // The order of the array decides between several saved games: classic, then daily, then goals.
    // For example, if daily and goals both have a valid position, daily is opened.
    GameManager* toContinue = nullptr;
    for (GameManager* manager : managers) {
        if (CanContinue(manager->GetGameState())) {
            toContinue = manager;
            break;
        }
    }
    for (GameManager* manager : managers) {
        // Stops the search both when the first loop found a game and when an earlier pass of this
        // loop did, so the first match is kept.
        if (toContinue != nullptr) break;
        const GameState* state = manager->GetGameState();
        // No stored positions and no moves means the deal is untouched. CanContinue is false for
        // such a game, so DoContinueGame takes its other branch and deals it again.
        if (state != nullptr && state->Progress() == GameProgressState::Playing &&
            state->BoardStates().empty() && state->Moves() == 0)
            toContinue = manager;
    }
    if (toContinue != nullptr) {
        m_GameManager = toContinue;
        ContinueGame(true);
    } else {
        m_GameManager = m_ClassicGameManager.get();
        // The manager must have its new game before the store's StartNewGame runs, because
        // DoStartNewGame takes the state from m_GameManager and gives up if there is none.
        m_ClassicGameManager->StartNewGame(DealSuitType::One);
        StartNewGame(true);
    }

    if (FirebaseManager* analytics = Analytics())
        if (analytics->OpenAppParams)
            StartTask(m_AppRcvHandle, OnAppMessageReceived(analytics->OpenAppParams, 1.0f));

    // Set before the two-second wait, so readiness does not depend on the connection report below.
    m_IsReady = true;
    co_await WaitSeconds(2.0f);

    // Without a reachability source the state counts as Pending, which is reported as UNKNOWN and
    // not as OFFLINE.
    const ReachabilityState reach =
        m_Env.Reachability ? m_Env.Reachability() : ReachabilityState::Pending;
    const char* status = reach == ReachabilityState::Verified  ? "ONLINE"
                         : reach == ReachabilityState::Offline ? "OFFLINE"
                                                               : "UNKNOWN";
    if (FirebaseManager* analytics = Analytics())
        analytics->SetUserProperty("USER_CONNECTION_STATUS", status);
}

// Puts the current manager's game on the board; it does not choose or create that game. A cold
// start, passed by LoadLindrel, keeps an interstitial from being shown before the first game.
void LindrelStore::StartNewGame(bool coldStart) {
    StartTask(m_StartGameHandle, DoStartNewGame(coldStart));
}

void LindrelStore::ContinueGame(bool coldStart) {
    StartTask(m_ContinueGameHandle, DoContinueGame(coldStart));
}

// Guarantees that m_CurrentBoard is set once awaited, so callers use it without a check. A board
// that already exists only has its objects released and is reused at once; a new one gets a frame
// before its first use.
engine::Task LindrelStore::EnsureBoard() {
    if (m_CurrentBoard != nullptr) {
        m_CurrentBoard->Presenter().ReleaseObjects();
        co_return;
    }
    // The board is made once and kept: it survives scene changes with the store.
    engine::SceneObject& object = GetEngine().CreateObject("GameBoard");
    GetEngine().DontDestroyOnLoad(object);
    m_CurrentBoard = &object.AddComponent<GameBoardComponent>(*this);
    m_CurrentBoard->SetDealDB(m_Deals.get());
    if (m_Env.BoardViewFactory)
        m_CurrentBoard->SetPresenter(m_Env.BoardViewFactory(object, *m_CurrentBoard));
    co_await NextFrame();
}

engine::Task LindrelStore::DoStartNewGame(bool coldStart) {
    co_await EnsureBoard();
    // The test is for exactly three games. Once the count has passed 3, a player who turns the
    // automatic hint back on keeps it.
    if (m_StatsData.TotalGamesPlayed() == 3 && m_ConfigData.AutoHint())
        m_ConfigData.SetAutoHint(false);

    // Read after EnsureBoard, which may have waited a frame, so the state belongs to the manager
    // that is current now.
    GameState* state = m_GameManager != nullptr ? m_GameManager->GetGameState() : nullptr;
    if (state == nullptr) co_return;
    // The board needs its game before cards can be made for it, and the cards must exist before
    // they are dealt.
    m_CurrentBoard->Init(*state);
    m_CurrentBoard->CreateCards(true);
    m_CurrentBoard->DealCards();
    co_await NextFrame();

    co_await StartOfGameAds(coldStart);
    // The win flow stops this track, so a new game has to start it again. When it is still
    // playing, for instance after a lost game, it runs on without a restart.
    if (!Media().IsTrackPlaying(kMusicTrack)) Media().PlayAudioTrack(kMusicTrack, true, 0.0f);
    EmitChanges(GameStartedEvent());

    if (!m_UserData.OnboardingCompleted() && m_ClassicGameManager->LastDifficulty() <= 1) {
        co_await WaitSeconds(2.5f);
        // Both conditions are tested after the wait because 2.5 seconds are enough for the player
        // to finish the onboarding or open another screen, and the tutorial must not land on top
        // of it.
        if (!m_UserData.OnboardingCompleted() && !IsScreenOpen()) {
            auto data = std::make_shared<ScreenData>();
            data->Add(ScreenDataConstants::HideClose, false);
            data->Add(ScreenDataConstants::HidePlay, true);
            Push(ScreenIDs::TutorialID, std::move(data));
        }
    }
}

// Restores the saved position when there is one, and otherwise deals the same game from its start.
// Both paths then meet at the ads and the started event, as a new game does.
engine::Task LindrelStore::DoContinueGame(bool coldStart) {
    GameState* state = m_GameManager != nullptr ? m_GameManager->GetGameState() : nullptr;
    if (state == nullptr) co_return;
    if (CanContinue(state) && state->State() != GameBoardState::Completed) {
        co_await EnsureBoard();
        m_CurrentBoard->Init(*state);
        // The flag is false here and true where a deal follows: these cards take their places from
        // the saved state, not from dealing.
        m_CurrentBoard->CreateCards(false);
        m_CurrentBoard->LoadGameState(*state);
        if (FirebaseManager* analytics = Analytics())
            analytics->LogEvent("ContinueGame",
                                std::vector<Parameter>{{"DealType", ToString(state->GetDealType())},
                                                       {"DealID", state->DealID()}});
    } else {
        // Clears what is left of the old play before the board reads the state, so the deal starts
        // from nothing.
        state->Reset();
        co_await EnsureBoard();
        m_CurrentBoard->Init(*state);
        m_CurrentBoard->CreateCards(true);
        m_CurrentBoard->DealCards();
    }
    co_await StartOfGameAds(coldStart);
    EmitChanges(GameStartedEvent());
}

// Runs between the board being set up and GameStartedEvent, so the event waits until a shown
// interstitial has closed.
engine::Task LindrelStore::StartOfGameAds(bool coldStart) {
    AdsManager* ads = Ads();
    if (ads == nullptr) co_return;
    const int played = m_StatsData.TotalGamesPlayed();
    const int sessions = m_UserData.Sessions();
    // Looks one game further ahead than the test below, so that updating is already on when an ad
    // is due. With 3 games played, this asks about game 5 and the next test about game 4.
    if (RC_Ads_Ext::CanShowInterstitial(GameConfig::Ads(), sessions, played + 2))
        ads->ToggleInterstitialUpdate(true);
    if (!coldStart && RC_Ads_Ext::CanShowInterstitial(GameConfig::Ads(), sessions, played + 1)) {
        if (ads->HasInterstitial()) {
            ads->ShowInterstitial();
            Media().PauseTracks();
            // The wait also ends if the ads manager disappears; otherwise the tracks would stay
            // paused and the game would never report its start. The manager is fetched anew on
            // each check for the same reason.
            co_await WaitUntil([] {
                return Ads() == nullptr ||
                       Ads()->GetInterstitialState() != InterstitialState::Showing;
            });
            Media().ResumeTracks();
        } else {
            LogAnalyticsEvent("ADS_INTERSTITIAL_SHOW_FAILED");
        }
    }
    if (BannerAllowed()) {
        if (GameConfig::RequestAlwaysBanner()) {
            // The delayed call fetches the manager itself, since the pointer held here may no
            // longer be valid after four seconds.
            DelayedCall(4.0f, [] {
                if (AdsManager* later = Ads()) later->RequestBanner();
            });
        } else if (AdsManager* now = Ads()) {
            const BannerState banner = now->GetBannerState();
            // A banner already showing or on its way is left alone, so starting several games in a
            // row does not pile up requests.
            if (banner != BannerState::Showing && banner != BannerState::Requesting)
                now->RequestBanner();
        }
    }
}

engine::Task LindrelStore::DoStartNextDailyGame(engine::CivilDate from) {
    // The search comes before anything is changed: when no unsolved day is found, the game in play
    // is neither failed nor replaced.
    const std::optional<engine::CivilDate> date =
        FindNextUnsolvedDay(m_DailyGameManager->Data(), from, Today());
    if (!date) co_return;
    // Must come before m_GameManager is switched, because it closes the game of whichever manager
    // is current.
    OnCurrentBoardFailed();
    m_GameManager = m_DailyGameManager.get();
    m_DailyGameManager->StartNewGame(*date);
    StartNewGame(false);
    co_await NextFrame();
}

// Records the game in play as a loss. A game that is not Playing is ignored, so leaving a finished
// game does not add a loss to the statistics.
void LindrelStore::OnCurrentBoardFailed() {
    if (m_GameManager == nullptr) return;
    GameState* state = m_GameManager->GetGameState();
    if (state == nullptr || state->Progress() != GameProgressState::Playing) return;
    m_GameManager->OnBoardFailed();
    RegisterGameRecord(*state, false);
    LogGameScore(*state, false);
}

// Compares the finished game with the statistics, so it must run before that game is registered;
// afterwards it would be measured against itself. The current manager and its state must not be
// null, which ShowWinAnimation checks first.
VictoryData LindrelStore::GetRecords() const {
    VictoryData records;
    const GameState* state = m_GameManager->GetGameState();
    const bool firstWin = m_StatsData.TotalGamesWon() == 0;
    const int perRecord = GameConfig::GameSetup().coins_per_record;
    const int score = state->GetScoring().Score();
    // Only a strictly better value is a record; a tie earns nothing. With no win recorded there is
    // nothing to beat, so the first win takes all three. Example: score 620 against 500, 90 moves
    // against 85 and 300 seconds against 320 make two records, and with 10 coins per record 10 is
    // added twice.
    if (score > m_StatsData.HighestScore() || firstWin) {
        records.ScoreRecord = score;
        records.RecordCoins = engine::SaturatingAdd(records.RecordCoins, perRecord);
    }
    if (state->Moves() < m_StatsData.FewestWinMoves() || firstWin) {
        records.MovesRecord = state->Moves();
        records.RecordCoins = engine::SaturatingAdd(records.RecordCoins, perRecord);
    }
    if (state->GameTime() < static_cast<float>(m_StatsData.ShortestWinTime()) || firstWin) {
        records.TimeRecord = state->GameTime();
        records.RecordCoins = engine::SaturatingAdd(records.RecordCoins, perRecord);
    }
    return records;
}

// Settles a won game: coins, statistics, score report and experience. The victory screen follows
// separately, from the animation's completion callback.
engine::Task LindrelStore::ShowWinAnimation() {
    if (m_GameManager == nullptr || m_GameManager->GetGameState() == nullptr) co_return;
    GameState& state = *m_GameManager->GetGameState();
    Media().PlayAudioClip("win");
    const VictoryData records = GetRecords();
    m_UserData.AddCoins(
        engine::SaturatingAdd(records.RecordCoins, GameConfig::GameSetup().coins_per_win));

    // Follows GetRecords, which needs the old statistics, and precedes the counts below, which
    // must include this win.
    RegisterGameRecord(state, true);
    m_GameManager->OnBoardCompleted();
    if (m_StatsData.TotalGamesWon() == 2) LogAttribution(EventID::Win_2_Games);
    if (m_StatsData.TotalGamesPlayed() == 10) LogAttribution(EventID::Play_10_Games);

    // Sent before the first wait, so the reference to the game state is not used after the task
    // has been suspended.
    LogGameScore(state, true);
    if (m_CurrentBoard != nullptr) m_CurrentBoard->Presenter().HideObjects();
    co_await WaitSeconds(0.1f);

    Media().StopAudioTrack(kMusicTrack, true);
    // A copy taken before UpdateXP. The animation starts from it, and the level comparison below
    // needs the old value.
    const XPState before = m_UserData.XP();
    // The animation may outlive this task; its completion finds the store anew.
    auto onFinish = [records] {
        if (LindrelStore* store = Instance()) store->OnWinAnimationFinished(records);
    };
    if (m_Env.WinAnimation != nullptr)
        m_Env.WinAnimation->Show(before, onFinish);
    else
        DelayedCall(0.0f, onFinish);

    m_UserData.UpdateXP(m_StatsData.TotalGamesWon());
    if (m_UserData.XP().Lvl > before.Lvl) {
        const RC_GameSetup& setup = GameConfig::GameSetup();
        // Remote values may be anything: the sum stops at the ends of its range.
        const int coins = engine::SaturatingAdd(
            setup.coins_per_lvl_base,
            engine::SaturatingMultiply(m_UserData.XP().Lvl, setup.coins_per_lvl));
        // The inner maximum keeps the upper bound from falling below the lower one, which
        // std::clamp requires. With base 10 and 5 per level, level 3 gives 25; a maximum of 20
        // cuts that to 20, and a maximum of 5 is raised to 10, giving 10.
        m_UserData.AddCoins(std::clamp(coins, setup.coins_per_lvl_base,
                                       std::max(setup.coins_per_lvl_base, setup.coins_lvl_max)));
    }
}

// Queues the victory screen first; the rating and notification prompts are considered a second
// later by the task started here.
void LindrelStore::OnWinAnimationFinished(VictoryData records) {
    auto data = std::make_shared<ScreenData>();
    data->Add(Constants::VictoryDataKey, records);
    data->Add(Constants::HideBG, true);
    Push(ScreenIDs::VictoryID, std::move(data));
    StartTask(m_CheckEndGameHandle, CheckWinConditions());
}

engine::Task LindrelStore::CheckWinConditions() {
    co_await WaitSeconds(1.0f);
    const int sessions = m_UserData.Sessions();
    const int wins = m_StatsData.TotalGamesWon();
    if (m_UserData.RateStars() == 0 &&
        RC_AppRater_Ext::CanShow(GameConfig::AppRater(), sessions, wins)) {
        Push(ScreenIDs::AppRaterID);
        // Leaving here allows at most one prompt per win: the notification question waits for a
        // later one.
        co_return;
    }
    if (!m_UserData.SeenPush() && RC_LocalPush_Ext::CanShow(GameConfig::Push(), sessions, wins)) {
        if (FirebaseManager* analytics = Analytics()) {
            analytics->SetupMessaging();
            analytics->AskForPermission();
        }
        m_UserData.SetSeenPush();
    }
}

void LindrelStore::RegisterGameRecord(const GameState& gameState, bool won) {
    m_StatsData.AddGameRecord(gameState, won);
    if (m_StatsData.TotalGamesWon() == 10) LogAnalyticsEvent("UserWon10Games");
}

// Sends the score to the game services only for a game with at least one move and one full second
// of play. The cast drops the fraction, so 0.9 seconds counts as 0 and is not sent.
void LindrelStore::LogGameScore(const GameState& gameState, bool success) {
    if (static_cast<int>(gameState.GameTime()) <= 0) {
        // Many moves in no time point to a clock that did not run, so this is reported as an
        // error, while a short game with few moves is just skipped.
        if (gameState.Moves() > 10) LogNonFatal("GameTime was below 1 and more than 10 moves");
        return;
    }
    if (gameState.Moves() >= 1)
        brackenkit::gameservices::GameServicesTracker::GetService(
            std::make_shared<ReportScoreService>(gameState, success), {});
}

engine::Task LindrelStore::NewUserTask() {
    if (m_UserData.Sessions() > 1) co_return;
    co_await WaitUntil([] { return FirebaseManager::HasInstance(); });
    // Having an instance is not enough: the property is set only after initialization. The
    // instance is tested again because it could go away during the wait.
    co_await WaitUntil([] {
        return FirebaseManager::HasInstance() &&
               FirebaseManager::Instance()->State() == FirebaseStateType::Initialized;
    });
    // Integer division turns the ticks since the Unix epoch into whole seconds: 2.5 seconds after
    // it gives 2.
    const auto seconds = (engine::TicksOf(Now()) - engine::UnixEpochTicks) / engine::TicksPerSecond;
    if (FirebaseManager* analytics = Analytics())
        analytics->SetUserProperty("first_open_time", std::to_string(seconds));
}

engine::Task LindrelStore::OnAppMessageReceived(std::shared_ptr<IOpenParams> openParams,
                                                float delay) {
    // Cleared before the delay so the same message is not picked up a second time. The task's own
    // shared pointer keeps the parameters alive through the wait.
    if (FirebaseManager* analytics = Analytics()) analytics->OpenAppParams = nullptr;
    if (delay > 0.0f) co_await WaitSeconds(delay);
    if (openParams == nullptr) co_return;

    // The message's dynamic type selects the action, and a type not listed here does nothing.
    if (dynamic_cast<const DailyParams*>(openParams.get()) != nullptr) {
        Push(ScreenIDs::DailyID);
        LogAnalyticsEvent("PlayedDailyChallengeFromMessage");
    } else if (const auto* offer = dynamic_cast<const OfferParams*>(openParams.get())) {
        // Coins win over wands when a message carries both; an offer of neither shows nothing.
        // The report goes first: it must not depend on the reward screen opening.
        if (offer->Coins > 0) {
            LogAnalyticsEvent("ReceivedOfferFromMessage");
            UIMessageHelper::ShowCoinsOffer(offer->Coins);
        } else if (offer->Wands > 0) {
            LogAnalyticsEvent("ReceivedOfferFromMessage");
            UIMessageHelper::ShowWandsOffer(offer->Wands);
        }
    } else if (const auto* theme = dynamic_cast<const ThemeParams*>(openParams.get())) {
        const RC_Themes& themes = GameConfig::Themes();
        // A theme is offered only if it has an id, the player does not own it and the
        // configuration has it available. Both the named and the random choice go through this
        // test.
        auto offerable = [&](const std::string& id) {
            return !id.empty() && !m_UserData.IsThemeUnlocked(id) &&
                   RC_Themes_Ext::IsThemeAvailable(themes, id);
        };
        if (theme->ThemeID.empty()) {
            // No theme named: the first one the player lacks, in a fresh random order.
            engine::Random& random = m_Env.Random ? *m_Env.Random : engine::Random::Shared();
            for (const std::string& id :
                 RC_Themes_Ext::GetAvailableThemesShuffled(themes, random)) {
                if (!offerable(id)) continue;
                UIMessageHelper::ShowThemeOffer(id);
                // One offer per message; if the player owns every available theme, the loop ends
                // without showing any.
                break;
            }
        } else if (offerable(theme->ThemeID)) {
            UIMessageHelper::ShowThemeOffer(theme->ThemeID);
        }
    } else if (dynamic_cast<const MissionParams*>(openParams.get()) != nullptr) {
        Push(ScreenIDs::GoalsID);
    }
}

}  // namespace quillory::lindrel
