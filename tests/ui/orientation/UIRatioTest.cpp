/*
 * Checks how UIRatio picks a template by the screen's height divided by its width, and how it lays
 * the target out like that template. The choice is tested alone through the static Choose(), then
 * through a component created on an engine object with fixed screen sizes. Creation does the whole
 * job: the tests read the target right after AddComponent, and a later change of screen size must
 * leave it as it is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/DeviceFacts.h"
#include "interface/layer/RectTransform.h"
#include "ui/orientation/UIRatio.h"

namespace quillory::lindrel {
namespace {

using ui::RectTransform;

// A template with every copied field set to values of its own, `tag` telling them apart.
void Shape(RectTransform& t, float tag) {
    // Anchors and pivot are the same for every `tag`; two shaped templates differ in size,
    // position, rotation and scale.
    t.SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
    t.SetPivot({0.25f, 0.75f});
    t.SetSizeDelta({10.0f * tag, 20.0f * tag});
    t.SetAnchoredPosition({tag, -tag});
    t.SetLocalRotation(5.0f * tag);
    t.SetLocalScale({tag, 2.0f * tag});
}

TEST(UIRatio, TakesTheFirstContainerInListOrderWhoseRatioTheScreenReaches) {
    RectTransform a, b, c;
    const std::vector<UIRatio::RatioContainer> tallFirst{{&a, 2.0f}, {&b, 1.7f}, {&c, 1.3f}};
    // The loosest ratio stands first here, so a 2340 by 1080 screen (about 2.17) stops at 1.3 and
    // never gets to the better fitting 2.0.
    const std::vector<UIRatio::RatioContainer> shortFirst{{&c, 1.3f}, {&a, 2.0f}};
    struct Case {
        const std::vector<UIRatio::RatioContainer>* list;
        float ratio;
        const RectTransform* expected;
    };
    // Against 2.0, 1.7 and 1.3 in turn, 1920 / 1080 is about 1.78, so it misses the first and
    // reaches the second; 2048 / 1536 is about 1.33 and reaches only the last. NaN compares false
    // with every ratio, so it ends without a choice.
    const std::vector<Case> cases{
        {&tallFirst, 2340.0f / 1080.0f, &a},
        {&tallFirst, 1920.0f / 1080.0f, &b},
        {&tallFirst, 2048.0f / 1536.0f, &c},
        {&tallFirst, 1.7f, &b},  // reaching the ratio exactly is enough
        {&tallFirst, 1.2f, nullptr},
        {&tallFirst, 1080.0f / 1920.0f, nullptr},  // landscape
        {&shortFirst, 2340.0f / 1080.0f, &c},      // the list's order, not the best fit
        {&tallFirst, std::numeric_limits<float>::quiet_NaN(), nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ratio);
        const UIRatio::RatioContainer* chosen = UIRatio::Choose(*k.list, k.ratio);
        EXPECT_EQ(chosen ? chosen->Container : nullptr, k.expected);
    }
}

TEST(UIRatio, OnCreationCopiesThePlacementButNotTheAnchorsAndKeepsIt) {
    RectTransform parent;
    parent.SetSizeDelta({1080, 1920});
    RectTransform target;
    target.SetParent(&parent);
    target.SetAnchors({0, 0}, {1, 1});
    RectTransform wide, tall;
    wide.SetParent(&parent);
    tall.SetParent(&parent);
    Shape(wide, 3.0f);
    Shape(tall, 7.0f);

    engine::FixedDeviceFacts phone(1080, 1920);
    // Declared after the transforms and the phone, so it is destroyed before the objects its
    // component was given.
    engine::Engine engine;
    auto& ratio = engine.CreateObject("Hud").AddComponent<UIRatio>(
        target, std::vector<UIRatio::RatioContainer>{{&tall, 2.0f}, {&wide, 1.7f}}, phone);
    // 1920 / 1080 is about 1.78: below the 2.0 of `tall`, at or above the 1.7 of `wide`.
    ASSERT_EQ(ratio.Chosen(), &wide);

    EXPECT_EQ(target.Pivot(), wide.Pivot());
    EXPECT_EQ(target.SizeDelta(), wide.SizeDelta());
    EXPECT_EQ(target.AnchoredPosition(), wide.AnchoredPosition());
    EXPECT_FLOAT_EQ(target.LocalRotation(), wide.LocalRotation());
    EXPECT_EQ(target.LocalScale(), wide.LocalScale());
    // The template's anchors are 0.1, 0.2 and 0.9, 0.8, so a copy of them would show here.
    EXPECT_EQ(target.AnchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(target.AnchorMax(), (engine::Vec2{1, 1}));

    // Not revisited: the screen turning later changes nothing.
    phone.SetScreenSize(1080, 2340);
    // The new size has a ratio of about 2.17, which would pick `tall` if any of these frames chose
    // again.
    engine::HeadlessDriver(engine).Steps(10, 0.1);
    EXPECT_EQ(target.SizeDelta(), wide.SizeDelta());
}

TEST(UIRatio, WithoutAMatchTheTargetKeepsItsPlacement) {
    RectTransform target, only;
    target.SetSizeDelta({50, 60});
    target.SetAnchoredPosition({1, 2});
    Shape(only, 4.0f);
    engine::FixedDeviceFacts tablet(1536, 2048);
    engine::Engine engine;
    auto& ratio = engine.CreateObject("Hud").AddComponent<UIRatio>(
        target, std::vector<UIRatio::RatioContainer>{{&only, 1.5f}}, tablet);
    // 2048 / 1536 is about 1.33, short of the only ratio, 1.5. A copy would have given the size 40
    // by 80 and the position 4, -4.
    EXPECT_EQ(ratio.Chosen(), nullptr);
    EXPECT_EQ(target.SizeDelta(), (engine::Vec2{50, 60}));
    EXPECT_EQ(target.AnchoredPosition(), (engine::Vec2{1, 2}));
}

}  // namespace
}  // namespace quillory::lindrel
