#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/store/LindrelStore.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Task.h"
#include "services/ServicesSettings.h"

namespace brackenkit::audio {
class AudioManager;
}
namespace brackenkit::localization {
class LocalizationManager;
}

namespace quillory::lindrel {

class Bootstrapper;

// What the start-up is built over. Every empty field takes the running application's own.
struct BootstrapSettings {
    // Hands the localization and audio managers their authored data right after each is
    // created (before its Initialize / Init). Empty: the "localization" and "sounds" bundles,
    // skipped with a log line when a bundle lacks its table; audio plays into silence.
    std::function<void(brackenkit::localization::LocalizationManager&)> SetupLocalization;
    std::function<void(brackenkit::audio::AudioManager&)> SetupAudio;
    // The store's environment. An empty Reachability reads the "[InternetChecker]".
    StoreEnvironment Store;
    // What the game scene "Lindrel" is filled with when it loads (empty: nothing).
    engine::SceneBuilder GameScene;
    // The device's language code and id for the game-services tracker (empty: the platform's).
    std::string LanguageCode;
    std::string DeviceID;
    std::string AppVersion = "1.0.0";
    // Where the game-services backend is (ResolveServicesSettings); an empty address leaves
    // the client off.
    brackenkit::gameservices::ServicesSettings GameServices;
    // Called once the game scene has loaded and the store was told, with the finished
    // start-up (whose object goes when the store unloads the start-up scene).
    std::function<void(const Bootstrapper&)> OnFinished;
};

// The start-up scene's only component. When it starts it runs one frame task that creates
// the long-lived managers one per frame, in a fixed order, waiting where a manager needs time,
// then loads the game scene "Lindrel" on top of the start-up scene. When that scene is loaded,
// the screen manager sets up its camera and the store loads the first game (which unloads the
// start-up scene).
class Bootstrapper final : public engine::Component {
public:
    // The product name the game-services backend knows the game by.
    static constexpr const char* ProductName = "SolitaireLindrel";

    explicit Bootstrapper(BootstrapSettings settings = {});

    // The steps taken so far, by name, with the frame each was taken in, in order.
    struct StepRecord {
        std::string Name;
        std::uint64_t Frame = 0;
    };
    const std::vector<StepRecord>& Steps() const { return m_Steps; }
    // Whether the game scene has loaded and the store was told so.
    bool Finished() const { return m_Finished; }
    // Seconds since the application started (the engine's clock), taken at the first step.
    float StartTime() const { return m_StartTime; }
    // Whether more than one touch at a time is accepted (start-up switches it off).
    static bool MultiTouchEnabled() { return s_MultiTouchEnabled; }

    // Loads the game scene additively and waits until the load is done.
    engine::Task LaunchGame();
    void OnSceneLoaded(engine::Scene& scene);

protected:
    void Start() override;

private:
    engine::Task Run();
    void Step(std::string name);
    void CreateAudioAndStore();
    // The store's ads and score report over the ads manager and the game-services tracker,
    // where the settings give none.
    static void WireStoreServices(StoreEnvironment& environment);
    // The ads manager's state reports, on the store's object.
    static void AddAdStateReporter(engine::SceneObject& store, const engine::IClock* clock);
    void CreateScreenManager();
    void StartGameServices(const std::string& language, const std::string& deviceID);

    BootstrapSettings m_Settings;
    std::vector<StepRecord> m_Steps;
    engine::TaskHandle m_RunHandle;
    float m_StartTime = 0.0f;
    bool m_Finished = false;
    inline static bool s_MultiTouchEnabled = true;
};

}  // namespace quillory::lindrel
