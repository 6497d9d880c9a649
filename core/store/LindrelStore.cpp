#include "core/store/LindrelStore.h"

#include <utility>

#include "ads/AdsManager.h"
#include "core/constants/CoreConstants.h"
#include "core/analytics/FirebaseManager.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigStartValues.h"
#include "core/events/StoreEvents.h"
#include "core/goals/GoalManager.h"
#include "core/store/StoreMedia.h"
#include "essentials/flux/SDispatcher.h"
#include "interface/manager/UIManager.h"
#include "interface/messages/UIMessageHelper.h"

namespace quillory::lindrel {

namespace flux = brackenkit::essentials::flux;
using brackenkit::ads::AdsManager;

namespace {

StoreEnvironment& PendingEnvironment() {
    static StoreEnvironment environment;
    return environment;
}

FirebaseManager* Analytics() {
    return FirebaseManager::HasInstance() ? FirebaseManager::Instance() : nullptr;
}

}  // namespace

LindrelStore::LindrelStore() : BaseComponentStore(UpdateMode::EveryFrame) {}

LindrelStore::~LindrelStore() = default;

void LindrelStore::SetEnvironment(StoreEnvironment environment) {
    PendingEnvironment() = std::move(environment);
}

flux::IDispatcher& LindrelStore::Dispatcher() const {
    return flux::SDispatcher::Instance();
}

void LindrelStore::Initialize() {
    BaseComponentStore::Initialize();
    m_Env = PendingEnvironment();
    if (!m_Env.Media) {
        m_DefaultMedia = std::make_unique<ManagerMedia>();
        m_Env.Media = m_DefaultMedia.get();
    }
    m_Deals = m_Env.Deals ? m_Env.Deals : LoadDealDatabase();
    std::shared_ptr<const IStartValues> startValues =
        m_Env.StartValues ? m_Env.StartValues : std::make_shared<GameConfigStartValues>();

    m_UserData = lindrel::UserData::Load(Constants::UserData);
    m_UserData.Init(*startValues);
    m_ConfigData = lindrel::ConfigData::Load(Constants::ConfigData);
    m_ConfigData.Initialize(*startValues, m_Env.DeviceLanguageCode);
    m_StatsData = StatisticsData::Load(Constants::StatsData);
    m_StatsData.Initialize();
    m_UserData.UpdateXP(m_StatsData.TotalGamesWon());

    const GameModeContext context{m_Deals, this, m_Env.Clock, m_Env.Random};
    m_ClassicGameManager = std::make_unique<lindrel::ClassicGameManager>(context);
    m_DailyGameManager = std::make_unique<lindrel::DailyGameManager>(context);
    m_GoalsGameManager = std::make_unique<lindrel::GoalsGameManager>(context);

    if (FirebaseManager* analytics = Analytics()) {
        if (m_UserData.SeenPush()) analytics->SetupMessaging();
        // Parameters that arrive before the first game wait in the analytics manager; the
        // load of the first game takes them from there.
        analytics->SetOpenParamsDelivery(
            [] { return Instance() != nullptr && Instance()->IsReady(); },
            [](std::shared_ptr<IOpenParams> params) {
                flux::SDispatcher::Instance().Dispatch(RegisterOpenParamsEvent(std::move(params)));
            });
    }

    Media().ChangeLanguage(m_ConfigData.CurLanguageISO());
    Media().PlayAudioTrack("bg_music", true, 0.0f);

    StartTask(m_RegisterUserHandle, NewUserTask());

    // A confirmed "setting changed" message starts a classic game of the player's suit setting
    // or replays the deal; the message helper sits below the store and cannot dispatch itself.
    UIMessageHelper::SetSettingChangedActions(
        [] {
            if (LindrelStore* store = Instance())
                flux::SDispatcher::Instance().Dispatch(
                    StartClassicGameEvent(store->m_ConfigData.DealSuitType()));
        },
        [] { flux::SDispatcher::Instance().Dispatch(ReplayGameEvent()); });

    if (AdsManager::HasInstance()) {
        AdsManager* ads = AdsManager::Instance();
        m_BannerListener =
            ads->RegisterBannerCallback([this](BannerState s) { OnBannerStateChanged(s); });
        m_InterstitialListener = ads->RegisterInterstitialCallback(
            [this](InterstitialState s) { OnInterstitialStateChanged(s); });
        m_RewardedListener =
            ads->RegisterRewardedCallback([this](RewardedState s) { OnRewardedStateChanged(s); });
    }
}

void LindrelStore::OnDestroy() {
    UIMessageHelper::SetSettingChangedActions({}, {});
    if (AdsManager::HasInstance()) {
        AdsManager* ads = AdsManager::Instance();
        if (m_BannerListener) ads->UnRegisterBannerCallback(*m_BannerListener);
        if (m_InterstitialListener) ads->UnRegisterInterstitialCallback(*m_InterstitialListener);
        if (m_RewardedListener) ads->UnRegisterRewardedCallback(*m_RewardedListener);
    }
    if (FirebaseManager* analytics = Analytics()) analytics->SetOpenParamsDelivery({}, {});
    BaseComponentStore::OnDestroy();
}

void LindrelStore::Update() {
    if (!m_Battery) return;
    const float level = m_Battery();
    const int target = level <= 0.3f ? 30 : 60;
    if (GetEngine().TargetFrameRate() != target) GetEngine().SetTargetFrameRate(target);
}

bool LindrelStore::IsGameManagerReady() const {
    return m_GameManager != nullptr && m_GameManager->GetGameState() != nullptr;
}

engine::UtcTime LindrelStore::Now() const {
    return m_Env.Clock ? m_Env.Clock->Now() : engine::SystemClock().Now();
}

engine::CivilDate LindrelStore::Today() const {
    return engine::ToLocalCivil(Now()).Date();
}

IStoreMedia& LindrelStore::Media() const {
    return *m_Env.Media;
}

// Board host.

void LindrelStore::DispatchChangeScore(ScoreAction action) {
    flux::SDispatcher::Instance().Dispatch(ChangeScoreEvent(action));
}
void LindrelStore::DispatchGameWon() {
    flux::SDispatcher::Instance().Dispatch(GameWonEvent());
}
void LindrelStore::DispatchStopHint() {
    flux::SDispatcher::Instance().Dispatch(StopHintEvent());
}
void LindrelStore::DispatchShowHintMove(const ShowHintMove& payload) {
    flux::SDispatcher::Instance().Dispatch(ShowHintMoveEvent(payload.NoMoreMoves, payload.Restock,
                                                             payload.MoveNumber, payload.MoveMax));
}

void LindrelStore::PlaySound(std::string_view key) {
    Media().PlayAudioClip(key);
}

void LindrelStore::ShowMagicWandInfo() {
    // Any answer counts as having read the explanation.
    UIMessageHelper::ShowMagicWandInfo([](UIMessageResponse) {
        if (LindrelStore* store = Instance()) store->m_UserData.SetUsedWand();
    });
}

void LindrelStore::LogAnalyticsEvent(std::string_view name) {
    if (FirebaseManager* analytics = Analytics()) analytics->LogEvent(name);
}

void LindrelStore::LogNonFatal(std::string_view message) {
    if (FirebaseManager* analytics = Analytics()) analytics->LogException(message);
}

std::vector<goals::GoalData> LindrelStore::Goals() {
    if (!goals::GoalManager::HasInstance()) return {};
    return goals::GoalManager::Instance()->GoalsInOrder();
}

void LindrelStore::AddGoalProgress(const std::string& goalID, int progress) {
    if (goals::GoalManager::HasInstance())
        goals::GoalManager::Instance()->AddProgress(goalID, progress);
}

void LindrelStore::SaveGame() {
    if (m_GameManager != nullptr) m_GameManager->SaveState();
}

float LindrelStore::AutoHintInterval() {
    return static_cast<float>(GameConfig::GameSetup().auto_hint_interval);
}

bool LindrelStore::IsScreenOpen() {
    return UIManager::HasInstance() && UIManager::Instance()->GetTopScreen() != nullptr;
}

bool LindrelStore::IsRewardedAdShowing() {
    return AdsManager::HasInstance() && AdsManager::Instance()->IsShowingRewarded();
}

int LindrelStore::RandomRange(int minInclusive, int maxExclusive) {
    engine::Random& random = m_Env.Random ? *m_Env.Random : engine::Random::Shared();
    return random.Range(minInclusive, maxExclusive);
}

// Goal host.

void LindrelStore::RefreshScreens() {
    if (UIManager::HasInstance()) UIManager::Instance()->RefreshScreens();
}

void LindrelStore::ShowCoins(int startValue, int endValue, float seconds) {
    if (m_Env.AnimateCoins) m_Env.AnimateCoins(startValue, endValue, seconds);
    RefreshScreens();
}

void LindrelStore::ShowTooltip(std::string_view channel, std::string_view textKey,
                               std::string_view color, int layer) {
    if (m_Env.ShowTooltip) m_Env.ShowTooltip(channel, textKey, color, layer);
}

void LindrelStore::LockScreenRotation(float seconds) {
    // The screens' device is the device handler in the running application.
    if (UIManager::HasInstance()) UIManager::Instance()->MutableDevice().LockRotation(seconds);
}

void LindrelStore::StopAllTooltips() {
    if (m_Env.StopAllTooltips) m_Env.StopAllTooltips();
}

}  // namespace quillory::lindrel
