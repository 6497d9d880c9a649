/*
 * Reads localization data from plain JSON files, without the asset-bundle manager. The database is
 * read at once and a failure is logged here; fonts are read later through a returned loader, which
 * reports failure only by nullptr.
 */
#include "localization/LocalizationAssetFiles.h"

#include <fstream>
#include <sstream>

#include "engine/json/Record.h"
#include "essentials/log/Log.h"

namespace brackenkit::localization {

namespace {
// An empty file gives an empty string, not nullopt, so it fails later as a parse error.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}
}  // namespace

std::optional<LocalizationDatabase> LoadLocalizationDatabase(const std::string& path) {
    const std::optional<std::string> text = ReadFile(path);
    LocalizationDatabase database;
    std::string error;
    // A missing file skips the parse and leaves error empty, so the log line then carries only the
    // path.
    if (!text || !json::FromJson(*text, database, &error)) {
        essentials::LogError("[LocalizationManager] cannot read the localization database \"" +
                             path + "\"" + (error.empty() ? "" : ": " + error) +
                             ": rebuild the target lindrel_localization_assets");
        return std::nullopt;
    }
    return database;
}

FontDataLoader FolderFontDataLoader(std::string root) {
    // The closure owns its copy of root, and each call reads the file afresh.
    return [root = std::move(root)](const std::string& bundle,
                                    const std::string& asset) -> std::shared_ptr<const FontData> {
        const std::optional<std::string> text = ReadFile(root + "/" + bundle + "/" + asset);
        if (!text) return nullptr;
        auto fonts = std::make_shared<FontData>();
        if (!json::FromJson(*text, *fonts)) return nullptr;
        return fonts;
    };
}

}  // namespace brackenkit::localization
