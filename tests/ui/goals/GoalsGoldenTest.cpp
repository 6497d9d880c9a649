// How the goals screen and the balloon look, on the three screen shapes upright and turned,
// and in Hebrew.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>

#include "GoalsScreens.h"
#include "tests/interface/layer/TwoLanguages.h"
#include "tests/ui/screens/GoldenImage.h"
#include "tests/ui/screens/ScreenTexts.h"
#include "ui/hud/HudLayer.h"
#include "ui/hud/MissionBalloonData.h"

namespace quillory::lindrel {
namespace {

// Half-size screens of the three ratio classes.
struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {
    {"portrait_3x4", 720, 960},  {"portrait_9x16", 540, 960},  {"portrait_9x20", 540, 1200},
    {"landscape_4x3", 960, 720}, {"landscape_16x9", 960, 540}, {"landscape_20x9", 1200, 540},
};

class GoalsGolden : public testing::GoalsScreens, public ::testing::WithParamInterface<Shape> {
protected:
    void TearDown() override {
        m_Hud.reset();
        testing::GoalsScreens::TearDown();
        testing::ResetFonts();
    }
    // The HUD under the screens, as the application draws them: the balloon's hand over it,
    // and over the balloon the goals button it points at.
    engine::RgbaImage RenderOverHud() {
        engine::DrawList hud;
        m_HudLayer->drawer(hud);
        engine::DrawList screens;
        m_Layer->drawer(screens);
        engine::DrawList raised;
        m_RaisedLayer->drawer(raised);
        // One list in the layers' drawing orders: the screens' layer over the HUD's, the
        // raised one over both.
        engine::DrawList list;
        int order = 0;
        for (engine::DrawList* layer : {&hud, &screens, &raised})
            for (const auto& item : layer->Sorted())
                std::visit([&](const auto& shape) { list.Add(order++, shape, item.clip); },
                           item.shape);
        m_Renderer->Render(list, m_Layer->camera, ui::style::Felt);
        return m_Renderer->ReadPixels();
    }
    // The second day: the first goal completed, the second part way, the special one locked.
    void ShowGoals(const Shape& shape, const char* language) {
        testing::UseGoldenFonts();
        testing::UseTexts(testing::ShippedTexts(language));
        StartWithGoals(shape.width, shape.height, true);
        if (std::string(language) == "he")
            ui::testing::AddEnglishAndHebrew(m_Run->engine).ChangeLanguage("he");
        NextDay();
        m_Goals->AddProgress("t2_win", 1);
        m_Goals->AddProgress("t2_hints", 1);
        ASSERT_NE(OpenGoals(), nullptr);
        RunFor(0.5);
    }
    void ShowBalloon(const Shape& shape, const char* language) {
        testing::UseGoldenFonts();
        testing::UseTexts(testing::ShippedTexts(language));
        Start(shape.width, shape.height, true);
        if (std::string(language) == "he")
            ui::testing::AddEnglishAndHebrew(m_Run->engine).ChangeLanguage("he");
        m_HudLayer = &m_Stack.Add(true);
        // Above the screens: the goals button while the balloon points at it.
        m_RaisedLayer = &m_Stack.Add(true);
        m_Stack.SetViewport(shape.width, shape.height);
        m_Hud = std::make_unique<ui::HudLayer>(m_Run->engine, *m_HudLayer, *m_RaisedLayer,
                                               m_Run->screenEnv, *m_Measure);
        m_Hud->Update(0.0f);
        auto data = std::make_shared<ScreenData>();
        MissionBalloonData balloon;
        balloon.MissionsCompleted = 2;
        balloon.HandBtnId = UIBalloonContent::GoalsButtonId;
        data->Add(ScreenDataConstants::MissionBalloonDataKey, balloon);
        m_Run->ui->QueuePush(ScreenIDs::BalloonID, data, std::string(Constants::BalloonScreen));
        for (int frame = 0; frame < 18; ++frame) {
            RunFor(1.0 / 30.0);
            m_Hud->Update(1.0f / 30.0f);
        }
        ASSERT_TRUE(m_Run->IsOpen(ScreenIDs::BalloonID));
    }

    engine::DrawLayer* m_HudLayer = nullptr;
    engine::DrawLayer* m_RaisedLayer = nullptr;
    std::unique_ptr<ui::HudLayer> m_Hud;
};

TEST_P(GoalsGolden, TheGoalsScreenMatchesItsCommittedImage) {
    ShowGoals(GetParam(), "en");
    testing::ExpectMatchesGolden(Render(), std::string("goals_") + GetParam().name);
}

TEST_P(GoalsGolden, TheBalloonMatchesItsCommittedImage) {
    ShowBalloon(GetParam(), "en");
    testing::ExpectMatchesGolden(RenderOverHud(), std::string("balloon_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GoalsGolden, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

class GoalsGoldenHebrew : public GoalsGolden {};

// Mirrored as a whole: the goals' texts and bars from the right, the buttons on the left, the
// hand over the HUD's mirrored goals button.
TEST_P(GoalsGoldenHebrew, TheGoalsScreenAndTheBalloonMatchTheirCommittedImages) {
    const Shape& shape = GetParam();
    ShowGoals(shape, "he");
    ASSERT_TRUE(m_Screens->Mirrored());
    testing::ExpectMatchesGolden(Render(), std::string("goals_rtl_") + shape.name);
    TearDown();
    ShowBalloon(shape, "he");
    testing::ExpectMatchesGolden(RenderOverHud(), std::string("balloon_rtl_") + shape.name);
}

INSTANTIATE_TEST_SUITE_P(Orientations, GoalsGoldenHebrew,
                         ::testing::Values(Shape{"portrait", 540, 960},
                                           Shape{"landscape", 960, 540}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillory::lindrel
