#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sdl/DrawList.h"
#include "engine/sdl/GestureRecognizer.h"
#include "engine/sdl/OrthoCamera.h"
#include "engine/sdl/PointerTargets.h"

namespace quillory::engine {

// One layer of the picture: a camera, what is drawn through it and the pointer targets seen
// through it.
struct DrawLayer {
    OrthoCamera camera;
    PointerTargets pointers;
    // Fills the layer's draw list each frame; the list comes in empty. Reads state only.
    std::function<void(DrawList&)> drawer;
    // A pixel-space layer's camera is kept so that one world unit is one pixel, with the origin
    // at the bottom-left corner of the screen and y growing upwards (the convention of layout
    // anchors and the safe area), whatever the screen's size.
    bool pixelSpace = false;
};

// The layers of the picture, bottom first: the main layer (the board's world camera) and any
// added above it (an interface drawn in pixels, say). Each layer is drawn over the ones below.
//
// A tap or a drag goes to the topmost layer that has a target under the press, so a button
// shields the card beneath it; a drag stays with the layer that took its DragStart until its
// DragEnd.
class LayerStack {
public:
    LayerStack();

    DrawLayer& Main() { return *m_Layers.front(); }
    // Adds a layer on top. The reference stays valid as long as the stack.
    DrawLayer& Add(bool pixelSpace);
    std::size_t Size() const { return m_Layers.size(); }
    DrawLayer& At(std::size_t index) { return *m_Layers[index]; }

    // Gives every camera the screen's pixel size (and pixel-space cameras their mapping).
    void SetViewport(int width, int height);

    // Hands one gesture to the layer that should have it.
    void Route(const Gesture& gesture);

private:
    std::vector<std::unique_ptr<DrawLayer>> m_Layers;
    std::optional<std::size_t> m_DragLayer;
};

}  // namespace quillory::engine
