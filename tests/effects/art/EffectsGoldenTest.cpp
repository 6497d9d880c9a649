// Golden images of the mascot in each animation and of the win overlay, drawn with the built
// "mascot" bundle by the software renderer at a third of a phone's size, which keeps them small.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/sdl/OrthoCamera.h"
#include "engine/sdl/PngCodec.h"
#include "engine/sdl/Renderer2D.h"
#include "essentials/assets/AssetBundleManager.h"
#include "essentials/textures/BundleTextures.h"
#include "tests/effects/art/OverlayFixture.h"
#include "tests/support/GoldenImage.h"

namespace quillory::lindrel {
namespace {

using brackenkit::essentials::AssetBundleManager;
using brackenkit::essentials::BundleTextures;
using engine::Pixel;
using engine::RgbaImage;

// Compares with the committed image (tests/support/GoldenImage.h).
void ExpectMatchesGolden(const RgbaImage& actual, const std::string& name) {
    quillory::testing::ExpectMatchesGolden(actual, LINDREL_EFFECTS_GOLDEN_DIR,
                                           LINDREL_EFFECTS_OUTPUT_DIR, name);
}

// An offscreen picture in pixel space (origin bottom-left, y up) with the built bundles.
class Picture {
public:
    Picture(int width, int height)
        : m_Width(width),
          m_Height(height),
          m_Renderer(engine::Renderer2D::CreateOffscreen(width, height)),
          m_Textures(m_Renderer.get()) {
        AssetBundleManager::SetDataFolder(LINDREL_BUILT_DATA_FOLDER);
        m_Font = m_Renderer->LoadFontFile(LINDREL_FONT_BOLD);
    }
    ~Picture() { AssetBundleManager::SetDataFolder("."); }

    BundleTextures* Textures() { return &m_Textures; }
    engine::FontId Font() const { return m_Font; }
    RgbaImage Render(engine::DrawList& list, engine::Color background) {
        engine::OrthoCamera camera(m_Height * 0.5f, m_Width, m_Height);
        camera.SetPosition({m_Width * 0.5f, m_Height * 0.5f});
        m_Renderer->Render(list, camera, background);
        return m_Renderer->ReadPixels();
    }

private:
    int m_Width, m_Height;
    std::unique_ptr<engine::Renderer2D> m_Renderer;
    BundleTextures m_Textures;
    engine::FontId m_Font{};
};

TEST(MascotGolden, EachAnimationAtAFixedMomentMatchesItsImage) {
    struct Case {
        EKingMascotAnim anim;
        double seconds;
        const char* name;
    };
    // Moments that show each animation's gesture: mid-wave, mid-nod, high in a jump, mid-blink.
    const Case cases[] = {{EKingMascotAnim::Splash, 0.9, "mascot_splash"},
                          {EKingMascotAnim::Message, 0.5, "mascot_message"},
                          {EKingMascotAnim::Victory, 0.55, "mascot_victory"},
                          {EKingMascotAnim::Idle, 1.38, "mascot_idle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::MascotScene scene;
        scene.Play(c.anim, c.seconds);
        Picture picture(240, 300);
        engine::DrawList list;
        scene.drawer.Draw(*scene.mascot, list, {120.0f, 26.0f}, 230.0f, 0, picture.Textures());
        ASSERT_FALSE(list.Empty());
        ExpectMatchesGolden(picture.Render(list, {0.62f, 0.8f, 0.93f, 1.0f}), c.name);
    }
}

TEST(OverlayGolden, PortraitAndLandscapeMomentsMatchTheirImages) {
    struct Case {
        bool portrait;
        float progress;
        double seconds;
        const char* name;
    };
    const Case cases[] = {{true, 0.0f, 0.45, "overlay_portrait_intro"},
                          {true, 0.6f, 1.7, "overlay_portrait_idle"},
                          {true, 0.0f, 2.3, "overlay_portrait_levelup"},
                          {false, 0.0f, 0.45, "overlay_landscape_intro"},
                          {false, 0.6f, 1.7, "overlay_landscape_idle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::OverlayScene scene;
        scene.drawer.SetCardArt(WinAnimationDrawer::OwnCards());
        scene.ShowLayout(c.portrait, c.progress, c.seconds);
        if (std::string(c.name).ends_with("levelup"))
            scene.Set(c.portrait).LevelTxt.SetText("LEVEL 8");
        const int width = c.portrait ? 360 : 640, height = c.portrait ? 640 : 360;
        Picture picture(width, height);
        engine::DrawList list;
        scene.drawer.Draw(*scene.renderer, list, width, height, picture.Font(),
                          WinAnimationDrawer::kBaseOrder, picture.Textures());
        // The overlay over a plain green table stands for the board beneath.
        ExpectMatchesGolden(picture.Render(list, {0.07f, 0.38f, 0.22f, 1.0f}), c.name);
    }
}

}  // namespace
}  // namespace quillory::lindrel
