/*
 * Declares the bee's endless flight and the settings that shape it.
 */
#pragma once

#include "game/foundation/Animations/BaseProceduralAnimation.h"

// A bee flies endless loops of hops around its spot, to two points drawn afresh at every play.
class BeeAnimation : public BaseProceduralAnimation {
  public:
    // Leaves out the base version, which would report a finish at once for a flight that has none.
    void Play() override { SetUp(); }
    void SetUp() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseProceduralAnimation>();
        t.Field("_cooldownTime", &BeeAnimation::_cooldownTime)
            .Field("_moveTime", &BeeAnimation::_moveTime)
            .Field("_rotationTime", &BeeAnimation::_rotationTime)
            .Field("_jumpPower", &BeeAnimation::_jumpPower)
            .Field("_jumpNumbers", &BeeAnimation::_jumpNumbers)
            .Field("_minRandomOffset", &BeeAnimation::_minRandomOffset)
            .Field("_maxRandomOffset", &BeeAnimation::_maxRandomOffset);
    }

  private:
    engine::Vector3 RandomOffset();

    float _cooldownTime = 0;
    float _moveTime = 0;
    float _rotationTime = 0;
    float _jumpPower = 0;
    int _jumpNumbers = 0;
    // Each axis draws its own value between these two: with -1 and 1, both points lie in a cube of
    // side 2 around the bee's spot.
    float _minRandomOffset = 0;
    float _maxRandomOffset = 0;
};
