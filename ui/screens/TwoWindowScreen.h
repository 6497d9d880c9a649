#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/Button.h"
#include "interface/manager/ScreenProperties.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel::screens {

// How a screen with a portrait and a landscape window is put together: one content template per
// orientation, each building into the window view it is made under (`build`; by default the
// content's own Build(view, landscape)), and the screen's template naming both windows.
// `configure` adjusts the screen as it is made (keeping it cached, say).
template <class Screen, class Content>
void RegisterTwoWindowScreen(
    engine::Engine& engine, const std::string& asset,
    std::function<void(engine::SceneObject&, Content&, bool landscape)> build = {},
    std::function<void(Screen&)> configure = {}) {
    RegisterViewWindowTemplate(engine);
    for (const bool landscape : {false, true}) {
        engine.RegisterTemplate(landscape ? Content::LandscapeTemplate : Content::PortraitTemplate,
                                [build, landscape](engine::SceneObject& object) {
                                    auto& content = object.AddComponent<Content>();
                                    if (build)
                                        build(object, content, landscape);
                                    else
                                        content.Build(WindowView::Above(object), landscape);
                                });
    }
    engine.RegisterTemplate(asset, [configure](engine::SceneObject& object) {
        auto& screen = object.AddComponent<Screen>();
        WindowProperties& windows = screen.Properties.Default;
        windows.SupportMultiOrientation = true;
        windows.VWindow = windows.HWindow = WindowView::TemplateName;
        windows.VContent = Content::PortraitTemplate;
        windows.HContent = Content::LandscapeTemplate;
        if (configure) configure(screen);
    });
}

// Runs a content operation as its button would: only while the screen's window shows and the
// button takes taps. False, doing nothing, otherwise.
template <class Screen, class Content>
bool PressContent(Screen& screen, ui::Button& (Content::*button)() const,
                  void (Content::*operation)()) {
    Content* content = screen.Content();
    if (content == nullptr || !screen.Window()->Root()->ActiveInHierarchy()) return false;
    if (!(content->*button)().CanPress()) return false;
    (content->*operation)();
    return true;
}

}  // namespace quillory::lindrel::screens
