// How the themes screen looks with its thumbnails and that its texts fit: committed images in
// both orientations of the three ratio classes, and every shipped language on every shape.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "core/images/ImageProvider.h"
#include "core/store/LindrelStore.h"
#include "interface/manager/UIConstants.h"
#include "tests/ui/screens/GoldenImage.h"
#include "tests/ui/screens/LanguagesAndShapes.h"
#include "tests/ui/screens/ScreenTexts.h"
#include "tests/ui/screens/StoreScreens.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/WindowView.h"
#include "ui/themes/UIThemesScreen.h"

namespace quillory::lindrel {
namespace {

using testing::kScreenShapes;
using testing::kShippedLanguages;

class ThemesScreen : public testing::StoreScreens {
protected:
    void RegisterMoreScreens(engine::Engine& engine) override {
        RegisterThemesScreen(engine, m_Run->screenEnv);
    }
    void TearDown() override {
        testing::StoreScreens::TearDown();
        m_Images.reset();
        testing::ResetFonts();
    }
    // The themes screen of a player who bought one background, its thumbnails made.
    UIThemesContent* Open() {
        m_Images = std::make_unique<ImageProvider>(m_Renderer.get());
        m_Run->screenEnv.Images = m_Images.get();
        m_Run->store->GetUserData().UnlockTheme("bg_6");
        m_Run->ui->QueuePush(ScreenIDs::ThemesID, nullptr, std::string(Constants::ThemesScreen));
        RunFor(0.6);
        auto* screen = dynamic_cast<UIThemesScreen*>(m_Run->ui->GetTopScreen());
        UIThemesContent* content = screen != nullptr ? screen->Content() : nullptr;
        // The thumbnails are decoded in real time while these frames take almost none.
        for (int i = 0; content != nullptr && content->ThumbnailsPending() && i < 5000; ++i) {
            RunFor(1.0 / 30.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return content;
    }

    std::unique_ptr<ImageProvider> m_Images;
};

class ThemesGolden : public ThemesScreen, public ::testing::WithParamInterface<int> {};

TEST_P(ThemesGolden, MatchesTheCommittedImages) {
    testing::UseGoldenFonts();
    testing::UseTexts(testing::ShippedTexts("en"));
    const testing::ScreenShape& shape = kScreenShapes[GetParam()];
    // Half the phone's size, as the other committed screens.
    Start(shape.width / 2, shape.height / 2, true);
    UIThemesContent* content = Open();
    ASSERT_NE(content, nullptr);
    ASSERT_FALSE(content->ThumbnailsPending());
    const std::string name = "themes_" + testing::NamePart(shape.name);
    testing::ExpectMatchesGolden(Render(), name);
    // Half way down the list: the card fronts.
    content->List().SetOffset(content->List().MaxOffset() / 2);
    RunFor(0.1);
    testing::ExpectMatchesGolden(Render(), name + "_middle");
    // The end of the list: the card backs.
    content->List().SetOffset(content->List().MaxOffset());
    RunFor(0.1);
    testing::ExpectMatchesGolden(Render(), name + "_end");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ThemesGolden, ::testing::Range(0, testing::kScreenShapeCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return testing::NamePart(kScreenShapes[info.param].name);
                         });

class ThemesFit : public ThemesScreen,
                  public ::testing::WithParamInterface<std::tuple<int, int>> {};

// Every text of the screen fits its place in every language the game ships, on every screen
// shape, and the window stays on the screen.
TEST_P(ThemesFit, EveryTextFitsItsPlace) {
    const auto [languageIndex, shapeIndex] = GetParam();
    const testing::ShippedLanguage& language = kShippedLanguages[languageIndex];
    const testing::ScreenShape& shape = kScreenShapes[shapeIndex];
    const testing::Texts texts = testing::ShippedTexts(language.code);
    ASSERT_FALSE(texts.empty()) << "no table for " << language.code;
    ui::SetDefaultFontPath(language.regular);
    screens::SetBoldFontPath(language.bold);
    testing::UseTexts(texts);
    Start(shape.width, shape.height, true);
    ASSERT_NE(Open(), nullptr);
    const std::vector<std::string> misfits = testing::ShownWindowMisfits(*m_Screens, *m_Measure);
    EXPECT_TRUE(misfits.empty()) << language.code << ", " << shape.name << ": "
                                 << ::testing::PrintToString(misfits);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndShapes, ThemesFit,
                         ::testing::Combine(::testing::Range(0, testing::kShippedLanguageCount),
                                            ::testing::Range(0, testing::kScreenShapeCount)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return testing::NamePart(
                                 std::string(kShippedLanguages[std::get<0>(info.param)].code) +
                                 "_" + kScreenShapes[std::get<1>(info.param)].name);
                         });

}  // namespace
}  // namespace quillory::lindrel
