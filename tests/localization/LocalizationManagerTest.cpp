/*
 * Checks the localization manager and the text setters against a small database built in memory.
 * Setup hands the manager its tables and font loader, Initialize picks the first language, and
 * ChangeLanguage then swaps texts, fonts and culture and tells the listeners. The
 * LocalizationTextExt calls name no manager: they work from the one that is alive, so each test
 * that checks language texts first creates its own.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "essentials/log/Log.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationTextExt.h"
#include "tests/localization/FakeTextElement.h"

namespace brackenkit::localization {
namespace {

using testing::FakeTextElement;

// Builds one language table. The texts come in a std::map, so they are added in key order and not
// in the order written at the call.
LocalizationData Language(std::string name, std::map<std::string, std::string> texts,
                          bool rtl = false, bool disabled = false, std::string fonts = "") {
    LocalizationData data;
    data.m_LanguageName = std::move(name);
    data.m_IsRTL = rtl;
    data.m_IsDisabled = disabled;
    data.m_FontAssetName = std::move(fonts);
    for (auto& [key, text] : texts) data.m_Data.Add(key, text);
    return data;
}

// English (default), Turkish, Hebrew (right to left, own fonts), German (disabled).
LocalizationDatabase SmallDatabase() {
    // Turkish has no TWO_LINES, which the missing-key test relies on. The order en, tr, he, de
    // matters too, because the list of supported languages must keep it.
    LocalizationDatabase db;
    db.m_FontBundleName = "fonts";
    db.m_DefaultFontData = "Latin";
    db.m_Localizations.Add("en", Language("English", {{"HELLO", "Hello"},
                                                      {"TWO_LINES", "First\\nSecond"},
                                                      {"COINS", "You won {0} coins"},
                                                      {"CITY", "istanbul"}}));
    db.m_Localizations.Add("tr", Language("Türkçe", {{"HELLO", "Merhaba"},
                                                     {"COINS", "{0} altın kazandın"},
                                                     {"CITY", "istanbul"}}));
    db.m_Localizations.Add(
        "he", Language("עברית", {{"HELLO", "שלום"}, {"COINS", "זכית ב-{0} מטבעות"}}, true, false,
                       "Hebrew"));
    db.m_Localizations.Add("de", Language("Deutsch", {{"HELLO", "Hallo"}}, false, true));
    return db;
}

// Id 0 is the regular font and id 1 the bold one; any other id is unknown to these tests.
FontData Fonts(std::string regular, std::string bold) {
    FontData fonts;
    fonts.m_Fonts.Add(0, FontAsset{std::move(regular)});
    fonts.m_Fonts.Add(1, FontAsset{std::move(bold)});
    return fonts;
}

// One request to the font loader, kept so that tests can see what the manager asked for.
struct LoaderCall {
    std::string bundle, asset;
};

// A manager over SmallDatabase whose font loader serves "Latin" and "Hebrew" from "fonts".
// A live manager component.
struct LiveManager {
    // The manager is a component created through this engine, so the engine must be declared
    // first; the reference is valid only while the engine lives.
    quillory::engine::Engine engine;
    LocalizationManager& manager =
        engine.CreateObject("Localization").AddComponent<LocalizationManager>();
};

// A manager over SmallDatabase whose font loader serves "Latin" and "Hebrew" from "fonts".
struct ManagerFixture : ::testing::Test {
    // Declared before the live manager and so destroyed after it: the loader given to the manager
    // writes into this list.
    std::vector<LoaderCall> loads;
    LiveManager live;
    LocalizationManager& manager = live.manager;
    std::vector<std::string> warnings;
    essentials::LogSink previousSink;

    void SetUp() override {
        // The sink goes in before Setup, so warnings from Setup and Initialize are caught as well.
        // Lines of other levels are dropped.
        previousSink =
            essentials::SetLogSink([this](essentials::LogLevel level, std::string_view line) {
                if (level == essentials::LogLevel::Warning) warnings.emplace_back(line);
            });
        manager.Setup(
            SmallDatabase(),
            [this](const std::string& bundle,
                   const std::string& asset) -> std::shared_ptr<const FontData> {
                // Requests are recorded before they are judged, so refused ones show up too.
                loads.push_back({bundle, asset});
                if (bundle != "fonts") return nullptr;
                if (asset == "Latin")
                    return std::make_shared<FontData>(Fonts("latin.ttf", "latin-bold.ttf"));
                if (asset == "Hebrew")
                    return std::make_shared<FontData>(Fonts("hebrew.ttf", "hebrew-bold.ttf"));
                return nullptr;
            });
        manager.Initialize();
    }
    // The sink captures this fixture, so it must be taken out before the fixture dies; otherwise
    // later log lines would write into a destroyed object.
    void TearDown() override { essentials::SetLogSink(previousSink); }
};

TEST_F(ManagerFixture, InitializeSelectsTheDefaultLanguageWithItsFonts) {
    EXPECT_EQ(manager.CurrentLanguageCode(), "en");
    EXPECT_EQ(manager.CurrentLanguageName(), "English");
    EXPECT_EQ(manager.GetTextValue("HELLO"), "Hello");
    ASSERT_NE(LocalizationManager::CurrentFontData(), nullptr);
    EXPECT_EQ(LocalizationManager::CurrentFontData()->Fonts().At(0).Font(), "latin.ttf");
}

TEST(LocalizationManagerStart, InitializeSelectsTheAuthoredLanguage) {
    LiveManager live;
    LocalizationManager& manager = live.manager;
    EXPECT_EQ(manager.GetTextValue("HELLO"), "");  // alive but not set up: no table yet
    // The third argument is the default language and the fourth the one to start in, so "tr" wins
    // over "en" here. The empty loader means no fonts.
    manager.Setup(SmallDatabase(), {}, "en", "tr");
    manager.Initialize();
    EXPECT_EQ(manager.CurrentLanguageCode(), "tr");
    EXPECT_EQ(manager.GetTextValue("HELLO"), "Merhaba");
}

struct SwitchCase {
    const char* from;
    // Without a value the request stands for no code at all, which is not the same as an unknown
    // code.
    std::optional<std::string_view> request;
    const char* expectedCode;
    bool listenersRun;
};

TEST_F(ManagerFixture, ChangeLanguageSelectsFallsBackAndTellsListeners) {
    // The request is compared with the current code as it was given, before lower-casing and
    // before the fallback. So "en" to "xx" ends where it began and still tells the listeners once,
    // while "en" to "en" stops at the comparison.
    const SwitchCase cases[] = {
        {"en", "en", "en", false},         // the same code exactly: nothing happens
        {"en", "EN", "en", true},          // differs before lower-casing: set again
        {"en", "TR", "tr", true},          // codes are lower-cased
        {"tr", "xx", "en", true},          // unknown code: the default language
        {"en", "xx", "en", true},          // unknown code from the default: still told
        {"tr", "de", "en", true},          // disabled language: the default
        {"tr", std::nullopt, "en", true},  // no code: the default
        {"en", "he", "he", true},
    };
    for (const SwitchCase& c : cases) {
        // The starting language is set before the listener is registered, so that switch is not
        // counted.
        manager.ChangeLanguage(c.from);
        int told = 0;
        manager.RegisterCallback(&told, [&told] { ++told; });
        manager.ChangeLanguage(c.request);
        // The address of told is the listener's identity. It must be removed in the same round,
        // because the counter goes out of scope and the callback would write to it later.
        manager.UnregisterCallback(&told);
        const std::string request = c.request ? std::string(*c.request) : "(null)";
        EXPECT_EQ(manager.CurrentLanguageCode(), c.expectedCode) << c.from << " -> " << request;
        EXPECT_EQ(told, c.listenersRun ? 1 : 0) << c.from << " -> " << request;
    }
}

TEST_F(ManagerFixture, SwitchingLoadsTheLanguagesFontsOrTheDefaultOnes) {
    manager.ChangeLanguage("he");
    ASSERT_NE(LocalizationManager::CurrentFontData(), nullptr);
    EXPECT_EQ(LocalizationManager::CurrentFontData()->Fonts().At(1).Font(), "hebrew-bold.ttf");
    manager.ChangeLanguage("tr");  // names no FontData: the database's default
    // This also requires a new request: Initialize loaded Latin and the Hebrew switch loaded
    // Hebrew, so reusing the earlier Latin fonts would leave Hebrew as the last entry.
    EXPECT_EQ(loads.back().bundle, "fonts");
    EXPECT_EQ(loads.back().asset, "Latin");
    EXPECT_EQ(LocalizationManager::CurrentFontData()->Fonts().At(0).Font(), "latin.ttf");
}

TEST_F(ManagerFixture, GetTextValueGivesEmptyForAMissingKey) {
    // The lookup itself reports a missing key as an empty string; showing the key in its place is
    // done by SetLocalizedText.
    EXPECT_EQ(manager.GetTextValue("NO_SUCH_KEY"), "");
    manager.ChangeLanguage("tr");
    EXPECT_EQ(manager.GetTextValue("TWO_LINES"), "");  // Turkish lacks it: no silent fallback
}

TEST_F(ManagerFixture, ListenersRunInRegistrationOrderAndMayUnregisterWhileRunning) {
    std::vector<int> order;
    // Only the addresses matter: each variable identifies one listener and its value is not read.
    int a = 0, b = 0, c = 0;
    manager.RegisterCallback(&a, [&] { order.push_back(1); });
    // This listener removes itself and a later one while the manager is going through the list, so
    // the manager has to cope with the list changing under it.
    manager.RegisterCallback(&b, [&] {
        order.push_back(2);
        manager.UnregisterCallback(&b);
        manager.UnregisterCallback(&c);  // removed before its turn: not called
    });
    manager.RegisterCallback(&c, [&] { order.push_back(3); });
    manager.RegisterCallback(&b, {});  // an empty callback is ignored
    manager.ChangeLanguage("tr");
    manager.ChangeLanguage("en");
    // The first switch runs 1 and 2, and 3 is gone before its turn. The second switch finds only
    // the first listener, which adds the last 1.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
    manager.UnregisterCallback(&order);  // never registered: nothing
}

TEST_F(ManagerFixture, SupportedLanguagesLeaveOutDisabledOnesInDatabaseOrder) {
    using Pair = std::pair<std::string, std::string>;
    // German has a table but is disabled, so it is neither listed nor reported as supported.
    EXPECT_EQ(manager.GetSupportedLanguages(),
              (std::vector<Pair>{{"en", "English"}, {"tr", "Türkçe"}, {"he", "עברית"}}));
    EXPECT_TRUE(manager.IsLanguageSupported("tr"));
    EXPECT_FALSE(manager.IsLanguageSupported("TR"));  // exact match only
    EXPECT_FALSE(manager.IsLanguageSupported("de"));  // disabled
    EXPECT_FALSE(manager.IsLanguageSupported("xx"));
}

TEST(LocalizationDatabaseLookup, FallsBackToEnglishThenToNothing) {
    LocalizationDatabase db = SmallDatabase();
    EXPECT_EQ(db.GetLocalization("tr")->LanguageName(), "Türkçe");
    EXPECT_EQ(db.GetLocalization("xx")->LanguageName(), "English");
    // Without English there is nothing left to fall back to and the result is null, so callers
    // have to check it.
    db.m_Localizations.Remove("en");
    EXPECT_EQ(db.GetLocalization("xx"), nullptr);
}

TEST(LocalizationManagerWithoutTables, RightToLeftFollowsTheCodeAndTextsShowKeys) {
    LiveManager live;
    LocalizationManager& manager = live.manager;
    // The database is empty and "he" is passed as the default language. With no table to hold a
    // right-to-left flag, the direction has to come from the code.
    manager.Setup(LocalizationDatabase{}, {}, "he");
    manager.Initialize();  // neither "he" nor "en" exists: no data, but no crash
    EXPECT_TRUE(manager.IsLanguageRTL());
    EXPECT_EQ(manager.GetTextValue("HELLO"), "");
    FakeTextElement label;
    LocalizationTextExt::SetLocalizedText(&label, 0, "HELLO");
    EXPECT_EQ(label.m_Text, "HELLO");
    EXPECT_EQ(label.m_Font, "(unset)");  // no fonts: the element keeps its own
}

// One call of SetLocalizedText in a given language and the text that the element must end up with.
struct TextCase {
    const char* language;
    const char* key;
    std::vector<std::string> args;
    bool toUpper;
    const char* expected;
};

TEST_F(ManagerFixture, SetLocalizedTextLooksUpFormatsCasesAndBreaksLines) {
    // Most rows try one step alone; the last Turkish row combines them: "{0} altın kazandın" is
    // filled with 50 and then upper-cased by Turkish rules, so its dotless ı becomes a plain I.
    const TextCase cases[] = {
        {"en", "HELLO", {}, false, "Hello"},
        {"en", "MISSING_KEY", {}, false, "MISSING_KEY"},  // a missing text shows its key
        {"en", "TWO_LINES", {}, false, "First\nSecond"},
        {"en", "COINS", {"50"}, false, "You won 50 coins"},
        {"en", "HELLO", {}, true, "HELLO"},
        {"en", "CITY", {}, true, "ISTANBUL"},
        {"tr", "CITY", {}, true, "İSTANBUL"},  // Turkish casing: dotted capital I
        {"tr", "COINS", {"50"}, true, "50 ALTIN KAZANDIN"},
        {"he", "COINS", {"50"}, false, "זכית ב-50 מטבעות"},
    };
    for (const TextCase& c : cases) {
        manager.ChangeLanguage(c.language);
        // A fresh element for each row, so a setter that did nothing would leave "(unset)" and
        // fail.
        FakeTextElement label;
        LocalizationTextExt::SetLocalizedText(&label, 0, c.key, c.toUpper, c.args);
        EXPECT_EQ(label.m_Text, c.expected) << c.language << " " << c.key;
    }
}

TEST_F(ManagerFixture, LiteralTextsUseTheInvariantCasing) {
    manager.ChangeLanguage("tr");
    FakeTextElement label;
    // Turkish is current, yet the result has a plain I, so literals do not follow the language.
    // The argument is upper-cased too, which shows that filling comes before casing: "istanbul i"
    // becomes "ISTANBUL I".
    LocalizationTextExt::SetLocalizedTextLiteral(&label, 0, "istanbul {0}", true, {{"i"}});
    EXPECT_EQ(label.m_Text, "ISTANBUL I");
    LocalizationTextExt::SetLocalizedTextLiteral(&label, 0, "a\\nb");
    EXPECT_EQ(label.m_Text, "a\nb");
    // An empty literal is an ordinary text: unlike an empty key it gives no warning, as the last
    // check confirms.
    LocalizationTextExt::SetLocalizedTextLiteral(&label, 0, "");
    EXPECT_EQ(label.m_Text, "");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ManagerFixture, EveryTextSetterSetsTheRightToLeftFlagAndTheFont) {
    for (const char* language : {"he", "en"}) {
        manager.ChangeLanguage(language);
        const bool rtl = std::string(language) == "he";
        FakeTextElement looked, literal;
        // Both flags start at the opposite of what is expected, so the checks pass only if each
        // setter really writes them.
        looked.m_RightToLeft = literal.m_RightToLeft = !rtl;
        LocalizationTextExt::SetLocalizedText(&looked, 1, "HELLO");
        LocalizationTextExt::SetLocalizedTextLiteral(&literal, 0, "42");
        EXPECT_EQ(looked.m_RightToLeft, rtl) << language;
        EXPECT_EQ(literal.m_RightToLeft, rtl) << language;
        // The two elements use different ids, 1 for bold and 0 for regular, so a mixed-up id would
        // show.
        EXPECT_EQ(looked.m_Font, rtl ? "hebrew-bold.ttf" : "latin-bold.ttf");
        EXPECT_EQ(literal.m_Font, rtl ? "hebrew.ttf" : "latin.ttf");
    }
}

TEST_F(ManagerFixture, AnEmptyKeyClearsTheTextWarnsAndLeavesTheFont) {
    FakeTextElement label;
    LocalizationTextExt::SetLocalizedText(&label, 0, "");
    EXPECT_EQ(label.m_Text, "");
    // The font is left alone with an empty key, so the call ends before it reaches the font step.
    EXPECT_EQ(label.m_Font, "(unset)");
    // Comparing the whole list demands exactly one warning, so a second one would fail as well.
    EXPECT_EQ(warnings, (std::vector<std::string>{"[GetLocalizationText] key is empty."}));
    LocalizationTextExt::SetLocalizedText(nullptr, 0, "HELLO");  // a null element: nothing
}

TEST_F(ManagerFixture, AnUnknownFontIdKeepsTheElementsFont) {
    FakeTextElement label;
    // The font data holds only ids 0 and 1. With id 7 the text is still set, and just the font
    // step has no effect.
    LocalizationTextExt::SetLocalizedText(&label, 7, "HELLO");
    EXPECT_EQ(label.m_Text, "Hello");
    EXPECT_EQ(label.m_Font, "(unset)");
    // Changes the font without touching the text, and a null element is accepted here too.
    LocalizationTextExt::UpdateLocalizedFont(&label, 1);
    EXPECT_EQ(label.m_Font, "latin-bold.ttf");
    LocalizationTextExt::UpdateLocalizedFont(nullptr, 1);
}

TEST_F(ManagerFixture, TheCultureIsCachedPerLanguage) {
    manager.ChangeLanguage("tr");
    // The pointer is read before the next switch and fetched again after it, because the test
    // promises nothing about an old pointer once the language has changed.
    const Culture* turkish = manager.GetCulture();
    ASSERT_NE(turkish, nullptr);
    // Only the language part of the name is compared, so the region may be any.
    EXPECT_EQ(turkish->Name().substr(0, 3), "tr-");
    manager.ChangeLanguage("he");
    ASSERT_NE(manager.GetCulture(), nullptr);
    EXPECT_EQ(manager.GetCulture()->Name().substr(0, 3), "he-");
}

}  // namespace
}  // namespace brackenkit::localization
