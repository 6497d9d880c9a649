/*
 * Draws a board position offscreen for each listed screen shape and compares the picture pixel by
 * pixel with a stored PNG. Each Shot becomes one test: Draw builds an engine, a board component
 * and its view, puts the shot's cards on the table, runs a few fixed frames and reads the rendered
 * pixels back. A dragging shot also sends pointer gestures through the view before drawing, so the
 * held run is part of the picture. The test body then loads or writes the stored image and counts
 * the pixels that differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/board/GameBoardComponent.h"
#include "core/boardview/BoardView.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/sdl/OrthoCamera.h"
#include "engine/sdl/PngCodec.h"
#include "engine/sdl/Renderer2D.h"
#include "essentials/scene/SimplePool.h"
#include "tests/core/board/ComponentHost.h"
#include "tests/core/boardview/BoardScenes.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

using engine::DeviceOrientation;
using Ratio = BoardLayout::DeviceRatio;

// Draw hands this font to the view, so pointing it at another file can change the pixels compared
// and call for new stored images.
constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const engine::Color kFelt{0.05f, 0.36f, 0.2f, 1.0f};

// The name serves as both the image's file name and the test's name, so it must be unique and hold
// only letters, digits and underscores. Width and height are pixels; they set the render target
// and the camera's aspect.
struct Shot {
    const char* name;
    DeviceOrientation orientation;
    Ratio ratio;
    int width;
    int height;
    testing::Layout (*layout)();
    // Held mid-drag: MidGame's run 9D 8D 7D over column 3's 10 of hearts, where it would drop.
    bool dragging = false;
};

// Drags the run from column 1's nine of diamonds to just over column 3's top card, through the
// pointer targets as a finger would, and holds it there.
void HoldRunOverTheTenOfHearts(BoardView& view, const engine::OrthoCamera& camera) {
    const auto world = [&](engine::Vec3 p) {
        return engine::Vec2{p.x, p.y};
    };
    const engine::Vec2 cell = view.Layout().CellSize();
    const engine::Vec3 nine = view.Layout().GetTableauCardPosition(1, 3);
    // Row 3 is the nine's place, and the two other cards of the run lie over most of it. The press
    // therefore lands 0.02 below its top edge, in the strip left uncovered; its centre could
    // belong to another card.
    const engine::Vec2 press{nine.x, nine.y + cell.y / 2.0f - 0.02f};
    const engine::Vec3 ten = view.Layout().GetTableauCardPosition(3, 4);
    // The offsets of 0.4 and 0.45 cells stay below the half cell of 0.5, so the point is
    // off-centre but still within the ten's cell.
    const engine::Vec2 over = world(ten) + engine::Vec2{cell.x * 0.4f, -cell.y * 0.45f};
    // No gesture ends the drag, which is why the run is still held when the board is drawn.
    for (const auto& [type, at] : {std::pair{engine::GestureType::DragStart, press},
                                   std::pair{engine::GestureType::Drag, over}}) {
        engine::Gesture g;
        g.type = type;
        // Gestures carry screen coordinates, so the world points are converted with the same
        // camera that Route receives.
        g.position = camera.WorldToScreen(at);
        g.pressPosition = camera.WorldToScreen(press);
        view.Pointers().Route(g, camera);
    }
}

class BoardGolden : public ::testing::TestWithParam<Shot> {};

engine::RgbaImage Draw(const Shot& shot) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    testing::ComponentHost host;
    GameState state{1, DealType::Normal, DealSuitType::Four, 1};
    engine::SceneObject& object = engine.CreateObject("GameBoard");
    auto& component = object.AddComponent<GameBoardComponent>(host);
    auto& view = object.AddComponent<BoardView>(component);
    component.SetPresenter(&view);
    host.component = &component;
    // The device case is set ahead of Init and SetPosition, so the cards are placed for the shot's
    // own screen shape.
    view.SetDevice(shot.orientation, shot.ratio);
    state.SetProgress(GameProgressState::Playing);
    component.Init(state);

    SetPosition(component, shot.layout());
    // The frames have a fixed length rather than following the clock, so the board is drawn at the
    // same moment in every run.
    driver.Steps(3, 1.0 / 60.0);

    auto renderer = engine::Renderer2D::CreateOffscreen(shot.width, shot.height);
    view.SetFont(renderer->LoadFontFile(FontPath));
    // The cast keeps the division in floating point: 600 by 800 gives 0.75, where whole numbers
    // would give 0.
    engine::OrthoCamera camera(view.CameraSize(static_cast<float>(shot.width) / shot.height),
                               shot.width, shot.height);
    if (shot.dragging) {
        view.SetCamera(&camera);
        HoldRunOverTheTenOfHearts(view, camera);
        // These checks report a press that missed its card directly, not just as a pixel
        // difference. They are EXPECTs because Draw returns a value, and the ASSERT macros work
        // only in functions returning void.
        EXPECT_EQ(view.DraggedViews().size(), 3u) << "the run is held";
        EXPECT_EQ(view.DropTargetColumn(), std::optional<int>(3)) << "over the ten of hearts";
    }
    engine::DrawList list;
    view.Draw(list);
    renderer->Render(list, camera, kFelt);
    engine::RgbaImage image = renderer->ReadPixels();
    brackenkit::essentials::SimplePool::Reset();
    return image;
}

// The board drawn with its faces of shapes, compared with the committed image. A missing image
// is written and the case skipped; set LINDREL_UPDATE_GOLDEN=1 to replace the committed ones
// after checking them by eye. A differing image is written next to the test binary.
TEST_P(BoardGolden, MatchesTheCommittedImage) {
    const Shot shot = GetParam();
    const engine::RgbaImage actual = Draw(shot);
    const std::string goldenPath = std::string(LINDREL_BOARD_GOLDEN_DIR) + "/" + shot.name + ".png";
    const std::string actualPath =
        std::string(LINDREL_BOARD_OUTPUT_DIR) + "/" + shot.name + ".actual.png";
    const std::optional<engine::RgbaImage> golden = engine::LoadPngFile(goldenPath);
    const char* update = std::getenv("LINDREL_UPDATE_GOLDEN");
    // The variable may be unset, so the pointer is tested before it is read. Only its first
    // character counts.
    if (!golden || (update && *update == '1')) {
        ASSERT_TRUE(engine::SavePngFile(actual, goldenPath));
        GTEST_SKIP() << "golden image written to " << goldenPath;
    }
    // The sizes are compared first, since the loop below indexes both images with the drawn one's
    // width and height.
    bool same = golden->width == actual.width && golden->height == actual.height;
    int worst = 0, differing = 0;
    if (same) {
        constexpr int Tolerance = 6;
        for (int y = 0; y < actual.height; ++y)
            for (int x = 0; x < actual.width; ++x) {
                const engine::Pixel a = actual.At(x, y), g = golden->At(x, y);
                // A pixel's difference is that of its worst channel: differences of 4, 0, 9 and 0
                // give 9, which is over the tolerance. A difference of exactly 6 still passes, and
                // one pixel above it fails the whole image.
                const int d = std::max({std::abs(a.r - g.r), std::abs(a.g - g.g),
                                        std::abs(a.b - g.b), std::abs(a.a - g.a)});
                worst = std::max(worst, d);
                if (d > Tolerance) ++differing;
            }
        same = differing == 0;
    }
    if (!same) engine::SavePngFile(actual, actualPath);
    EXPECT_TRUE(same) << differing << " pixels differ (worst by " << worst << "); drawn image in "
                      << actualPath;
}

// Orientation and ratio are written by hand next to the pixel size and nothing here derives one
// from the other, so a new shot must state a pair that matches its size.
INSTANTIATE_TEST_SUITE_P(
    BoardView, BoardGolden,
    ::testing::Values(
        Shot{"portrait_traditional", DeviceOrientation::Portrait, Ratio::Traditional, 600, 800,
             MidGame},
        Shot{"portrait_wide", DeviceOrientation::Portrait, Ratio::Wide, 540, 960, MidGame},
        Shot{"portrait_ultrawide", DeviceOrientation::Portrait, Ratio::UltraWide, 444, 1000,
             MidGame},
        Shot{"landscape_traditional", DeviceOrientation::LandscapeLeft, Ratio::Traditional, 800,
             600, MidGame},
        Shot{"landscape_wide", DeviceOrientation::LandscapeLeft, Ratio::Wide, 960, 540, MidGame},
        Shot{"landscape_ultrawide", DeviceOrientation::LandscapeLeft, Ratio::UltraWide, 1040, 480,
             MidGame},
        Shot{"landscape_long_column", DeviceOrientation::LandscapeLeft, Ratio::UltraWide, 1040, 480,
             LongColumn},
        // Desktop windows: the board as large as the window allows (800 x 600 is
        // landscape_traditional above).
        Shot{"window_1280x720", DeviceOrientation::LandscapeLeft, Ratio::Wide, 1280, 720, MidGame},
        Shot{"window_1920x1080", DeviceOrientation::LandscapeLeft, Ratio::Wide, 1920, 1080,
             MidGame},
        Shot{"window_2560x1440", DeviceOrientation::LandscapeLeft, Ratio::Wide, 2560, 1440,
             MidGame},
        Shot{"window_1080x1920", DeviceOrientation::Portrait, Ratio::Wide, 1080, 1920, MidGame},
        Shot{"portrait_dragging", DeviceOrientation::Portrait, Ratio::Wide, 540, 960, MidGame,
             true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillory::lindrel
