/*
 * Checks how the mascot moves between hidden and shown: the sorting orders rise as soon as Show is
 * called, while the root and the clip wait for the next engine frame. The tests therefore read the
 * orders right after Show and step the driver before they expect a visible mascot or a clip. They
 * also pin down how the orders come back, after Hide and after a host that was switched off
 * without it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects/mascot/KingMascot.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"

namespace quillory::lindrel {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A mascot of three parts (orders 0, 1, 2) under a host object, as screens hold it.
struct MascotFixture : ::testing::Test {
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    engine::SceneObject& host = engine.CreateObject("Host");
    engine::SceneObject& object = engine.CreateObject("KingMascot");
    engine::SceneObject& root = engine.CreateObject("Root");
    KingMascot* mascot = nullptr;

    void SetUp() override {
        object.SetParent(&host);
        root.SetParent(&object);
        // Deactivated and reactivated so that the mascot is enabled with its root known.
        host.SetActive(false);
        mascot = &object.AddComponent<KingMascot>();
        mascot->SetRoot(&root);
        // Consecutive orders from 0 let a test read the raise straight off the result: Show(1000)
        // must give 1000, 1001 and 1002.
        mascot->Sprites() = {{"Body", 0}, {"Head", 1}, {"Crown", 2}};
        host.SetActive(true);
    }
    std::vector<int> Orders() const {
        std::vector<int> orders;
        for (const auto& sprite : mascot->Sprites()) orders.push_back(sprite.sortingOrder);
        return orders;
    }
};

// SetUp's reactivation of the host is the step under test, as nothing here calls Show or Hide.
TEST_F(MascotFixture, EnablingHidesTheRoot) {
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_FALSE(mascot->IsVisible());
}

TEST_F(MascotFixture, ShowRaisesAtOnceAndShowsTheAnimationOneFrameLater) {
    struct Case {
        EKingMascotAnim anim;
        const char* clip;
    };
    const Case cases[] = {{EKingMascotAnim::Splash, "Splash"},
                          {EKingMascotAnim::Message, "Message"},
                          {EKingMascotAnim::Victory, "Victory"},
                          {EKingMascotAnim::Idle, "Idle"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        mascot->Show(1000, c.anim);
        EXPECT_EQ(Orders(), (std::vector<int>{1000, 1001, 1002}));
        EXPECT_FALSE(mascot->IsVisible()) << "the root waits a frame";
        driver.Step(kFrame);
        EXPECT_TRUE(mascot->IsVisible());
        EXPECT_EQ(mascot->Clips().CurrentClip(), c.clip);
        EXPECT_TRUE(mascot->Clips().IsPlaying());
        EXPECT_FALSE(mascot->Animator().IsTriggerSet(KingMascot::TriggerOf(c.anim)))
            << "the trigger was taken by the clip it started";
        // Puts the orders back before the next case; two raises of 1000 would otherwise add up to
        // 2000, 2001 and 2002.
        mascot->Hide();
        EXPECT_FALSE(mascot->IsVisible());
        EXPECT_EQ(Orders(), (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(MascotFixture, TriggersAreTheHashedNames) {
    EXPECT_EQ(KingMascot::Splash, engine::Animator::StringToHash("Splash"));
    EXPECT_EQ(KingMascot::Message, engine::Animator::StringToHash("Message"));
    EXPECT_EQ(KingMascot::Victory, engine::Animator::StringToHash("Victory"));
    EXPECT_EQ(KingMascot::Idle, engine::Animator::StringToHash("Idle"));
}

// The second Show records the orders it finds, already 10, 11, 12, and raises them to 20, 21, 22.
// Hide goes back to that record, not to the authored 0, 1, 2, and uses it up.
TEST_F(MascotFixture, SecondShowAddsUpAndHideRestoresTheOnceRaisedOrders) {
    mascot->Show(10, EKingMascotAnim::Victory);
    mascot->Show(10, EKingMascotAnim::Victory);
    EXPECT_EQ(Orders(), (std::vector<int>{20, 21, 22}));
    driver.Step(kFrame);
    mascot->Hide();
    EXPECT_EQ(Orders(), (std::vector<int>{10, 11, 12}));
    mascot->Hide();  // nothing recorded any more
    EXPECT_EQ(Orders(), (std::vector<int>{10, 11, 12}));
}

TEST_F(MascotFixture, HideBeforeTheFrameCancelsThePendingShow) {
    mascot->Show(10, EKingMascotAnim::Message);
    mascot->Hide();
    // The first step is the frame in which the pending show would have run; the second leaves room
    // for a late one.
    driver.Step(kFrame);
    driver.Step(kFrame);
    EXPECT_FALSE(mascot->IsVisible()) << "a hidden mascot must not appear a frame later";
    EXPECT_TRUE(mascot->Clips().CurrentClip().empty());
    EXPECT_EQ(Orders(), (std::vector<int>{0, 1, 2}));
}

TEST_F(MascotFixture, AHostHiddenWithoutHideGivesTheOrdersBackWhenShownAgain) {
    // The win overlay deactivates its layout instead of hiding the mascot: each showing must
    // start from the authored orders, not from the last raise.
    for (int showing = 0; showing < 3; ++showing) {
        mascot->Show(10, EKingMascotAnim::Victory);
        driver.Step(kFrame);
        EXPECT_EQ(Orders(), (std::vector<int>{10, 11, 12})) << "showing " << showing;
        // Were the raise to outlive this switch, the second showing would read 20, 21, 22.
        host.SetActive(false);
        host.SetActive(true);
        EXPECT_FALSE(mascot->IsVisible());
    }
    EXPECT_EQ(Orders(), (std::vector<int>{0, 1, 2}));
}

TEST_F(MascotFixture, SplashPlaysOnceLoopsHold) {
    mascot->Show(0, EKingMascotAnim::Splash);
    driver.Step(kFrame);
    // The extra 0.1 s is six frames beyond the end, so the check doesn't hang on the exact last
    // frame.
    driver.RunFor(KingMascot::SplashLength + 0.1, kFrame);
    EXPECT_FALSE(mascot->Clips().IsPlaying());
    mascot->Show(0, EKingMascotAnim::Victory);
    // Two and a half lengths pass the loop's end twice, even with the frame the show waits for.
    driver.RunFor(KingMascot::VictoryLength * 2.5, kFrame);
    EXPECT_TRUE(mascot->Clips().IsPlaying());
    EXPECT_EQ(mascot->Clips().CurrentClip(), "Victory");
}

}  // namespace
}  // namespace quillory::lindrel
