/*
 * Checks that engine::Animator keeps the parameters, layer weights and states written to it. It is
 * used on its own, without an engine or a scene, and no time passes between a write and its read.
 */
#include "engine/media/Animator.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimatorTest, ParametersReadAsUnsetUntilSetAndTriggersStayUntilReset) {
    engine::Animator animator;
    EXPECT_FALSE(animator.GetBool("IsIdle"));
    EXPECT_EQ(animator.GetFloat("moveSpeed"), 0);
    EXPECT_EQ(animator.GetInteger("grade"), 0);
    // An unset integer reads as 0, just like one set to 0, so only HasInteger tells the two apart.
    EXPECT_FALSE(animator.HasInteger("grade"));
    animator.SetBool("IsIdle", true);
    animator.SetFloat("moveSpeed", 0.5f);
    animator.SetInteger("grade", 3);
    animator.SetTrigger("open");
    EXPECT_TRUE(animator.GetBool("IsIdle"));
    EXPECT_EQ(animator.GetFloat("moveSpeed"), 0.5f);
    EXPECT_EQ(animator.GetInteger("grade"), 3);
    EXPECT_TRUE(animator.IsTriggerSet("open"));
    animator.ResetTrigger("open");
    EXPECT_FALSE(animator.IsTriggerSet("open"));
}

TEST(AnimatorTest, TheBaseLayerWeighsOneAndOthersNothingUntilSet) {
    engine::Animator animator;
    EXPECT_EQ(animator.GetLayerWeight(0), 1);
    EXPECT_EQ(animator.GetLayerWeight(1), 0);
    animator.SetLayerWeight(1, 0.25f);
    // The base layer's weight of 1 is only its starting value; a written 0 replaces it.
    animator.SetLayerWeight(0, 0);
    EXPECT_EQ(animator.GetLayerWeight(1), 0.25f);
    EXPECT_EQ(animator.GetLayerWeight(0), 0);
}

TEST(AnimatorTest, EachLayerPlaysTheStateLastPlayedOnIt) {
    engine::Animator animator;
    EXPECT_EQ(animator.CurrentState(), "");
    animator.Play("Box Anim", 0, 0.5f);
    // Playing on layer 1 must leave layer 0 with its own state and its start time of 0.5.
    animator.Play("Wave", 1);
    animator.SetSpeed(0);
    EXPECT_EQ(animator.CurrentState(0), "Box Anim");
    EXPECT_EQ(animator.NormalizedTime(0), 0.5f);
    EXPECT_EQ(animator.CurrentState(1), "Wave");
    EXPECT_EQ(animator.Speed(), 0);
}

} // namespace
