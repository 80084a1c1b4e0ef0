/*
 * Declares the regrowth of harvested plants. Play turns the collider off, SetUp runs the
 * sequences, and a callback at the end of each turns the collider on again. Awake has to come
 * first, since it fills the targets, corrects the vibrato and empties the list of handles.
 */
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Animations/BaseProceduralAnimation.h"

#include <vector>

// Harvested plants sink into the ground and grow back, with a punch of their group; they cannot be
// harvested again until they are back. Each target keeps its own sequence, which every later play
// restarts.
class PlantAnimation : public BaseProceduralAnimation {
  public:
    engine::Collider* Collider() const { return _collider; }

    void Awake() override;
    void Play() override;
    // Settings are read when the sequences are first built, so changing them later does not alter
    // a restart.
    void SetUp() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseProceduralAnimation>();
        t.Field("_autoSetup", &PlantAnimation::_autoSetup)
            .Field("_undergroundPosition", &PlantAnimation::_undergroundPosition)
            .Field("_respawnTime", &PlantAnimation::_respawnTime)
            .Field("_cooldownTime", &PlantAnimation::_cooldownTime)
            .Field("_returnScaleTime", &PlantAnimation::_returnScaleTime)
            .Field("_targets", &PlantAnimation::_targets)
            .Field("_origin", &PlantAnimation::_origin)
            .Field("_punchStrength", &PlantAnimation::_punchStrength)
            .Field("_vibrato", &PlantAnimation::_vibrato)
            .Field("_elasticity", &PlantAnimation::_elasticity)
            .Field("_curve", &PlantAnimation::_curve)
            .Field("_collider", &PlantAnimation::_collider)
            .Field("_positions", &PlantAnimation::_positions);
    }

  private:
    void TakeTargetsFromOrigin();
    void CheckVibrato();
    // Takes the target's present height as the one to return to, so it must run while the plant is
    // still up.
    void BuildSequence(engine::Transform& target);
    void SetColliderEnabled(bool enabled);

    bool _autoSetup = false;
    // A world height, not a depth below the plant.
    float _undergroundPosition = -1.2f;
    float _respawnTime = 0;
    float _cooldownTime = 0;
    float _returnScaleTime = 0;
    std::vector<engine::Transform*> _targets;
    engine::Transform* _origin = nullptr;
    engine::Vector3 _punchStrength;
    // Also sets the settling time, the cooldown over twice this value: 1 s with a vibrato of 5
    // gives 0.1 s.
    int _vibrato = 0;
    float _elasticity = 0;
    engine::AnimationCurve _curve;
    engine::Collider* _collider = nullptr;
    std::vector<engine::Vector3> _positions;
    // Being non-empty is what makes SetUp restart instead of build.
    std::vector<engine::TweenHandle> _sequences;
};
