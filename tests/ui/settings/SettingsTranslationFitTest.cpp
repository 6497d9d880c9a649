// Every text of the settings and the language list fits its place in every language the game
// ships, on the screen shapes of the three ratio classes upright and turned.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>
#include <vector>

#include "SettingsScreens.h"
#include "tests/ui/screens/LanguagesAndShapes.h"
#include "tests/ui/screens/ScreenTexts.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {
namespace {

using Language = testing::ShippedLanguage;
constexpr const auto& kLanguages = testing::kShippedLanguages;

using Shape = testing::ScreenShape;
constexpr const auto& kShapes = testing::kScreenShapes;

class SettingsTranslationFit : public testing::SettingsScreens,
                               public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void TearDown() override {
        testing::SettingsScreens::TearDown();
        testing::ResetFonts();
    }
    std::vector<std::string> Misfits() {
        return testing::ShownWindowMisfits(*m_Screens, *m_Measure);
    }
};

TEST_P(SettingsTranslationFit, EveryTextOfTheSettingsAndTheLanguageListFitsItsPlace) {
    const auto [languageIndex, shapeIndex] = GetParam();
    const Language& language = kLanguages[languageIndex];
    const Shape& shape = kShapes[shapeIndex];
    const testing::Texts texts = testing::ShippedTexts(language.code);
    ASSERT_TRUE(texts.contains("SHOW_MOVES")) << "no settings texts for " << language.code;
    ui::SetDefaultFontPath(language.regular);
    screens::SetBoldFontPath(language.bold);
    testing::UseTexts(texts);
    Start(shape.width, shape.height, true);
    m_Run->Dispatch(ChangeLanguageEvent(language.code));

    ASSERT_NE(OpenSettings(), nullptr);
    std::vector<std::string> misfits = Misfits();
    EXPECT_TRUE(misfits.empty()) << language.code << ", " << shape.name
                                 << ", settings: " << ::testing::PrintToString(misfits);
    m_Run->CloseScreens();
    ASSERT_NE(OpenLanguages(), nullptr);
    misfits = Misfits();
    EXPECT_TRUE(misfits.empty()) << language.code << ", " << shape.name
                                 << ", languages: " << ::testing::PrintToString(misfits);
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndShapes, SettingsTranslationFit,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kLanguages))),
                       ::testing::Range(0, static_cast<int>(std::size(kShapes)))),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
        std::string name = std::string(kLanguages[std::get<0>(info.param)].code) + "_" +
                           kShapes[std::get<1>(info.param)].name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace quillory::lindrel
