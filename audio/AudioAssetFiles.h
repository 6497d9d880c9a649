#pragma once

#include <optional>
#include <string>

#include "audio/AudioClipSettings.h"
#include "audio/AudioManager.h"

namespace brackenkit::audio {

// A loader over the "sounds" bundle folder: the asset `name` is the file `folder/name`.
AudioAssetLoader FolderAudioAssetLoader(std::string folder);

// Reads the clip-settings asset from `folder`; nothing (logged, with what to rebuild) when it is
// missing or does not parse.
std::optional<AudioClipSettings> LoadClipSettings(const std::string& folder);

}  // namespace brackenkit::audio
