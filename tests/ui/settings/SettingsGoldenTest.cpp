// The settings and the language list as the committed images show them, on the screen shapes of
// the three ratio classes upright and turned, and the settings in Hebrew, mirrored.
#include <gtest/gtest.h>

#include <string>

#include "SettingsScreens.h"
#include "tests/interface/layer/TwoLanguages.h"
#include "tests/ui/screens/GoldenImage.h"
#include "tests/ui/screens/ScreenTexts.h"

namespace quillory::lindrel {
namespace {

struct Shape {
    const char* name;
    int width, height;
};
// A test's parameter is an index into this table, and the name becomes the end of the image name,
// as in "settings_portrait_3x4". A shape added here also needs a wider range in the instantiation
// below and its own images.
constexpr Shape kShapes[] = {
    {"portrait_3x4", 540, 720},  {"portrait_9x16", 540, 960},  {"portrait_9x20", 540, 1200},
    {"landscape_4x3", 720, 540}, {"landscape_16x9", 960, 540}, {"landscape_20x9", 1200, 540},
};

class SettingsGolden : public testing::SettingsScreens, public ::testing::WithParamInterface<int> {
protected:
    // Start is left to the tests, because each picks its texts and screen size first.
    void SetUp() override { testing::UseGoldenFonts(); }
    void TearDown() override {
        // The run is taken down while the golden fonts are still in place; they are reset after
        // it.
        testing::SettingsScreens::TearDown();
        testing::ResetFonts();
    }
    const Shape& TheShape() const { return kShapes[GetParam()]; }
};

TEST_P(SettingsGolden, TheSettingsMatchTheCommittedImage) {
    testing::UseTexts(testing::ShippedTexts("en"));
    Start(TheShape().width, TheShape().height, true);
    if (TheShape().width > TheShape().height)
        m_Orientation.SetOrientation(OrientationType::Landscape);
    // A mix of switches off and on, so the picture shows both looks.
    m_Run->Dispatch(ChangeMusicEvent(false));
    // Sent before the screen opens, so that it is drawn with these values from the start.
    m_Run->Dispatch(ChangeAutoHintSettingEvent(false));
    m_Run->Dispatch(ChangeDealSuitType(DealSuitType::Two));
    ASSERT_NE(OpenSettings(), nullptr);
    testing::ExpectMatchesGolden(Render(), std::string("settings_") + TheShape().name);
}

TEST_P(SettingsGolden, TheLanguageListMatchesTheCommittedImage) {
    testing::UseTexts(testing::ShippedTexts("en"));
    Start(TheShape().width, TheShape().height, true);
    ASSERT_NE(OpenLanguages(), nullptr);
    testing::ExpectMatchesGolden(Render(), std::string("language_") + TheShape().name);
}

// The end of Range is not included, so this gives 0 to 5, one index for each of the six shapes.
INSTANTIATE_TEST_SUITE_P(Shapes, SettingsGolden, ::testing::Range(0, 6));

// The parameter says whether the screen is landscape: true gives 960 x 540, false 540 x 960.
class SettingsGoldenHebrew : public testing::SettingsScreens,
                             public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { testing::UseGoldenFonts(); }
    void TearDown() override {
        testing::SettingsScreens::TearDown();
        testing::ResetFonts();
    }
};

TEST_P(SettingsGoldenHebrew, TheSettingsInHebrewMatchTheCommittedImage) {
    const bool landscape = GetParam();
    testing::UseTexts(testing::ShippedTexts("he"));
    Start(landscape ? 960 : 540, landscape ? 540 : 960, true);
    // Has to follow Start, as the languages are added to the engine of the run it creates.
    ui::testing::AddEnglishAndHebrew(m_Run->engine).ChangeLanguage("he");
    m_Run->Dispatch(ChangeMusicEvent(false));
    ASSERT_NE(OpenSettings(), nullptr);
    // Checked before the image, so a layout that failed to mirror is reported as such and not as a
    // mere picture difference.
    ASSERT_TRUE(m_Screens->Mirrored());
    testing::ExpectMatchesGolden(Render(),
                                 landscape ? "settings_rtl_landscape" : "settings_rtl_portrait");
}

INSTANTIATE_TEST_SUITE_P(Orientations, SettingsGoldenHebrew, ::testing::Bool());

}  // namespace
}  // namespace quillory::lindrel
