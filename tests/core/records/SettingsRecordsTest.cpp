/*
 * Checks how the settings and device records start, what they keep and when they write. ConfigData
 * works out first-start values from the start values and the device language, and leaves the disk
 * alone until a setter saves. DeviceData compares a stored version in Init and resets and writes
 * the record when it differs. Each test has a DataFolder of its own, which must exist before a
 * record is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/constants/CoreConstants.h"
#include "core/records/ConfigData.h"
#include "core/records/DeviceData.h"
#include "tests/core/records/RecordsTestSupport.h"

namespace quillory::lindrel {
namespace {

using testing::DataFolder;
using testing::FakeStartValues;

TEST(ConfigDataLanguageTest, DeviceCodesMapToInterfaceLanguages) {
    // Stands in for the list of translated languages. It knows lower-case codes only, so "DE" can
    // match just because the code is lowered first.
    const ConfigData::LanguageSupport knows = [](std::string_view code) {
        return code == "en" || code == "de" || code == "pt" || code == "pt-br" || code == "zh-hans";
    };
    struct Case {
        const char* device;
        const char* expected;
    };
    // An exact match wins, as with "pt-br"; otherwise the region is dropped, so "pt-PT" gives
    // "pt". Chinese goes to "zh-hans" whatever the region, and an empty or unsupported code falls
    // back to "en".
    const std::vector<Case> cases = {
        {"de", "de"},       {"DE", "de"}, {"zh", "zh-hans"}, {"zh-TW", "zh-hans"}, {"pt-PT", "pt"},
        {"pt-br", "pt-br"}, {"", "en"},   {"xx", "en"},      {"fr", "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfigData::InterfaceLanguageFor(c.device, knows), c.expected) << c.device;
    EXPECT_EQ(ConfigData::InterfaceLanguageFor("fr", {}), "fr") << "no check without a list";
}

class ConfigDataTest : public ::testing::Test {
protected:
    ConfigData Load() { return ConfigData::Load(Constants::ConfigData); }
    DataFolder folder;
    FakeStartValues start;
};

TEST_F(ConfigDataTest, FirstStartSettingsAreWorkedOutButNotWritten) {
    // Before Initialize the record holds plain defaults, which are not the first-start settings:
    // TapToMove is off here and on afterwards.
    ConfigData fresh = Load();
    EXPECT_TRUE(fresh.Sound());
    EXPECT_TRUE(fresh.AutoComplete());
    EXPECT_FALSE(fresh.TapToMove());

    fresh.Initialize(start, "de-AT");
    // The device code is lowered but keeps its region; it is not narrowed to an interface language
    // at this point.
    EXPECT_EQ(fresh.CurLanguageISO(), "de-at");
    EXPECT_EQ(fresh.CurBGTheme(), "bg_1");
    EXPECT_EQ(fresh.CurFrontCardTheme(), "ft_6");
    EXPECT_EQ(fresh.CurBackCardTheme(), "bc_25");
    EXPECT_TRUE(fresh.Sound());
    EXPECT_FALSE(fresh.Music());
    EXPECT_TRUE(fresh.TapToMove());
    EXPECT_TRUE(fresh.Moves());
    EXPECT_TRUE(fresh.Unrestricted());
    EXPECT_TRUE(fresh.HighlightCards());
    EXPECT_TRUE(fresh.AutoHint());
    EXPECT_EQ(fresh.DealSuitType(), DealSuitType::One);
    EXPECT_TRUE(fresh.Initialized());
    // Comes last, so that it also covers Initialize and the getters: none of them may create the
    // file.
    EXPECT_FALSE(folder.Exists(std::string(Constants::ConfigData)));
}

TEST_F(ConfigDataTest, OnceASetterHasSavedLaterStartsKeepThePlayersSettings) {
    {
        ConfigData config = Load();
        config.Initialize(start, "en");
        config.SetAutoHint(false);
        config.SetDealSuitType(DealSuitType::Four);
        config.SetBgTheme("bg_7");
    }
    // A different start background and device language would show up below if Initialize worked
    // the settings out again. "en" was never passed to a setter, so its return shows that a save
    // writes the whole record.
    start.background = "bg_99";
    ConfigData config = Load();
    config.Initialize(start, "de");
    EXPECT_EQ(config.CurLanguageISO(), "en");
    EXPECT_EQ(config.CurBGTheme(), "bg_7");
    EXPECT_FALSE(config.AutoHint());
    EXPECT_EQ(config.DealSuitType(), DealSuitType::Four);
}

TEST_F(ConfigDataTest, EverySetterSaves) {
    ConfigData config = Load();
    // Each value set below differs from the one Initialize gives, so a value that was not stored
    // would be noticed after the load.
    config.Initialize(start, "en");
    config.SetLanguage("he");
    config.SetMusic(true);
    config.SetSounds(false);
    config.SetThemeFront("ft_2");
    config.SetThemeBack("bc_6");
    config.SetMoves(false);
    config.SetUnrestricted(false);
    config.SetHighlightCards(false);
    config.SetTapToMove(false);

    // Read without Initialize, so the values come from the file alone.
    const ConfigData back = Load();
    EXPECT_EQ(back.CurLanguageISO(), "he");
    EXPECT_TRUE(back.Music());
    EXPECT_FALSE(back.Sound());
    EXPECT_EQ(back.CurFrontCardTheme(), "ft_2");
    EXPECT_EQ(back.CurBackCardTheme(), "bc_6");
    EXPECT_FALSE(back.Moves());
    EXPECT_FALSE(back.Unrestricted());
    EXPECT_FALSE(back.HighlightCards());
    EXPECT_FALSE(back.TapToMove());
    EXPECT_TRUE(back.Initialized());
}

TEST(DeviceDataTest, VersionCheckResetsOnlyOtherVersions) {
    struct Case {
        const char* stored;  // file content, or null for none
        OrientationType expected;
        bool writes;
        // What a new record starts with: Portrait on a phone, Auto on a desktop.
        OrientationType first = OrientationType::Portrait;
    };
    constexpr auto Desktop = OrientationType::Auto;
    // Version 3 is current. A missing file or version 2 takes the starting orientation and is
    // written; a version 3 record keeps its own and is not. With version 2 and a stored 1, a phone
    // ends at Portrait and a desktop at Auto, so the stored Landscape is ignored in both.
    const std::vector<Case> cases = {
        {nullptr, OrientationType::Portrait, true},
        {R"({"_Orientation":1,"_Version":2})", OrientationType::Portrait, true},
        {R"({"_Orientation":1,"_Version":3})", OrientationType::Landscape, false},
        {R"({"_Orientation":0,"_Version":3})", OrientationType::Auto, false},
        {nullptr, OrientationType::Auto, true, Desktop},
        {R"({"_Orientation":1,"_Version":2})", OrientationType::Auto, true, Desktop},
        // Earlier desktop builds started every record at Portrait and wrote it as this
        // version, just as a player's own choice of Portrait is written: the two cannot be
        // told apart, so the setting stays the player's.
        {R"({"_Orientation":2,"_Version":3})", OrientationType::Portrait, false, Desktop},
    };
    for (const Case& c : cases) {
        DataFolder folder;
        const std::string name(Constants::DeviceData);
        if (c.stored) folder.WriteJson(name, c.stored);
        DeviceData data = DeviceData::Load(name);
        // The file is removed once it has been read, so that finding one after Init can only mean
        // that Init wrote it.
        if (c.stored) folder.Remove(name);
        data.Init(c.first);
        EXPECT_EQ(data.Orientation(), c.expected) << (c.stored ? c.stored : "no file");
        EXPECT_EQ(data.StoredVersion(), 3);
        EXPECT_EQ(folder.Exists(name), c.writes) << (c.stored ? c.stored : "no file");
    }
}

TEST(DeviceDataTest, OrientationChangesAreSaved) {
    DataFolder folder;
    DeviceData data = DeviceData::Load(Constants::DeviceData);
    // Brings the record to the current version before the change is saved. The second Init then
    // finds a matching version and leaves Landscape in place instead of resetting it.
    data.Init();
    data.SetOrientation(OrientationType::Landscape);
    DeviceData back = DeviceData::Load(Constants::DeviceData);
    back.Init();
    EXPECT_EQ(back.Orientation(), OrientationType::Landscape);
}

}  // namespace
}  // namespace quillory::lindrel
