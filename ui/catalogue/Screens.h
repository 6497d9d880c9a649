#pragma once

namespace quillory::engine {
class Engine;
}

namespace quillory::lindrel {

// Registers every screen of the game with `engine` (templates, operations, catalogue entries).
// A new screen adds its registration here, and the catalogue test then opens it.
void RegisterAllScreens(engine::Engine& engine);

}  // namespace quillory::lindrel
