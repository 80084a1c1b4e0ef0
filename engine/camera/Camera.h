#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

// The scene camera: its object's pose is the view; the field of view is set and tweened by scripts.
class Camera : public Component {
  public:
    // Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Its target is this camera.
    Tween& DOFieldOfView(float endValue, float duration);

    // The brain moves the camera enabled last.
    void OnEnable() override;
    void OnDisable() override;

    template <class B> static void Describe(B& t) { t.Field("_fieldOfView", &Camera::_fieldOfView); }

  private:
    float _fieldOfView = 60;
};

} // namespace engine
