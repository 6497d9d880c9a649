/*
 * Keeps the cameras of all layers matched to the screen and sends each gesture to a single layer.
 * Taps and drag starts are hit-tested from the top layer down; the layer that takes a DragStart is
 * remembered in m_DragLayer, and later Drag and DragEnd gestures go there without a new test.
 */
#include "engine/sdl/LayerStack.h"

namespace quillory::engine {
namespace {

// For 1080×1920 the size is 960 and the position (540, 960), so 1920 / (2 × 960) = 1 pixel per
// unit. A height of 0 counts as 1 because the camera ignores a size of 0.
void FitPixelSpace(OrthoCamera& camera, int width, int height) {
    // Half the height in units of pixels, looking at the screen's centre: world = pixels from
    // the bottom-left corner.
    camera.SetOrthographicSize(static_cast<float>(height > 0 ? height : 1) * 0.5f);
    camera.SetPosition({static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f});
}

}  // namespace

LayerStack::LayerStack() {
    m_Layers.push_back(std::make_unique<DrawLayer>());
}

DrawLayer& LayerStack::Add(bool pixelSpace) {
    auto layer = std::make_unique<DrawLayer>();
    layer->pixelSpace = pixelSpace;
    const OrthoCamera& main = Main().camera;
    layer->camera.SetViewport(main.ViewportWidth(), main.ViewportHeight());
    if (pixelSpace) FitPixelSpace(layer->camera, main.ViewportWidth(), main.ViewportHeight());
    m_Layers.push_back(std::move(layer));
    return *m_Layers.back();
}

void LayerStack::SetViewport(int width, int height) {
    for (auto& layer : m_Layers) {
        layer->camera.SetViewport(width, height);
        if (layer->pixelSpace) FitPixelSpace(layer->camera, width, height);
    }
}

void LayerStack::Route(const Gesture& gesture) {
    if (gesture.type == GestureType::Tap || gesture.type == GestureType::DragStart) {
        // Clearing first means a drag that starts on no target has no layer, and its later
        // gestures are dropped.
        if (gesture.type == GestureType::DragStart) m_DragLayer.reset();
        for (std::size_t i = m_Layers.size(); i-- > 0;) {
            DrawLayer& layer = *m_Layers[i];
            if (!layer.pointers.HitTest(layer.camera.ScreenToWorld(gesture.pressPosition)))
                continue;
            if (gesture.type == GestureType::DragStart) m_DragLayer = i;
            layer.pointers.Route(gesture, layer.camera);
            return;
        }
        return;
    }
    if (!m_DragLayer) return;
    // The index is copied before the reset empties m_DragLayer. It stays valid because layers are
    // only added, at the end.
    const std::size_t index = *m_DragLayer;
    if (gesture.type == GestureType::DragEnd) m_DragLayer.reset();
    m_Layers[index]->pointers.Route(gesture, m_Layers[index]->camera);
}

}  // namespace quillory::engine
