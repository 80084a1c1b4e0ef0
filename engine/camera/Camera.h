#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

// The scene camera: so far the field of view that scripts set and tween.
class Camera : public Component {
  public:
    // Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Its target is this camera.
    Tween& DOFieldOfView(float endValue, float duration);

    template <class B> static void Describe(B& t) { t.Field("_fieldOfView", &Camera::_fieldOfView); }

  private:
    float _fieldOfView = 60;
};

} // namespace engine
