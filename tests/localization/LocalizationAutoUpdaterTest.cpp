/*
 * Checks that the updater components keep the text element on their object in step with the
 * current language. A test sets the keys, and the first driver step makes the updater write its
 * text. After that ChangeLanguage reaches the updater directly, until its object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "localization/LocalizationAutoUpdater.h"
#include "localization/LocalizationManager.h"
#include "tests/localization/FakeTextElement.h"

namespace brackenkit::localization {
namespace {

using testing::FakeTextElement;

// Spanish has no DAY, which the composite test needs for its missing text.
LocalizationDatabase TwoLanguages() {
    LocalizationDatabase db;
    LocalizationData en, es;
    en.m_Data.Add("PLAY", "Play");
    en.m_Data.Add("DAY", "Day");
    es.m_Data.Add("PLAY", "Jugar");
    db.m_Localizations.Add("en", en);
    db.m_Localizations.Add("es", es);
    return db;
}

struct UpdaterFixture : ::testing::Test {
    quillory::engine::Engine engine;
    // Declaration order matters: the driver and the manager both refer to the engine, so it has to
    // be built before them and destroyed after them.
    quillory::engine::HeadlessDriver driver{engine};
    LocalizationManager& manager =
        engine.CreateObject("Localization").AddComponent<LocalizationManager>();
    void SetUp() override {
        manager.Setup(TwoLanguages(), {});
        manager.Initialize();
    }
};

TEST_F(UpdaterFixture, FollowsLanguageSwitchesUntilDestroyed) {
    auto& object = engine.CreateObject("label");
    auto& label = object.AddComponent<FakeTextElement>();
    auto& updater = object.AddComponent<LocalizationAutoUpdater>();
    // The key is set before the first step, because that step already shows the text.
    updater.m_Key = "PLAY";
    driver.Step(1.0 / 60);
    EXPECT_EQ(label.m_Text, "Play");
    manager.ChangeLanguage("es");
    // No step lies between the switch and this check, so the text must change within
    // ChangeLanguage itself.
    EXPECT_EQ(label.m_Text, "Jugar");
    object.Destroy();
    // This step lets the engine finish the destruction. Neither label nor updater may be touched
    // afterwards, so the last switch passes simply by not failing.
    driver.Step(1.0 / 60);
    manager.ChangeLanguage("en");  // the destroyed updater is no longer told
}

TEST_F(UpdaterFixture, PlatformKeysAreSkippedOffMobileAndUsedOnAndroid) {
    auto& object = engine.CreateObject("label");
    auto& label = object.AddComponent<FakeTextElement>();
    auto& updater = object.AddComponent<LocalizationAutoUpdater>();
    updater.m_Key = "PLAY";
    // With this flag the plain key no longer counts: off mobile the label stays untouched although
    // PLAY has a text.
    updater.m_UniquePlatform = true;
    updater.m_AndroidKey = "DAY";
    driver.Step(1.0 / 60);
    EXPECT_EQ(label.m_Text, "(unset)");
    // Setting the platform by hand runs the Android choice on any machine, and SetText applies it
    // without a language switch.
    updater.m_Platform = KeyPlatform::Android;
    updater.SetText();
    EXPECT_EQ(label.m_Text, "Day");
}

TEST_F(UpdaterFixture, CompositeUpdaterCombinesTextsAndLeavesMissingOnesEmpty) {
    auto& object = engine.CreateObject("label");
    auto& label = object.AddComponent<FakeTextElement>();
    auto& updater = object.AddComponent<LocalizationCompositeAutoUpdater>();
    // Texts fill the placeholders in list order. In Spanish {0} is "Jugar" and {1} is empty, so
    // the separator stays and the result ends in a space.
    updater.m_KeyList = {"PLAY", "DAY"};
    updater.m_Format = "{0} - {1}";
    driver.Step(1.0 / 60);
    EXPECT_EQ(label.m_Text, "Play - Day");
    manager.ChangeLanguage("es");  // Spanish lacks DAY: empty, not the key
    EXPECT_EQ(label.m_Text, "Jugar - ");
}

}  // namespace
}  // namespace brackenkit::localization
