/*
 * Swaps the follow camera's angles and shifts both cameras on each ChangeCamera call, with
 * _isNewCamera deciding the direction. Awake has to store the starting angles first, since
 * switching back reads them.
 */
#include "game/interface/cheats/CameraCheat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "game/foundation/Camera/FollowCamera.h"

#include <cmath>

namespace {

constexpr float FULL_TURN = 360;

// fmod keeps the sign, so a negative rest needs a full turn added: -30 gives 330, while 370 gives
// 10.
float InTurn(float degrees) {
    const float wrapped = std::fmod(degrees, FULL_TURN);
    return wrapped < 0 ? wrapped + FULL_TURN : wrapped;
}

} // namespace

void CameraCheat::Awake() {
    if (_camera) {
        const engine::Vector3 angles = _camera->GetTransform().EulerAngles();
        _startRotation = {InTurn(angles.x), InTurn(angles.y), InTurn(angles.z)};
    }
}

void CameraCheat::ChangeCamera() {
    _isNewCamera = !_isNewCamera;
    if (_camera) {
        _camera->GetTransform().SetEulerAngles(_isNewCamera ? _rotation : _startRotation);
    }
    Shift(_isNewCamera ? 1.0f : -1.0f);
    if (_text) {
        _text->SetText(_isNewCamera ? NEW_LABEL : OLD_LABEL);
    }
}

// Works from the current values, so a second switch takes off what the first one added.
void CameraCheat::Shift(float sign) {
    if (_camera) {
        _camera->SetDistanceToTarget(_camera->DistanceToTarget() + _offset * sign);
    }
    if (_dirCamera) {
        _dirCamera->SetOffset(_dirCamera->Offset() + _offset * sign);
    }
}
