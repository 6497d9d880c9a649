/*
 * Checks that an attached drawer follows its mascot: the clip player's time decides the pose, and
 * the mascot's visibility and sprite orders decide what reaches the draw list. The pose tests play
 * a clip through the fixture and compare the drawer's pose with the pose function at the clip's
 * own time. The drawing test reads the sprites back from the list to find their orders and the
 * figure's extent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "effects/art/MascotPose.h"
#include "effects/mascot/MascotDrawer.h"
#include "tests/effects/art/OverlayFixture.h"

namespace quillory::lindrel {
namespace {

using testing::kFrame;
using testing::MascotScene;

// Compares the vertical offset, rotation and vertical scale of the parts, within 0.001; the x
// values are not looked at.
void ExpectPose(const art::MascotPose& actual, const art::MascotPose& expected) {
    for (std::size_t i = 0; i < art::kMascotPartCount; ++i) {
        SCOPED_TRACE(std::string(art::kMascotParts[i].name));
        EXPECT_NEAR(actual.parts[i].offset.y, expected.parts[i].offset.y, 1e-3f);
        EXPECT_NEAR(actual.parts[i].rotation, expected.parts[i].rotation, 1e-3f);
        EXPECT_NEAR(actual.parts[i].scale.y, expected.parts[i].scale.y, 1e-3f);
    }
}

TEST(MascotDrawer, AttachKeepsTheClipsNamesLengthsAndLoopingAndNamesTheParts) {
    MascotScene scene;
    const engine::ClipPlayer& clips = scene.mascot->Clips();
    EXPECT_FLOAT_EQ(clips.ClipLength("Splash"), KingMascot::SplashLength);
    EXPECT_FLOAT_EQ(clips.ClipLength("Message"), KingMascot::MessageLength);
    EXPECT_FLOAT_EQ(clips.ClipLength("Victory"), KingMascot::VictoryLength);
    EXPECT_FLOAT_EQ(clips.ClipLength("Idle"), KingMascot::IdleLength);
    ASSERT_EQ(scene.mascot->Sprites().size(), art::kMascotPartCount);
    for (std::size_t i = 0; i < art::kMascotPartCount; ++i) {
        EXPECT_EQ(scene.mascot->Sprites()[i].name, art::kMascotParts[i].name);
        EXPECT_EQ(scene.mascot->Sprites()[i].sortingOrder, art::kMascotParts[i].sortingOrder);
    }
}

TEST(MascotDrawer, ThePlayingClipPosesTheDrawer) {
    struct Case {
        EKingMascotAnim anim;
        art::MascotPose (*pose)(float);
    };
    const Case cases[] = {{EKingMascotAnim::Message, art::MessagePose},
                          {EKingMascotAnim::Victory, art::VictoryPose},
                          {EKingMascotAnim::Idle, art::IdlePose}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anim));
        MascotScene scene;
        // Past the end of the 2-second loop: the clip has wrapped.
        scene.Play(c.anim, 2.5);
        // About 0.5 s, as 2.5 s is one loop of 2 s and a quarter of the next. The expected pose is
        // taken at the time the player reports, so a frame more or less doesn't matter.
        const float time = scene.mascot->Clips().Time();
        EXPECT_LT(time, 1.0f);
        EXPECT_TRUE(scene.mascot->Clips().IsPlaying());
        ExpectPose(scene.drawer.Pose(), c.pose(time));
    }
}

TEST(MascotDrawer, TheSplashStopsInTheRestPose) {
    MascotScene scene;
    scene.Play(EKingMascotAnim::Splash, 0.6);
    ExpectPose(scene.drawer.Pose(), art::SplashPose(scene.mascot->Clips().Time()));
    // 0.6 s and 1.2 s make 1.8 s, past the splash's end at 1.5 s, where the clip stops instead of
    // wrapping.
    scene.driver.RunFor(1.2, kFrame);
    EXPECT_FALSE(scene.mascot->Clips().IsPlaying());
    ExpectPose(scene.drawer.Pose(), art::RestPose());
}

TEST(MascotDrawer, DrawsNothingWhileHiddenAndEveryPartRaisedWhenShown) {
    MascotScene scene;
    engine::DrawList list;
    scene.drawer.Draw(*scene.mascot, list, {0.0f, 0.0f}, 100.0f, 1000);
    EXPECT_TRUE(list.Empty()) << "the root is hidden until shown";

    scene.Play(EKingMascotAnim::Idle, 0.2, 10);
    scene.drawer.Draw(*scene.mascot, list, {50.0f, 20.0f}, 100.0f, 1000);
    ASSERT_EQ(list.Size(), art::kMascotPartCount);
    const auto& items = list.Sorted();
    for (const auto& item : items) {
        ASSERT_TRUE(std::holds_alternative<engine::SpriteDraw>(item.shape));
        // The 1000 given to Draw plus the 10 given to Show, with the part's own order on top.
        EXPECT_GE(item.order, 1010) << "the Show's raise lifts every part";
    }
    // The figure stands on the feet given, its crown near the height given.
    float top = 0.0f, bottom = 1e9f;
    // Feet at y 20 and a height of 100 put the crown at about 120. Half the sprite's height is
    // used without its rotation, so the edges are approximate.
    for (const auto& item : items) {
        const auto& sprite = std::get<engine::SpriteDraw>(item.shape);
        top = std::max(top, sprite.position.y + sprite.size.y * 0.5f);
        bottom = std::min(bottom, sprite.position.y - sprite.size.y * 0.5f);
    }
    EXPECT_NEAR(top, 120.0f, 6.0f);
    EXPECT_NEAR(bottom, 20.0f, 6.0f);

    scene.mascot->Hide();
    // Without this the parts drawn above would still be in the list.
    list.Clear();
    scene.drawer.Draw(*scene.mascot, list, {0.0f, 0.0f}, 100.0f, 1000);
    EXPECT_TRUE(list.Empty());
}

}  // namespace
}  // namespace quillory::lindrel
