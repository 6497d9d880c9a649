/*
 * Draws the win overlay into a draw list with no window behind it and reads the shapes back, to
 * pin what the drawer shows and which taps it takes. The tests put an OverlayScene into a chosen
 * state, run it on by simulated time, call Draw, and then pick shapes out of the sorted list by
 * colour, size or order. The draw-list checks therefore depend on the drawer's colours, card width
 * and order ranges: a new look there needs new filters here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>
#include <vector>

#include "effects/win/WinAnimationDrawer.h"
#include "tests/effects/art/OverlayFixture.h"

namespace quillory::lindrel {
namespace {

using testing::OverlayScene;
using FanPhase = WinAnimationDrawer::FanPhase;

constexpr int kWidth = 1080, kHeight = 1920;

// The shapes are copied out in the list's sorted order, so the result stays usable after the list
// is cleared or gone. Sprites and other shapes are skipped.
std::vector<engine::RectDraw> Rects(engine::DrawList& list) {
    std::vector<engine::RectDraw> rects;
    for (const auto& item : list.Sorted())
        if (const auto* rect = std::get_if<engine::RectDraw>(&item.shape)) rects.push_back(*rect);
    return rects;
}

// The bar's fill: the gold rounded rectangle inside the bar's track.
const engine::RectDraw* Fill(const std::vector<engine::RectDraw>& rects) {
    // The first rectangle in draw order that passes the colour bounds wins. The pointer leads into
    // the caller's vector, so that vector must outlive it; null means no fill was drawn.
    for (const auto& rect : rects)
        if (rect.color.r > 0.9f && rect.color.g > 0.75f && rect.color.b < 0.4f) return &rect;
    return nullptr;
}

TEST(WinAnimationDrawer, DrawsNothingWhileBothRootsAreHidden) {
    OverlayScene scene;
    engine::DrawList list;
    scene.drawer.Draw(*scene.renderer, list, kWidth, kHeight);
    EXPECT_TRUE(list.Empty());
}

TEST(WinAnimationDrawer, TheBarsFillFollowsProgress) {
    // The portrait bar is centred at x 540 and 720 wide, so its left end stands at 540 - 360 =
    // 180.
    const engine::CenteredRect bar{{kWidth * 0.5f, kHeight * 0.27f}, {720.0f, 58.0f}};
    struct Case {
        float progress;
        float expectedWidth;  // 0: no fill drawn
    };
    // Below the bar's own height the fill stays a dot of shrinking size; past full it stops.
    const Case cases[] = {{0.0f, 0.0f},   {0.5f, 360.0f}, {0.25f, 180.0f},
                          {1.0f, 720.0f}, {1.7f, 720.0f}, {0.04f, 28.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // A new scene for each case keeps the bar and clips of one case out of the next.
        OverlayScene scene;
        scene.ShowLayout(true, c.progress, 0.1);
        engine::DrawList list;
        scene.drawer.Draw(*scene.renderer, list, kWidth, kHeight);
        const auto rects = Rects(list);
        const engine::RectDraw* fill = Fill(rects);
        if (c.expectedWidth == 0.0f) {
            EXPECT_EQ(fill, nullptr);
            continue;
        }
        ASSERT_NE(fill, nullptr);
        EXPECT_NEAR(fill->rect.size.x, c.expectedWidth, 0.5f);
        EXPECT_NEAR(fill->rect.Left(), bar.Left(), 0.5f) << "the fill grows from the left end";
    }
}

TEST(WinAnimationDrawer, TheFanClipsDriveTheCards) {
    OverlayScene scene;
    const WinAnimationSet& set = scene.Set(true);
    EXPECT_FLOAT_EQ(set.WinAnimation.ClipLength(WinAnimationRenderer::IntroClip),
                    WinAnimationRenderer::IntroLength);
    EXPECT_FLOAT_EQ(set.WinAnimation.ClipLength(WinAnimationRenderer::IdleClip),
                    WinAnimationRenderer::IdleLength);
    EXPECT_FLOAT_EQ(set.WinAnimation.ClipLength(WinAnimationRenderer::ExitClip),
                    WinAnimationRenderer::ExitLength);

    // Draws into a new list on each call, so the centres belong to the moment of the call. They
    // come in draw order, not sorted by x.
    auto cardCentres = [&] {
        engine::DrawList list;
        scene.drawer.Draw(*scene.renderer, list, kWidth, kHeight);
        std::vector<engine::Vec2> centres;
        // The cards are the fan's sprites of card size, their dark copies left out.
        for (const auto& item : list.Sorted())
            if (const auto* s = std::get_if<engine::SpriteDraw>(&item.shape))
                if (s->size.x == 230.0f && s->tint.r == 1.0f) centres.push_back(s->position);
        return centres;
    };

    scene.ShowLayout(true, 0.0f, 0.0);
    // No time runs between this Play and the drawing, so the cards are read at the very start of
    // the intro, still stacked.
    scene.Set(true).WinAnimation.Play(WinAnimationRenderer::IntroClip);
    EXPECT_EQ(scene.drawer.Fan(true).phase, FanPhase::Intro);
    const auto start = cardCentres();
    ASSERT_EQ(start.size(), static_cast<std::size_t>(WinAnimationDrawer::kFanCards));
    for (const auto& c : start) EXPECT_NEAR(c.x, start.front().x, 1.0f) << "all in one stack";

    // A second and a half carries the fan past its intro into the idle clip.
    scene.ShowLayout(true, 0.0f, 1.5);
    EXPECT_EQ(scene.drawer.Fan(true).phase, FanPhase::Idle);
    const auto fanned = cardCentres();
    ASSERT_EQ(fanned.size(), start.size());
    for (std::size_t i = 1; i < fanned.size(); ++i)
        EXPECT_GT(fanned[i].x, fanned[i - 1].x + 50.0f) << "spread left to right";

    scene.Set(true).WinAnimation.Play(WinAnimationRenderer::ExitClip);
    scene.Run(0.6);
    EXPECT_EQ(scene.drawer.Fan(true).phase, FanPhase::Exit);
    for (const auto& c : cardCentres()) EXPECT_GT(c.x, kWidth) << "swept off the right edge";
    EXPECT_EQ(scene.drawer.Fan(false).phase, FanPhase::None) << "the other layout never played";
}

TEST(WinAnimationDrawer, LandscapePutsTheMascotBesideTheFan) {
    OverlayScene scene;
    scene.ShowLayout(false, 0.3f, 1.5);
    engine::DrawList list;
    // Width and height change places for landscape: the view is 1920 by 1080, so the mascot's
    // parts must lie right of 1920 * 0.6 = 1152.
    scene.drawer.Draw(*scene.renderer, list, kHeight, kWidth);
    int mascotParts = 0;
    for (const auto& item : list.Sorted()) {
        if (item.order < WinAnimationDrawer::kBaseOrder + WinAnimationDrawer::kMascotOrder ||
            item.order >= WinAnimationDrawer::kBaseOrder + WinAnimationDrawer::kMascotOrderEnd)
            continue;
        // std::get throws for any other shape, so a non-sprite within the mascot's order range
        // fails the test too.
        const auto& sprite = std::get<engine::SpriteDraw>(item.shape);
        EXPECT_GT(sprite.position.x, kHeight * 0.6f);
        ++mascotParts;
    }
    EXPECT_EQ(mascotParts, static_cast<int>(art::kMascotPartCount));
}

TEST(WinAnimationDrawer, ATapOnTheShownHideButtonPlaysTheExitAndClosesTheOverlay) {
    OverlayScene scene;
    EXPECT_TRUE(scene.drawer.IsAttachedTo(*scene.renderer));
    int finished = 0;
    // The real Show is used here instead of ShowLayout, because the test needs the completion
    // callback and the closing that follows a tap.
    scene.renderer->Show(WinPayout{}, [&finished] { ++finished; });
    scene.Run(0.2);
    // The shown root tells which layout is up, and the button's rectangle is then asked for that
    // layout.
    const bool portrait = scene.Set(true).Root->ActiveSelf();
    const engine::CenteredRect button =
        WinAnimationDrawer::HideButtonRect(portrait, kWidth, kHeight);

    // Five units left of the button is a miss: Tap returns false and the overlay stays up.
    EXPECT_FALSE(WinAnimationDrawer::Tap(*scene.renderer, {button.Left() - 5.0f, button.center.y},
                                         kWidth, kHeight));
    EXPECT_TRUE(scene.renderer->IsShowing());
    EXPECT_TRUE(WinAnimationDrawer::Tap(*scene.renderer, button.center, kWidth, kHeight));
    EXPECT_FALSE(scene.renderer->IsShowing());
    EXPECT_FALSE(WinAnimationDrawer::Tap(*scene.renderer, button.center, kWidth, kHeight))
        << "the button went with the first tap";

    scene.Run(0.1);
    EXPECT_EQ(scene.drawer.Fan(portrait).phase, FanPhase::Exit);
    engine::DrawList list;
    scene.drawer.Draw(*scene.renderer, list, kWidth, kHeight);
    EXPECT_FALSE(list.Empty()) << "the exit still shows";
    scene.Run(0.5);
    // The list still holds the shapes of the drawing above; clearing it lets Empty judge the next
    // Draw alone.
    list.Clear();
    scene.drawer.Draw(*scene.renderer, list, kWidth, kHeight);
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace quillory::lindrel
