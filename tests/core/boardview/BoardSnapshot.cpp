// Not a test: draws the board of a fixed position with the real bundles' images into a PNG, to
// look at by eye. Usage:
//   lindrel_boardview_snapshot DATA_DIR OUT.png portrait|landscape WIDTH HEIGHT [hint|deal]
// DATA_DIR holds AssetBundles/desktop/{game,themes} (a build folder).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/board/GameBoardComponent.h"
#include "core/boardview/BoardView.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/sdl/DeviceFacts.h"
#include "engine/sdl/OrthoCamera.h"
#include "engine/sdl/PngCodec.h"
#include "engine/sdl/Renderer2D.h"
#include "essentials/assets/AssetBundleManager.h"
#include "essentials/scene/SimplePool.h"
#include "essentials/textures/BundleTextures.h"
#include "interface/manager/ScreenDevice.h"
#include "tests/core/board/ComponentHost.h"
#include "tests/core/boardview/BoardScenes.h"

using namespace quillory;
using namespace quillory::lindrel;

// Returns 2 when fewer than five arguments are given, 1 when the PNG could not be saved and 0
// otherwise, so a calling script can tell bad usage from a failed write.
int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: %s DATA_DIR OUT.png portrait|landscape WIDTH HEIGHT [hint|deal]\n",
                     argv[0]);
        return 2;
    }
    // Any word other than "portrait" means landscape, and a missing sixth argument leaves the
    // moment empty, which draws the board at rest.
    const bool portrait = std::string(argv[3]) == "portrait";
    const int width = std::atoi(argv[4]);
    const int height = std::atoi(argv[5]);
    const std::string moment = argc > 6 ? argv[6] : "";
    brackenkit::essentials::AssetBundleManager::SetDataFolder(argv[1]);

    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    auto renderer = engine::Renderer2D::CreateOffscreen(width, height);
    brackenkit::essentials::BundleTextures textures(renderer.get());
    // The shared pointer refers to a local object, so it is set back to null before main returns
    // and `textures` is destroyed.
    brackenkit::essentials::BundleTextures::SetShared(&textures);
    brackenkit::essentials::AssetBundleManager* bundles =
        brackenkit::essentials::AssetBundleManager::Instance();

    testing::ComponentHost host;
    GameState state{1, DealType::Normal, DealSuitType::Four, 1};
    engine::SceneObject& object = engine.CreateObject("GameBoard");
    auto& component = object.AddComponent<GameBoardComponent>(host);
    auto& view = object.AddComponent<BoardView>(component, nullptr, bundles);
    component.SetPresenter(&view);
    host.component = &component;
    // The long side over the short one, whichever way the board is held, so both orientations use
    // the same limits: 768x1024 gives 1.33 (Traditional), 1080x1920 gives 1.778 (Wide) and
    // 1080x2400 gives 2.22 (UltraWide).
    const float aspect =
        portrait ? static_cast<float>(height) / width : static_cast<float>(width) / height;
    const auto ratio = aspect < 1.34f   ? IScreenDevice::Ratio::Traditional
                       : aspect < 1.78f ? IScreenDevice::Ratio::Wide
                                        : IScreenDevice::Ratio::UltraWide;
    view.SetDevice(
        portrait ? engine::DeviceOrientation::Portrait : engine::DeviceOrientation::LandscapeLeft,
        ratio);
    state.SetProgress(GameProgressState::Playing);
    component.Init(state);
    // Replaces the position that Init set up, so it has to come after Init; the two frames that
    // follow let the view take it over.
    SetPosition(component, MidGame());
    driver.Steps(2, 1.0 / 60.0);
    view.UpdateGraphics();
    if (moment == "hint") {
        component.ShowHint(false);
        // Stops while the ghosts are still there: the view tests find them gone a little over a
        // second after the hint.
        driver.RunFor(0.4, 1.0 / 60.0);
    } else if (moment == "deal") {
        // Half-way through a stock deal: cards in flight, some turning over.
        view.ScriptStockTap();
        driver.RunFor(0.15, 1.0 / 60.0);
    }

    // The camera takes plain width over height, unlike `aspect` above: 1080x1920 gives 0.5625
    // here.
    engine::OrthoCamera camera(view.CameraSize(static_cast<float>(width) / height), width, height);
    engine::DrawList list;
    view.Draw(list);
    renderer->Render(list, camera, {0.05f, 0.36f, 0.2f, 1.0f});
    const bool saved = engine::SavePngFile(renderer->ReadPixels(), argv[2]);
    brackenkit::essentials::BundleTextures::SetShared(nullptr);
    brackenkit::essentials::SimplePool::Reset();
    return saved ? 0 : 1;
}
