// Every text of the goals screen and of the balloon fits its place in every language the game
// ships, on every screen shape, and the windows stay on the screen.
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <string>
#include <vector>

#include "GoalsScreens.h"
#include "tests/ui/screens/LanguagesAndShapes.h"
#include "tests/ui/screens/ScreenTexts.h"
#include "ui/hud/MissionBalloonData.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {
namespace {

using Language = testing::ShippedLanguage;
// Bound by reference so that std::size still gives the length of the shared table when the
// parameter ranges are built.
constexpr const auto& kLanguages = testing::kShippedLanguages;

using Shape = testing::ScreenShape;
constexpr const auto& kShapes = testing::kScreenShapes;

// The parameter is a pair of indexes, first into kLanguages and then into kShapes, so each
// language runs on each shape as a test of its own.
class GoalsTranslationFit : public testing::GoalsScreens,
                            public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // The test replaces the default and bold font paths, so they are put back once the screens are
    // gone. Otherwise the next test would measure with this language's fonts.
    void TearDown() override {
        testing::GoalsScreens::TearDown();
        testing::ResetFonts();
    }
    std::vector<std::string> Misfits() {
        return testing::ShownWindowMisfits(*m_Screens, *m_Measure);
    }
};

TEST_P(GoalsTranslationFit, EveryTextFitsItsPlace) {
    const auto [languageIndex, shapeIndex] = GetParam();
    const Language& language = kLanguages[languageIndex];
    const Shape& shape = kShapes[shapeIndex];
    const testing::Texts texts = testing::ShippedTexts(language.code);
    // Stops here when the language has no table, before any window is measured with the wrong
    // texts.
    ASSERT_TRUE(texts.contains("NEW_GOALS_IN")) << "no table for " << language.code;
    // Fonts and texts are set before the run starts, so the windows are laid out and measured with
    // this language from the beginning.
    ui::SetDefaultFontPath(language.regular);
    screens::SetBoldFontPath(language.bold);
    testing::UseTexts(texts);
    StartWithGoals(shape.width, shape.height, true);
    // The second day: a goal to collect, one to play, the special one behind its ads.
    NextDay();
    // This goal needs one win, so a single step completes it and its collect button is measured
    // next to the play button and the ads lock of the other two.
    m_Goals->AddProgress("t2_win", 1);
    ASSERT_NE(OpenGoals(), nullptr);
    std::vector<std::string> misfits = Misfits();
    EXPECT_TRUE(misfits.empty()) << "goals: " << ::testing::PrintToString(misfits);
    // Closed before the balloon opens, so the second list of misfits is about the balloon alone.
    m_Run->CloseScreens();

    auto data = std::make_shared<ScreenData>();
    MissionBalloonData balloon;
    balloon.MissionsCompleted = 3;
    balloon.HandBtnId = UIBalloonContent::GoalsButtonId;
    data->Add(ScreenDataConstants::MissionBalloonDataKey, balloon);
    m_Run->ui->QueuePush(ScreenIDs::BalloonID, data, std::string(Constants::BalloonScreen));
    RunFor(0.6);
    // With no window open there might be nothing to report, and an empty list would pass for a
    // fit.
    ASSERT_TRUE(m_Run->IsOpen(ScreenIDs::BalloonID));
    misfits = Misfits();
    EXPECT_TRUE(misfits.empty()) << "balloon: " << ::testing::PrintToString(misfits);
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndShapes, GoalsTranslationFit,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kLanguages))),
                       ::testing::Range(0, static_cast<int>(std::size(kShapes)))),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
        std::string name = std::string(kLanguages[std::get<0>(info.param)].code) + "_" +
                           kShapes[std::get<1>(info.param)].name;
        // GoogleTest takes only letters, digits and underscores in a test name, so a hyphen or a
        // space becomes an underscore. The cast keeps isalnum defined for negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace quillory::lindrel
