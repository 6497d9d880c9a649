// How the app rater looks, with its rate and its feedback form, and that its texts fit in every
// shipped language on every screen shape.

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <string>
#include <vector>

#include "interface/manager/UIConstants.h"
#include "tests/ui/screens/GoldenImage.h"
#include "tests/ui/screens/LanguagesAndShapes.h"
#include "tests/ui/screens/ScreenTexts.h"
#include "tests/ui/screens/StoreScreens.h"
#include "ui/rater/SmileFace.h"
#include "ui/rater/UIAppRaterScreen.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {
namespace {

// Shared base of both suites: it adds the app rater to the screens of the store fixture and undoes
// the font choices that the derived suites make.
class RaterScreens : public testing::StoreScreens {
protected:
    void RegisterMoreScreens(engine::Engine& engine) override {
        RegisterAppRaterScreen(engine, m_Run->screenEnv);
    }
    void TearDown() override {
        // The base class takes its screens down first, so the fonts are reset only when no test
        // screen uses them any more.
        testing::StoreScreens::TearDown();
        testing::ResetFonts();
    }
    void Open(const ScreenID& id, std::string_view asset) {
        m_Run->ui->QueuePush(id, nullptr, std::string(asset));
        // Gives the queued screen time to open, so callers can press its controls or render it
        // right away.
        RunFor(0.6);
    }
    // Lists the shown texts that do not fit; an empty list is the passing result.
    std::vector<std::string> Misfits() {
        return testing::ShownWindowMisfits(*m_Screens, *m_Measure);
    }
};

// The parameter is true for landscape and picks both the screen size and the names of the images.
class RaterGolden : public RaterScreens, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // Fonts and texts are chosen before the test calls Start(), so the screens are built with
        // them and the images do not depend on an earlier test.
        testing::UseGoldenFonts();
        testing::UseTexts(testing::ShippedTexts("en"));
    }
};

TEST_P(RaterGolden, TheRateAndTheFeedbackFormMatchTheCommittedImages) {
    const bool landscape = GetParam();
    Start(landscape ? 960 : 540, landscape ? 540 : 960, true);
    Open(ScreenIDs::AppRaterID, Constants::AppRaterScreen);
    // The cast gives null if another screen, or none, is on top, and the check stops the test
    // before the content is used.
    auto* rater = dynamic_cast<UIAppRaterScreen*>(m_Run->ui->GetTopScreen());
    ASSERT_NE(rater, nullptr);
    UIAppRaterContent& content = *rater->Content();
    ASSERT_EQ(Press("UIAppRaterScreen.Star4"), PressResult::Pressed);
    RunFor(0.6);  // the smile has eased to four
    // An exact comparison works only once the easing has ended; a value still on its way would
    // differ, and so would the image.
    EXPECT_EQ(content.Smile().ShownRate(), 4.0f);
    testing::ExpectMatchesGolden(Render(), landscape ? "rater_landscape" : "rater_portrait");

    // A rate below five is needed here, since five stars would close the window instead of showing
    // the form.
    ASSERT_EQ(Press("UIAppRaterScreen.Star2"), PressResult::Pressed);
    ASSERT_EQ(Press("UIAppRaterScreen.OnSendRate"), PressResult::Pressed);
    RunFor(0.2);
    EXPECT_FALSE(content.RatePanel().ActiveSelf());
    // Set on the field directly; the line break makes the image cover a text of more than one
    // line.
    content.FeedbackInputText().SetValue(
        "The cards could be a little larger on my tablet.\nOtherwise: great fun!");
    RunFor(0.1);
    testing::ExpectMatchesGolden(
        Render(), landscape ? "rater_feedback_landscape" : "rater_feedback_portrait");
}

INSTANTIATE_TEST_SUITE_P(Orientations, RaterGolden, ::testing::Bool());

using Language = testing::ShippedLanguage;
constexpr const auto& kLanguages = testing::kShippedLanguages;

// The screen shapes of the three ratio classes (3:4, 9:16, 9:20), upright and turned.
using Shape = testing::ScreenShape;
constexpr const auto& kShapes = testing::kScreenShapes;

// The parameter holds two indexes, first into the languages and then into the shapes.
class RaterFit : public RaterScreens, public ::testing::WithParamInterface<std::tuple<int, int>> {};

// Every text of both panels fits its place at its smallest size at most, and the window stays
// on the screen, in every shipped language on every shape.
TEST_P(RaterFit, EveryTextFitsItsPlace) {
    const auto [languageIndex, shapeIndex] = GetParam();
    const Language& language = kLanguages[languageIndex];
    const Shape& shape = kShapes[shapeIndex];
    const testing::Texts texts = testing::ShippedTexts(language.code);
    ASSERT_FALSE(texts.empty()) << "no table for " << language.code;
    // The fonts depend on the language and must be set before Start() builds the screens, or the
    // texts would be measured in the wrong font.
    ui::SetDefaultFontPath(language.regular);
    screens::SetBoldFontPath(language.bold);
    testing::UseTexts(texts);
    Start(shape.width, shape.height, true);
    Open(ScreenIDs::AppRaterID, Constants::AppRaterScreen);
    // Names language, shape and panel in the failure, and does not stop the test, so a misfit on
    // the rate panel still lets the feedback form be checked.
    auto expectFits = [&](const char* panel) {
        const std::vector<std::string> misfits = Misfits();
        EXPECT_TRUE(misfits.empty()) << language.code << ", " << shape.name << ", " << panel << ": "
                                     << ::testing::PrintToString(misfits);
    };
    expectFits("rate");
    ASSERT_EQ(Press("UIAppRaterScreen.Star3"), PressResult::Pressed);
    ASSERT_EQ(Press("UIAppRaterScreen.OnSendRate"), PressResult::Pressed);
    RunFor(0.2);
    expectFits("feedback");
}

// Every language is paired with every shape, and the ranges come from the table sizes, so a new
// table entry is tested without a change here.
INSTANTIATE_TEST_SUITE_P(
    LanguagesAndShapes, RaterFit,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kLanguages))),
                       ::testing::Range(0, static_cast<int>(std::size(kShapes)))),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
        std::string name = std::string(kLanguages[std::get<0>(info.param)].code) + "_" +
                           kShapes[std::get<1>(info.param)].name;
        // GoogleTest accepts only letters, digits and underscores in these names, so a code like
        // "pt-BR" would become "pt_BR". The cast is needed because std::isalnum is undefined for
        // negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace quillory::lindrel
