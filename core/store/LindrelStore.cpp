/*
 * Sets the store up over its environment and answers the queries that screens and parts put to it.
 * SetEnvironment parks the settings in a static, and Initialize copies them, fills gaps, loads the
 * records, builds the game managers and creates the game flow last, so that the flow's first task
 * finds the rest in place. OnBoostrapSuccess then hands control to that flow. The current manager
 * and board stay null until a game is chosen, so the queries about them test for null. OnDestroy
 * takes back the callbacks that Initialize gave to longer-lived helpers.
 */
#include "core/store/LindrelStore.h"

#include <algorithm>
#include <utility>

#include "core/analytics/FirebaseManager.h"
#include "core/config/GameConfigStartValues.h"
#include "core/constants/CoreConstants.h"
#include "core/events/StoreEvents.h"
#include "core/goals/GoalManager.h"
#include "core/store/GameFlow.h"
#include "core/store/StoreBoardHost.h"
#include "core/store/StoreGoalHost.h"
#include "core/store/StoreMedia.h"
#include "essentials/flux/SDispatcher.h"
#include "interface/manager/UIManager.h"
#include "interface/messages/UIMessageHelper.h"

namespace quillory::lindrel {

namespace flux = brackenkit::essentials::flux;

namespace {

// Built on the first call, so it can be filled before a store exists. Initialize copies it without
// emptying it, so a store made later starts from the same settings.
StoreEnvironment& PendingEnvironment() {
    static StoreEnvironment environment;
    return environment;
}

FirebaseManager* Analytics() {
    return FirebaseManager::HasInstance() ? FirebaseManager::Instance() : nullptr;
}

}  // namespace

// Both hosts receive the store while members declared after them, such as the environment, are not
// yet constructed. Their constructors may keep the reference but must not call through it.
LindrelStore::LindrelStore()
    : BaseComponentStore(UpdateMode::None),
      m_BoardHost(std::make_unique<StoreBoardHost>(*this)),
      m_GoalHost(std::make_unique<StoreGoalHost>(*this)) {}

LindrelStore::~LindrelStore() = default;

// Reaches only a store initialized afterwards; a running one keeps its own copy in m_Env.
void LindrelStore::SetEnvironment(StoreEnvironment environment) {
    PendingEnvironment() = std::move(environment);
}

flux::IDispatcher& LindrelStore::Dispatcher() const {
    return flux::SDispatcher::Instance();
}

void LindrelStore::Initialize() {
    BaseComponentStore::Initialize();
    m_Env = PendingEnvironment();
    // Media() dereferences this pointer without a test, so it must be non-null from here on. An
    // object supplied from outside is not owned and has to outlive the store.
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
    // Loaded before the level update below, which takes the larger win count: 0 wins after a reset
    // against 40 in the XP record gives 40, while 42 against 40 gives 42.
    m_StatsData = StatisticsData::Load(Constants::StatsData);
    m_StatsData.Initialize();
    // The level counts every win, also those of statistics the player has reset since.
    m_UserData.UpdateXP(std::max(m_StatsData.TotalGamesWon(), m_UserData.XP().TotalGamesWon));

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

    // The flow's first task, the new-user report, starts as the flow comes alive.
    m_Flow = &Object().AddComponent<GameFlow>(*this);

    // A confirmed "setting changed" message starts a classic game of the player's suit setting
    // or replays the deal; the message helper sits below the store and cannot dispatch itself.
    UIMessageHelper::SetSettingChangedActions(
        [] {
            // Looked up when the player confirms, not when the action is registered, so the suit
            // setting is the one in force at that moment and a store that has gone is skipped.
            if (LindrelStore* store = Instance())
                flux::SDispatcher::Instance().Dispatch(
                    StartClassicGameEvent(store->m_ConfigData.DealSuitType()));
        },
        [] { flux::SDispatcher::Instance().Dispatch(ReplayGameEvent()); });
}

// The callbacks go first, so neither helper can reach the store while the base class tears it
// down.
void LindrelStore::OnDestroy() {
    UIMessageHelper::SetSettingChangedActions({}, {});
    if (FirebaseManager* analytics = Analytics()) analytics->SetOpenParamsDelivery({}, {});
    BaseComponentStore::OnDestroy();
}

void LindrelStore::OnBoostrapSuccess() {
    m_Flow->LoadFirstGame();
}

// The delivery check registered in Initialize exists before m_Flow is assigned, so a null flow has
// to count as not ready.
bool LindrelStore::IsReady() const {
    return m_Flow != nullptr && m_Flow->IsReady();
}

bool LindrelStore::IsGameManagerReady() const {
    return m_GameManager != nullptr && m_GameManager->GetGameState() != nullptr;
}

const GameState* LindrelStore::CurrentGame() const {
    return IsGameManagerReady() ? m_GameManager->GetGameState() : nullptr;
}

GameBoardState LindrelStore::BoardPhase() const {
    return m_CurrentBoard != nullptr ? m_CurrentBoard->Board().Phase() : GameBoardState::None;
}

const DailyChallengesData& LindrelStore::DailyCalendar() const {
    return m_DailyGameManager->Data();
}

bool LindrelStore::IsDaySolved(std::int64_t dayKey) const {
    return m_DailyGameManager->IsDaySolved(dayKey);
}

int LindrelStore::UncollectedGoalCount() const {
    return goals::GoalManager::HasInstance()
               ? goals::GoalManager::Instance()->GetUncollectedGoalCount()
               : 0;
}

// An unset clock stays null in m_Env; the system clock is chosen here on each call.
engine::UtcTime LindrelStore::Now() const {
    return m_Env.Clock ? m_Env.Clock->Now() : engine::SystemClock().Now();
}

// The day changes at local midnight: 23:30 UTC in a zone two hours ahead is 01:30 of the next
// date.
engine::CivilDate LindrelStore::Today() const {
    return engine::ToLocalCivil(Now()).Date();
}

engine::Random& LindrelStore::Random() const {
    return m_Env.Random ? *m_Env.Random : engine::Random::Shared();
}

void LindrelStore::RefreshScreens() {
    if (UIManager::HasInstance()) UIManager::Instance()->RefreshScreens();
}

// Changes no balance; the caller credits or charges the coins itself.
void LindrelStore::ShowCoins(int startValue, int endValue, float seconds) {
    if (m_Env.AnimateCoins) m_Env.AnimateCoins(startValue, endValue, seconds);
    RefreshScreens();
}

void LindrelStore::LogAnalyticsEvent(std::string_view name) {
    if (FirebaseManager* analytics = Analytics()) analytics->LogEvent(name);
}

void LindrelStore::LogNonFatal(std::string_view message) {
    if (FirebaseManager* analytics = Analytics()) analytics->LogException(message);
}

bool LindrelStore::IsScreenOpen() const {
    return UIManager::HasInstance() && UIManager::Instance()->GetTopScreen() != nullptr;
}

}  // namespace quillory::lindrel
