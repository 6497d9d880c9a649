/*
 * Reads sounds and the clip settings from one asset bundle, asking for the manager on each call,
 * so both functions give nothing while it has no instance.
 */
#include "audio/BundleAssetLoaders.h"

#include "audio/AudioConstants.h"
#include "essentials/assets/AssetBundleManager.h"

namespace brackenkit::audio {

AudioAssetLoader AssetBundleAudioLoader() {
    return [](const std::string& name) -> std::optional<SoundBytes> {
        auto* bundles = essentials::AssetBundleManager::Instance();
        if (!bundles) return std::nullopt;
        std::shared_ptr<const essentials::Asset> asset =
            bundles->LoadAsset(std::string(kSoundsBundle), name);
        if (!asset) return std::nullopt;
        // The asset keeps the bundle mapped for as long as the view is held.
        const std::span<const std::uint8_t> view(
            reinterpret_cast<const std::uint8_t*>(asset->bytes.data()), asset->bytes.size());
        // The view was taken before the move and points at the asset's own bytes, which stay where
        // they are when only the shared pointer changes hands.
        return SoundBytes(std::move(asset), view);
    };
}

std::optional<AudioClipSettings> LoadClipSettingsFromBundle() {
    auto* bundles = essentials::AssetBundleManager::Instance();
    if (!bundles) return std::nullopt;
    return bundles->LoadRecord<AudioClipSettings>(std::string(kSoundsBundle), kClipSettingsAsset);
}

}  // namespace brackenkit::audio
