#include "core/themes/ThemeLoader.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/json/Reader.h"
#include "essentials/assets/AssetBundleManager.h"

namespace quillory::lindrel {
namespace {

namespace json = engine::json;
using brackenkit::essentials::AssetBundleManager;

// Unknown keys are ignored and missing keys keep their defaults when a record is read, so any
// theme record would read as any other kind. The kind is told by the keys the asset carries.
bool HasTopLevelKeys(std::string_view text, std::initializer_list<std::string_view> wanted) {
    json::Reader reader(text);
    if (!reader.BeginObject()) return false;
    std::vector<std::string_view> found;
    std::string_view key;
    while (reader.NextKey(key)) {
        found.push_back(key);
        if (!reader.Skip()) return false;
    }
    if (!reader.Ok()) return false;
    return std::all_of(wanted.begin(), wanted.end(), [&](std::string_view k) {
        return std::find(found.begin(), found.end(), k) != found.end();
    });
}

template <class T>
std::optional<T> LoadTheme(std::string_view id, std::initializer_list<std::string_view> keys) {
    auto* manager = AssetBundleManager::Instance();
    const std::string bundle(ThemesBundle);
    auto asset = manager->LoadAsset(bundle, id);
    if (!asset || !HasTopLevelKeys(asset->bytes, keys)) return std::nullopt;
    return manager->LoadRecord<T>(bundle, id);
}

}  // namespace

std::optional<FrontCardTheme> LoadFrontCardTheme(std::string_view id) {
    return LoadTheme<FrontCardTheme>(id, {"Cards"});
}

std::optional<BackCardTheme> LoadBackCardTheme(std::string_view id) {
    return LoadTheme<BackCardTheme>(id, {"Back"});
}

std::optional<BGTheme> LoadBGTheme(std::string_view id) {
    return LoadTheme<BGTheme>(id, {"Portrait", "Landscape"});
}

std::string ThumbnailAsset(std::string_view id) {
    std::string name = "thumbs/";
    name.append(id);
    name += ".png";
    return name;
}

}  // namespace quillory::lindrel
