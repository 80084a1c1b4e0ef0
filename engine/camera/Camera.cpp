#include "engine/camera/Camera.h"

#include "engine/tween/PropertyTween.h"

namespace engine {

Tween& Camera::DOFieldOfView(float endValue, float duration) {
    return TweenProperty(*this, &Camera::FieldOfView, &Camera::SetFieldOfView, endValue, duration);
}

} // namespace engine
