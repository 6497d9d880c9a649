/*
 * Connects the audio code to the asset-bundle manager, for sound bytes and for clip settings. A
 * missing manager gives nothing rather than an error.
 */
#include "audio/BundleAssetLoaders.h"

#include "audio/AudioConstants.h"
#include "essentials/assets/AssetBundleManager.h"

namespace brackenkit::audio {

AudioAssetLoader AssetBundleAudioLoader() {
    return [](const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
        // Looked up on each load, not when the loader is made, so a loader may be created before
        // the manager exists.
        auto* bundles = essentials::AssetBundleManager::Instance();
        if (!bundles) return std::nullopt;
        const auto asset = bundles->LoadAsset(std::string(kSoundsBundle), name);
        if (!asset) return std::nullopt;
        return std::vector<std::uint8_t>(asset->bytes.begin(), asset->bytes.end());
    };
}

std::optional<AudioClipSettings> LoadClipSettingsFromBundle() {
    auto* bundles = essentials::AssetBundleManager::Instance();
    if (!bundles) return std::nullopt;
    return bundles->LoadRecord<AudioClipSettings>(std::string(kSoundsBundle), kClipSettingsAsset);
}

}  // namespace brackenkit::audio
