#pragma once

#include "engine/core/AnimationCurve.h"
#include "game/foundation/Animations/BaseProceduralAnimation.h"

// An endless punch of an object's scale, started once however often it is played.
class PunchAnimation : public BaseProceduralAnimation {
  public:
    void Awake() override;
    void Play() override { SetUp(); }
    void SetUp() override;
    // Also eases the scale back to 1; a later play starts the punch again.
    void Stop() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseProceduralAnimation>();
        t.Field("_origin", &PunchAnimation::_origin)
            .Field("_cooldownTime", &PunchAnimation::_cooldownTime)
            .Field("_punchStrength", &PunchAnimation::_punchStrength)
            .Field("_vibrato", &PunchAnimation::_vibrato)
            .Field("_elasticity", &PunchAnimation::_elasticity)
            .Field("_curve", &PunchAnimation::_curve)
            .Field("_infinityLoop", &PunchAnimation::_infinityLoop);
    }

  private:
    // Its own transform unless the scene names another.
    engine::Transform* _origin = nullptr;
    float _cooldownTime = 0;
    engine::Vector3 _punchStrength;
    int _vibrato = 0;
    float _elasticity = 0;
    engine::AnimationCurve _curve;
    bool _infinityLoop = true;
    bool _isStarted = false;
};
