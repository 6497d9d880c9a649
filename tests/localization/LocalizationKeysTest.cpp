// The key check run in CI: every language of the built database holds every key the code uses,
// and no table holds a key that nothing uses.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "localization/LocalizationAssetFiles.h"
#include "tests/localization/KeyScanner.h"

namespace brackenkit::localization {
namespace {

using testing::ParseUsedKeys;
using testing::ScanKeyUses;

// One piece of C++ source and the keys expected from it; as a set, so neither order nor repeats
// matter.
struct ScanCase {
    const char* source;
    std::set<std::string> keys;
};

TEST(KeyScanner, FindsLiteralKeysInBothCallForms) {
    // The samples vary what the patterns must allow: spaces inside the brackets, an element given
    // as an address or a call such as Label(), several calls in one text, and arguments spread
    // over lines.
    const ScanCase cases[] = {
        {R"(auto t = manager.GetTextValue("NICE");)", {"NICE"}},
        {R"(LocalizationManager::Existing()->GetTextValue( "A_B" ) + GetTextValue("C"))",
         {"A_B", "C"}},
        {R"(LocalizationTextExt::SetLocalizedText(m_Title, kBoldFontID, "SETTINGS_TITLE", true);)",
         {"SETTINGS_TITLE"}},
        {R"(SetLocalizedText(&label, 0, "X", false, args); SetLocalizedText(Label(), 1, "Y");)",
         {"X", "Y"}},
        {"SetLocalizedText(m_Text,\n    kRegularFontID,\n    \"MULTI_LINE\");", {"MULTI_LINE"}},
        // Not key uses: a literal text, a key held in a variable, an unrelated call.
        {R"(SetLocalizedTextLiteral(m_Text, 0, "42"); SetLocalizedText(l, 0, key);)", {}},
        {R"(GetTextValueCount("Z"); MyGetTextValue("W");)", {}},
    };
    for (const ScanCase& c : cases) EXPECT_EQ(ScanKeyUses(c.source), c.keys) << c.source;
}

TEST(KeyScanner, UsedKeysFileSkipsCommentsAndBlankLines) {
    // The indented GREAT loses its spaces and its carriage return, and a '#' needs no space after
    // it to start a comment.
    EXPECT_EQ(ParseUsedKeys("# words\nNICE\n\n  GREAT  \r\n#NOT_THIS\n"),
              (std::set<std::string>{"NICE", "GREAT"}));
}

TEST(LocalizationKeys, EveryLanguageHoldsExactlyTheKeysTheCodeUses) {
    // The scan skips the tests folder directly under the root, so the sample calls above do not
    // count as uses of NICE or A_B.
    const std::set<std::string> used = testing::CollectUsedKeys(LINDREL_SOURCE_DIR);
    // With an empty set the first loop below would check nothing and the second would report each
    // stored key as unused, hiding the real cause.
    ASSERT_FALSE(used.empty()) << "no key uses found under " << LINDREL_SOURCE_DIR;
    const std::optional<LocalizationDatabase> db =
        LoadLocalizationDatabase(LINDREL_LOCALIZATION_DATABASE);
    ASSERT_TRUE(db.has_value());
    // A database without languages would skip the loop below and pass with nothing checked.
    ASSERT_NE(db->m_Localizations.Find("en"), nullptr) << "the database lacks English";
    for (const auto& [code, language] : db->m_Localizations) {
        for (const std::string& key : used) {
            // Find gives null for an absent key. An empty text counts as lacking too, since
            // GetTextValue also answers a missing key with an empty string. The check does not
            // stop the test, so one run lists all gaps.
            const std::string* text = language.Data().Find(key);
            EXPECT_TRUE(text && !text->empty())
                << "assets/localization/tables/" << code << ".json lacks \"" << key
                << "\", which the code uses";
        }
        // The reverse direction: a key left in the tables after its last use fails once for each
        // language that holds it.
        for (const auto& [key, text] : language.Data())
            EXPECT_TRUE(used.count(key))
                << "assets/localization/tables/" << code << ".json holds \"" << key
                << "\", which nothing uses: remove it, or list it in localization/UsedKeys.txt "
                   "if it reaches the code through data";
    }
}

TEST(LocalizationKeys, EveryLanguageHasANameAndItsFontsExist) {
    const std::optional<LocalizationDatabase> db =
        LoadLocalizationDatabase(LINDREL_LOCALIZATION_DATABASE);
    ASSERT_TRUE(db.has_value());
    // Reads the font data from a folder, so this test does not depend on the built bundles.
    const FontDataLoader fonts = FolderFontDataLoader(LINDREL_BUNDLE_ROOT);
    for (const auto& [code, language] : db->m_Localizations) {
        EXPECT_FALSE(language.LanguageName().empty()) << code;
        // A language that names no font data uses the database's default, the same rule the
        // manager follows when it switches.
        const std::string asset =
            language.FontAssetName().empty() ? db->m_DefaultFontData : language.FontAssetName();
        const auto fontData = fonts(db->m_FontBundleName, asset);
        ASSERT_NE(fontData, nullptr) << code << ": the font bundle lacks " << asset;
        // Each font data asset must offer both the regular and the bold id, because a text element
        // keeps its old font when an id is unknown.
        for (int id : {kRegularFontID, kBoldFontID}) {
            const FontAsset* font = fontData->Fonts().Find(id);
            ASSERT_NE(font, nullptr) << code << ": " << asset << " lacks font id " << id;
            // The font entry is a file path, looked up on the machine that runs the test, so the
            // fonts must be installed there.
            EXPECT_TRUE(std::filesystem::exists(font->Font()))
                << code << ": " << font->Font()
                << " is missing: install the font packages of scripts/packages.txt";
        }
    }
}

}  // namespace
}  // namespace brackenkit::localization
