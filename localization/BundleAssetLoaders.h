#pragma once

#include <optional>

#include "localization/LocalizationData.h"
#include "localization/LocalizationManager.h"

namespace brackenkit::localization {

// The bundle and asset the game reads its localization database from.
inline constexpr const char* kLocalizationBundle = "localization";
inline constexpr const char* kLocalizationDatabaseAsset = "LocalizationDatabase";

// Loads FontData assets through the asset-bundle manager. A font bundle that cannot be opened
// raises the manager's error; a missing or unreadable asset gives nullptr.
FontDataLoader AssetBundleFontDataLoader();

// The database asset from the localization bundle, through the asset-bundle manager; nothing
// when the bundle lacks it or it does not parse (logged by the manager).
std::optional<LocalizationDatabase> LoadLocalizationDatabaseFromBundle();

}  // namespace brackenkit::localization
