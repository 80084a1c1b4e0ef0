/*
 * Steers the avatar by setting its agent's velocity from the joystick. Update turns the stick's
 * input into a world direction and stores it with the clamped magnitude, and MoveToTarget makes
 * the velocity from them. The axes for relative steering are saved at Awake, so a frame that turns
 * later has no effect until SetUpRelativeVariables runs again.
 */
#include "game/goods/movement/PlayerMover.h"

#include "engine/tween/TransformTweens.h"

namespace {

// The engine's vector equality: closer than 1e-5.
constexpr float SAME_VECTOR_SQR = 1e-10f;

engine::Vector3 Flattened(engine::Vector3 axis) {
    axis.y = 0;
    float length = axis.Magnitude();
    // An axis that points straight up or down has no length left on the ground, so it becomes zero
    // instead of being divided by almost 0.
    return length > 0.00001f ? axis / length : engine::Vector3::Zero();
}

} // namespace

void PlayerMover::Awake() {
    _isActive.SetValue(false);
    SetUpRelativeVariables();
}

void PlayerMover::SetUpRelativeVariables() {
    if (_relativeTransform) {
        SetUpRelativeVariables(*_relativeTransform);
    }
}

void PlayerMover::SetUpRelativeVariables(const engine::Transform& frame) {
    _relativeForward = Flattened(frame.Forward());
    _relativeRight = Flattened(frame.Right());
}

void PlayerMover::OnEnable() {
    Enable();
}

void PlayerMover::OnDisable() {
    Disable();
}

void PlayerMover::Enable() {
    if (_agent) {
        _agent->SetEnabled(true);
    }
    if (_dynamicJoystick) {
        _dynamicJoystick->SetEnabled(true);
    }
}

// Steering stays reported as it was until the next steered frame.
void PlayerMover::Disable() {
    SetAnimatorBool("IsIdle", true);
    if (_dynamicJoystick) {
        _dynamicJoystick->SetEnabled(false);
    }
    if (_agent) {
        _agent->SetEnabled(false);
    }
}

void PlayerMover::TurnOffAnim() {
    if (engine::Animator* animator = Animator()) {
        animator->SetEnabled(false);
    }
}

engine::Vector3 PlayerMover::SteeringDirection(engine::Vector2 input) const {
    if (_isRelative) {
        // With a saved forward of (1, 0, 0), the input (0, 1) steers to (1, 0, 0); without
        // relative steering it gives (0, 0, 1).
        return _relativeRight * input.x + _relativeForward * input.y;
    }
    return {input.x, 0, input.y};
}

void PlayerMover::Update() {
    if (!_dynamicJoystick || !_dynamicJoystick->Enabled()) {
        return;
    }
    engine::Vector2 input = _dynamicJoystick->Direction();
    float magnitude = _dynamicJoystick->Magnitude();
    _magnitude = engine::Clamp01(magnitude);
    _direction3 = engine::Vector3::Zero();
    // The animator gets the magnitude unclamped, while the velocity uses the value limited to
    // 0..1.
    SetAnimatorFloat("moveSpeed", magnitude);
    if (input.x * input.x + input.y * input.y < SAME_VECTOR_SQR) {
        SetAnimatorBool("IsIdle", true);
        _isActive.SetValue(false);
        return;
    }
    SetAnimatorBool("IsIdle", false);
    _isActive.SetValue(true);
    _direction3 = SteeringDirection(input);
    engine::Transform& self = GetTransform();
    if (_target) {
        // Placed ahead by exactly _direction3, so that MoveToTarget gets the same vector back as
        // the difference of the two positions.
        _target->SetPosition(self.Position() + _direction3);
    }
    engine::DORotateQuaternion(self, engine::Quaternion::LookRotation(_direction3), _rotationDuration);
    MoveToTarget();
}

// The speed grows with the square of the finger's offset: the direction's length and the clamped
// magnitude both grow with it.
void PlayerMover::MoveToTarget() {
    if (!_agent) {
        return;
    }
    engine::Vector3 toTarget = _target ? _target->Position() - GetTransform().Position() : _direction3;
    // A direction of length 0.5, a magnitude of 0.5 and a speed of 4 give a velocity of length 1.
    _agent->SetVelocity(toTarget * engine::Clamp01(_magnitude) * _agent->Speed());
}

void PlayerMover::StopMove() {
    SetAnimatorBool("IsIdle", true);
}
