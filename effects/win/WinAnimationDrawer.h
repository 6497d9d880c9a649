#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "effects/mascot/MascotDrawer.h"
#include "engine/core/Vector.h"
#include "engine/sdl/CenteredRect.h"
#include "engine/sdl/DrawList.h"

namespace brackenkit::essentials {
class BundleTextures;
}

namespace quillory::lindrel {

class WinAnimationRenderer;
struct WinAnimationSet;

// Draws the win overlay of a WinAnimationRenderer into a pixel-space list (origin at the
// bottom-left corner, y up): a dim backdrop with a slow sunburst, the card fan, the mascot in
// its victory animation, the level and next-level texts, the experience bar filled to its
// "Progress", the skip message and the hide button. Portrait and landscape layouts follow the
// set the renderer shows.
//
// Attach gives the renderer's card-fan clips (same names and lengths) sample functions that
// write the fan's phase and time, which the drawing reads; it also attaches a MascotDrawer to
// each set's mascot. Drawing only reads.
class WinAnimationDrawer {
public:
    // The overlay's first drawing order: above the board and the screens.
    static constexpr int kBaseOrder = 5000;
    // The mascot's parts go at the base plus this plus their sorting orders (which the
    // mascot's Show raises by WinAnimationRenderer::MascotLayer); everything of the overlay's
    // own lies below or above that band.
    static constexpr int kMascotOrder = 20;
    static constexpr int kMascotOrderEnd = 40;
    // Cards in the fan.
    static constexpr int kFanCards = 7;

    enum class FanPhase { None, Intro, Idle, Exit };
    struct FanState {
        FanPhase phase = FanPhase::None;
        float seconds = 0.0f;
    };

    // Where the fan's card images come from: a bundle, one face asset per card (used in turn)
    // and a back. By default the first card theme of the "themes" bundle; when those give no
    // texture the "mascot" bundle's own celebration cards stand in.
    struct CardArt {
        std::string bundle = "themes";
        std::vector<std::string> faces;
        std::string back;
    };
    static CardArt ThemeCards();
    static CardArt OwnCards();

    WinAnimationDrawer();

    // Call once the renderer exists and before its first Show: WinAnimationRenderer::Instance()
    // makes the overlay of the game scene in force, so a window attaches as that scene loads.
    // The overlay does not outlive its scene; attach again to the next scene's.
    void Attach(WinAnimationRenderer& renderer);
    // Whether the last Attach was to `renderer`.
    bool IsAttachedTo(const WinAnimationRenderer& renderer) const {
        return m_Attached == &renderer;
    }
    void SetCardArt(CardArt art) { m_CardArt = std::move(art); }

    // The overlay over a `width` × `height` pixel screen, when either layout's root is shown.
    // `font` letters the texts (none leaves them out); `textures` defaults to the shared cache.
    void Draw(const WinAnimationRenderer& renderer, engine::DrawList& list, int width, int height,
              engine::FontId font = {}, int baseOrder = kBaseOrder,
              brackenkit::essentials::BundleTextures* textures = nullptr) const;

    // The hide button of the layout for a `width` × `height` screen (pixels, y up).
    static engine::CenteredRect HideButtonRect(bool portrait, int width, int height);
    // A tap at `pixel` (y up) on the hide button of the shown layout presses it
    // (WinAnimationRenderer::PressHide); false when it falls elsewhere or nothing is shown.
    static bool Tap(const WinAnimationRenderer& renderer, engine::Vec2 pixel, int width,
                    int height);

    // The card fan as its clips last sampled it, for the portrait or landscape set.
    const FanState& Fan(bool portrait) const { return *m_Fans[portrait ? 0 : 1]; }
    const MascotDrawer& Mascot(bool portrait) const { return m_Mascots[portrait ? 0 : 1]; }

private:
    void DrawSet(const WinAnimationSet& set, bool portrait, engine::DrawList& list, int width,
                 int height, engine::FontId font, int baseOrder,
                 brackenkit::essentials::BundleTextures* textures) const;

    std::array<std::shared_ptr<FanState>, 2> m_Fans;
    std::array<MascotDrawer, 2> m_Mascots;
    CardArt m_CardArt;
    const WinAnimationRenderer* m_Attached = nullptr;
};

}  // namespace quillory::lindrel
