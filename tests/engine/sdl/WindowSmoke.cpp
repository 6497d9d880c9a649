// A window to look at by hand: opens the platform's window, draws a few cards, panels and
// text, counts taps and drags on the cards, and after the given number of seconds saves the
// last frame and quits. Not a test case: run it under a display (or a virtual one).
//
//   lindrel_engine_sdl_window_smoke [seconds] [screenshot.png]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/sdl/SdlDriver.h"

using namespace quillory::engine;

int main(int argc, char** argv) {
    // Text that is not a number reads as 0, which asks to quit on the first frame drawn.
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    const std::string screenshot = argc > 2 ? argv[2] : "";

    SdlDriver driver;
    Engine engine;
    driver.Camera().SetOrthographicSize(5.0f);
    driver.SetBackground({0.05f, 0.35f, 0.2f, 1});
    const FontId font =
        driver.Renderer().LoadFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

    // The 64 by 96 pixels have the same 2:3 shape as the 1.2 by 1.8 cards, so the 4 pixel border
    // is not stretched unevenly.
    RgbaImage face(64, 96, {250, 250, 245, 255});
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 64; ++x)
            if (x < 4 || x >= 60 || y < 4 || y >= 92) face.Set(x, y, {200, 20, 30, 255});
    const TextureId card = driver.Renderer().CreateTexture(face);

    // The handlers and the scene drawer capture these by reference, so they have to live until Run
    // has returned.
    int taps = 0, drags = 0;
    Vec2 dragged{0.8f, -1.0f};
    driver.Pointers().Add({{-1.0f, -1.0f}, {1.2f, 1.8f}}, 1,
                          {[&](const PointerEvent&) { ++taps; }, {}, {}, {}});
    // The drag handler refers to this id inside its own initializer. That works because the
    // handler reads it only when a drag arrives, after Add has returned and the id is set.
    const PointerTargetId moving =
        driver.Pointers().Add({dragged, {1.2f, 1.8f}}, 2,
                              {{},
                               [&](const PointerEvent&) { ++drags; },
                               [&](const PointerEvent& e) {
                                   dragged = dragged + e.worldDelta;
                                   // The sprite is drawn from dragged, but the touch area is held
                                   // separately by the driver. Without this update the card would
                                   // move away from the place where it can be grabbed.
                                   driver.Pointers().SetArea(moving, {dragged, {1.2f, 1.8f}});
                               },
                               {}});

    driver.SetSceneDrawer([&](DrawList& list) {
        const IDeviceFacts& device = driver.Device();
        list.Add(0, RectDraw{{{0, 0}, {5, 6}}, 0.4f, {0.93f, 0.93f, 0.86f, 1}});
        list.Add(1, SpriteDraw{card, {-1.0f, -1.0f}, {1.2f, 1.8f}});
        list.Add(2, SpriteDraw{card, dragged, {1.2f, 1.8f}, {1, 1}, 12.0f, {0.7f, 0.8f, 1, 1}});
        list.Add(3, TextDraw{font, "Lindrel", {0, 3.8f}, 0.9f, {1, 1, 1, 1}});
        // Read again for each drawn frame, so the text follows a change of window size or
        // orientation.
        const std::string facts =
            std::to_string(device.ScreenWidth()) + "x" + std::to_string(device.ScreenHeight()) +
            " " + (device.Orientation() == DeviceOrientation::Portrait ? "portrait" : "landscape");
        list.Add(3, TextDraw{font, facts, {0, 2.0f}, 0.4f, {0.1f, 0.1f, 0.1f, 1}});
        list.Add(3, TextDraw{font,
                             "taps " + std::to_string(taps) + "  drags " + std::to_string(drags),
                             {0, -3.5f},
                             0.4f,
                             {0.1f, 0.1f, 0.1f, 1}});
        // Run keeps control until it is asked to stop, so the time limit is checked here, where
        // code runs for each frame.
        if (engine.FrameTime().TotalTime() >= seconds) driver.RequestQuit();
    });

    driver.Run(engine);
    // Saving waits until Run has returned, while the driver still exists. A failed save returns 1
    // before the summary line is printed.
    if (!screenshot.empty() && !driver.SaveScreenshot(screenshot)) {
        std::fprintf(stderr, "cannot save %s\n", screenshot.c_str());
        return 1;
    }
    std::printf("%llu frames in %.2f s, renderer %s, %d taps, %d drags\n",
                static_cast<unsigned long long>(engine.FrameTime().FrameCount()),
                engine.FrameTime().TotalTime(), driver.Renderer().BackendName().c_str(), taps,
                drags);
    return 0;
}
