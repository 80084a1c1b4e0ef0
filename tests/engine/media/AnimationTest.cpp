/*
 * Checks how engine::Animation plays clips by name, advances them with time and starts them from
 * scene fields. Make supplies an inactive object with two clips, and time moves only when the
 * fixture's engine is stepped. The last test loads its objects from scene text instead, because
 * the fields it checks are read during loading.
 */
#include "engine/media/Animation.h"
#include "SceneText.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

class AnimationTest : public ::testing::Test {
  protected:
    engine::Animation& Make() {
        engine::GameObject& object = _engine->CreateObject("machine");
        object.SetActive(false);
        auto* animation = object.AddComponent<engine::Animation>();
        animation->AddClip("Work");
        animation->AddClip("Idle");
        return *animation;
    }

    TestEngine _engine;
};

TEST_F(AnimationTest, AClipPlaysByNameAndStopsTheOthers) {
    engine::Animation& animation = Make();
    EXPECT_FALSE(animation.Play("Missing"));
    EXPECT_TRUE(animation.Play("Idle"));
    EXPECT_TRUE(animation.Play("Work"));
    EXPECT_TRUE(animation.IsPlaying("Work"));
    EXPECT_FALSE(animation.IsPlaying("Idle"));
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());
}

// A frozen clip goes on from where it stopped.
TEST_F(AnimationTest, APlayingClipAdvancesByItsSpeed) {
    engine::Animation& animation = Make();
    // Play and IsPlaying already work on an inactive object, as the test above shows; the object
    // is activated here so that stepping moves the clip on.
    animation.GetGameObject().SetActive(true);
    animation.Play("Work");
    engine::AnimationState& work = *animation.State("Work");
    _engine.Step(2, 0.25f);
    work.speed = 0;
    _engine.Step(2, 0.25f);
    // Two frames of 0.25 s at normal speed give 0.5, and the two at speed 0 add nothing. One more
    // at speed 2 adds 0.5, which makes 1.
    EXPECT_FLOAT_EQ(work.time, 0.5f);
    work.speed = 2;
    _engine.Step(1, 0.25f);
    EXPECT_FLOAT_EQ(work.time, 1);
    EXPECT_EQ(animation.State("Idle")->time, 0);
}

TEST_F(AnimationTest, ItsDefaultClipPlaysWhenItIsEnabledIfItPlaysAutomatically) {
    // "Work" is named only as Machine's default and "Idle" only in its list, yet both must be
    // found by name.
    engine::Scene& scene = LoadSceneText(
        _engine,
        {{{"name", "Machine"},
          {"id", 1},
          {"components", {{{"type", "Animation"}, {"fields", {{"_clip", "Work"}, {"_clips", {"Idle"}}}}}}}},
         {{"name", "Still"},
          {"id", 2},
          {"components",
           {{{"type", "Animation"}, {"fields", {{"_clip", "Work"}, {"_playAutomatically", false}}}}}}}});
    auto& machine = *scene.FindByName("Machine")->GetComponent<engine::Animation>();
    auto& still = *scene.FindByName("Still")->GetComponent<engine::Animation>();
    EXPECT_TRUE(machine.IsPlaying("Work"));
    EXPECT_NE(machine.State("Idle"), nullptr);
    EXPECT_FALSE(still.IsPlaying());
    EXPECT_TRUE(still.Play());
}

} // namespace
