/*
 * Runs the real start-up in an engine without a display, from the bootstrap scene to the first
 * game, and checks what ends it and what stays connected afterwards. The fixture points persistent
 * data at a temporary folder, builds the engine and adds the Bootstrapper; the tests then step
 * frames until a condition holds. The store, the screens, the device handler and the analytics
 * sink are reached through shared instances, so the order of set-up and tear-down matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "core/analytics/AnalyticsSink.h"
#include "core/startup/Bootstrapper.h"
#include "core/startup/DeviceHandler.h"
#include "core/startup/StartupConstants.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/json/Record.h"
#include "essentials/assets/AssetBundleManager.h"
#include "essentials/persistence/DataFiles.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "game/deals/DealDB.h"
#include "interface/manager/UIManager.h"
#include "services/GameServicesTracker.h"
#include "tests/essentials/support/TempFolder.h"

namespace quillory::lindrel {
namespace {

// Loads the deals from the path compiled in as LINDREL_TEST_DEALDB. A failed parse is recorded
// with that path and the database is returned all the same, because a fatal assertion can be used
// only in functions that return void.
std::shared_ptr<const deals::DealDB> AuthoredDeals() {
    std::ifstream file(LINDREL_TEST_DEALDB, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    auto db = std::make_shared<deals::DealDB>();
    EXPECT_TRUE(engine::json::FromJson(text.str(), *db)) << LINDREL_TEST_DEALDB;
    return db;
}

class BootstrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the engine and the Bootstrapper exist, so that whatever they load or save
        // during start-up uses the temporary folder.
        brackenkit::essentials::SetPersistentDataPath(m_Data.Path());
        // No bundles at all: the start-up must get through on its stand-ins.
        brackenkit::essentials::AssetBundleManager::SetDataFolder(m_Data / "no-assets");
        AnalyticsSink::Shared().SetFileLogging(false);
        m_Engine = std::make_unique<engine::Engine>();
        engine::Scene& scene = m_Engine->CreateScene(std::string(Constants::SceneNameBootstrap));
        m_Engine->SetActiveScene(scene);
        BootstrapSettings settings;
        settings.Store.Deals = AuthoredDeals();
        settings.LanguageCode = "en";
        settings.DeviceID = "test-device";
        // Stores the number of steps at the end of the start-up. Until then the count is 0, which
        // the tests use as "not finished".
        settings.OnFinished = [this](const Bootstrapper& b) {
            m_FinishedSteps = b.Steps().size();
        };
        m_Bootstrapper =
            &m_Engine->CreateObject("Bootstrapper", &scene).AddComponent<Bootstrapper>(settings);
    }
    void TearDown() override {
        // The engine and its components go first, while the data path still points at the
        // temporary folder. Flush then writes out what is pending, and only after that may the
        // path change.
        m_Engine.reset();
        brackenkit::gameservices::GameServicesTracker::Shutdown();
        brackenkit::essentials::datafiles::Flush();
        brackenkit::essentials::SetPersistentDataPath(".");
        AnalyticsSink::Shared().SetFileLogging(true);
    }

    // Declared first and so destroyed last, after the engine.
    brackenkit::essentials::testing::TempFolder m_Data;
    std::unique_ptr<engine::Engine> m_Engine;
    // Owned by the engine, so it must not be used once the engine has been reset.
    Bootstrapper* m_Bootstrapper = nullptr;
    std::size_t m_FinishedSteps = 0;
};

TEST_F(BootstrapperTest, OnlyTheGameSceneByItsExactNameFinishesTheStartUp) {
    engine::HeadlessDriver driver(*m_Engine);
    // Stop just before the game scene would load: the store exists, no game is asked for yet.
    const int frames = driver.RunUntil(
        [this] {
            return !m_Bootstrapper->Steps().empty() &&
                   m_Bootstrapper->Steps().back().Name == "LocalNotificationManager";
        },
        1.0 / 60.0, 600);
    ASSERT_GT(frames, 0);
    ASSERT_NE(LindrelStore::Instance(), nullptr);
    EXPECT_TRUE(Bootstrapper::MultiTouchEnabled());

    // These differ from the expected name in case, by a trailing space and by a suffix. Each is
    // handed straight to the listener, and none may end the start-up.
    for (const char* name : {"lindrel", "Lindrel ", "LindrelGame"}) {
        engine::Scene& other = m_Engine->CreateScene(name);
        m_Bootstrapper->OnSceneLoaded(other);
        EXPECT_FALSE(m_Bootstrapper->Finished()) << name;
        EXPECT_EQ(m_FinishedSteps, 0u) << name;
    }

    ASSERT_GT(driver.RunUntil([this] { return m_FinishedSteps > 0; }, 1.0 / 60.0, 600), 0);
    // Multi-touch is on while the start-up runs and goes off when it finishes, as the pair of
    // checks shows.
    EXPECT_FALSE(Bootstrapper::MultiTouchEnabled());
    ASSERT_GT(driver.RunUntil([] { return LindrelStore::Instance()->IsReady(); }, 1.0 / 60.0, 600),
              0);
    EXPECT_TRUE(LindrelStore::Instance()->IsGameManagerReady());
    // The store unloads the start-up scene once the game scene has its first game.
    driver.Steps(3, 1.0 / 60.0);
    EXPECT_EQ(m_Engine->GetScene(Constants::SceneNameBootstrap), nullptr);
    EXPECT_NE(m_Engine->GetScene(Constants::SceneNameGame), nullptr);
}

// Turning the device reaches the store through the start-up's listener: back in
// portrait, with no screen open, the store asks for a banner again.
TEST_F(BootstrapperTest, TurningTheDeviceReachesTheStore) {
    engine::HeadlessDriver driver(*m_Engine);
    ASSERT_GT(driver.RunUntil(
                  [] { return LindrelStore::Instance() && LindrelStore::Instance()->IsReady(); },
                  1.0 / 60.0, 900),
              0);
    driver.Steps(240, 1.0 / 60.0);  // past the tutorial's delayed opening
    UIManager* ui = UIManager::Instance();
    // Several screens may be stacked, and each pop gets 60 frames, one second, to complete. Ten
    // rounds bound the loop; the assertion after it reports a screen that would not close.
    for (int i = 0; i < 10 && ui->GetTopScreen() != nullptr; ++i) {
        ui->QueuePop();
        driver.Steps(60, 1.0 / 60.0);
    }
    ASSERT_EQ(ui->GetTopScreen(), nullptr);
    DeviceHandler* device = DeviceHandler::Instance();
    device->SetOrientation(OrientationType::Landscape);
    driver.Steps(2, 1.0 / 60.0);
    // Cleared after the turn to landscape has been handled, so the single request counted below
    // belongs to the turn back to portrait.
    AnalyticsSink::Shared().Clear();
    device->SetOrientation(OrientationType::Portrait);
    driver.Steps(2, 1.0 / 60.0);
    EXPECT_EQ(AnalyticsSink::Shared().CountEvents("ADS_BANNER_REQUESTING"), 1u);
}

}  // namespace
}  // namespace quillory::lindrel
