#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/LayerStack.h"
#include "engine/sdl/PngCodec.h"
#include "engine/sdl/Renderer2D.h"
#include "essentials/assets/AssetBundleManager.h"
#include "essentials/textures/BundleTextures.h"
#include "interface/layer/TextMeasure.h"
#include "interface/manager/UIManager.h"
#include "interface/manager/UIText.h"
#include "ui/screens/MascotSlot.h"
#include "ui/screens/ScreenLayer.h"

namespace quillory::lindrel::testing {

using brackenkit::essentials::BundleTextures;

// Reads bundles (the mascot's parts) from the folder this build packs them into, while it lives.
struct BundleFolder {
    BundleFolder() {
        brackenkit::essentials::AssetBundleManager::SetDataFolder(LINDREL_BUILT_DATA_FOLDER);
    }
    ~BundleFolder() { brackenkit::essentials::AssetBundleManager::SetDataFolder("."); }
};

// The real screen manager on a headless engine, with the screen layer over a pixel-space layer
// of `width` × `height`. Headless (no renderer) it measures text with fixed advances; with
// `draw` it draws with the offscreen software renderer and its fonts.
struct ScreenFixture {
    static constexpr double kFrame = 1.0 / 60.0;

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    ManualScreenDevice device;
    UIManager* manager = nullptr;
    engine::LayerStack stack;
    engine::DrawLayer& layer = stack.Add(true);
    std::unique_ptr<engine::Renderer2D> renderer;
    std::unique_ptr<ui::TextMeasure> measure;
    std::unique_ptr<ScreenLayer> screens;
    BundleFolder bundles;
    std::unique_ptr<BundleTextures> textures;
    int width;
    int height;

    // `registerScreens` registers the templates before the manager is made.
    template <class Register>
    ScreenFixture(Register registerScreens, int w, int h, bool draw = false) : width(w), height(h) {
        registerScreens(engine);
        device.SetOrientation(w > h ? DeviceOrientation::LandscapeLeft
                                    : DeviceOrientation::Portrait);
        manager = &engine.CreateObject("UIManager").AddComponent<UIManager>();
        manager->SetDevice(&device);
        stack.SetViewport(w, h);
        if (draw) {
            renderer = engine::Renderer2D::CreateOffscreen(w, h);
            measure = std::make_unique<ui::RendererTextMeasure>(*renderer);
            textures = std::make_unique<BundleTextures>(renderer.get());
            MascotSlot::SetTextures(textures.get());
        } else {
            measure = std::make_unique<ui::FixedAdvanceMeasure>();
        }
        screens = std::make_unique<ScreenLayer>(layer, *measure, *manager);
    }
    ~ScreenFixture() {
        MascotSlot::SetTextures(nullptr);
        screens.reset();
    }

    void Frame(double dt = kFrame) {
        driver.Step(dt);
        screens->Update(static_cast<float>(dt));
    }
    void RunFor(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) Frame();
    }

    // A tap at a point of the layer in world pixels (origin bottom-left).
    void Tap(ui::Vec2 world) {
        engine::Gesture g;
        g.type = engine::GestureType::Tap;
        g.position = g.pressPosition = {world.x, static_cast<float>(height) - world.y};
        stack.Route(g);
    }

    engine::RgbaImage Render(engine::Color background) {
        engine::DrawList list;
        layer.drawer(list);
        renderer->Render(list, layer.camera, background);
        return renderer->ReadPixels();
    }
};

// Texts by key for the screens' tests; keys without a text read as themselves.
inline void UseTexts(std::map<std::string, std::string, std::less<>> texts) {
    UIText::SetSource([texts = std::move(texts)](std::string_view key) {
        const auto it = texts.find(key);
        return it != texts.end() ? it->second : std::string(key);
    });
}

}  // namespace quillory::lindrel::testing
