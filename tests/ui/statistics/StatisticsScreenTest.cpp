// How the statistics screen looks and that its texts fit: committed images in both
// orientations of the three ratio classes, and every shipped language on every shape.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/records/StatisticsData.h"
#include "core/store/LindrelStore.h"
#include "interface/manager/UIConstants.h"
#include "tests/ui/screens/GoldenImage.h"
#include "tests/ui/screens/LanguagesAndShapes.h"
#include "tests/ui/screens/ScreenTexts.h"
#include "tests/ui/screens/StoreScreens.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/WindowView.h"
#include "ui/statistics/UIStatisticsScreen.h"

namespace quillory::lindrel {
namespace {

using testing::kScreenShapes;
using testing::kShippedLanguages;

// Fills the store with fixed game figures, opens the statistics screen on them, and checks it
// against committed images and for texts that do not fit. OpenWithGames is the common path of both
// suites: it writes the figures, queues the screen, runs frames and returns the content. Fonts and
// texts must be chosen first, then Start called, since OpenWithGames works on the running m_Run
// and its store.
class StatisticsScreen : public testing::StoreScreens {
protected:
    void RegisterMoreScreens(engine::Engine& engine) override {
        RegisterStatisticsScreen(engine, m_Run->screenEnv);
    }
    // The chosen fonts are not held by the fixture, so without the reset they would carry over
    // into the next test.
    void TearDown() override {
        testing::StoreScreens::TearDown();
        testing::ResetFonts();
    }
    // A player with games of every suit count, some of them long, and the level they gave.
    UIStatisticsContent* OpenWithGames() {
        // The figures go into the store before the screen is pushed, so it opens with them already
        // in place.
        StatisticsData& stats = m_Run->store->MutableStatsData();
        // The first two values are games won and lost, and the last is the average time in
        // seconds. The large numbers also give the tiles long texts to fit.
        stats.SetOneSuit({128, 37, 254, 15240, 1401});
        stats.SetTwoSuit({31, 96, 612, 9880, 488});
        // Twelve losses and no win cover a zero ratio for a suit count that has been played.
        stats.SetFourSuit({0, 12, 0, 0, 0});
        stats.SetDailiesCompleted(14);
        // 159 is the sum of the wins set above: 128 + 31 + 0.
        m_Run->store->GetUserData().UpdateXP(159);
        m_Run->ui->QueuePush(ScreenIDs::StatisticsID, nullptr,
                             std::string(Constants::StatisticsScreen));
        RunFor(0.6);
        auto* screen = dynamic_cast<UIStatisticsScreen*>(m_Run->ui->GetTopScreen());
        // Null when another screen, or none, is on top; callers assert on it before using the
        // content.
        return screen != nullptr ? screen->Content() : nullptr;
    }
};

class StatisticsGolden : public StatisticsScreen, public ::testing::WithParamInterface<int> {};

TEST_P(StatisticsGolden, MatchesTheCommittedImage) {
    testing::UseGoldenFonts();
    testing::UseTexts(testing::ShippedTexts("en"));
    const testing::ScreenShape& shape = kScreenShapes[GetParam()];
    // Half the phone's size, as the other committed screens.
    Start(shape.width / 2, shape.height / 2, true);
    UIStatisticsContent* content = OpenWithGames();
    ASSERT_NE(content, nullptr);
    // 128 wins of 128 + 37 = 165 games is 0.77575..., shown rounded to two decimals as 77.58%.
    EXPECT_EQ(content->Suit(0).WinRatio->Value().Text(), "128 (77.58%)");
    // 1401 seconds is 23 * 60 + 21, so minutes and seconds read 23:21.
    EXPECT_EQ(content->Suit(0).AvgTime->Value().Text(), "23:21");
    EXPECT_EQ(content->Suit(2).WinRatio->Value().Text(), "0 (0.00%)");
    // The image name comes from the shape's name, so renaming a shape also means renaming its
    // committed image.
    testing::ExpectMatchesGolden(Render(), "statistics_" + testing::NamePart(shape.name));
}

// The parameter is an index into kScreenShapes, and the generator turns it into a readable test
// name.
INSTANTIATE_TEST_SUITE_P(Shapes, StatisticsGolden, ::testing::Range(0, testing::kScreenShapeCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return testing::NamePart(kScreenShapes[info.param].name);
                         });

class StatisticsFit : public StatisticsScreen,
                      public ::testing::WithParamInterface<std::tuple<int, int>> {};

// Every text of the screen, and of its reset question over it, fits its place in every
// language the game ships, on every screen shape, and the window stays on the screen.
TEST_P(StatisticsFit, EveryTextFitsItsPlace) {
    // Language first, then shape, as in the Combine call below.
    const auto [languageIndex, shapeIndex] = GetParam();
    const testing::ShippedLanguage& language = kShippedLanguages[languageIndex];
    const testing::ScreenShape& shape = kScreenShapes[shapeIndex];
    const testing::Texts texts = testing::ShippedTexts(language.code);
    ASSERT_FALSE(texts.empty()) << "no table for " << language.code;
    // Fonts follow the language, because the width of a text depends on the font that draws it.
    ui::SetDefaultFontPath(language.regular);
    screens::SetBoldFontPath(language.bold);
    testing::UseTexts(texts);
    Start(shape.width, shape.height, true);
    UIStatisticsContent* content = OpenWithGames();
    ASSERT_NE(content, nullptr);
    // The order matters: the plain screen is measured first, then the reset question is opened
    // over the same screen, which is not reopened.
    for (const bool question : {false, true}) {
        if (question) {
            // If the press did not land, the second pass would measure the plain screen again and
            // pass without testing the question, so the test stops here.
            ASSERT_EQ(Press("UIStatisticsScreen.ResetStats"), PressResult::Pressed);
            RunFor(0.6);
        }
        const std::vector<std::string> misfits =
            testing::ShownWindowMisfits(*m_Screens, *m_Measure);
        EXPECT_TRUE(misfits.empty())
            << language.code << ", " << shape.name << (question ? ", reset question" : "") << ": "
            << ::testing::PrintToString(misfits);
    }
}

// Combine runs the full product of languages and shapes, so an entry added to either table is
// covered without a change here.
INSTANTIATE_TEST_SUITE_P(LanguagesAndShapes, StatisticsFit,
                         ::testing::Combine(::testing::Range(0, testing::kShippedLanguageCount),
                                            ::testing::Range(0, testing::kScreenShapeCount)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             // The joined name passes through NamePart as a whole, so both the
                             // language code and the shape name are treated.
                             return testing::NamePart(
                                 std::string(kShippedLanguages[std::get<0>(info.param)].code) +
                                 "_" + kScreenShapes[std::get<1>(info.param)].name);
                         });

}  // namespace
}  // namespace quillory::lindrel
