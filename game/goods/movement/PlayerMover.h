#pragma once

#include "engine/core/ReactiveProperty.h"
#include "engine/ui/ScreenJoystick.h"
#include "game/goods/movement/BaseMover.h"

// Turns the on-screen joystick into the avatar's walking: each frame the stick's direction, taken
// on the ground plane of a camera frame (or of the world), turns the avatar and sets its agent's
// velocity; no path is planned.
class PlayerMover : public BaseMover {
  public:
    // True while the player steers.
    engine::ReactiveProperty<bool>& IsActive() { return _isActive; }
    engine::Vector3 Direction3() const { return _direction3; }
    float Magnitude() const { return _magnitude; }
    bool IsRelative() const { return _isRelative; }
    // The world direction a stick input steers the avatar to.
    engine::Vector3 SteeringDirection(engine::Vector2 input) const;

    void SetUpRelativeVariables();
    void SetUpRelativeVariables(const engine::Transform& frame);
    void TurnRelativeMovement() { _isRelative = !_isRelative; }
    void Enable();
    void Disable();
    void TurnOffAnim();

    using BaseMover::MoveToTarget;
    void MoveToTarget() override;
    void StopMove() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseMover>();
        t.Field("_dynamicJoystick", &PlayerMover::_dynamicJoystick)
            .Field("_relativeTransform", &PlayerMover::_relativeTransform)
            .Field("_rotationDuration", &PlayerMover::_rotationDuration)
            .Field("_isRelative", &PlayerMover::_isRelative);
    }

  private:
    engine::ScreenJoystick* _dynamicJoystick = nullptr;
    engine::Transform* _relativeTransform = nullptr;
    float _rotationDuration = 0.1f;
    engine::Vector3 _relativeForward;
    engine::Vector3 _relativeRight;
    bool _isRelative = true;
    engine::ReactiveProperty<bool> _isActive{false};
    engine::Vector3 _direction3;
    float _magnitude = 0;
};
