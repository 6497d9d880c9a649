#pragma once

#include <filesystem>

#include "app/game/LindrelApp.h"

namespace quillory::lindrel::bench {

// The application's options for a run in this process over `dataDir`, with the build's assets
// and the authored deal database.
app::LindrelApp::Options InProcessOptions(const std::filesystem::path& dataDir);

// What ends one application run in this process: its saves on disk, and the class-wide
// configuration and analytics records forgotten, so that the next run starts as a new process
// would, from its data folder.
void EndInProcessRun();

}  // namespace quillory::lindrel::bench
