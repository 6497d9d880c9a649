// The screens in Hebrew: windows mirrored as a whole, drawn and headless.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GoldenImage.h"
#include "ScreenTexts.h"
#include "StoreScreens.h"
#include "interface/layer/Panel.h"
#include "interface/manager/UIConstants.h"
#include "tests/interface/layer/TwoLanguages.h"
#include "ui/screens/UIGamesScreen.h"
#include "ui/screens/UIMenuScreen.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {
namespace {

using brackenkit::localization::LocalizationManager;
using ui::testing::Collect;
using ui::testing::ExpectPlaced;
using ui::testing::Placed;

class RightToLeftScreens : public testing::StoreScreens,
                           public ::testing::WithParamInterface<bool> {
protected:
    void RegisterMoreScreens(engine::Engine& engine) override {
        RegisterMenuScreen(engine, m_Run->screenEnv);
        RegisterGamesScreen(engine, m_Run->screenEnv);
    }
    void SetUp() override {
        testing::UseGoldenFonts();
        const auto texts = testing::ShippedTexts("he");
        ASSERT_TRUE(texts.contains("MENU")) << "the Hebrew table did not load";
        testing::UseTexts(texts);
    }
    void TearDown() override {
        testing::StoreScreens::TearDown();
        testing::ResetFonts();
    }

    // The first game won, then the menu opened over the next one, with both of its entries.
    UIMenuContent* OpenMenuAfterAWin() {
        if (Win(212, 754.0f) == nullptr) return nullptr;
        if (Press("UIVictoryScreen.NewGame") != PressResult::Pressed) return nullptr;
        RunFor(1.0);
        m_Run->CloseScreens();
        m_Run->Settle();
        m_Run->ui->QueuePush(ScreenIDs::MenuID, nullptr, std::string(Constants::MenuScreen));
        RunFor(0.6);
        auto* menu = dynamic_cast<UIMenuScreen*>(m_Run->ui->GetTopScreen());
        if (menu == nullptr) return nullptr;
        menu->Content()->BTDailyContainer().SetActive(true);
        menu->Content()->BTMissionsContainer().SetActive(true);
        RunFor(0.1);
        return menu->Content();
    }
    WindowView& TopView() { return *m_Screens->Shown().back(); }
    // A tap at a point of the screen layer in world pixels (origin bottom-left).
    void Tap(ui::Vec2 world) {
        engine::Gesture g;
        g.type = engine::GestureType::Tap;
        g.position = g.pressPosition = {
            world.x, static_cast<float>(m_Layer->camera.ViewportHeight()) - world.y};
        m_Stack.Route(g);
    }
};

ui::ProgressBar* FindBar(ui::Element& element) {
    if (auto* bar = dynamic_cast<ui::ProgressBar*>(&element)) return bar;
    for (const auto& child : element.Children())
        if (ui::ProgressBar* bar = FindBar(*child)) return bar;
    return nullptr;
}

TEST_P(RightToLeftScreens, TheMenuInHebrewMatchesTheCommittedImage) {
    const bool landscape = GetParam();
    Start(landscape ? 960 : 540, landscape ? 540 : 960, true);
    ui::testing::AddEnglishAndHebrew(m_Run->engine).ChangeLanguage("he");
    ASSERT_NE(OpenMenuAfterAWin(), nullptr);
    ASSERT_TRUE(m_Screens->Mirrored());
    // The level bar part way, so that the picture shows which end it fills from.
    ui::ProgressBar* bar = FindBar(TopView().GetCanvas().Root());
    ASSERT_NE(bar, nullptr);
    bar->SetValue(0.4f);
    testing::ExpectMatchesGolden(Render(), landscape ? "menu_rtl_landscape" : "menu_rtl_portrait");
}

TEST_P(RightToLeftScreens, ASwitchToHebrewAndBackMirrorsTheOpenMenuAndRestoresIt) {
    const bool landscape = GetParam();
    const float width = landscape ? 1920.0f : 1080.0f;
    Start(static_cast<int>(width), landscape ? 1080 : 1920);
    LocalizationManager& languages = ui::testing::AddEnglishAndHebrew(m_Run->engine);
    UIMenuContent* menu = OpenMenuAfterAWin();
    ASSERT_NE(menu, nullptr);
    Placed english;
    Collect(TopView().GetCanvas().Root(), english);
    const ui::Rect close = TopView().CloseButton().Rect().WorldRect();
    ASSERT_GT(close.x, width * 0.5f) << "the close control starts at the top-right";

    // The tree is laid out again inside the switch, before any frame.
    languages.ChangeLanguage("he");
    ExpectPlaced(english, true, width, "in Hebrew");
    languages.ChangeLanguage("en");
    ExpectPlaced(english, false, width, "back in English");

    // Taps follow: the mirrored close control, at the top-left, closes the menu.
    languages.ChangeLanguage("he");
    RunFor(0.1);
    const ui::Rect mirroredClose = TopView().CloseButton().Rect().WorldRect();
    ASSERT_LT(mirroredClose.Right(), width * 0.5f);
    Tap(mirroredClose.Center());
    RunFor(1.0);
    EXPECT_FALSE(m_Run->IsOpen(ScreenIDs::MenuID));
}

INSTANTIATE_TEST_SUITE_P(Orientations, RightToLeftScreens, ::testing::Bool());

}  // namespace
}  // namespace quillory::lindrel
