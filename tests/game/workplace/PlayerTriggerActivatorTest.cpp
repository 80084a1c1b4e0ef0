/*
 * Runs the player's zone activator in a loaded scene and checks that turning it on and off drives
 * the animator flag, the sound, one animation layer's weight and the haptics together. The fixture
 * writes the scene into a temporary folder, loads it and keeps pointers to the player's
 * components. The test then enables and disables the activator, stepping the engine through a
 * whole fade each time.
 */
#include "game/workplace/composition/PlayerTriggerActivator.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/services/Haptics.h"
#include "game/GameTypes.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/VibratingPlayerScene.h"

#include <gtest/gtest.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// The fade lasts 0.1 s: 6 frames, and a frame more before the tween counts.
constexpr int FADE_FRAMES = 7;
constexpr int LAYER = 1;

// A player (carrier, Player, animator, repair sound and the activator) in a scene whose context
// binds it, the haptics and the coins its carrier takes.
class PlayerTriggerActivatorTest : public ::testing::Test {
  protected:
    // The types and the composition module come before the load, since the scene names those types
    // and its context does the binding. One frame is stepped before the components are looked up.
    PlayerTriggerActivatorTest() {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        WriteVibratingPlayerScene(_assets.Path(), "Tessary.ConsumablesPoolsInstallerLevel1", "BindInstaller",
                                  {{{"type", "Animator"}, {"id", 13}},
                                   {{"type", "AudioSource"}, {"id", 14}, {"fields", {{"_clip", "repair"}}}},
                                   {{"type", "Tessary.Activator.PlayerTriggerActivator"},
                                    {"fields",
                                     {{"_animator", {{"ref", 13}}},
                                      {"_animationLayer", LAYER},
                                      {"_audioSource", {{"ref", 14}}}}}}});
        engine::Scene& scene = *_engine->Scenes().LoadSceneFile("Level.json");
        _engine.Step(1, FRAME);
        engine::GameObject& object = *scene.FindByName("Player");
        _activator = object.GetComponent<Tessary::Activator::PlayerTriggerActivator>();
        _animator = object.GetComponent<engine::Animator>();
        _sound = object.GetComponent<engine::AudioSource>();
    }

    TempFolder _assets;
    // Built from the path of _assets, so it must stay declared after it; destruction in reverse
    // order also ends the engine before the folder.
    TestEngine _engine{{{}, 1, _assets.Path()}};
    Tessary::Activator::PlayerTriggerActivator* _activator = nullptr;
    engine::Animator* _animator = nullptr;
    engine::AudioSource* _sound = nullptr;
};

TEST_F(PlayerTriggerActivatorTest, ItFadesIntoTheRepairPoseWithItsSoundAndOutAgain) {
    EXPECT_EQ(_activator->Priority(), 1);
    _activator->SetPriority(5);
    EXPECT_EQ(_activator->Priority(), 1) << "the player's strength is its own";

    // The flag and the sound change at once, while the layer weight needs the fade: 7 frames of
    // 1/60 s are about 0.117 s, just past its 0.1 s.
    _activator->EnableActivator();
    EXPECT_TRUE(_animator->GetBool("IsFxing"));
    EXPECT_TRUE(_sound->IsPlaying());
    _engine.Step(FADE_FRAMES, FRAME);
    EXPECT_FLOAT_EQ(_animator->GetLayerWeight(LAYER), 1);
    EXPECT_EQ(_engine->Module<engine::Haptics>().Pulses().size(), 1u)
        << "the cool-down thins the fade's asks";

    _activator->DisableActivator();
    EXPECT_FALSE(_animator->GetBool("IsFxing"));
    EXPECT_FALSE(_sound->IsPlaying());
    _engine.Step(FADE_FRAMES, FRAME);
    EXPECT_FLOAT_EQ(_animator->GetLayerWeight(LAYER), 0);
}

} // namespace
