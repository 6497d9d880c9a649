#include "core/startup/Bootstrapper.h"

#include <filesystem>
#include <utility>

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "audio/BundleAssetLoaders.h"
#include "core/constants/CoreConstants.h"
#include "core/analytics/AdjustManager.h"
#include "core/analytics/FacebookManager.h"
#include "core/analytics/FirebaseManager.h"
#include "core/events/StoreEvents.h"
#include "core/startup/AdStateReporter.h"
#include "core/startup/AdsManagerStoreAds.h"
#include "core/startup/DeviceHandler.h"
#include "core/startup/LocalNotificationStandIn.h"
#include "core/startup/ReachabilityChecker.h"
#include "core/startup/ServicesScoreReport.h"
#include "core/startup/StartupConstants.h"
#include "essentials/assets/AssetBundleManager.h"
#include "essentials/flux/SDispatcher.h"
#include "essentials/log/Log.h"
#include "essentials/services/NativeTools.h"
#include "interface/manager/UIManager.h"
#include "localization/BundleAssetLoaders.h"
#include "localization/LocalizationManager.h"
#include "services/CurlHttpClient.h"
#include "services/GameServicesTracker.h"
#include "services/KeyFileKeyStore.h"
#include "services/SecretServiceKeyStore.h"

namespace quillory::lindrel {

namespace {

using brackenkit::essentials::AssetBundleManager;
using engine::NextFrame;
using engine::WaitUntil;

bool BundleExists(std::string_view name) {
    std::error_code error;
    return std::filesystem::is_regular_file(AssetBundleManager::BundlePath(name), error);
}

// The authored localization tables from their bundle. A missing bundle leaves the manager
// without tables (every text shows its key), which a headless run can live with.
bool SetupLocalizationFromBundle(brackenkit::localization::LocalizationManager& manager) {
    if (!BundleExists(brackenkit::localization::kLocalizationBundle)) {
        brackenkit::essentials::LogWarning(
            "[Bootstrapper] No localization bundle: texts show their keys (build the "
            "localization bundle)");
        return false;
    }
    auto database = brackenkit::localization::LoadLocalizationDatabaseFromBundle();
    if (!database) return false;
    manager.Setup(std::move(*database), brackenkit::localization::AssetBundleFontDataLoader());
    return true;
}

// The clip table and sounds of the "sounds" bundle, played into silence: the desktop build
// has no sound device of its own yet. The switches read the player's settings live, since the
// store comes alive right after the audio manager.
void SetupSilentAudio(brackenkit::audio::AudioManager& manager) {
    brackenkit::audio::AudioClipSettings settings;
    brackenkit::audio::AudioAssetLoader loader = [](const std::string&) {
        return std::optional<std::vector<std::uint8_t>>{};
    };
    if (BundleExists("sounds")) {
        if (auto authored = brackenkit::audio::LoadClipSettingsFromBundle())
            settings = std::move(*authored);
        loader = brackenkit::audio::AssetBundleAudioLoader();
    }
    brackenkit::audio::AudioSwitches switches{
        [] { return LindrelStore::Instance() && LindrelStore::Instance()->ConfigData().Sound(); },
        [] {
            return LindrelStore::Instance() && LindrelStore::Instance()->ConfigData().Music();
        }};
    manager.Setup(std::move(settings), std::move(loader),
                  brackenkit::audio::MakeSilentAudioOutput(manager.GetEngine().FrameTime()),
                  std::move(switches));
}

ReachabilityState ReadChecker() {
    return ReachabilityChecker::HasInstance() ? ReachabilityChecker::Instance()->State()
                                              : ReachabilityState::Offline;
}

}  // namespace

Bootstrapper::Bootstrapper(BootstrapSettings settings) : m_Settings(std::move(settings)) {}

void Bootstrapper::Start() {
    StartTask(m_RunHandle, Run());
}

void Bootstrapper::Step(std::string name) {
    m_Steps.push_back({std::move(name), GetEngine().FrameTime().FrameCount()});
}

engine::Task Bootstrapper::Run() {
    engine::Engine& engine = GetEngine();

    m_StartTime = static_cast<float>(engine.FrameTime().TotalTime());
    engine.SetTargetFrameRate(60);
    DeviceHandler::Instance();
    Step("DeviceHandler");
    co_await NextFrame();

    // The splash is the window layer's; headless there is nothing to show.
    AssetBundleManager::Instance();
    Step("AssetBundleManager");
    co_await NextFrame();

    co_await WaitUntil([] { return AssetBundleManager::HasInstance(); });
    co_await WaitUntil([] { return AssetBundleManager::Instance()->Initialized(); });
    co_await NextFrame();

    engine.CreateObject("[InternetChecker]").AddComponent<ReachabilityChecker>();
    Step("InternetChecker");
    co_await NextFrame();

    FirebaseManager::Instance()->Init();
    Step("FirebaseManager");
    co_await WaitUntil([] {
        return !FirebaseManager::HasInstance() ||
               FirebaseManager::Instance()->State() != FirebaseStateType::Loading;
    });

    brackenkit::ads::AdsManager::Instance()->Initialize(nullptr, 300, true, false, true);
    Step("AdsManager");
    co_await NextFrame();

    FacebookManager::Instance()->Init();
    Step("FacebookManager");
    co_await NextFrame();

    AdjustManager::Instance()->Init();
    Step("AdjustManager");
    co_await NextFrame();

    const std::string language = m_Settings.LanguageCode.empty()
                                     ? brackenkit::essentials::NativeTools::GetLanguageCode()
                                     : m_Settings.LanguageCode;
    const std::string deviceID = m_Settings.DeviceID.empty()
                                     ? brackenkit::essentials::NativeTools::GetUDIDCode()
                                     : m_Settings.DeviceID;
    StartGameServices(language, deviceID);
    Step("GameServicesTracker");
    co_await NextFrame();

    auto* localization = brackenkit::localization::LocalizationManager::Instance();
    bool haveTables = true;
    if (m_Settings.SetupLocalization)
        m_Settings.SetupLocalization(*localization);
    else
        haveTables = SetupLocalizationFromBundle(*localization);
    // Without tables there is no language to select; every text shows its key.
    if (haveTables) localization->Initialize();
    Step("LocalizationManager");
    co_await NextFrame();

    CreateAudioAndStore();
    co_await NextFrame();

    CreateScreenManager();
    co_await NextFrame();

    LocalNotificationStandIn::Instance()->Init();
    Step("LocalNotificationManager");
    co_await NextFrame();

    s_MultiTouchEnabled = false;
    Step("MultiTouchOff");
    co_await LaunchGame();
}

// The game-services client over the real HTTP client and the desktop's key stores, its loop on
// this engine's frames; an address that does not pass the check leaves it off, with a log line.
void Bootstrapper::StartGameServices(const std::string& language, const std::string& deviceID) {
    namespace gs = brackenkit::gameservices;
    gs::NetworkEnvironment environment;
    if (!m_Settings.GameServices.BaseAddress.empty()) {
        std::string why;
        if (auto address = gs::CheckServicesAddress(m_Settings.GameServices.BaseAddress, &why)) {
            environment.BaseAddress = *address;
            environment.Tasks = &GetEngine().Tasks();
            environment.Http = std::make_shared<gs::CurlHttpClient>(
                gs::CurlHttpClient::Options{m_Settings.GameServices.CaFile});
            environment.PreferredKeys = std::make_shared<gs::SecretServiceKeyStore>();
            environment.FallbackKeys =
                std::make_shared<gs::KeyFileKeyStore>(gs::KeyFileKeyStore::DefaultPath());
            environment.Device = gs::DescribeThisMachine();
            if (DeviceHandler::HasInstance()) {
                environment.Device.ScreenWidth = DeviceHandler::Instance()->Facts().ScreenWidth();
                environment.Device.ScreenHeight = DeviceHandler::Instance()->Facts().ScreenHeight();
            }
        } else {
            brackenkit::essentials::LogError("[GameServices] The game-services address " +
                                             m_Settings.GameServices.BaseAddress +
                                             " is not used: " + why);
        }
    }
    gs::GameServicesTracker::Initialize(language, deviceID, ProductName, m_Settings.AppVersion,
                                        std::move(environment));
}

void Bootstrapper::CreateAudioAndStore() {
    auto* audio = brackenkit::audio::AudioManager::Instance();
    if (m_Settings.SetupAudio)
        m_Settings.SetupAudio(*audio);
    else
        SetupSilentAudio(*audio);
    audio->Init();
    Step("AudioManager");

    StoreEnvironment environment = m_Settings.Store;
    if (!environment.Reachability) environment.Reachability = ReadChecker;
    if (environment.DeviceLanguageCode.empty())
        environment.DeviceLanguageCode = brackenkit::essentials::NativeTools::GetLanguageCode();
    const engine::IClock* clock = environment.Clock;
    WireStoreServices(environment);
    LindrelStore::SetEnvironment(std::move(environment));
    // The store lives in the start-up scene like the other managers; it moves itself to the
    // scene that survives scene changes as it comes alive, and loads the player records.
    engine::SceneObject& store = GetEngine().CreateObject("LindrelStore");
    store.AddComponent<LindrelStore>();
    AddAdStateReporter(store, clock);
    Step("LindrelStore");
}

void Bootstrapper::WireStoreServices(StoreEnvironment& environment) {
    if (!environment.Ads) environment.Ads = std::make_shared<AdsManagerStoreAds>();
    if (!environment.ReportScore) environment.ReportScore = ServicesScoreReport();
}

void Bootstrapper::AddAdStateReporter(engine::SceneObject& store, const engine::IClock* clock) {
    // Beside the store, so that it survives the scene changes with it.
    store.AddComponent<AdStateReporter>(clock);
}

void Bootstrapper::CreateScreenManager() {
    UIManager* screens = UIManager::Instance();
    if (DeviceHandler::HasInstance()) {
        DeviceHandler* device = DeviceHandler::Instance();
        screens->SetDevice(device);
        // The device handler outlives every screen manager, so the listener asks for the live
        // one at each call instead of holding on to this one.
        device->SubscribeOrientationChanged([](DeviceOrientation o) {
            if (UIManager::HasInstance()) UIManager::Instance()->OnOrientationChanged(o);
            // The store sits below the device handler and cannot subscribe itself.
            if (LindrelStore* store = LindrelStore::Instance()) store->OnOrientationChanged(o);
        });
    }
    // The screen manager sits below the store and cannot dispatch; its open and close notices
    // become the store's screen events here.
    screens->SetScreenEventSink([](ScreenEvent event) {
        auto& dispatcher = brackenkit::essentials::flux::SDispatcher::Instance();
        if (event == ScreenEvent::Opened)
            dispatcher.Dispatch(UIScreenOpenEvent());
        else
            dispatcher.Dispatch(UIScreenClosedEvent());
    });
    Step("UIManager");
}

engine::Task Bootstrapper::LaunchGame() {
    engine::Engine& engine = GetEngine();
    engine.RegisterScene(
        std::string(Constants::SceneNameGame),
        m_Settings.GameScene ? m_Settings.GameScene : [](engine::Scene&) {});
    engine::SceneOperation load =
        engine.LoadSceneAdditive(std::string(Constants::SceneNameGame),
                                 [this](engine::Scene& scene) { OnSceneLoaded(scene); });
    Step("LoadGameScene");
    while (!load.IsDone()) co_await NextFrame();
}

void Bootstrapper::OnSceneLoaded(engine::Scene& scene) {
    if (scene.Name() != Constants::SceneNameGame) return;
    if (UIManager::HasInstance()) UIManager::Instance()->SetupCamera();
    if (LindrelStore* store = LindrelStore::Instance()) store->OnBoostrapSuccess();
    m_Finished = true;
    Step("GameSceneLoaded");
    if (m_Settings.OnFinished) m_Settings.OnFinished(*this);
}

}  // namespace quillory::lindrel
