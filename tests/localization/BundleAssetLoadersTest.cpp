/*
 * Loads the localization database and the fonts from the built bundles and drives a real manager
 * with them, one language after another. The data folder is set before the first load, and the
 * manager gets its tables and font loader through Setup before Initialize.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "essentials/assets/AssetBundleManager.h"
#include "localization/BundleAssetLoaders.h"

namespace brackenkit::localization {
namespace {

TEST(BundleAssetLoaders, TheBuiltBundlesGiveTheDatabaseAndEachLanguagesFonts) {
    quillory::engine::Engine engine;
    essentials::AssetBundleManager::SetDataFolder(LINDREL_BINARY_DIR);
    const std::optional<LocalizationDatabase> db = LoadLocalizationDatabaseFromBundle();
    ASSERT_TRUE(db.has_value());
    auto& manager = engine.CreateObject("Localization").AddComponent<LocalizationManager>();
    manager.Setup(*db, AssetBundleFontDataLoader());
    manager.Initialize();
    // The key is spelled with one L and its text with two; the lookup needs the key exactly as
    // stored.
    EXPECT_EQ(manager.GetTextValue("EXCELENT"), "EXCELLENT");

    struct Case {
        const char* code;
        const char* fontFile;
    };
    for (const Case& c : {Case{"jp", "wqy-microhei"}, Case{"hi", "Lohit-Devanagari"},
                          Case{"he", "DejaVuSans"}, Case{"en", "DejaVuSans"}}) {
        manager.ChangeLanguage(c.code);
        ASSERT_NE(LocalizationManager::CurrentFontData(), nullptr) << c.code;
        // Only a part of the font path is compared, so the folder and file ending may differ.
        EXPECT_NE(LocalizationManager::CurrentFontData()
                      ->Fonts()
                      .At(kRegularFontID)
                      .Font()
                      .find(c.fontFile),
                  std::string::npos)
            << c.code;
    }
    // An unknown asset gives null, not some default font.
    EXPECT_EQ(AssetBundleFontDataLoader()("fonts", "NoSuchFontData"), nullptr);
}

}  // namespace
}  // namespace brackenkit::localization
