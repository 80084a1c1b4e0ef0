/*
 * Works out the view a virtual camera offers from its targets or, without them, its own transform,
 * and tells the brain when the camera is enabled, disabled or destroyed.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void VirtualCamera::SetPriority(int priority) {
    _priority = priority;
    // Renewed even when the priority is unchanged, so setting it again wins a tie.
    _stamp = CameraBrain::NextStamp();
}

Vector3 VirtualCamera::ViewPosition() const {
    return _follow ? _follow->Position() + _offset : GetGameObject().GetTransform().Position();
}

Quaternion VirtualCamera::ViewRotation() const {
    if (!_lookAt) {
        return GetGameObject().GetTransform().Rotation();
    }
    Vector3 forward = _lookAt->Position() - ViewPosition();
    // A target exactly at the view position gives no direction to look in, so the object's own
    // rotation is used.
    if (forward.x == 0 && forward.y == 0 && forward.z == 0) {
        return GetGameObject().GetTransform().Rotation();
    }
    return Quaternion::LookRotation(forward);
}

void VirtualCamera::OnEnable() {
    _stamp = CameraBrain::NextStamp();
    GetEngine().Module<CameraBrain>().Add(*this);
}

void VirtualCamera::OnDisable() {
    if (auto* brain = GetEngine().FindModule<CameraBrain>()) {
        brain->Remove(*this);
    }
}

void VirtualCamera::OnDestroy() {
    if (auto* brain = GetEngine().FindModule<CameraBrain>()) {
        brain->Forget(*this);
    }
}

} // namespace engine
