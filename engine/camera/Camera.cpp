/*
 * Keeps a scene camera in the brain's list for as long as it is enabled, and tweens its field of
 * view through the getter and setter.
 */
#include "engine/camera/Camera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/tween/PropertyTween.h"

namespace engine {

Tween& Camera::DOFieldOfView(float endValue, float duration) {
    return TweenProperty(*this, &Camera::FieldOfView, &Camera::SetFieldOfView, endValue, duration);
}

void Camera::OnEnable() {
    GetEngine().Module<CameraBrain>().Add(*this);
}

void Camera::OnDisable() {
    if (auto* brain = GetEngine().FindModule<CameraBrain>()) {
        brain->Remove(*this);
    }
}

} // namespace engine
