#pragma once

#include <memory>
#include <optional>
#include <string>

#include "localization/LocalizationData.h"
#include "localization/LocalizationManager.h"

namespace brackenkit::localization {

// Reads a LocalizationDatabase asset (its JSON form); nothing, with a log line saying what to
// rebuild, when the file is missing or does not parse.
std::optional<LocalizationDatabase> LoadLocalizationDatabase(const std::string& path);

// A FontData loader over bundle folders: the asset `asset` of bundle `bundle` is the file
// `root/bundle/asset` (the layout the build writes under AssetBundles/desktop).
FontDataLoader FolderFontDataLoader(std::string root);

}  // namespace brackenkit::localization
