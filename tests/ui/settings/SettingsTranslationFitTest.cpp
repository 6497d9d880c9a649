// Every text of the settings and the language list fits its place, clear of its choice's
// selection dot, in every language the game ships, on the screen shapes of the three ratio
// classes upright and turned and on the small desktop windows of 4:3.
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
#include "ui/settings/UISelectionButton.h"

namespace quillory::lindrel {
namespace {

using Language = testing::ShippedLanguage;
constexpr const auto& kLanguages = testing::kShippedLanguages;

using Shape = testing::ScreenShape;
// The phone shapes, and after them the small 4:3 desktop windows, where the readable size that
// text keeps leaves the choices least room.
constexpr Shape kWindows[] = {{"window 800x600", 800, 600}, {"window 1024x768", 1024, 768}};
constexpr int kShapeCount = testing::kScreenShapeCount + static_cast<int>(std::size(kWindows));
const Shape& ShapeAt(int i) {
    return i < testing::kScreenShapeCount ? testing::kScreenShapes[i]
                                          : kWindows[i - testing::kScreenShapeCount];
}

class SettingsTranslationFit : public testing::SettingsScreens,
                               public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void TearDown() override {
        testing::SettingsScreens::TearDown();
        testing::ResetFonts();
    }
    // With the mark of every choice shown, so that each choice's text is held against its dot.
    std::vector<std::string> Misfits() {
        for (WindowView* view : m_Screens->Shown()) MarkEveryChoice(view->GetCanvas().Root());
        return testing::ShownWindowMisfits(*m_Screens, *m_Measure);
    }
    static void MarkEveryChoice(ui::Element& e) {
        if (auto* choice = dynamic_cast<UISelectionButton*>(&e)) choice->SetData(true);
        for (const auto& child : e.Children()) MarkEveryChoice(*child);
    }
};

TEST_P(SettingsTranslationFit, EveryTextOfTheSettingsAndTheLanguageListFitsItsPlace) {
    const auto [languageIndex, shapeIndex] = GetParam();
    const Language& language = kLanguages[languageIndex];
    const Shape& shape = ShapeAt(shapeIndex);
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
                       ::testing::Range(0, kShapeCount)),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
        std::string name = std::string(kLanguages[std::get<0>(info.param)].code) + "_" +
                           ShapeAt(std::get<1>(info.param)).name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace quillory::lindrel
