/*
 * Two thin readers over the asset-bundle manager, one handing out a font loader for later use and
 * one reading the language tables at once; both treat an absent manager like an absent asset.
 */
#include "localization/BundleAssetLoaders.h"

#include "essentials/assets/AssetBundleManager.h"

namespace brackenkit::localization {

FontDataLoader AssetBundleFontDataLoader() {
    return
        [](const std::string& bundle, const std::string& asset) -> std::shared_ptr<const FontData> {
            // Looked up on each load, not captured when the loader is made, so the loader can be
            // created before the manager exists.
            auto* bundles = essentials::AssetBundleManager::Instance();
            if (!bundles) return nullptr;
            std::optional<FontData> fonts = bundles->LoadRecord<FontData>(bundle, asset);
            if (!fonts) return nullptr;
            return std::make_shared<const FontData>(std::move(*fonts));
        };
}

std::optional<LocalizationDatabase> LoadLocalizationDatabaseFromBundle() {
    auto* bundles = essentials::AssetBundleManager::Instance();
    if (!bundles) return std::nullopt;
    return bundles->LoadRecord<LocalizationDatabase>(kLocalizationBundle,
                                                     kLocalizationDatabaseAsset);
}

}  // namespace brackenkit::localization
