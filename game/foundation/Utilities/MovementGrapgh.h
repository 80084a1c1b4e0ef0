#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"

#include <optional>

// Records the object's ground track (world x and z) and heading (y angle) against game time, for
// inspection; it has no effect on play.
class MovementGrapgh : public engine::Component {
  public:
    void Update() override;

    const engine::AnimationCurve& XPositionCurve() const { return _xPositionCurve; }
    const engine::AnimationCurve& ZPositionCurve() const { return _zPositionCurve; }
    const engine::AnimationCurve& YRotationCurve() const { return _yRotationCurve; }

    template <class B> static void Describe(B& t) {
        t.Field("_xPositionCurve", &MovementGrapgh::_xPositionCurve)
            .Field("_zPositionCurve", &MovementGrapgh::_zPositionCurve)
            .Field("_yRotationCurve", &MovementGrapgh::_yRotationCurve);
    }

  private:
    engine::AnimationCurve _xPositionCurve;
    engine::AnimationCurve _zPositionCurve;
    engine::AnimationCurve _yRotationCurve;
    std::optional<float> _lastKeyTime;
};
