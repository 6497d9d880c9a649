// Golden images of the HUD alone over a clear board area, drawn by the software renderer.
// LINDREL_UPDATE_GOLDEN=1 rewrites them (look at them first); a mismatch writes the drawn image
// next to the test binary. Each image also gets a preview over the felt, for the eye only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/LayerStack.h"
#include "engine/sdl/PngCodec.h"
#include "engine/sdl/Renderer2D.h"
#include "interface/layer/Button.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/Label.h"
#include "interface/layer/TextMeasure.h"
#include "interface/layer/UiStyle.h"
#include "tests/support/GoldenImage.h"
#include "ui/hud/UIGame.h"
#include "ui/hud/UIItems.h"
#include "ui/hud/UITooltipManager.h"

namespace quillory::lindrel::ui {
namespace {

using engine::Pixel;
using engine::RgbaImage;

// Compares with the committed image (tests/support/GoldenImage.h).
void ExpectMatchesGolden(const RgbaImage& actual, const std::string& name) {
    quillory::testing::ExpectMatchesGolden(actual, LINDREL_UI_GOLDEN_DIR, LINDREL_UI_OUTPUT_DIR,
                                           name);
}

// A HUD in the middle of a game: every counter, the badges and the wand count up.
struct HudScene {
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    UIGame* game = nullptr;
    UIItems* items = nullptr;
    tooltips::UITooltipManager* tooltips = nullptr;

    explicit HudScene(bool portrait) {
        SetDefaultFontPath(LINDREL_FONT_BOLD);
        game = &engine.CreateObject("UIGame").AddComponent<UIGame>(portrait);
        items = &engine.CreateObject("UIItems").AddComponent<UIItems>();
        tooltips = &engine.CreateObject("Tooltips").AddComponent<tooltips::UITooltipManager>();
        game->OnOrientationEnabled();
        game->ScoreTxt().SetText("1240");
        game->MovesTxt().SetText("87");
        game->TimerTxt().SetText("12:34");
        game->CoinsTxt().SetText("2350");
        game->MagicWandCostTxt().SetText("3");
        game->WandCounter().SetActive(true);
        game->NotificationsTxt().SetText("2");
        game->Notifications().SetActive(true);
        game->NotificationMissionTxt().SetText("1");
        game->NotificationMission().SetActive(true);
        game->DailyButton()->SetActive(true);
        game->UndoButton().SetEnabled(false);
        driver.Step(1.0 / 30.0);
    }
    ~HudScene() { SetDefaultFontPath({}); }
};

RgbaImage Render(HudScene& scene, int width, int height, engine::Color background,
                 bool withItems = false, bool withTooltips = false) {
    auto renderer = engine::Renderer2D::CreateOffscreen(width, height);
    RendererTextMeasure measure(*renderer);
    engine::LayerStack stack;
    engine::DrawLayer& layer = stack.Add(true);
    stack.SetViewport(width, height);
    InterfaceLayer ui(layer, measure);
    ui.AddCanvas(*scene.game->HudCanvas());
    ui.AddCanvas(*scene.game->MissionCanvas());
    if (withItems) ui.AddCanvas(*scene.items->CanvasPtr());
    if (withTooltips)
        for (auto* channel : scene.tooltips->Channels()) ui.AddCanvas(*channel->CanvasPtr());
    // Two passes: the first lays the canvases out, the goals button's canvas then follows the
    // game bar, the second draws them settled.
    ui.Update(0.0f);
    scene.game->SyncMissionCanvas();
    // Long enough for the show animations that were started to end.
    ui.Update(1.0f);
    engine::DrawList list;
    layer.drawer(list);
    renderer->Render(list, layer.camera, background);
    return renderer->ReadPixels();
}

// For the eye: the HUD laid over the board's own golden image of the same size, when there is
// one, so that the two can be judged together.
void PreviewOverBoard(const RgbaImage& hud, const std::string& boardImage,
                      const std::string& name) {
    auto board = engine::LoadPngFile(std::string(LINDREL_SOURCE_DIR) +
                                     "/tests/core/boardview/golden/" + boardImage + ".png");
    if (!board || board->width != hud.width || board->height != hud.height) return;
    for (int y = 0; y < hud.height; ++y) {
        for (int x = 0; x < hud.width; ++x) {
            const Pixel over = hud.At(x, y);
            Pixel under = board->At(x, y);
            const int a = over.a;
            under.r = static_cast<std::uint8_t>((over.r * a + under.r * (255 - a)) / 255);
            under.g = static_cast<std::uint8_t>((over.g * a + under.g * (255 - a)) / 255);
            under.b = static_cast<std::uint8_t>((over.b * a + under.b * (255 - a)) / 255);
            board->Set(x, y, under);
        }
    }
    engine::SavePngFile(*board, std::string(LINDREL_UI_OUTPUT_DIR) + "/" + name + ".board.png");
}

void CheckOrientation(bool portrait, int width, int height, const std::string& name) {
    HudScene scene(portrait);
    engine::SavePngFile(Render(scene, width, height, style::Felt),
                        std::string(LINDREL_UI_OUTPUT_DIR) + "/" + name + ".preview.png");
    const RgbaImage hud = Render(scene, width, height, {0, 0, 0, 0});
    ExpectMatchesGolden(hud, name);
    if (portrait)
        PreviewOverBoard(hud, "portrait_wide", name);
    else
        PreviewOverBoard(hud, "window_1280x720", name);
}

TEST(HudGolden, PortraitPhoneMatchesTheCommittedImage) {
    CheckOrientation(true, 540, 960, "hud_portrait_540");
}

TEST(HudGolden, PortraitFullHdMatchesTheCommittedImage) {
    CheckOrientation(true, 1080, 1920, "hud_portrait_1080");
}

TEST(HudGolden, LandscapeMatchesTheCommittedImage) {
    CheckOrientation(false, 1280, 720, "hud_landscape_1280");
}

// The counters and a tooltip in the two languages whose texts run longest: German, then Hindi
// in its own script.
TEST(HudGolden, TooltipsAndCountersFitInGermanAndHindi) {
    HudScene scene(true);
    scene.items->ShowCoins(2350, 2400, 2.0f);
    auto& hints = *scene.tooltips->Channel("hints");
    scene.tooltips->ShowTooltip("hints", "Keine Züge mehr möglich – probiere den Zauberstab aus");
    scene.driver.RunFor(0.6, 1.0 / 30.0);
    engine::SavePngFile(Render(scene, 540, 960, style::Felt, true, true),
                        std::string(LINDREL_UI_OUTPUT_DIR) + "/hud_tooltip_de.preview.png");
    ExpectMatchesGolden(Render(scene, 540, 960, {0, 0, 0, 0}, true, true), "hud_tooltip_de");

    auto* text = hints.Root().FindAs<Label>("Group/Text");
    ASSERT_NE(text, nullptr);
    text->SetFontPath(LINDREL_FONT_DEVANAGARI);
    scene.tooltips->ShowTooltip("hints", "अब कोई चाल नहीं बची – जादू की छड़ी आज़माएँ", {1, 1, 1, 1}, 270,
                                tooltips::TooltipBehaviour::Overwrite);
    scene.driver.RunFor(0.6, 1.0 / 30.0);
    engine::SavePngFile(Render(scene, 540, 960, style::Felt, true, true),
                        std::string(LINDREL_UI_OUTPUT_DIR) + "/hud_tooltip_hi.preview.png");
    ExpectMatchesGolden(Render(scene, 540, 960, {0, 0, 0, 0}, true, true), "hud_tooltip_hi");
}

}  // namespace
}  // namespace quillory::lindrel::ui
