/*
 * Checks how a LayerStack shares gestures among layers that each have their own camera and pointer
 * targets. The fixture puts a pixel-space button over a world-space card, sends gestures through
 * Route and reads from a log which handlers ran. The press position picks the layer, and a drag
 * then stays with that layer until it ends. The last test checks that a new viewport size reaches
 * the cameras of both layers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/LayerStack.h"

namespace quillory::engine {
namespace {

// A 100 × 100 screen. The main layer shows world -1..1 (50 pixels per unit) with a card
// covering screen pixels x 35..65, y 20..80; a pixel-space layer above it has a button on
// screen pixels 40..60 both ways, in the middle of the card.
class LayerStackFixture : public testing::Test {
protected:
    LayerStackFixture() {
        stack.Main().camera.SetOrthographicSize(1.0f);
        stack.SetViewport(100, 100);
        card = stack.Main().pointers.Add({{0, 0}, {0.6f, 1.2f}}, 1, Recording("card"));
        DrawLayer& ui = stack.Add(true);
        button = ui.pointers.Add({{50, 50}, {20, 20}}, 0, Recording("button"));
    }
    // Makes four handlers that log "name:what" and keep the event. The name is captured by value,
    // because the handlers are called long after the argument is gone.
    PointerHandlers Recording(const std::string& name) {
        auto record = [this, name](const char* what) {
            return [this, name, what](const PointerEvent& e) {
                log.push_back(name + ":" + what);
                last = e;
            };
        };
        return {record("tap"), record("start"), record("drag"), record("end")};
    }
    void Send(GestureType type, Vec2 position, Vec2 press) {
        stack.Route({type, PointerSource::Touch, position, press, {}, false});
    }

    LayerStack stack;
    PointerTargetId card = 0, button = 0;
    std::vector<std::string> log;
    PointerEvent last;
};

// (50, 50) lies on both the button and the card, (50, 75) on the card alone and (5, 5) on neither.
// With the button disabled, a press at (50, 50) falls through to the card.
TEST_F(LayerStackFixture, TheTopmostLayerWithATargetUnderThePressTakesTheTap) {
    Send(GestureType::Tap, {50, 50}, {50, 50});
    Send(GestureType::Tap, {50, 75}, {50, 75});
    Send(GestureType::Tap, {5, 5}, {5, 5});
    stack.At(1).pointers.SetEnabled(button, false);
    Send(GestureType::Tap, {50, 50}, {50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"button:tap", "card:tap", "card:tap"}));
}

TEST_F(LayerStackFixture, ADragStaysWithTheLayerThatTookItsStart) {
    Send(GestureType::DragStart, {50, 75}, {50, 75});
    Send(GestureType::Drag, {50, 50}, {50, 75});  // over the button
    Send(GestureType::DragEnd, {50, 50}, {50, 75});
    Send(GestureType::DragStart, {50, 50}, {50, 50});
    Send(GestureType::DragEnd, {50, 50}, {50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"card:start", "card:drag", "card:end", "button:start",
                                             "button:end"}));
    // The button's layer reports pixels from the bottom-left corner.
    EXPECT_FLOAT_EQ(last.worldPosition.x, 50.0f);
    EXPECT_FLOAT_EQ(last.worldPosition.y, 50.0f);
}

// The finished card drag comes first to show that its layer is forgotten: the second drag passes
// over the card at (50, 75) but was pressed at (5, 5), so nothing more is logged.
TEST_F(LayerStackFixture, ADragStartedOverNothingReachesNoLayer) {
    Send(GestureType::DragStart, {50, 75}, {50, 75});
    Send(GestureType::DragEnd, {50, 75}, {50, 75});
    Send(GestureType::DragStart, {5, 5}, {5, 5});
    Send(GestureType::Drag, {50, 75}, {5, 5});
    Send(GestureType::DragEnd, {50, 75}, {5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"card:start", "card:end"}));
}

TEST_F(LayerStackFixture, PixelSpaceFollowsTheScreenSize) {
    struct Case {
        int width, height;
        Vec2 screen, world;
    };
    // Screen y runs down and world y runs up, so a point 10 pixels from the top is at 100 - 10 =
    // 90, then at 50 - 10 = 40 once the height is 50.
    for (const Case& c : {Case{100, 100, {10, 10}, {10, 90}}, Case{200, 50, {10, 10}, {10, 40}},
                          Case{200, 50, {200, 50}, {200, 0}}}) {
        stack.SetViewport(c.width, c.height);
        const Vec2 world = stack.At(1).camera.ScreenToWorld(c.screen);
        EXPECT_FLOAT_EQ(world.x, c.world.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(world.y, c.world.y) << c.width << "x" << c.height;
        EXPECT_EQ(stack.Main().camera.ViewportWidth(), c.width);
    }
    // The main layer keeps its own scale: only its viewport follows.
    EXPECT_FLOAT_EQ(stack.Main().camera.OrthographicSize(), 1.0f);
}

}  // namespace
}  // namespace quillory::engine
