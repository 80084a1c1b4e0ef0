#pragma once

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/foundation/Animations/BaseProceduralAnimation.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/foundation/CoroutineWrapper/Timer.h"

#include <memory>

// An upgrade plane rises from below the floor and swells; then its active children punch one after
// the other and settle at their own scale. It never plays by itself.
class UpgradePlaneBuildAnimation : public BaseProceduralAnimation {
  public:
    engine::Transform* Origin() const { return _origin; }

    void Awake() override;
    void Play() override { SetUp(); }
    void SetUp() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseProceduralAnimation>();
        t.Field("_growStartValue", &UpgradePlaneBuildAnimation::_growStartValue)
            .Field("_growEndValue", &UpgradePlaneBuildAnimation::_growEndValue)
            .Field("_growDuration", &UpgradePlaneBuildAnimation::_growDuration)
            .Field("_growTime", &UpgradePlaneBuildAnimation::_growTime)
            .Field("_cooldownTime", &UpgradePlaneBuildAnimation::_cooldownTime)
            .Field("_waitInterval", &UpgradePlaneBuildAnimation::_waitInterval)
            .Field("_origin", &UpgradePlaneBuildAnimation::_origin)
            .Field("_punchStrength", &UpgradePlaneBuildAnimation::_punchStrength)
            .Field("_scale", &UpgradePlaneBuildAnimation::_scale);
    }

  private:
    void MakeCoroutine();
    engine::Routine GrowBuding();

    float _growStartValue = -2;
    float _growEndValue = 0.1f;
    float _growDuration = 0.2f;
    float _growTime = 0;
    float _cooldownTime = 0;
    float _waitInterval = 0;
    engine::Transform* _origin = nullptr;
    // The scale of the punch itself.
    engine::Vector3 _punchStrength;
    // Where the children settle.
    engine::Vector3 _scale{1.3f, 1.3f, 1.3f};
    engine::WaitSeconds _waiter{0};
    std::unique_ptr<CoroutineWrapper::CoroutineObject> _coroutine;
    std::unique_ptr<CoroutineWrapper::Timer> _invokeFinishEventTimer;
};
