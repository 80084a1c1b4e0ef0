#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/ReactiveProperty.h"
#include "engine/ui/InputAction.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"

// A joystick read from the input layer's actions (a primary touch and the touch position) instead
// of an on-screen control. While the touch lasts, the kind's `HandleInput` routine turns the touch
// position into a direction.
class BaseJoystick : public engine::Component {
  public:
    engine::Event<> PrimaryTouchEvent;
    engine::Event<> DragEvent;

    engine::ReactiveProperty<bool>& IsActive() { return _isActive; }
    engine::Vector2 Direction() const { return _direction; }
    float Magnitude() const { return _magnitude; }
    engine::InputAction& PrimaryContact() { return _primaryContact; }
    engine::InputAction& DirectionContact() { return _directionContact; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  protected:
    virtual engine::Routine HandleInput() = 0;

    engine::InputAction _primaryContact;
    engine::InputAction _directionContact;
    engine::ReactiveProperty<bool> _isActive{false};
    engine::Vector2 _direction;
    float _magnitude = 0;

  private:
    void OnPrimaryStarted();
    void OnPrimaryCanceled();

    CoroutineWrapper::CoroutineObject _handleInput{this, [this] { return HandleInput(); }};
};
