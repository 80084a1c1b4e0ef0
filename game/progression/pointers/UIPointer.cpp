/*
 * Rolls a screen arrow by the yaw from origin to target and toggles its view by their distance,
 * every frame.
 */
#include "game/progression/pointers/UIPointer.h"

#include <cmath>

namespace Tessary::UI {

namespace {

constexpr float HALF_TURN = 180;

} // namespace

void UIPointer::Update() {
    if (!_target || !_origin) {
        return;
    }
    engine::Vector3 target = _target->Position();
    engine::Vector3 origin = _origin->Position();
    Turn(target - origin);
    if (_view) {
        // The axes are tested separately: with both limits at 5, a target 4 away on each stays
        // hidden.
        _view->SetActive(std::fabs(target.x - origin.x) > _xDistance ||
                         std::fabs(target.z - origin.z) > _zDistance);
    }
}

void UIPointer::Turn(engine::Vector3 direction) {
    // A zero direction has no look rotation.
    if (direction.SqrMagnitude() == 0) {
        return;
    }
    float yaw = engine::Quaternion::LookRotation(direction).EulerAngles().y;
    // A yaw of 0 gives a roll of 180, and a yaw of 90 gives 90.
    GetTransform().SetRotation(engine::Quaternion::Euler({0, 0, HALF_TURN - yaw}));
}

} // namespace Tessary::UI
