#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/media/Animator.h"
#include "game/foundation/Animations/BaseProceduralAnimation.h"
#include "game/foundation/CoroutineWrapper/Timer.h"

#include <memory>

// A customer's box: open, it rests on the first frame of its clip; closing plays the clip on, and the
// closed event follows a while later.
class BoxAnimation : public BaseProceduralAnimation {
  public:
    static constexpr const char* STATE = "Box Anim";

    engine::Event<> ClosedEvent;

    void Awake() override;
    void Play() override { SetUp(); }
    void SetUp() override {}
    void Open();
    void Close();

    template <class B> static void Describe(B& t) {
        t.template Base<BaseProceduralAnimation>();
        t.Field("_spawnTime", &BoxAnimation::_spawnTime)
            .Field("_animator", &BoxAnimation::_animator)
            .Field("_cooldownTime", &BoxAnimation::_cooldownTime)
            .Field("_duration", &BoxAnimation::_duration)
            .Field("_curve", &BoxAnimation::_curve)
            .Field("_isOpen", &BoxAnimation::_isOpen);
    }

  private:
    float _spawnTime = 0;
    engine::Animator* _animator = nullptr;
    float _cooldownTime = 0;
    // Seconds from closing to the closed event.
    float _duration = 0;
    engine::AnimationCurve _curve;
    bool _isOpen = false;
    std::unique_ptr<CoroutineWrapper::Timer> _closeTimer;
};
