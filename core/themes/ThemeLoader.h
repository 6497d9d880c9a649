#pragma once

// Reading theme records and thumbnails from the "themes" asset bundle.

#include <optional>
#include <string>
#include <string_view>

#include "core/themes/CardThemes.h"

namespace quillory::lindrel {

inline constexpr std::string_view ThemesBundle = "themes";

// The record named `id` in the "themes" bundle (opened on first use through
// `AssetBundleManager::Instance()`). None when the bundle has no such asset, when the asset is not
// JSON for the record, or when it is a record of another kind: a front theme must carry "Cards", a
// back theme "Back", a background both "Portrait" and "Landscape".
// A "themes" bundle that cannot be opened throws, as `AssetBundleManager::LoadBundle` does: the
// game cannot dress its cards without it.
std::optional<FrontCardTheme> LoadFrontCardTheme(std::string_view id);
std::optional<BackCardTheme> LoadBackCardTheme(std::string_view id);
std::optional<BGTheme> LoadBGTheme(std::string_view id);

// The asset name of a theme's thumbnail in the "themes" bundle: "thumbs/<id>.png".
std::string ThumbnailAsset(std::string_view id);

}  // namespace quillory::lindrel
