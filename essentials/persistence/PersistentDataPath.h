#pragma once

#include <string>

namespace brackenkit::essentials {

// The folder that holds the data files. The application sets it once at
// start-up (the platform decides where it is); tests point it at a temporary
// folder. Until set it is the working directory, ".". Main thread only.
void SetPersistentDataPath(std::string folder);
const std::string& PersistentDataPath();

}  // namespace brackenkit::essentials
