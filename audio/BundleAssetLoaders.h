#pragma once

#include <optional>

#include "audio/AudioClipSettings.h"
#include "audio/AudioManager.h"

namespace brackenkit::audio {

// Sound assets from the "sounds" bundle through the asset-bundle manager. A bundle that cannot
// be opened raises the manager's error; a missing asset gives nothing.
AudioAssetLoader AssetBundleAudioLoader();

// The clip-settings asset of the "sounds" bundle; nothing when missing or unreadable.
std::optional<AudioClipSettings> LoadClipSettingsFromBundle();

}  // namespace brackenkit::audio
