/*
 * Teaches the engine to build a window object with its parts already bound to a UIWindow.
 */
#include "interface/manager/ScreenTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/manager/UIWindow.h"

namespace quillory::lindrel {

void RegisterWindowTemplate(engine::Engine& engine) {
    engine.RegisterTemplate(UIWindow::TemplateName, [&engine](engine::SceneObject& window) {
        engine::SceneObject& root = engine.CreateChild("Root", window);
        engine::SceneObject& container = engine.CreateChild("Container", root);
        engine::SceneObject& close = engine.CreateChild("Close", root);
        // Bind takes references to all three parts, so they must be created before it.
        window.AddComponent<UIWindow>().Bind(root, container, close);
    });
}

}  // namespace quillory::lindrel
