/*
 * Declares the arrival of a vehicle, whose timing comes from three settings and whose moving parts
 * are set in the scene data. Play leads straight to SetUp, which hands the private steps to the
 * sequence as callbacks.
 */
#pragma once

#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "game/foundation/Animations/BaseProceduralAnimation.h"

#include <vector>

// A vehicle drives in after a pause, stops its exhaust and opens its doors for a while. It never
// plays by itself.
class BusAnimation : public BaseProceduralAnimation {
  public:
    // Empty on purpose: the base version would act on the auto-play setting.
    void Awake() override {}
    void Play() override { SetUp(); }
    void SetUp() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseProceduralAnimation>();
        t.Field("_cooldownTime", &BusAnimation::_cooldownTime)
            .Field("_moveTime", &BusAnimation::_moveTime)
            .Field("_stopDoorAnimationTime", &BusAnimation::_stopDoorAnimationTime)
            .Field("_target", &BusAnimation::_target)
            .Field("_finishPosition", &BusAnimation::_finishPosition)
            .Field("_animator", &BusAnimation::_animator)
            .Field("_particles", &BusAnimation::_particles);
    }

  private:
    // Runs inside the sequence, once the move is over.
    void Arrive();
    void SetDoorsMoving(bool moving);

    float _cooldownTime = 0;
    float _moveTime = 0;
    // Seconds the door animator stays enabled after the arrival.
    float _stopDoorAnimationTime = 0;
    engine::Transform* _target = nullptr;
    engine::Transform* _finishPosition = nullptr;
    // The doors.
    engine::Animator* _animator = nullptr;
    // Stopped on arrival; null entries are passed over.
    std::vector<engine::ParticleSystem*> _particles;
};
