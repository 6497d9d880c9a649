/*
 * Checks the animator as a plain store of parameters, without an engine or frames. Names are
 * hashed to integer ids, and either form reaches the same bool, float or trigger. Setting or
 * resetting a parameter calls one listener with its id, which is how other code can follow
 * changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"

using quillory::engine::Animator;

TEST(AnimatorTest, HashIsFnv1a32) {
    struct Case {
        const char* name;
        std::uint32_t hash;
    };
    // Reference values of the 32-bit FNV-1a function.
    const Case cases[] = {{"", 0x811c9dc5u}, {"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}};
    // Ids are signed, while these hashes are above the largest signed 32-bit value, so the
    // comparison is made on the unsigned form.
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash(c.name)), c.hash) << c.name;
}

// Reading an unknown parameter is allowed and gives false or 0, and consuming an unset trigger
// reports false.
TEST(AnimatorTest, UnsetParametersReadAsDefaults) {
    Animator animator;
    EXPECT_FALSE(animator.GetBool("Visible"));
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(animator.IsTriggerSet("Show"));
    EXPECT_FALSE(animator.ConsumeTrigger("Show"));
}

TEST(AnimatorTest, NameAndIdAddressTheSameParameter) {
    Animator animator;
    animator.SetBool("Visible", true);
    animator.SetFloat(Animator::StringToHash("Speed"), 2.5f);
    EXPECT_TRUE(animator.GetBool(Animator::StringToHash("Visible")));
    EXPECT_EQ(animator.GetFloat("Speed"), 2.5f);
    animator.SetBool("Visible", false);
    EXPECT_FALSE(animator.GetBool("Visible"));
}

// The same name can stand for a bool, a float and a trigger at once; setting one leaves the others
// at their defaults.
TEST(AnimatorTest, ParameterKindsAreSeparate) {
    Animator animator;
    animator.SetBool("X", true);
    EXPECT_EQ(animator.GetFloat("X"), 0.0f);
    EXPECT_FALSE(animator.IsTriggerSet("X"));
}

TEST(AnimatorTest, TriggerIsConsumedOnce) {
    Animator animator;
    animator.SetTrigger("Show");
    animator.SetTrigger("Show");  // setting twice still fires once
    EXPECT_TRUE(animator.IsTriggerSet("Show"));
    EXPECT_TRUE(animator.ConsumeTrigger("Show"));
    EXPECT_FALSE(animator.IsTriggerSet("Show"));
    EXPECT_FALSE(animator.ConsumeTrigger("Show"));
    // A consumed trigger can be set again, and a reset takes it away before anyone consumes it.
    animator.SetTrigger("Show");
    animator.ResetTrigger("Show");
    EXPECT_FALSE(animator.ConsumeTrigger("Show"));
}

TEST(AnimatorTest, ListenerHearsEverySetButNotConsume) {
    Animator animator;
    std::vector<int> heard;
    animator.SetOnChanged([&](int id) { heard.push_back(id); });
    animator.SetBool("A", true);
    animator.SetFloat("B", 1.0f);
    animator.SetTrigger("C");
    animator.ConsumeTrigger("C");
    animator.ResetTrigger("C");
    // Four ids for five calls: the second C comes from the reset, as the consume stays silent.
    const std::vector<int> expected = {Animator::StringToHash("A"), Animator::StringToHash("B"),
                                       Animator::StringToHash("C"), Animator::StringToHash("C")};
    EXPECT_EQ(heard, expected);
}

TEST(AnimatorTest, ListenerMayReplaceItself) {
    Animator animator;
    int first = 0, second = 0;
    // Replaces the listener from inside its own call. The first change must reach only the old one
    // and the second only the new one, giving one call each.
    animator.SetOnChanged([&](int) {
        ++first;
        animator.SetOnChanged([&](int) { ++second; });
    });
    animator.SetBool("A", true);
    animator.SetBool("A", false);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}
