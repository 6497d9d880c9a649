#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/LayerStack.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/RectTransform.h"
#include "interface/layer/TextMeasure.h"

namespace quillory::lindrel::ui::testing {

// A laid-out rectangle against the one expected, to a thousandth of a pixel.
inline void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    constexpr float Eps = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, Eps) << what;
    EXPECT_NEAR(actual.y, expected.y, Eps) << what;
    EXPECT_NEAR(actual.width, expected.width, Eps) << what;
    EXPECT_NEAR(actual.height, expected.height, Eps) << what;
}

// A pixel-space layer over a main layer, one canvas on it, and gestures given in world pixels
// (origin bottom-left, y up), as the interface sees them.
struct UiFixture {
    engine::LayerStack stack;
    engine::DrawLayer& layer;
    FixedAdvanceMeasure measure;
    Canvas canvas;
    InterfaceLayer ui;
    std::vector<std::string> pressed;  // operations, in order

    explicit UiFixture(int width = 1080, int height = 1920)
        : layer(stack.Add(true)), ui(layer, measure) {
        stack.SetViewport(width, height);
        canvas.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        canvas.SetOperationHandler([this](std::string_view op) { pressed.emplace_back(op); });
        ui.AddCanvas(canvas);
    }

    float Height() const { return static_cast<float>(layer.camera.ViewportHeight()); }
    Vec2 ToScreen(Vec2 world) const { return {world.x, Height() - world.y}; }

    void Frame(float dt = 0.0f) { ui.Update(dt); }

    void Tap(Vec2 world) {
        engine::Gesture g;
        g.type = engine::GestureType::Tap;
        g.position = g.pressPosition = ToScreen(world);
        stack.Route(g);
    }
    // A drag in `steps` moves, one frame of `dt` after each.
    void Drag(Vec2 from, Vec2 to, int steps, float dt, bool cancelled = false) {
        engine::Gesture g;
        g.type = engine::GestureType::DragStart;
        g.position = g.pressPosition = ToScreen(from);
        stack.Route(g);
        Vec2 last = from;
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const Vec2 p = from + (to - from) * t;
            g.type = engine::GestureType::Drag;
            g.position = ToScreen(p);
            g.delta = {p.x - last.x, -(p.y - last.y)};
            last = p;
            stack.Route(g);
            Frame(dt);
        }
        g.type = engine::GestureType::DragEnd;
        g.delta = {};
        g.cancelled = cancelled;
        stack.Route(g);
    }
};

}  // namespace quillory::lindrel::ui::testing
