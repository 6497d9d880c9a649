#pragma once

#include "core/store/ScreenEnvironment.h"

namespace quillory::engine {
class Engine;
}

namespace quillory::lindrel {

// Registers every screen of the game with `engine` (templates, operations, catalogue entries).
// A new screen adds its registration here, and the catalogue test then opens it. The screens
// that read the store or ask it for changes are made with `environment`, which must outlive the
// registrations (it may be filled in after them, before the first screen opens).
void RegisterAllScreens(engine::Engine& engine,
                        const ScreenEnvironment& environment = ScreenEnvironment::None());

}  // namespace quillory::lindrel
