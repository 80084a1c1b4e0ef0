#pragma once

#include "game/foundation/Animations/BaseProceduralAnimation.h"
#include "game/foundation/CoroutineWrapper/Timer.h"

#include <memory>

// A building shrinks away; the finish event follows a while after the play. It never plays by
// itself.
class DissapearAnimation : public BaseProceduralAnimation {
  public:
    void Awake() override;
    void Play() override { SetUp(); }
    void SetUp() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseProceduralAnimation>();
        t.Field("_growTime", &DissapearAnimation::_growTime)
            .Field("_cooldownTime", &DissapearAnimation::_cooldownTime)
            .Field("_waitInterval", &DissapearAnimation::_waitInterval)
            .Field("_origin", &DissapearAnimation::_origin);
    }

  private:
    float _growTime = 0;
    float _cooldownTime = 0;
    float _waitInterval = 0;
    engine::Transform* _origin = nullptr;
    std::unique_ptr<CoroutineWrapper::Timer> _playTimer;
};
