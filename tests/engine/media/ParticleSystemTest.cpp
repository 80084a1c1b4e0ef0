/*
 * Checks how starting and stopping a ParticleSystem spreads to child objects and depends on their
 * being active. The fixture builds a root with an active and an inactive child, each with its own
 * system.
 */
#include "engine/media/ParticleSystem.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystemTest()
        : _root(_engine->CreateObject("smoke")),
          _child(_engine->CreateObject("sparks", nullptr, &_root.GetTransform())),
          _hidden(_engine->CreateObject("hidden", nullptr, &_root.GetTransform())) {
        // Deactivated before it gets its component, so its system has never had an active object
        // to start on.
        _hidden.SetActive(false);
        for (engine::GameObject* o : {&_root, &_child, &_hidden}) {
            o->AddComponent<engine::ParticleSystem>();
        }
    }
    engine::ParticleSystem& Of(engine::GameObject& o) { return *o.GetComponent<engine::ParticleSystem>(); }

    TestEngine _engine;
    engine::GameObject& _root;
    engine::GameObject& _child;
    engine::GameObject& _hidden;
};

TEST_F(ParticleSystemTest, PlaysOnAwakeAndStopsWithItsChildrenOrAlone) {
    EXPECT_TRUE(Of(_root).IsPlaying());
    EXPECT_TRUE(Of(_child).IsPlaying());
    Of(_root).Stop(false);
    EXPECT_FALSE(Of(_root).IsPlaying());
    EXPECT_TRUE(Of(_child).IsPlaying());
    // Without an argument Stop reaches the children too, whereas Stop(false) above left the child
    // running.
    Of(_root).Stop();
    EXPECT_FALSE(Of(_child).IsPlaying());
}

TEST_F(ParticleSystemTest, PlaysOnActiveObjectsOnlyAndStopsWhenDeactivated) {
    // The systems already play on awake, so they are stopped first to make the effect of Play
    // visible.
    Of(_root).Stop();
    Of(_root).Play();
    EXPECT_TRUE(Of(_child).IsPlaying());
    EXPECT_FALSE(Of(_hidden).IsPlaying());
    _child.SetActive(false);
    EXPECT_FALSE(Of(_child).IsPlaying());
    _hidden.SetActive(true);
    // No Play call follows the activation: becoming active is enough to start it.
    EXPECT_TRUE(Of(_hidden).IsPlaying());
}

} // namespace
