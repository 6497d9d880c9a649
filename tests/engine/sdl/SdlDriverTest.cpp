/*
 * Pushes hand-made SDL events and drawing callbacks through a window driver and checks what
 * reaches the pointer, key, text and focus handlers, and which pixels come out. Small builders
 * fill SDL_Event values; the fixture's Frame queues them, has the driver poll them and runs one
 * engine frame. Pointer callbacks are delivered inside that engine frame and logged with its
 * number, so a test can tell what happened and when. Some screenshots are compared with an
 * offscreen renderer given the same scene. The last tests hand the loop to Run and count the
 * frames it lets through.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/sdl/PngCodec.h"
#include "engine/sdl/SdlDriver.h"

namespace quillory::engine {
namespace {

// `which` tells a real mouse from SDL_TOUCH_MOUSEID, the id SDL gives to mouse events it makes up
// from touches.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The mask in `state` says which buttons are held during the move: by default the left one, with 0
// for a plain hover.
SDL_Event MouseMotion(int x, int y, Uint32 state = SDL_BUTTON_LMASK) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL reports touches as fractions of the window, not pixels: x = 0.1 in a window 120 wide is
// pixel 12.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

// A 120 × 90 window on SDL's dummy video driver, camera size 1 (45 pixels per unit), and a
// pointer target 0.4 units wide at the world origin (pixels 51..69 × 36..54).
class SdlDriverFixture : public testing::Test {
protected:
    SdlDriverFixture() : driver(Options()) {
        // The size is half the view's height in units, so 90 pixels span 2 units, which gives the
        // 45 per unit that the tests' positions rest on.
        driver.Camera().SetOrthographicSize(1.0f);
        engine.SetInput(&driver);
        engine.SetPresenter(&driver);
        auto record = [this](const char* what) {
            // The frame number is read when the callback runs, not when the event is pushed or
            // polled, so "@1" for the first frame shows that delivery waited for RunFrame. `what`
            // points to a string literal, so keeping the pointer is enough.
            return [this, what](const PointerEvent& e) {
                log.push_back(std::string(what) + "@" +
                              std::to_string(engine.FrameTime().FrameCount()));
                last = e;
            };
        };
        driver.Pointers().Add({{0, 0}, {0.4f, 0.4f}}, 1,
                              {record("tap"), record("start"), record("drag"), record("end")});
    }
    static SdlDriverOptions Options() {
        SdlDriverOptions o;
        o.width = 120;
        o.height = 90;
        o.hidden = true;
        o.videoDriver = "dummy";
        return o;
    }
    void Frame(std::initializer_list<SDL_Event> events) {
        // SDL copies each event into its queue and keeps their order. Polling has to come before
        // RunFrame, or the events would miss this frame's input.
        for (SDL_Event e : events) SDL_PushEvent(&e);
        driver.PollEvents();
        engine.RunFrame(1.0 / 60.0);
    }

    // Declared before the engine, so built first and destroyed last: the pointers the engine was
    // given to it stay valid for the engine's whole life.
    SdlDriver driver;
    Engine engine;
    std::vector<std::string> log;
    PointerEvent last;
};

TEST_F(SdlDriverFixture, ReportsTheWindowAsTheDevice) {
    const IDeviceFacts& device = driver.Device();
    EXPECT_EQ(device.ScreenWidth(), 120);
    EXPECT_EQ(device.ScreenHeight(), 90);
    EXPECT_EQ(device.Orientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(device.SafeArea(), (PixelRect{0, 0, 120, 90}));
    EXPECT_FLOAT_EQ(device.DpiScale(), 1.0f);
    EXPECT_LE(device.BatteryLevel(), 1.0f);
    EXPECT_EQ(driver.Camera().ViewportWidth(), 120);
    EXPECT_EQ(driver.Camera().ViewportHeight(), 90);
}

TEST_F(SdlDriverFixture, AResizedWindowResizesTheCameraTheImageAndTheOrientation) {
    driver.SetWindowSize(60, 100);
    Frame({});
    EXPECT_EQ(driver.Device().ScreenWidth(), 60);
    EXPECT_EQ(driver.Device().ScreenHeight(), 100);
    EXPECT_EQ(driver.Device().Orientation(), DeviceOrientation::Portrait);
    EXPECT_EQ(driver.Camera().ViewportWidth(), 60);
    const RgbaImage shot = driver.Screenshot();
    EXPECT_EQ(shot.width, 60);
    EXPECT_EQ(shot.height, 100);
    // The target now lies at the centre of the new viewport: pixels (30, 50).
    Frame({MouseButton(true, 30, 50), MouseButton(false, 30, 50)});
    // The orthographic size is still 1, so 100 pixels now span 2 units and the target is 20 pixels
    // wide, 20..40 × 40..60. The empty frame above was number 1, hence the 2.
    EXPECT_EQ(log, std::vector<std::string>{"tap@2"});
}

TEST_F(SdlDriverFixture, MouseClicksAndDragsReachTheTargetInTheFramesInputPhase) {
    // One pixel of travel between press and release still makes a tap.
    Frame({MouseButton(true, 60, 45), MouseButton(false, 61, 45)});
    EXPECT_EQ(log, std::vector<std::string>{"tap@1"});

    // Fifteen pixels are enough for a drag, and the first move brings both start and drag. At x =
    // 75 the pointer has left the target, whose right edge is at 69, yet the later events still go
    // to it.
    Frame({MouseButton(true, 60, 45), MouseMotion(75, 45)});
    Frame({MouseMotion(75, 30)});
    Frame({MouseButton(false, 75, 30)});
    EXPECT_EQ(log, (std::vector<std::string>{"tap@1", "start@2", "drag@2", "drag@3", "end@4"}));
    // The pointer ended at (75, 30): x is (75 - 60) / 45 and y is (45 - 30) / 45, since screen
    // rows count downwards while world y goes up.
    EXPECT_NEAR(last.worldPosition.x, 15.0f / 45.0f, 1e-5f);
    EXPECT_NEAR(last.worldPosition.y, 15.0f / 45.0f, 1e-5f);
}

TEST_F(SdlDriverFixture, IgnoresMouseEventsMadeUpFromTouchAndButtonlessMoves) {
    // A touch also arrives as finger events, so taking its mouse copy too would count it twice.
    // The presses here land on the target, so one let through would be logged.
    Frame({MouseButton(true, 60, 45, SDL_TOUCH_MOUSEID),
           MouseButton(false, 60, 45, SDL_TOUCH_MOUSEID)});
    Frame({MouseButton(true, 60, 45, 0, SDL_BUTTON_RIGHT),
           MouseButton(false, 60, 45, 0, SDL_BUTTON_RIGHT)});
    Frame({MouseMotion(10, 10, 0), MouseMotion(60, 45, 0)});
    EXPECT_TRUE(log.empty());
}

TEST_F(SdlDriverFixture, FingersAreScaledFromWindowFractionsAndOnlyTheFirstCounts) {
    // (0.5, 0.5) is the window's centre; the second finger starts on the target but is ignored.
    Frame({Finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f),
           Finger(SDL_FINGERUP, 4, 0.5f, 0.5f), Finger(SDL_FINGERUP, 3, 0.1f, 0.1f)});
    EXPECT_TRUE(log.empty());
    // Finger 3 has been lifted, so finger 4 is now the first one down, and the same touch that was
    // ignored gives a tap.
    Frame({Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), Finger(SDL_FINGERUP, 4, 0.5f, 0.5f)});
    EXPECT_EQ(log, std::vector<std::string>{"tap@2"});
}

TEST_F(SdlDriverFixture, LosingTheFocusEndsADragAsCancelled) {
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    std::vector<bool> focus;
    driver.SetFocusHandler([&](bool on) { focus.push_back(on); });
    // The focus goes while the button is still down. The drag ends there, marked as cancelled, and
    // the release that follows adds neither a second end nor a tap.
    Frame({MouseButton(true, 60, 45), MouseMotion(80, 45), focusLost, MouseButton(false, 80, 45)});
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "drag@1", "end@1"}));
    EXPECT_TRUE(last.gesture.cancelled);
    EXPECT_EQ(focus, std::vector<bool>{false});
}

TEST_F(SdlDriverFixture, KeysReachTheKeyHandler) {
    std::vector<Key> keys;
    driver.SetKeyHandler([&](const KeyEvent& k) {
        if (k.pressed) keys.push_back(k.key);
    });
    Frame({KeyDown(SDLK_ESCAPE), KeyDown(SDLK_AC_BACK), KeyDown(SDLK_a)});
    // A key without a value of its own, such as the letter a, arrives as Other instead of being
    // dropped.
    EXPECT_EQ(keys, (std::vector<Key>{Key::Escape, Key::Back, Key::Other}));
}

// Typed text arrives as the keyboard made it, in order with the keys around it: the erase key
// after the text it erases.
TEST_F(SdlDriverFixture, TypedTextReachesTheTextHandlerBetweenTheKeys) {
    // Both handlers write to one list, so its order is the order of delivery across the two.
    std::vector<std::string> seen;
    driver.SetKeyHandler([&](const KeyEvent& k) {
        if (k.pressed && k.key == Key::Backspace) seen.push_back("<erase>");
    });
    driver.SetTextHandler([&](const TextEvent& t) { seen.push_back(t.utf8); });
    auto text = [](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event carries its text in a fixed array inside itself, so the copy is bounded and
        // ends in a zero byte.
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        return e;
    };
    // The second text is one accented letter of two UTF-8 bytes, which must arrive unsplit.
    Frame({text("a&b"), text("\xC3\xA9"), KeyDown(SDLK_BACKSPACE), text("?")});
    EXPECT_EQ(seen, (std::vector<std::string>{"a&b", "\xC3\xA9", "<erase>", "?"}));
}

TEST_F(SdlDriverFixture, F11TogglesFullScreen) {
    ASSERT_FALSE(driver.IsFullScreen());
    Frame({KeyDown(SDLK_F11)});
    EXPECT_TRUE(driver.IsFullScreen());
    Frame({KeyDown(SDLK_F11)});
    EXPECT_FALSE(driver.IsFullScreen());
}

TEST_F(SdlDriverFixture, ScreenshotsShowTheFrameAsTheOffscreenRendererDrawsIt) {
    // The scene takes the renderer as an argument and makes its texture there, so the window and
    // the offscreen renderer can draw the same things, each with its own texture.
    auto scene = [](Renderer2D& r, DrawList& list) {
        static RgbaImage picture(8, 8, {240, 200, 10, 255});
        list.Add(2,
                 SpriteDraw{r.CreateTexture(picture), {0.3f, 0.1f}, {0.6f, 0.8f}, {1, 1}, 30.0f});
        list.Add(1, RectDraw{{{-0.5f, 0}, {1, 1}}, 0.2f, {0.2f, 0.4f, 0.9f, 1}});
    };
    driver.SetBackground({0.1f, 0.1f, 0.1f, 1});
    driver.SetSceneDrawer([&](DrawList& list) { scene(driver.Renderer(), list); });
    Frame({});
    const RgbaImage shot = driver.Screenshot();
    ASSERT_EQ(shot.width, 120);
    // This pixel is clear of both shapes and shows the background: 0.1 × 255 = 25.5, rounded to
    // 26.
    EXPECT_EQ(shot.At(5, 5), (Pixel{26, 26, 26, 255}));

    auto offscreen = Renderer2D::CreateOffscreen(120, 90);
    DrawList list;
    scene(*offscreen, list);
    offscreen->Render(list, driver.Camera(), {0.1f, 0.1f, 0.1f, 1});
    EXPECT_EQ(shot.pixels, offscreen->ReadPixels().pixels);

    const std::string path = std::string(LINDREL_SDL_OUTPUT_DIR) + "/driver_screenshot.png";
    ASSERT_TRUE(driver.SaveScreenshot(path));
    const auto saved = LoadPngFile(path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->pixels, shot.pixels);
}

// The window draws into a target texture; making a pre-scaled copy of a stretched sprite
// switches targets in the middle of the frame, and must leave the sprite's clip in force.
// A frame that would draw what the last one drew shows it again; any change to a layer's list, a
// camera, the background or the set of layers draws it anew, and what is shown is the new picture.
TEST_F(SdlDriverFixture, AnUnchangedFrameShowsTheLastPictureAgainAndAnyChangeRedraws) {
    Color fill{0.9f, 0.2f, 0.1f, 1.0f};
    Vec2 at{0.0f, 0.0f};
    // `fill` and `at` are captured by reference, so changing them below alters the next list
    // without setting a new drawer.
    driver.SetSceneDrawer([&](DrawList& list) {
        list.Add(1, RectDraw{{at, {0.6f, 0.6f}}, 0.1f, fill});
        list.Add(0, RectDraw{{{0.5f, 0.3f}, {0.4f, 0.4f}}, 0.0f, {0.1f, 0.4f, 0.9f, 1.0f}});
    });
    Frame({});
    const RgbaImage first = driver.Screenshot();
    const std::uint64_t drawn = driver.FramesDrawn();

    Frame({});
    Frame({});
    EXPECT_EQ(driver.FramesDrawn(), drawn) << "nothing changed, nothing drawn";
    EXPECT_EQ(driver.FramesReused(), 2u);
    EXPECT_EQ(driver.Screenshot().pixels, first.pixels);

    // The changes pile up, as none is undone, which is why the loop compares each picture with the
    // one just before it and not with the first.
    const std::function<void()> changes[] = {
        [&] { fill.g = 0.6f; },
        [&] {
            at = {0.2f, 0.0f};
        },
        [&] {
            driver.Camera().SetPosition({0.1f, 0.0f});
        },
        [&] {
            driver.SetBackground({0.3f, 0.3f, 0.3f, 1.0f});
        },
        [&] {
            driver.Layers().Add(/*pixelSpace=*/true).drawer = [](DrawList& list) {
                // Pixel space counts from the lower left, so this covers 6..14 both ways, clear of
                // the scene's two shapes.
                list.Add(0, RectDraw{{{10.0f, 10.0f}, {8.0f, 8.0f}}, 0.0f, {}});
            };
        },
    };
    RgbaImage before = first;
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE("change " + std::to_string(i));
        const std::uint64_t drawnBefore = driver.FramesDrawn();
        changes[i]();
        Frame({});
        EXPECT_EQ(driver.FramesDrawn(), drawnBefore + 1);
        const RgbaImage now = driver.Screenshot();
        EXPECT_NE(now.pixels, before.pixels) << "the change shows";
        Frame({});
        EXPECT_EQ(driver.FramesDrawn(), drawnBefore + 1) << "and is then kept";
        before = now;
    }
}

TEST_F(SdlDriverFixture, AStretchedSpriteStaysClippedWhenItsCopyIsMade) {
    // One colour: where the stretch samples cannot tell, only the clip can.
    const RgbaImage picture(30, 40, {240, 200, 10, 255});
    // Made once, outside the drawer, so that both frames draw the same texture at the same size.
    const TextureId windowPicture = driver.Renderer().CreateTexture(picture);
    auto scene = [](TextureId texture, DrawList& list) {
        // Unclipped, the sprite would cover pixels 37.5..91.5 × 9..81, beyond its clip on every
        // side, so a lost clip shows.
        list.Add(1, SpriteDraw{texture, {0.1f, 0}, {1.2f, 1.6f}},
                 CenteredRect{{0, 0}, {0.6f, 0.6f}});
        // Drawn after the sprite, with no clip and outside the sprite's, so it would be missing if
        // that clip stayed in force too long.
        list.Add(2, RectDraw{{{1.1f, -0.8f}, {0.2f, 0.2f}}, 0.0f, {1, 0, 0, 1}});
    };
    driver.SetSceneDrawer([&](DrawList& list) { scene(windowPicture, list); });
    // Another background first, so that the second frame is drawn whole rather than shown
    // again.
    driver.SetBackground({0.3f, 0.1f, 0.1f, 1});
    Frame({});  // stretched: the copy is made when the size is drawn again
    driver.SetBackground({0.1f, 0.1f, 0.1f, 1});
    Frame({});
    // These confirm the setup: two whole draws and one scaled copy. Without the copy, the checks
    // below would pass without testing anything about it.
    ASSERT_EQ(driver.FramesDrawn(), 2u);
    ASSERT_EQ(driver.FramesDrawnInAreas(), 0u);
    ASSERT_EQ(driver.Renderer().ScaledCache().entries, 1u);
    const RgbaImage shot = driver.Screenshot();
    // The clip spans pixels 47..73 × 32..58 of the 54 × 72 pixel sprite.
    EXPECT_EQ(shot.At(50, 45), (Pixel{240, 200, 10, 255}));
    // One point each to the left, right, top and bottom of the clip, all within the unclipped
    // sprite.
    for (auto [x, y] : {std::pair{45, 45}, {75, 45}, {60, 30}, {60, 60}})
        EXPECT_EQ(shot.At(x, y), (Pixel{26, 26, 26, 255})) << x << "," << y;

    auto offscreen = Renderer2D::CreateOffscreen(120, 90);
    // With no room for copies the reference makes none, so its picture comes from a plain clipped
    // stretch.
    offscreen->SetScaledCacheCapacity(0);  // stretched as drawn
    DrawList list;
    scene(offscreen->CreateTexture(picture), list);
    offscreen->Render(list, driver.Camera(), {0.1f, 0.1f, 0.1f, 1});
    EXPECT_EQ(shot.pixels, offscreen->ReadPixels().pixels);
}

TEST_F(SdlDriverFixture, LayersAreDrawnBottomFirstAndTheTopOneTakesThePointer) {
    const TextureId blue = driver.Renderer().CreateTexture(RgbaImage(2, 2, {0, 0, 255, 255}));
    // Four units are 180 pixels, more than the window either way, so blue shows wherever the upper
    // layer leaves it uncovered.
    driver.SetSceneDrawer([&](DrawList& list) { list.Add(9, SpriteDraw{blue, {0, 0}, {4, 4}}); });
    DrawLayer& ui = driver.Layers().Add(true);
    // A 20-pixel square whose lower-left corner is 10 pixels from the screen's lower-left.
    ui.drawer = [](DrawList& list) {
        list.Add(0, RectDraw{{{20, 20}, {20, 20}}, 0, {1, 0, 0, 1}});
    };
    int buttonTaps = 0;
    // The button spans 50..70 × 35..55 and so contains the fixture's whole target: one press hits
    // both, and the layer decides.
    ui.pointers.Add({{60, 45}, {20, 20}}, 0,
                    {[&](const PointerEvent&) { ++buttonTaps; }, {}, {}, {}});

    Frame({MouseButton(true, 60, 45), MouseButton(false, 60, 45)});
    const RgbaImage shot = driver.Screenshot();
    // Screenshot rows count from the top: row 70 of 90 is 20 above the bottom, the middle of the
    // square. The next check, at x = 40, is past its right edge at 30.
    EXPECT_EQ(shot.At(20, 70), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(shot.At(40, 70), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_TRUE(log.empty()) << "the button shields the card beneath";
}

TEST_F(SdlDriverFixture, RunStopsWhenAskedAndWhenTheWindowCloses) {
    // With a target of 0, frames keep coming although nothing moves; the next test keeps the
    // default and sees the loop sleep after one.
    engine.SetTargetFrameRate(0);
    int frames = 0;
    driver.SetSceneDrawer([&](DrawList&) {
        // The quit is asked for while the third frame is being drawn; that frame still counts and
        // no fourth begins. The list stays empty throughout, so the drawer must be called even
        // when the picture has not changed.
        if (++frames == 3) driver.RequestQuit();
    });
    driver.Run(engine);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(engine.FrameTime().FrameCount(), 3u);
}

TEST(SdlDriver, APacedRunSleepsWhileNothingMovesAndAnEventWakesIt) {
    SdlDriverOptions o;
    o.width = 64;
    o.height = 64;
    o.videoDriver = "dummy";
    SdlDriver driver(o);
    Engine engine;
    // Nothing in the engine moves or waits: after its first picture the window runs no frame
    // until the quit arrives, however long that takes.
    std::thread closer([] {
        // Gives Run time to show its picture and fall asleep. A loop that kept going at 60 frames
        // a second would count about 18 by then.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // SDL allows pushing from another thread, and this push is what ends the wait in Run.
        SDL_PushEvent(&quit);
    });
    driver.Run(engine);
    closer.join();
    EXPECT_TRUE(driver.QuitRequested());
    EXPECT_EQ(engine.FrameTime().FrameCount(), 1u);
}

TEST(SdlDriver, AClosedWindowEndsTheRunBeforeAnotherFrame) {
    SdlDriverOptions o;
    o.width = 64;
    o.height = 64;
    o.videoDriver = "dummy";
    SdlDriver driver(o);
    Engine engine;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The driver has to exist by now, as SDL takes events only while its event system is running.
    // The quit is then already waiting when Run starts.
    SDL_PushEvent(&quit);
    driver.Run(engine);
    EXPECT_TRUE(driver.QuitRequested());
    EXPECT_EQ(engine.FrameTime().FrameCount(), 0u);
}

}  // namespace
}  // namespace quillory::engine
