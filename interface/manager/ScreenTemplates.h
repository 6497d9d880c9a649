#pragma once

namespace quillory::engine {
class Engine;
}

namespace quillory::lindrel {

// Registers the window template (UIWindow::TemplateName) that every screen's windows are built
// from: a window object holding its root, under which sit the content container and the close
// control. Registering again replaces it.
void RegisterWindowTemplate(engine::Engine& engine);

}  // namespace quillory::lindrel
