/*
 * Runs the game's start-up and its later frames without a window. Start sets the data folders,
 * chooses where the deals come from, and only then creates the engine, its driver and the
 * bootstrap scene, because the Bootstrapper takes the finished settings. It then steps frames
 * until FirstGameReady holds; Run steps further ones, and both add to the same frame count. Start
 * must come before Run or Engine, which use the objects it creates.
 */
#include "app/game/HeadlessApp.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/CoreConstants.h"
#include "core/startup/Bootstrapper.h"
#include "core/startup/DeviceHandler.h"
#include "core/startup/StartupConstants.h"
#include "core/store/LindrelStore.h"
#include "engine/json/Record.h"
#include "essentials/assets/AssetBundleManager.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "game/deals/DealDB.h"
#include "ui/catalogue/Screens.h"

namespace quillory::lindrel::app {

namespace {

// `error` is written without a check, so it must not be null. On failure the result is null and
// the message names the path.
std::shared_ptr<const deals::DealDB> ReadDealDB(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot open the deal database " + path + " (pass --deals FILE)";
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto db = std::make_shared<deals::DealDB>();
    std::string why;
    if (!engine::json::FromJson(text.str(), *db, &why)) {
        *error = "the deal database " + path + " does not read: " + why;
        return nullptr;
    }
    return db;
}

}  // namespace

HeadlessApp::HeadlessApp(Options options) : m_Options(std::move(options)) {}

HeadlessApp::~HeadlessApp() = default;

LindrelStore* HeadlessApp::Store() const {
    return LindrelStore::Instance();
}

bool HeadlessApp::Start(std::string* error) {
    std::error_code ignored;
    std::filesystem::create_directories(m_Options.DataDir, ignored);
    brackenkit::essentials::SetPersistentDataPath(m_Options.DataDir);
    brackenkit::essentials::AssetBundleManager::SetDataFolder(m_Options.AssetsDir);

    BootstrapSettings settings;
    // The deal database ships as the "deals" bundle; a build without it reads the authored
    // file instead, so a game can still be dealt.
    const std::string bundle =
        brackenkit::essentials::AssetBundleManager::BundlePath(Constants::DealsBundle);
    // With the error code overload a failed check does not throw; it counts as no bundle, and the
    // authored file is read. When the bundle exists, Deals is left unset here.
    if (!std::filesystem::is_regular_file(bundle, ignored)) {
        settings.Store.Deals = ReadDealDB(m_Options.DealDBPath, error);
        if (!settings.Store.Deals) return false;
    }
    settings.LanguageCode = "en";
    // The steps are copied out as names and frames, so they can be read without the Bootstrapper.
    settings.OnFinished = [this](const Bootstrapper& startup) {
        for (const auto& step : startup.Steps()) m_Steps.emplace_back(step.Name, step.Frame);
    };

    m_Engine = std::make_unique<engine::Engine>();
    m_Driver = std::make_unique<engine::HeadlessDriver>(*m_Engine);
    DeviceHandler::SetDeviceFacts(&m_Device);
    RegisterAllScreens(*m_Engine);

    engine::Scene& bootstrap = m_Engine->CreateScene(std::string(Constants::SceneNameBootstrap));
    m_Engine->SetActiveScene(bootstrap);
    m_Engine->CreateObject("Bootstrapper", &bootstrap)
        .AddComponent<Bootstrapper>(std::move(settings));

    // The limit is 60 * 60 = 3600 frames, which at 1/60 s each make 60 seconds of game time,
    // however long they take to run.
    const int frames =
        m_Driver->RunUntil([this] { return FirstGameReady(); }, FrameSeconds, 60 * 60);
    if (frames < 0) {
        *error = "the first game was not ready after a minute of frames";
        return false;
    }
    m_Frames += frames;
    return true;
}

// Each check guards the next: the board is asked for only once the store and its game manager are
// ready, and may still be null.
bool HeadlessApp::FirstGameReady() const {
    LindrelStore* store = Store();
    if (store == nullptr || !store->IsReady() || !store->IsGameManagerReady()) return false;
    GameBoardComponent* board = store->CurrentBoard();
    return board != nullptr && board->Board().Phase() == GameBoardState::Playing;
}

void HeadlessApp::Run(double seconds) {
    m_Frames += m_Driver->RunFor(seconds, FrameSeconds);
}

}  // namespace quillory::lindrel::app
