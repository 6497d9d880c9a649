/*
 * Renders two scenes off screen and compares the pixels with committed images. The sample screen
 * goes through a layer stack and an interface layer, the label scene straight from a canvas to the
 * renderer. In both the text is measured with the renderer that draws it, so that line breaks
 * follow the glyphs in the picture. A test names its image, and the comparison helper adds the
 * directories.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "SampleScreen.h"
#include "engine/sdl/LayerStack.h"
#include "engine/sdl/PngCodec.h"
#include "engine/sdl/Renderer2D.h"
#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"
#include "interface/layer/TextMeasure.h"
#include "interface/layer/UiStyle.h"
#include "tests/support/GoldenImage.h"

namespace quillory::lindrel::ui {
namespace {

using engine::Pixel;
using engine::RgbaImage;

RgbaImage RenderSample(int width, int height) {
    auto renderer = engine::Renderer2D::CreateOffscreen(width, height);
    RendererTextMeasure measure(*renderer);
    engine::LayerStack stack;
    engine::DrawLayer& layer = stack.Add(true);
    stack.SetViewport(width, height);
    Canvas canvas;
    InterfaceLayer ui(layer, measure);
    ui.AddCanvas(canvas);
    // Both test sizes, 540 x 960 and 960 x 540, are half the reference, so the interface is laid
    // out in reference pixels and drawn at scale 0.5.
    canvas.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    sample::BuildSampleScreen(canvas, {LINDREL_FONT_REGULAR, LINDREL_FONT_BOLD});
    // A step of zero seconds updates the interface without moving animations on, so the picture
    // does not depend on a clock.
    ui.Update(0.0f);
    engine::DrawList list;
    layer.drawer(list);
    renderer->Render(list, layer.camera, style::Felt);
    return renderer->ReadPixels();
}

// Compares with the committed image (tests/support/GoldenImage.h).
void ExpectMatchesGolden(const RgbaImage& actual, const std::string& name) {
    quillory::testing::ExpectMatchesGolden(actual, LINDREL_UI_GOLDEN_DIR, LINDREL_UI_OUTPUT_DIR,
                                           name);
}

// Hindi and Hebrew labels through the interface layer: Devanagari conjuncts and vowel signs
// formed, Hebrew read from the right and aligned to the right edge, a Latin word kept in its
// place inside the Hebrew line.
RgbaImage RenderScripts() {
    constexpr int Width = 480, Height = 200;
    auto renderer = engine::Renderer2D::CreateOffscreen(Width, Height);
    RendererTextMeasure measure(*renderer);
    Canvas canvas;
    // Makes the reference equal to the image, so one reference pixel is one image pixel and the
    // margins and font sizes below are literal.
    canvas.Scaler().landscapeReference = {Width, Height};
    canvas.SetScreenSize({Width, Height});
    auto& panel = canvas.Root().Add<Panel>("Panel", style::Paper, style::RadiusM);
    panel.Rect().Stretch({0, 0}, {1, 1}, 12, 12, 12, 12);
    auto& hindi = panel.Add<Label>("Hindi", "क्या आप वाकई यह खेल छोड़ना चाहते हैं? आपकी प्रगति खो जाएगी।");
    hindi.Rect().Stretch({0, 0.5f}, {1, 1}, 16, 4, 16, 8);
    hindi.SetFontPath(LINDREL_FONT_DEVANAGARI);
    hindi.SetFontSize(30);
    hindi.SetMinFontSize(18);
    hindi.SetBestFit(true);
    hindi.SetColor(style::Ink);
    hindi.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    auto& hebrew = panel.Add<Label>("Hebrew", "לשחק שוב ב-Lindrel?");
    hebrew.Rect().Stretch({0, 0}, {1, 0.5f}, 16, 8, 16, 4);
    hebrew.SetFontPath(LINDREL_FONT_REGULAR);
    hebrew.SetFontSize(34);
    // With this set, Left means the start of the line, which is the right edge.
    hebrew.SetRightToLeft(true);
    hebrew.SetColor(style::Ink);
    hebrew.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    engine::DrawList list;
    canvas.BuildDrawList(list, measure);
    // Half the height and a position at the middle, {240, 100}, put the image's lower left corner
    // at the origin, where the canvas draws from.
    engine::OrthoCamera camera(Height * 0.5f, Width, Height);
    camera.SetPosition({Width * 0.5f, Height * 0.5f});
    renderer->Render(list, camera, style::Felt);
    return renderer->ReadPixels();
}

TEST(SampleScreenGolden, HindiAndHebrewLabelsMatchTheCommittedImage) {
    ExpectMatchesGolden(RenderScripts(), "scripts");
}

TEST(SampleScreenGolden, PortraitMatchesTheCommittedImage) {
    ExpectMatchesGolden(RenderSample(540, 960), "sample_portrait");
}

TEST(SampleScreenGolden, LandscapeMatchesTheCommittedImage) {
    ExpectMatchesGolden(RenderSample(960, 540), "sample_landscape");
}

}  // namespace
}  // namespace quillory::lindrel::ui
