/*
 * Ties a virtual camera to a target: the component's enabled state is passed on to the camera, and
 * a change of target redirects it. Awake refuses a faulty setup and records the distance to the
 * target. Update only reports the target's position to listeners; it does not move the rig.
 */
#include "game/foundation/Camera/FollowCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/foundation/Utilities/TextNumber.h"

#include <cmath>

namespace {

// fmod keeps the sign of its input, so negative results are lifted by one turn: -30 becomes 330,
// and 750 becomes 30.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

} // namespace

std::optional<FieldFault> FollowCamera::Validate() const {
    if (!_target) {
        return FieldFault{"_target", "is empty"};
    }
    if (!_camera) {
        return FieldFault{"_camera", "is empty"};
    }
    if (_camera->Priority() <= 0) {
        return FieldFault{"_camera", "the follow virtual camera needs a priority above 0, has " +
                                         std::to_string(_camera->Priority())};
    }
    return std::nullopt;
}

// A rig built outside a scene file was never checked at load.
void FollowCamera::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    _distanceToTarget = GetGameObject().GetTransform().Position() - _target->Position();
}

void FollowCamera::OnEnable() {
    if (_camera) {
        _camera->SetEnabled(true);
    }
}

void FollowCamera::OnDisable() {
    if (_camera) {
        _camera->SetEnabled(false);
    }
}

void FollowCamera::Update() {
    if (TargetChangedPositionEvent.HasHandlers() && _target) {
        TargetChangedPositionEvent.Raise(_target->Position());
    }
}

void FollowCamera::ChangeTarget(engine::Transform* target) {
    // Follow and look-at are redirected only where they still point at the old target, so a camera
    // aimed elsewhere keeps its aim. `_target` must change last, since both tests compare with it.
    if (_camera && _camera->Follow() == _target) {
        _camera->SetFollow(target);
    }
    if (_camera && _camera->LookAt() == _target) {
        _camera->SetLookAt(target);
    }
    _target = target;
}

void FollowCamera::ChangeSpeed(const std::string& value) {
    if (auto parsed = ParsePositiveNumber(value)) {
        _cameraSpeed = *parsed;
    }
}

void FollowCamera::ChangeSpeed(float value) {
    if (value > 0) {
        _cameraSpeed = value;
    }
}

void FollowCamera::RotateBilboardToCamera() {
    engine::Vector3 e = GetGameObject().GetTransform().EulerAngles();
    // Half a turn of yaw and a reversed pitch make the objects look back at the rig: angles of
    // (30, 45, 0) give (-30, 225, 0). The angles are set once per call and do not follow later
    // turns of the rig.
    engine::Vector3 facing{-Wrap360(e.x), Wrap360(e.y) + 180, -Wrap360(e.z)};
    for (const auto& object : GetGameObject().GetScene().Objects()) {
        if (object->ActiveInHierarchy() && object->Tag() == "Bilboard") {
            object->GetTransform().SetEulerAngles(facing);
        }
    }
}
