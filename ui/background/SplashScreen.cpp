/*
 * Paints the start-up splash from rounded rectangles and text, so no texture has to be loaded
 * first. The root object's active flag is the one record of visibility: the constructor clears it,
 * the orientation callbacks switch it together with the mascot, and drawing returns early while it
 * is off. Enabling builds the version line before it activates the root, so the text is ready when
 * the splash first draws.
 */
#include "ui/background/SplashScreen.h"

#include <algorithm>

#include "effects/mascot/KingMascot.h"
#include "engine/core/SceneObject.h"

namespace quillory::lindrel {

SplashScreen::SplashScreen(engine::SceneObject& root, std::string appVersion, bool portrait,
                           KingMascot* king)
    : m_Root(&root), m_King(king), m_AppVersion(std::move(appVersion)), m_Portrait(portrait) {
    m_Root->SetActive(false);
}

void SplashScreen::OnOrientationEnabled() {
    m_VersionTxt = "v" + m_AppVersion;
    m_Root->SetActive(true);
    if (m_King != nullptr) m_King->Show(MascotLayer, EKingMascotAnim::Splash);
}

void SplashScreen::OnOrientationDisabled() {
    if (m_King != nullptr) m_King->Hide();
    m_Root->SetActive(false);
}

bool SplashScreen::IsShowing() const {
    return m_Root->ActiveSelf();
}

void SplashScreen::Draw(engine::DrawList& list, engine::CenteredRect screen, engine::FontId font,
                        int order) const {
    if (!IsShowing()) return;
    const engine::Color felt{0.06f, 0.29f, 0.21f, 1.0f};
    const engine::Color ink{0.96f, 0.94f, 0.86f, 1.0f};
    const engine::Color faint{0.75f, 0.82f, 0.76f, 1.0f};
    list.Add(order, engine::RectDraw{screen, 0.0f, felt});

    // Sizes follow the shorter side so that both layouts read alike; the tall one lifts the
    // title a little above the middle, where the eye rests on a phone held upright.
    const float unit = std::min(screen.size.x, screen.size.y);
    // On a 1080 x 1920 portrait screen the title sits 1920 * 0.08 = 153.6 units above the centre.
    const float titleY = screen.center.y + (m_Portrait ? screen.size.y * 0.08f : 0.0f);
    // Two cards spread diagonally above the title, the mark of a card game.
    const engine::Vec2 cardSize{unit * 0.13f, unit * 0.182f};
    const float cardY = titleY + unit * 0.24f;
    const engine::Color cardFace{0.97f, 0.96f, 0.92f, 1.0f};
    const engine::Color edges[2] = {{0.15f, 0.17f, 0.2f, 1.0f}, {0.80f, 0.18f, 0.20f, 1.0f}};
    // The left card takes orders +1 and +2 and the right one +3 and +4, so the right card lies
    // wholly over the left where they overlap. Their centres are 0.11 units apart and they are
    // 0.13 wide, which makes that overlap 0.02.
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const engine::CenteredRect card{
            {screen.center.x + side * unit * 0.055f, cardY - side * unit * 0.025f}, cardSize};
        list.Add(order + 1 + i * 2, engine::RectDraw{card, unit * 0.016f, edges[i]});
        const engine::CenteredRect inner{card.center,
                                         {cardSize.x - unit * 0.012f, cardSize.y - unit * 0.012f}};
        list.Add(order + 2 + i * 2, engine::RectDraw{inner, unit * 0.011f, cardFace});
        // A corner radius of half the side, 0.0175 of 0.035, turns the square into a round pip. It
        // shares the order of the card face, so it has to be added after it.
        const engine::CenteredRect pip{card.center, {unit * 0.035f, unit * 0.035f}};
        list.Add(order + 2 + i * 2, engine::RectDraw{pip, unit * 0.0175f, edges[i]});
    }
    // The cards use orders up to +4, so both texts go one above them.
    list.Add(
        order + 5,
        engine::TextDraw{
            font, Title, {screen.center.x, titleY}, unit * 0.12f, ink, engine::TextAlign::Center});
    list.Add(order + 5, engine::TextDraw{font,
                                         m_VersionTxt,
                                         {screen.center.x, screen.Bottom() + unit * 0.08f},
                                         unit * 0.035f,
                                         faint,
                                         engine::TextAlign::Center});
}

}  // namespace quillory::lindrel
