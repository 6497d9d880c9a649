#include "app/game/LindrelApp.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game/DestroyNotice.h"
#include "core/analytics/AnalyticsSink.h"
#include "core/boardview/BoardView.h"
#include "core/config/GameConfig.h"
#include "core/constants/CoreConstants.h"
#include "core/startup/Bootstrapper.h"
#include "core/startup/DeviceHandler.h"
#include "core/startup/StartupConstants.h"
#include "core/store/LindrelStore.h"
#include "effects/win/WinAnimationRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/ReadFileBounded.h"
#include "engine/json/Record.h"
#include "essentials/assets/AssetBundleManager.h"
#include "essentials/persistence/DataFileWriter.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "essentials/persistence/PrivateFolder.h"
#include "game/deals/DealDB.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/UIText.h"
#include "localization/LocalizationManager.h"
#include "ui/background/SaveWarning.h"
#include "ui/catalogue/Screens.h"

namespace quillory::lindrel::app {

namespace {

std::shared_ptr<const deals::DealDB> ReadDealDB(const std::string& path, std::string* error) {
    std::string text;
    std::string why;
    if (!engine::ReadFileBounded(path, deals::MaxDealDBFileBytes, text, &why)) {
        *error = "cannot read the deal database " + path + ": " + why + " (pass --deals FILE)";
        return nullptr;
    }
    auto db = std::make_shared<deals::DealDB>();
    if (!engine::json::FromJson(text, *db, &why)) {
        *error = "the deal database " + path + " does not read: " + why;
        return nullptr;
    }
    return db;
}

// Hands a finished remote-configuration fetch to the game configuration at a frame, on the
// main thread, as long as the game scene lives.
class RemoteConfigPump final : public engine::Component {
public:
    RemoteConfigPump() : engine::Component(UpdateMode::EveryFrame) {}

protected:
    void Update() override { GameConfig::Update(); }
    // Only a fetch under way has an answer to wait for (it comes from a worker thread, so
    // every frame looks for it).
    double UpdateDueIn() const override { return GameConfig::IsFetching() ? 0.0 : NoUpdateDue; }
};

}  // namespace

class LindrelApp::HeadlessFrames final : public IFrameSource {
public:
    explicit HeadlessFrames(engine::Engine& engine) : m_Driver(engine) {}
    int RunFor(double seconds) override { return m_Driver.RunFor(seconds, FrameSeconds); }
    int RunUntil(const std::function<bool()>& done, int maxFrames) override {
        return m_Driver.RunUntil(done, FrameSeconds, maxFrames);
    }

private:
    engine::HeadlessDriver m_Driver;
};

LindrelApp::LindrelApp(Options options)
    : m_Options(std::move(options)),
      m_Engine(std::make_unique<engine::Engine>()),
      m_Headless(std::make_unique<HeadlessFrames>(*m_Engine)),
      m_FrameSource(m_Headless.get()) {}

LindrelApp::~LindrelApp() = default;

void LindrelApp::SetFrameSource(IFrameSource* frames) {
    m_FrameSource = frames != nullptr ? frames : m_Headless.get();
}

LindrelStore* LindrelApp::Store() const {
    return LindrelStore::Instance();
}

bool LindrelApp::Start(std::string* error) {
    std::error_code ignored;
    brackenkit::essentials::CreatePrivateFolder(m_Options.DataDir);
    brackenkit::essentials::SetPersistentDataPath(m_Options.DataDir);
    AnalyticsSink::Shared().SetLogFileLimit(m_Options.AnalyticsLogLimit);
    brackenkit::essentials::AssetBundleManager::SetDataFolder(m_Options.AssetsDir);

    BootstrapSettings settings;
    // The deal database ships as the "deals" bundle; a build without it reads the authored
    // file instead, so a game can still be dealt.
    const std::string bundle =
        brackenkit::essentials::AssetBundleManager::BundlePath(Constants::DealsBundle);
    if (!std::filesystem::is_regular_file(bundle, ignored)) {
        settings.Store.Deals = ReadDealDB(m_Options.DealDBPath, error);
        if (!settings.Store.Deals) return false;
    }
    settings.LanguageCode = "en";
    settings.AppVersion = m_Options.AppVersion;
    settings.GameServices = m_Options.GameServices;
    m_Interface = std::make_unique<GameInterface>(m_Options.Interface);
    m_Interface->SetUrlOpener(m_Options.Urls);
    m_Interface->Connect(settings.Store);
    settings.GameScene = [this](engine::Scene& scene) {
        m_Engine->CreateObject("RemoteConfigPump", &scene).AddComponent<RemoteConfigPump>();
        engine::SceneObject& warningObject = m_Engine->CreateObject("SaveWarning", &scene);
        m_SaveWarning = &warningObject.AddComponent<SaveWarning>(
            [] { return brackenkit::essentials::DataFileWriter::Shared().Health(); }, &UIText::Get);
        warningObject.AddComponent<DestroyNotice>([this] { m_SaveWarning = nullptr; });
        m_Interface->FillGameScene(scene);
        if (m_Options.GameScene) m_Options.GameScene(scene);
    };
    // The board is on screen in both drivers, so that the script's moves, taps and deals go
    // through the card views as a finger's would; headless, it draws into no window.
    settings.Store.BoardViewFactory = [this](engine::SceneObject& object,
                                             GameBoardComponent& board) -> IBoardPresenter* {
        const IScreenDevice* device =
            DeviceHandler::HasInstance() ? DeviceHandler::Instance() : nullptr;
        auto* bundles = brackenkit::essentials::AssetBundleManager::HasInstance()
                            ? brackenkit::essentials::AssetBundleManager::Instance()
                            : nullptr;
        auto& view = object.AddComponent<BoardView>(board, device, bundles);
        if (LindrelStore* store = LindrelStore::Instance()) view.SetConfig(&store->ConfigData());
        m_BoardView = &view;
        object.AddComponent<DestroyNotice>([this, &view] {
            if (m_BoardView == &view) m_BoardView = nullptr;
        });
        return &view;
    };
    // A won board plays the celebration overlay of the game scene before the victory screen.
    settings.Store.WinAnimation = &WinAnimationRenderer::StoreBridge();
    OperationRegistry::Shared().RegisterSceneOperation("WinAnimationRenderer.Hide",
                                                       &WinAnimationRenderer::PressHide);
    settings.OnFinished = [this](const Bootstrapper& startup) {
        for (const auto& step : startup.Steps()) m_Steps.emplace_back(step.Name, step.Frame);
    };

    // The screens look their texts up by key; the running application answers from the current
    // language's table (a key without text shows itself).
    UIText::SetSource([](std::string_view key) {
        std::string text(key);
        if (auto* localization = brackenkit::localization::LocalizationManager::Existing()) {
            const std::string& value = localization->GetTextValue(text);
            if (!value.empty()) text = value;
        }
        return text;
    });
    DeviceHandler::SetDeviceFacts(m_Options.Device != nullptr ? m_Options.Device : &m_Phone);
    RegisterAllScreens(*m_Engine, m_Interface->Environment());

    engine::Scene& bootstrap = m_Engine->CreateScene(std::string(Constants::SceneNameBootstrap));
    m_Engine->SetActiveScene(bootstrap);
    m_Engine->CreateObject("Bootstrapper", &bootstrap)
        .AddComponent<Bootstrapper>(std::move(settings));
    if (m_Options.BootstrapScene) m_Options.BootstrapScene(*m_Engine, bootstrap);

    const int frames = m_FrameSource->RunUntil([this] { return FirstGameReady(); }, 60 * 60);
    if (frames < 0) {
        *error = "the first game was not ready after a minute of frames";
        return false;
    }
    m_Frames += frames;
    return true;
}

bool LindrelApp::FirstGameReady() const {
    LindrelStore* store = Store();
    if (store == nullptr || !store->IsReady() || !store->IsGameManagerReady()) return false;
    GameBoardComponent* board = store->CurrentBoard();
    if (board == nullptr || board->Board().Phase() != GameBoardState::Playing) return false;
    // A continued game is playing from the frame that reads it, while its view spawns the
    // cards at its next update: until then nothing is on screen, and the first move would pay
    // for showing the board.
    return m_BoardView == nullptr || m_BoardView->AreasShown();
}

void LindrelApp::Run(double seconds) {
    m_Frames += m_FrameSource->RunFor(seconds);
}

}  // namespace quillory::lindrel::app
