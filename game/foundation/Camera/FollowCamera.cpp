#include "game/foundation/Camera/FollowCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/foundation/Utilities/TextNumber.h"

#include <cmath>
#include <stdexcept>

namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

} // namespace

void FollowCamera::Awake() {
    if (!_target) {
        throw std::runtime_error("field '_target' of FollowCamera on '" + GetGameObject().Name() +
                                 "' is empty");
    }
    if (!_camera) {
        throw std::runtime_error("field '_camera' of FollowCamera on '" + GetGameObject().Name() +
                                 "' is empty");
    }
    if (_camera->Priority() <= 0) {
        throw std::runtime_error("the follow virtual camera of FollowCamera on '" + GetGameObject().Name() +
                                 "' needs a priority above 0, has " + std::to_string(_camera->Priority()));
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
    engine::Vector3 facing{-Wrap360(e.x), Wrap360(e.y) + 180, -Wrap360(e.z)};
    for (const auto& object : GetGameObject().GetScene().Objects()) {
        if (object->ActiveInHierarchy() && object->Tag() == "Bilboard") {
            object->GetTransform().SetEulerAngles(facing);
        }
    }
}
