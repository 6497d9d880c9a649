// The HUD in a right-to-left language: every row mirrored, at once on the switch and back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HudTestSupport.h"
#include "interface/layer/Canvas.h"
#include "interface/manager/UIConstants.h"
#include "tests/interface/layer/TwoLanguages.h"

namespace quillory::lindrel::ui {
namespace {

using testing::Collect;
using testing::ExpectPlaced;
using testing::HudFixture;
using testing::Placed;

class HudMirrorTest : public HudFixture {};

Placed Place(const UIGame& hud) {
    Placed placed;
    Collect(hud.HudCanvas()->Root(), placed);
    Collect(hud.MissionCanvas()->Root(), placed);
    return placed;
}

TEST_F(HudMirrorTest, BothHudsMirrorOnTheSwitchToHebrewAndComeBackOnTheSwitchToEnglish) {
    BootWithHud();
    auto& languages = testing::AddEnglishAndHebrew(run->engine);
    Run(0.1);
    const Placed portrait = Place(Portrait());
    const Placed landscape = Place(hud->Landscape());
    const float width = Portrait().HudCanvas()->ScreenSize().x;
    // The score leads the top bar from the left, the menu the game bar.
    ASSERT_LT(Portrait().ScoreGroup().Rect().WorldRect().x, width * 0.5f);
    ASSERT_LT(Portrait().MenuButton().Rect().WorldRect().x, width * 0.5f);

    // No frame in between: the element tree is re-laid out inside the switch, drawn or not.
    languages.ChangeLanguage("he");
    EXPECT_TRUE(hud->Mirrored());
    ExpectPlaced(portrait, true, width, "portrait in Hebrew");
    ExpectPlaced(landscape, true, width, "landscape in Hebrew");

    languages.ChangeLanguage("en");
    EXPECT_FALSE(hud->Mirrored());
    ExpectPlaced(portrait, false, width, "portrait in English");
    ExpectPlaced(landscape, false, width, "landscape in English");
}

TEST_F(HudMirrorTest, ATapWhereTheMirroredMenuButtonIsDrawnOpensTheMenu) {
    BootWithHud();
    run->CloseScreens();  // the first start's tutorial
    testing::AddEnglishAndHebrew(run->engine).ChangeLanguage("he");
    Run(0.6);  // the game bar is back in place
    ASSERT_EQ(run->TopScreen(), "");
    const ui::Rect menu = Portrait().MenuButton().Rect().WorldRect();
    ASSERT_GT(menu.x, Portrait().HudCanvas()->ScreenSize().x * 0.5f)
        << "the menu leads from the right";
    engine::Gesture tap;
    tap.type = engine::GestureType::Tap;
    const float height = static_cast<float>(layer->camera.ViewportHeight());
    tap.position = tap.pressPosition = {menu.Center().x, height - menu.Center().y};
    stack.Route(tap);
    Run(0.5);
    EXPECT_EQ(run->TopScreen(), ScreenIDs::MenuID.Name());
}

}  // namespace
}  // namespace quillory::lindrel::ui
