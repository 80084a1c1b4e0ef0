/*
 * Copies the injected camera's rotation, so Constructor must run before the first LateUpdate.
 */
#include "game/interface/LookAtCamera.h"

void LookAtCamera::LateUpdate() {
    GetTransform().SetRotation(_camera->GetTransform().Rotation());
}
