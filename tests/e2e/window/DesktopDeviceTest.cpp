// The window's shape as the device's orientation, on SDL's "dummy" video driver (no display):
// a first window opens landscape, the Portrait and Landscape settings resize the window to
// their shape once no rotation lock holds, and a resized window gives the handler, and the
// board's layout, its new screen ratio and, under Auto, its orientation.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/game/WindowApp.h"
#include "core/boardview/BoardView.h"
#include "core/startup/DeviceHandler.h"
#include "engine/sdl/SdlDriver.h"
#include "essentials/persistence/DataFiles.h"

namespace quillory::lindrel::testing {
namespace {

namespace fs = std::filesystem;

class DesktopDevice : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        m_Data = fs::temp_directory_path() / ("lindrel-desktop-device-" + std::to_string(seed()));
        app::WindowApp::Options options;
        options.App.DataDir = m_Data.string();
        options.App.AssetsDir = LINDREL_DEFAULT_ASSETS;
        options.App.DealDBPath = LINDREL_DEFAULT_DEALDB;
        options.VideoDriver = "dummy";
        options.SoftwareRenderer = true;
        options.Unpaced = true;
        m_Window.emplace(options);
        std::string error;
        ASSERT_TRUE(m_Window->Start(&error)) << error;
    }
    void TearDown() override {
        if (m_Window) m_Window->Shutdown();
        m_Window.reset();
        std::error_code ignored;
        fs::remove_all(m_Data, ignored);
    }
    const engine::IDeviceFacts& Facts() { return m_Window->Driver().Device(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_Window->Step();
    }
    // Frames until the window has the shape, at most `limit` of them: a screen opening or the
    // board dealing may hold the turn for a moment.
    void FramesUntilOrientation(engine::DeviceOrientation shape, int limit) {
        for (int i = 0; i < limit && Facts().Orientation() != shape; ++i) m_Window->Step();
        Frames(3);
    }

    fs::path m_Data;
    std::optional<app::WindowApp> m_Window;
};

// A window forced into a shape by the setting is a new window of that shape on its display.
bool HasShapeOf(const engine::IDeviceFacts& facts, engine::SdlDriver& driver, bool landscape) {
    const engine::PixelRect size = engine::NewWindowSize(driver.UsableArea(), landscape);
    const int width = !size.Empty() ? size.width
                                    : (landscape ? app::WindowApp::LandscapeWidth
                                                 : app::WindowApp::PortraitWidth);
    const int height = !size.Empty() ? size.height
                                     : (landscape ? app::WindowApp::LandscapeHeight
                                                  : app::WindowApp::PortraitHeight);
    return facts.ScreenWidth() == width && facts.ScreenHeight() == height;
}

TEST_F(DesktopDevice, AFirstWindowOpensLandscapeAndTheSettingsForceTheirShape) {
    DeviceHandler& device = *DeviceHandler::Instance();
    EXPECT_EQ(device.OrientationSetting(), OrientationType::Auto) << "a new player's setting";
    ASSERT_EQ(Facts().Orientation(), engine::DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(device.CurrentOrientation(), engine::DeviceOrientation::LandscapeLeft);

    device.SetOrientation(OrientationType::Portrait);
    FramesUntilOrientation(engine::DeviceOrientation::Portrait, 240);
    EXPECT_TRUE(HasShapeOf(Facts(), m_Window->Driver(), false))
        << Facts().ScreenWidth() << "x" << Facts().ScreenHeight();
    EXPECT_EQ(device.CurrentOrientation(), engine::DeviceOrientation::Portrait);

    device.SetOrientation(OrientationType::Landscape);
    FramesUntilOrientation(engine::DeviceOrientation::LandscapeLeft, 240);
    EXPECT_TRUE(HasShapeOf(Facts(), m_Window->Driver(), true))
        << Facts().ScreenWidth() << "x" << Facts().ScreenHeight();
    EXPECT_EQ(device.CurrentOrientation(), engine::DeviceOrientation::LandscapeLeft);

    // Back to Auto the window keeps its size, and its shape decides.
    const int width = Facts().ScreenWidth();
    device.SetOrientation(OrientationType::Auto);
    Frames(30);
    EXPECT_EQ(Facts().ScreenWidth(), width);
    EXPECT_EQ(device.CurrentOrientation(), engine::DeviceOrientation::LandscapeLeft);
}

TEST_F(DesktopDevice, ATurnAskedForDuringARotationLockWaitsForItsEnd) {
    DeviceHandler& device = *DeviceHandler::Instance();
    device.SetOrientation(OrientationType::Portrait);
    device.LockRotation(0.5f);
    Frames(3);
    EXPECT_EQ(Facts().Orientation(), engine::DeviceOrientation::LandscapeLeft) << "still locked";
    while (device.LockRemaining() > 0.0f) m_Window->Step();
    Frames(3);
    EXPECT_EQ(Facts().Orientation(), engine::DeviceOrientation::Portrait);
}

TEST_F(DesktopDevice, AResizedWindowGivesTheHandlerItsNewRatio) {
    DeviceHandler& device = *DeviceHandler::Instance();
    struct Case {
        int width, height;
        DeviceRatio ratio;
        engine::DeviceOrientation orientation;
    };
    constexpr auto Portrait = engine::DeviceOrientation::Portrait;
    constexpr auto Landscape = engine::DeviceOrientation::LandscapeLeft;
    for (const Case& c : {Case{600, 800, DeviceRatio::Traditional, Portrait},
                          Case{500, 1100, DeviceRatio::UltraWide, Portrait},
                          Case{540, 960, DeviceRatio::Wide, Portrait},
                          Case{800, 600, DeviceRatio::Traditional, Landscape},
                          Case{1280, 720, DeviceRatio::Wide, Landscape}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        m_Window->Driver().SetWindowSize(c.width, c.height);
        // Under Auto the handler follows the window's shape once the rotation lock of a turn
        // runs out.
        FramesUntilOrientation(c.orientation, 120);
        ASSERT_EQ(Facts().ScreenWidth(), c.width);
        EXPECT_EQ(device.DeviceRatio(), c.ratio);
        while (device.LockRemaining() > 0.0f) m_Window->Step();
        m_Window->App().Run(0.1);
        EXPECT_EQ(device.CurrentOrientation(), c.orientation);
        // The board takes the layout of the new aspect class without a turn of the device.
        const BoardView* view = m_Window->App().Engine().FindObjectOfType<BoardView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Layout().Ratio(), c.ratio);
        m_Window->App().Run(0.5);  // the board's turn comes 0.3 s after the handler's
        EXPECT_EQ(view->Layout().Orientation(), c.orientation);
    }
}

}  // namespace
}  // namespace quillory::lindrel::testing
