// The window's shape as the device's orientation, on SDL's "dummy" video driver (no display):
// the device handler turning the screen resizes the window once no rotation lock holds, and a
// resized window gives the handler, and the board's layout, its new screen ratio.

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
    // Frames until the window has `width`, at most `limit` of them: a screen opening or the
    // board dealing may hold the turn for a moment.
    void FramesUntilWidth(int width, int limit) {
        for (int i = 0; i < limit && Facts().ScreenWidth() != width; ++i) m_Window->Step();
    }

    fs::path m_Data;
    std::optional<app::WindowApp> m_Window;
};

TEST_F(DesktopDevice, TheLandscapeSettingTurnsTheWindowAndPortraitTurnsItBack) {
    DeviceHandler& device = *DeviceHandler::Instance();
    ASSERT_EQ(Facts().Orientation(), engine::DeviceOrientation::Portrait);
    EXPECT_EQ(device.DeviceRatio(), DeviceRatio::Wide) << "540 x 960";

    device.SetOrientation(OrientationType::Landscape);
    FramesUntilWidth(app::WindowApp::LandscapeWidth, 240);
    EXPECT_EQ(Facts().ScreenWidth(), app::WindowApp::LandscapeWidth);
    EXPECT_EQ(Facts().ScreenHeight(), app::WindowApp::LandscapeHeight);
    EXPECT_EQ(device.CurrentOrientation(), engine::DeviceOrientation::LandscapeLeft);

    device.SetOrientation(OrientationType::Portrait);
    FramesUntilWidth(app::WindowApp::PortraitWidth, 240);
    EXPECT_EQ(Facts().ScreenWidth(), app::WindowApp::PortraitWidth);
    EXPECT_EQ(Facts().ScreenHeight(), app::WindowApp::PortraitHeight);
}

TEST_F(DesktopDevice, ATurnAskedForDuringARotationLockWaitsForItsEnd) {
    DeviceHandler& device = *DeviceHandler::Instance();
    device.SetOrientation(OrientationType::Landscape);
    device.LockRotation(0.5f);
    Frames(3);
    EXPECT_EQ(Facts().Orientation(), engine::DeviceOrientation::Portrait) << "still locked";
    while (device.LockRemaining() > 0.0f) m_Window->Step();
    Frames(3);
    EXPECT_EQ(Facts().Orientation(), engine::DeviceOrientation::LandscapeLeft);
}

TEST_F(DesktopDevice, AResizedWindowGivesTheHandlerItsNewRatio) {
    DeviceHandler& device = *DeviceHandler::Instance();
    struct Case {
        int width, height;
        DeviceRatio ratio;
    };
    for (const Case& c :
         {Case{600, 800, DeviceRatio::Traditional}, Case{500, 1100, DeviceRatio::UltraWide},
          Case{540, 960, DeviceRatio::Wide}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        m_Window->Driver().SetWindowSize(c.width, c.height);
        Frames(3);
        ASSERT_EQ(Facts().ScreenWidth(), c.width);
        EXPECT_EQ(device.DeviceRatio(), c.ratio);
        // The board takes the layout of the new aspect class without a turn of the device.
        const BoardView* view = m_Window->App().Engine().FindObjectOfType<BoardView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Layout().Ratio(), c.ratio);
    }
}

}  // namespace
}  // namespace quillory::lindrel::testing
