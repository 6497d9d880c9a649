/*
 * Turns each event reaching the store into record changes, calls to the game flow or the board,
 * and refreshes. OnDispatch tries one event type after another; the first match handles the event
 * alone, and an event of no listed type has no effect. A new classic or daily game follows a fixed
 * order: make its manager current, end the game that manager had in progress, deal the new one,
 * start the flow. Refresh hands an event to the observers, while RefreshScreens goes through the
 * UI manager. The methods after OnDispatch hold the cases with conditions of their own.
 */
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "core/analytics/FirebaseManager.h"
#include "core/config/GameConfig.h"
#include "core/config/RemoteConfigRules.h"
#include "core/events/StoreEvents.h"
#include "core/store/GameFlow.h"
#include "core/store/LindrelStore.h"
#include "interface/manager/UIManager.h"
#include "interface/messages/UIMessageHelper.h"

namespace quillory::lindrel {

namespace flux = brackenkit::essentials::flux;
using flux::As;

namespace {

FirebaseManager* Analytics() {
    return FirebaseManager::HasInstance() ? FirebaseManager::Instance() : nullptr;
}

// Does nothing without a UI manager, so the request is dropped and not kept for later.
void Push(const ScreenID& id, std::shared_ptr<ScreenData> data = nullptr) {
    if (UIManager::HasInstance()) UIManager::Instance()->QueuePush(id, std::move(data), id.Name());
}

// The size test keeps b[i] in range. The casts are needed because std::tolower is undefined for
// negative char values other than EOF. "Gold" equals "gold", but not "gold1".
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// The board is null until the first game starts, so the branches that use it test for that. The
// flow is used untested, which means events may arrive only after Initialize has created it.
void LindrelStore::OnDispatch(const flux::IFluxEvent& evt) {
    if (const auto* e = As<StartClassicGameEvent>(evt)) {
        // Must come before the deal: ending the game afterwards would count the fresh one as lost.
        SwitchAndEnd(*m_ClassicGameManager);
        m_ClassicGameManager->StartNewGame(e->SuitType);
        m_Flow->StartNewGame(false);
    } else if (As<ContinueClassicGameEvent>(evt)) {
        // Sets the manager directly, because SwitchAndEnd would end the very game that is to be
        // continued.
        m_GameManager = m_ClassicGameManager.get();
        m_Flow->ContinueGame(false);
    } else if (const auto* e = As<StartDailyGameEvent>(evt)) {
        SwitchAndEnd(*m_DailyGameManager);
        m_DailyGameManager->StartNewGame(e->Date.Date());
        m_Flow->StartNewGame(false);
    } else if (As<ContinueDailyGameEvent>(evt)) {
        m_GameManager = m_DailyGameManager.get();
    } else if (As<ReplayGameEvent>(evt)) {
        Replay();
    } else if (const auto* e = As<StartNextDailyGameEvent>(evt)) {
        m_Flow->StartNextDailyGame(e->Current.Date());
    } else if (const auto* e = As<StarGoalEvent>(evt)) {
        StartGoal(e->Goal);
    } else if (As<GameWonEvent>(evt)) {
        m_Flow->StartWin();
        Refresh(evt);
    } else if (const auto* e = As<ChangeScoreEvent>(evt)) {
        if (m_CurrentBoard != nullptr) m_CurrentBoard->ChangeScore(e->ScoreAction);
    } else if (const auto* e = As<UseMagicWandEvent>(evt)) {
        UseMagicWand(e->Delay);
    } else if (As<UseUndoEvent>(evt)) {
        // Leaving here also skips the sound and the log entry, so without a board nothing is heard
        // or counted.
        if (m_CurrentBoard == nullptr) return;
        m_CurrentBoard->RestoreToLastState();
        Media().PlayAudioClip("undo");
        LogAnalyticsEvent("UseUndo");
    } else if (As<UseHintEvent>(evt)) {
        if (m_CurrentBoard == nullptr) return;
        m_CurrentBoard->ShowHint(false);
        Media().PlayAudioClip("hint");
        LogAnalyticsEvent("UseHint");
    } else if (const auto* e = As<ThemeSelectedEvent>(evt)) {
        OnThemeSelected(e->Category, e->ID, e->Cost);
    } else if (const auto* e = As<UserRatedAppEvent>(evt)) {
        m_UserData.SetRateStars(e->Stars);
        if (FirebaseManager* analytics = Analytics())
            analytics->LogEvent("AppRater_RateGiven", "StarCount", e->Stars);
    } else if (const auto* e = As<ChangeLanguageEvent>(evt)) {
        m_ConfigData.SetLanguage(e->IsoCode);
        // Passes on the language the configuration now reports, not the event's code, so what is
        // heard and shown follows the stored setting.
        Media().ChangeLanguage(m_ConfigData.CurLanguageISO());
        RefreshScreens();
    } else if (const auto* e = As<RegisterOpenParamsEvent>(evt)) {
        m_Flow->ReceiveOpenParams(e->Params, 1.0f);
    } else if (const auto* e = As<ChangeMusicEvent>(evt)) {
        // Read before the setting is overwritten, so that only a real change touches the track.
        // Switching on when already on meets neither condition and does not restart the music.
        const bool wasOn = m_ConfigData.Music();
        m_ConfigData.SetMusic(e->On);
        if (wasOn && !e->On) Media().ShutOffMusic();
        if (!wasOn && e->On) Media().PlayAudioTrack("bg_music", true, 0.0f);
        Refresh(evt);
    } else if (const auto* e = As<ChangeSoundEvent>(evt)) {
        m_ConfigData.SetSounds(e->On);
        Refresh(evt);
    } else if (As<ResetStatisticsEvent>(evt)) {
        ResetStatistics();
    } else if (const auto* e = As<AddCoinsEvent>(evt)) {
        m_UserData.AddCoins(e->Amount);
        RefreshScreens();
    } else if (const auto* e = As<AddMagicWandEvent>(evt)) {
        m_UserData.AddWands(e->Amount);
        // The wands go to the player in any case; a current game also counts them, so 2 gained
        // plus an amount of 3 becomes 5.
        if (GameState* state = m_GameManager ? m_GameManager->GetGameState() : nullptr)
            state->SetMagicWandsGained(state->MagicWandsGained() + e->Amount);
    } else if (const auto* e = As<ChangeMovesSettingEvent>(evt)) {
        m_ConfigData.SetMoves(e->On);
        Refresh(evt);
    } else if (const auto* e = As<ChangeUnrestrictedSetting>(evt)) {
        m_ConfigData.SetUnrestricted(e->On);
        Refresh(evt);
    } else if (const auto* e = As<ChangeDealSuitType>(evt)) {
        m_ConfigData.SetDealSuitType(e->SuitType);
        Refresh(evt);
    } else if (const auto* e = As<ChangeAutoHintSettingEvent>(evt)) {
        m_ConfigData.SetAutoHint(e->On);
        // This event sends no Refresh, so the live board has to be told directly.
        if (m_CurrentBoard != nullptr) m_CurrentBoard->SetAutoHint(e->On);
    } else if (As<ShowHintMoveEvent>(evt) || As<StopHintEvent>(evt) ||
               As<BalloonWindowClosed>(evt)) {
        Refresh(evt);
    } else if (As<UIScreenOpenEvent>(evt)) {
        // The way back is BannerCheck on closing, which asks for nothing while another screen is
        // still open.
        if (m_Env.Ads) m_Env.Ads->HideBanner();
    } else if (As<UIScreenClosedEvent>(evt)) {
        BannerCheck();
    } else if (const auto* e = As<ChangeHighlightSettingEvent>(evt)) {
        m_ConfigData.SetHighlightCards(e->On);
        Refresh(evt);
    } else if (const auto* e = As<ChangeTapToMoveSettingEvent>(evt)) {
        m_ConfigData.SetTapToMove(e->On);
        Refresh(evt);
    } else if (As<MissionTutorialShownEvent>(evt)) {
        m_UserData.SetMissionTut();
    } else if (As<OnboardingCompletedEvent>(evt)) {
        // A repeated event leaves the record as it is.
        if (!m_UserData.OnboardingCompleted()) m_UserData.SetOnBoardingComplete();
    } else if (As<WatchedWinAdEvent>(evt)) {
        m_UserData.RegisterWatchedWinAd();
    } else if (const auto* e = As<DailyRewardsCollectedEvent>(evt)) {
        m_DailyGameManager->Data().SetDailyRewardCollected(e->Year, e->Month, e->R1, e->R2, e->R3);
        RefreshScreens();
    } else if (const auto* e = As<CoinGiftCollectedEvent>(evt)) {
        m_UserData.RegisterGift(e->Session);
    } else if (const auto* e = As<ThemeRewardedEvent>(evt)) {
        m_UserData.UnlockTheme(e->ThemeID);
        RefreshScreens();
    } else if (As<DailyGiftShownEvent>(evt)) {
        // Showing and taking the gift are recorded as separate times, both from the store's clock,
        // so an environment with its own clock governs them.
        m_UserData.SetLastDailyGiftShowTime(Now());
    } else if (As<DailyGiftTakenEvent>(evt)) {
        m_UserData.SetLastDailyGift(Now());
    }
}

// OnCurrentBoardFailed works on the current manager, so the switch has to come first. The game of
// the manager being left is not ended here: a classic game in progress is still there after a
// daily one starts.
void LindrelStore::SwitchAndEnd(GameManager& manager) {
    m_GameManager = &manager;
    m_Flow->OnCurrentBoardFailed();
}

// Ends the running game as lost, then deals again: an existing game is reset to its own deal, and
// a mode without one gets a new game. The ending step runs before the fallback to the classic
// manager, so it can meet a null current manager.
void LindrelStore::Replay() {
    m_Flow->OnCurrentBoardFailed();
    if (m_GameManager == nullptr) m_GameManager = m_ClassicGameManager.get();
    if (GameState* state = m_GameManager->GetGameState()) {
        // Ending the game cleared the mode's record; the deal dealt again is saved in its place
        // now, as a new deal is, since nothing saves it again before the first move.
        state->Reset();
        m_GameManager->SaveState();
    } else if (m_GameManager == m_ClassicGameManager.get()) {
        // With no game to reset, classic deals by the player's suit setting and daily takes
        // today's challenge.
        m_ClassicGameManager->StartNewGame(m_ConfigData.DealSuitType());
    } else if (m_GameManager == m_DailyGameManager.get()) {
        m_DailyGameManager->StartNewGame(Today());
    }
    // A goals manager without a game has nothing to replay; the analytics and the new game
    // need a game.
    const GameState* state = m_GameManager->GetGameState();
    if (state == nullptr) return;
    if (FirebaseManager* analytics = Analytics())
        analytics->LogEvent("ReplayGame",
                            std::vector<Parameter>{{"DealMode", ToString(state->GetDealType())},
                                                   {"DealID", std::to_string(state->DealID())}});
    m_Flow->StartNewGame(false);
}

// Choosing the goal already being played resumes it. A game in progress for another goal is ended
// as lost before StartGoal replaces it, and a finished game is neither resumed nor ended again.
void LindrelStore::StartGoal(const goals::GoalData& goal) {
    m_GameManager = m_GoalsGameManager.get();
    const GameState* state = m_GoalsGameManager->GetGameState();
    if (state != nullptr && state->Progress() == GameProgressState::Playing) {
        if (EqualsIgnoringCase(goal.ID(), m_GoalsGameManager->CurrentGoalID())) {
            m_Flow->ContinueGame(false);
            return;
        }
        m_Flow->OnCurrentBoardFailed();
    }
    m_GoalsGameManager->StartGoal(goal);
    m_Flow->StartNewGame(false);
}

// The phase is tested before the wand count, so a tap outside play neither logs an event nor opens
// the ad screen.
void LindrelStore::UseMagicWand(float delay) {
    if (m_CurrentBoard == nullptr || m_CurrentBoard->Board().Phase() != GameBoardState::Playing)
        return;
    if (m_UserData.MagicWands() < 1) {
        LogAnalyticsEvent("UserClickedWandButNoWands");
        Push(ScreenIDs::WatchAdID);
        return;
    }
    m_CurrentBoard->MagicWand(delay);
    // Goes to the observers and not through the dispatcher, so OnDispatch does not run again for
    // the same wand.
    Refresh(UseMagicWandEvent(delay));
}

// An owned theme is selected at once, an affordable one is offered for sale, and otherwise the
// player is pointed to the shop.
void LindrelStore::OnThemeSelected(ThemeCategory category, const std::string& id, int cost) {
    if (m_UserData.IsThemeUnlocked(id)) {
        SelectTheme(category, id);
        return;
    }
    // A locked theme without a positive price is not for sale, so choosing it does nothing.
    if (cost < 1) return;
    // A balance equal to the price is enough: 300 coins buy a theme costing 300.
    if (m_UserData.Coins() >= cost) {
        UIMessageHelper::ShowBuyThemeConfirmation(
            cost, [category, id, cost](UIMessageResponse answer) {
                // The answer comes later, so the callback holds copies of the category, id and
                // cost and looks the store up again. A captured reference to id could dangle by
                // then.
                LindrelStore* store = Instance();
                if (answer != UIMessageResponse::Yes || store == nullptr) return;
                // With 500 coins and a cost of 120, the counter runs from 500 to 380 and AddCoins
                // then receives -120.
                const int balance = store->m_UserData.Coins();
                store->ShowCoins(balance, balance - cost, 2.0f);
                store->m_UserData.AddCoins(-cost);
                store->m_UserData.UnlockTheme(id);
                if (FirebaseManager* analytics = Analytics()) {
                    analytics->LogEvent("BuyTheme", ToString(category), std::string_view(id));
                    analytics->LogEvent("SpendCoins", "BuyTheme", cost);
                }
                // SelectTheme does not check ownership itself, so the unlock has to come before
                // it.
                store->SelectTheme(category, id);
            });
        return;
    }
    // Yes opens the shop and any other answer does nothing. The wanted theme is not remembered, so
    // the player has to choose it again after getting coins.
    UIMessageHelper::ShowNotEnoughCoins([](UIMessageResponse answer) {
        if (answer == UIMessageResponse::Yes) Push(ScreenIDs::ShopID);
    });
}

void LindrelStore::ResetStatistics() {
    m_StatsData.Reset();
    // The other summaries (dailies completed, streak, records) would keep the forgotten games
    // until the next finished one, and the emptied list would only be written then: a restart
    // in between brought every game back. Recomputing from the empty list clears them and saves.
    m_StatsData.UpdateGameStats();
    RefreshScreens();
}

// Choosing the current theme returns after the log entry, without writing the setting or
// refreshing. Ids are compared without regard to case.
void LindrelStore::SelectTheme(ThemeCategory cat, const std::string& themeID) {
    if (FirebaseManager* analytics = Analytics())
        analytics->LogEvent("SelectTheme", ToString(cat), std::string_view(themeID));
    switch (cat) {
        case ThemeCategory::Back:
            if (EqualsIgnoringCase(themeID, m_ConfigData.CurBackCardTheme())) return;
            m_ConfigData.SetThemeBack(themeID);
            // Card graphics belong to the board's presenter, so a live board is redrawn directly;
            // before the first game there is only the setting to change.
            if (m_CurrentBoard != nullptr) m_CurrentBoard->Presenter().UpdateGraphics();
            RefreshScreens();
            break;
        case ThemeCategory::Front:
            if (EqualsIgnoringCase(themeID, m_ConfigData.CurFrontCardTheme())) return;
            m_ConfigData.SetThemeFront(themeID);
            if (m_CurrentBoard != nullptr) m_CurrentBoard->Presenter().UpdateGraphics();
            RefreshScreens();
            break;
        case ThemeCategory::BG:
            if (EqualsIgnoringCase(themeID, m_ConfigData.CurBGTheme())) return;
            m_ConfigData.SetBgTheme(themeID);
            // The background is not redrawn through the board; observers learn of the change from
            // this event.
            Refresh(ChangedBGThemeEvent());
            RefreshScreens();
            break;
    }
}

// Worked out anew on each call from the session and game counts, so the answer can change while
// the application runs.
bool LindrelStore::BannerAllowed() const {
    return RC_Ads_Ext::CanShowBanner(GameConfig::Ads(), m_UserData.Sessions(),
                                     m_StatsData.TotalGamesPlayed());
}

// Asks for a banner only when ads exist, the rule allows it, no screen is open and none is showing
// or requested.
void LindrelStore::BannerCheck() {
    IStoreAds* ads = m_Env.Ads.get();
    if (ads == nullptr || !BannerAllowed()) return;
    if (IsScreenOpen()) return;
    if (!ads->BannerShowingOrRequested()) ads->RequestBanner();
}

// The board takes the new layout even without ads. An orientation other than the two landscape
// ones and portrait leaves the banner as it is.
void LindrelStore::OnOrientationChanged(DeviceOrientation o) {
    if (m_CurrentBoard != nullptr) m_CurrentBoard->Presenter().OnOrientationChange(o);
    IStoreAds* ads = m_Env.Ads.get();
    if (ads == nullptr) return;
    if (o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight) {
        ads->HideBanner();
    } else if (o == DeviceOrientation::Portrait && BannerAllowed()) {
        if (!ads->BannerShowingOrRequested()) ads->RequestBanner();
    }
}

}  // namespace quillory::lindrel
